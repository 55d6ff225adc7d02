// The program list file as the shell reads it, for the preview's warnings and line numbers: the lines cut
// as the list box loads them, each with its kind and the section it falls in.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

enum class LineKind { Comment, Autostart, Settings, SectionEnd, Program, Folder, Empty };

struct ListLine {
    size_t number = 0;   // counted from 1, as an editor shows it
    std::string bytes;   // as stored in the file, without its line end
    std::u16string text; // converted from the ANSI code page
    LineKind kind = LineKind::Empty;
    size_t section = 0;         // counted from 0, in the order the shell reads the sections
    bool unconvertible = false; // a byte sequence the code page has no character for
};

struct ListFile {
    std::vector<ListLine> lines;
    size_t sectionCount = 0;
    bool hasSectionEnds = false;
    // Lines after the last end-of-section line form a section of their own that has no end line.
    bool lastSectionUnended = false;

    std::vector<const ListLine*> LinesOf(size_t section) const;
    // The lines the autostart pass starts, in file order: those with "$" and neither "*" nor "#".
    std::vector<const ListLine*> AutostartLines() const;
};

// The kind a section pass gives a line: the first of "*", "$", "#", "&", ".exe" it contains, case-sensitive.
LineKind KindOf(const std::u16string& text);

// Whether the folder line's search could have found the entry: the entries it adds start with the folder
// as written and a "\".
bool FoundByFolder(const ListLine& folderLine, const std::u16string& entry);

// Cuts the file's bytes into lines as the shell does: at each line feed, a carriage return right before it
// dropped, a last line without a line feed kept when it is not empty.
ListFile ParseListFile(const std::string& bytes);
std::optional<ListFile> ReadListFile(const std::string& hostPath);
