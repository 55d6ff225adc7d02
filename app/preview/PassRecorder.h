// What each section pass of the shell put in its section list, and from which line: the entries of a
// folder line are the ones the network's own folder search found, credited to the line the pass was on
// when the search reported them. Nothing is searched or read a second time.
#pragma once

#include "platform/WinUser.h"

#include <cstddef>
#include <string>
#include <vector>

struct Credit {
    size_t line = 0; // counted from 1
    std::u16string entry;
};

struct SectionPass {
    size_t firstLine = 0; // counted from 0: where the pass started
    std::vector<Credit> entries;
};

// Listens on the shell's two hidden lists (the file's lines and the section's entries) by taking their
// window procedures for its own life; one at a time.
class PassRecorder {
public:
    PassRecorder(HWND fileLines, HWND sectionList);
    ~PassRecorder();
    PassRecorder(const PassRecorder&) = delete;
    PassRecorder& operator=(const PassRecorder&) = delete;

    // The pass that filled the section list last; a later pass over the same section is not kept again.
    const SectionPass* Current() const;
    std::vector<SectionPass> TakePasses();

private:
    static LRESULT CALLBACK FileLinesProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK SectionListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND fileLines_;
    HWND sectionList_;
    WNDPROC fileLinesProc_ = nullptr;
    WNDPROC sectionListProc_ = nullptr;
    std::vector<SectionPass> passes_;
    size_t current_ = 0; // index into passes_; passes_.size() before the first pass
    size_t line_ = 0;    // the file line the shell selected last, counted from 0
    bool passStarting_ = false;
    bool recording_ = false;
};
