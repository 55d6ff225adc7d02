/*
 * Classifies the shell's lines and numbers their sections, and separately scans the file's bytes
 * for a zero byte. ClassifyLines makes one forward pass, giving each line the kind from KindOf and
 * a running section count, so the lines must come in file order. LinesOf and SectionStartingAt
 * rely on those stored section numbers, while AutostartLines goes back to the text.
 */
#include "app/preview/ListFile.h"

#include "text/FileStream.h"

#include <algorithm>

LineKind KindOf(const std::u16string& text) {
    // The order of the tests decides, not the place of the sign in the text: "$a.exe" is
    // Autostart, and "a.exe *" is a Comment.
    if (text.find(u'*') != std::u16string::npos)
        return LineKind::Comment;
    if (text.find(u'$') != std::u16string::npos)
        return LineKind::Autostart;
    if (text.find(u'#') != std::u16string::npos)
        return LineKind::Settings;
    if (text.find(u'&') != std::u16string::npos)
        return LineKind::SectionEnd;
    if (text.find(u".exe") != std::u16string::npos)
        return LineKind::Program;
    // A line of blanks is not empty and counts as a Folder, as does "A.EXE" in capitals.
    return text.empty() ? LineKind::Empty : LineKind::Folder;
}

ListFile ClassifyLines(std::vector<std::u16string> lines) {
    ListFile file;
    file.lines.reserve(lines.size());
    size_t section = 0;
    for (std::u16string& text : lines) {
        ListLine line;
        line.number = file.lines.size() + 1;
        line.kind = KindOf(text);
        // A byte the code page has no character for comes out as U+FFFD, or, in a single-byte code page,
        // as the control character of the byte's own value, which no list file means to hold.
        line.unconvertible = std::any_of(
            text.begin(), text.end(), [](char16_t c) { return c == u'\xFFFD' || (c >= 0x80 && c <= 0x9F); });
        // The move empties the source text, so the kind and the unconvertible check have to be
        // worked out before it.
        line.text = std::move(text);
        line.section = section;
        if (line.kind == LineKind::SectionEnd) {
            file.hasSectionEnds = true;
            // The end line belongs to the section it closes: "a.exe", "&", "b.exe" get sections 0,
            // 0 and 1.
            ++section;
        }
        file.lines.push_back(std::move(line));
    }
    return file;
}

std::optional<ZeroByte> FindZeroByte(const std::u16string& platformPath) {
    FileStream stream(WString(platformPath.c_str()), WString(u"rb"));
    std::optional<ZeroByte> zero;
    size_t line = 1;
    bool feedBefore = false; // a line feed after the zero byte, so that any further byte starts a line
    char chunk[65536];
    for (int32_t got; (got = stream.Read(chunk, sizeof chunk)) > 0;) {
        for (int32_t i = 0; i < got; ++i) {
            char c = chunk[i];
            if (!zero) {
                if (c == 0)
                    zero = ZeroByte{line, 0};
                else if (c == '\n')
                    ++line;
                continue;
            }
            // Counts a line only once a byte follows its feed, so a final line feed adds none.
            // After the zero byte, "b\nc\nd" gives 2 dropped lines, and so does "b\nc\nd\n".
            if (feedBefore)
                ++zero->droppedLines;
            feedBefore = c == '\n';
        }
    }
    return zero;
}

// The pointers lead into lines and hold only while that vector is neither changed nor destroyed.
std::vector<const ListLine*> ListFile::LinesOf(size_t section) const {
    std::vector<const ListLine*> of;
    for (const ListLine& line : lines) {
        if (line.section == section)
            of.push_back(&line);
    }
    return of;
}

std::vector<const ListLine*> ListFile::AutostartLines() const {
    std::vector<const ListLine*> started;
    for (const ListLine& line : lines) {
        const std::u16string& t = line.text;
        // This is not the same as kind Autostart: KindOf looks for "$" before "#", so "$a#b" has
        // that kind but is left out here.
        if (t.find(u'$') != std::u16string::npos && t.find(u'*') == std::u16string::npos &&
            t.find(u'#') == std::u16string::npos)
            started.push_back(&line);
    }
    return started;
}

size_t ListFile::SectionStartingAt(size_t index) const {
    return index < lines.size() ? lines[index].section : 0;
}
