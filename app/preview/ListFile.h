// The program list file as the shell read it, for the preview's warnings and line numbers: the lines the
// shell's own reader put in its hidden list, each with its kind and the section it falls in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class LineKind { Comment, Autostart, Settings, SectionEnd, Program, Folder, Empty };

struct ListLine {
    size_t number = 0; // counted from 1, as an editor shows it
    std::u16string text;
    LineKind kind = LineKind::Empty;
    size_t section = 0;         // counted from 0: the end-of-section lines before it
    bool unconvertible = false; // the code page had no character for a byte of it
};

// Where a zero byte stops the shell's reading of the file.
struct ZeroByte {
    size_t line = 0;         // the line that holds it, counted from 1
    size_t droppedLines = 0; // the lines after it that the shell never sees
};

struct ListFile {
    std::vector<ListLine> lines;
    bool hasSectionEnds = false;
    std::optional<ZeroByte> zeroByte;

    std::vector<const ListLine*> LinesOf(size_t section) const;
    // The lines the autostart pass starts, in file order: those with "$" and neither "*" nor "#".
    std::vector<const ListLine*> AutostartLines() const;
    // The section that starts on the line counted from 0.
    size_t SectionStartingAt(size_t index) const;
};

// The kind a section pass gives a line: the first of "*", "$", "#", "&", ".exe" it contains, case-sensitive.
LineKind KindOf(const std::u16string& text);

// Kinds and sections for the lines as the shell's list holds them, in order.
ListFile ClassifyLines(std::vector<std::u16string> lines);

// Looks for a zero byte in the file through the shell's own stream; the shell's reader ends the text there.
std::optional<ZeroByte> FindZeroByte(const std::u16string& platformPath);
