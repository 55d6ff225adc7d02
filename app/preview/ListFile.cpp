#include "app/preview/ListFile.h"

#include "platform/WinBase.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

std::u16string FromAnsi(const std::string& bytes) {
    if (bytes.empty())
        return {};
    int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string text(static_cast<size_t>(length > 0 ? length : 0), u'\0');
    if (length > 0)
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), length);
    return text;
}

std::vector<std::string> CutLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', start)) {
        size_t end = at;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.push_back(bytes.substr(start, end - start));
        start = at + 1;
    }
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

} // namespace

LineKind KindOf(const std::u16string& text) {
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
    return text.empty() ? LineKind::Empty : LineKind::Folder;
}

bool FoundByFolder(const ListLine& folderLine, const std::u16string& entry) {
    std::u16string prefix = folderLine.text;
    if (prefix.empty() || prefix.back() != u'\\')
        prefix += u'\\';
    return entry.compare(0, prefix.size(), prefix) == 0;
}

ListFile ParseListFile(const std::string& bytes) {
    ListFile file;
    size_t section = 0;
    bool lineAfterEnd = false;
    for (std::string& lineBytes : CutLines(bytes)) {
        ListLine line;
        line.number = file.lines.size() + 1;
        line.text = FromAnsi(lineBytes);
        // A byte the code page has no character for comes out as U+FFFD, or, in a single-byte code page,
        // as the control character of the byte's own value, which no list file means to hold.
        line.unconvertible = std::any_of(line.text.begin(), line.text.end(), [](char16_t c) {
            return c == u'\xFFFD' || (c >= 0x80 && c <= 0x9F);
        });
        line.bytes = std::move(lineBytes);
        line.kind = KindOf(line.text);
        line.section = section;
        lineAfterEnd = true;
        if (line.kind == LineKind::SectionEnd) {
            file.hasSectionEnds = true;
            ++section;
            lineAfterEnd = false;
        }
        file.lines.push_back(std::move(line));
    }
    file.lastSectionUnended = file.hasSectionEnds && lineAfterEnd;
    file.sectionCount = section + (lineAfterEnd || !file.hasSectionEnds ? 1 : 0);
    return file;
}

std::optional<ListFile> ReadListFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseListFile(bytes);
}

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
        if (t.find(u'$') != std::u16string::npos && t.find(u'*') == std::u16string::npos &&
            t.find(u'#') == std::u16string::npos)
            started.push_back(&line);
    }
    return started;
}
