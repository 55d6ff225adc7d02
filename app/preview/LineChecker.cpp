#include "app/preview/LineChecker.h"

#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

bool Holds(const std::u16string& text, char16_t c) {
    return text.find(c) != std::u16string::npos;
}

std::u16string Lower(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

class Checker {
public:
    Checker(const ListFile& file, const Walk& walk) : file_(file), walk_(walk) {}
    std::vector<Warning> Run();

private:
    void Add(size_t line, std::string message) { found_.insert({line, std::move(message)}); }
    void CheckText(const ListLine& line);
    void CheckFolder(const ListLine& line);
    void CheckPrograms();
    void CheckAutostarts();
    void CheckStart(const ListLine* line, const PlatformTesting::PlannedStart& start);
    const ListLine* LineOfEntry(size_t section, const std::u16string& entry) const;
    const ListLine* SettingsLineFor(size_t section) const;
    bool Reached(size_t section) const;

    const ListFile& file_;
    const Walk& walk_;
    std::set<std::pair<size_t, std::string>> found_;
};

std::vector<Warning> Checker::Run() {
    for (const ListLine& line : file_.lines) {
        CheckText(line);
        if (line.kind == LineKind::Folder && Reached(line.section))
            CheckFolder(line);
    }
    CheckPrograms();
    CheckAutostarts();
    if (file_.lastSectionUnended) {
        auto end = std::find_if(file_.lines.rbegin(), file_.lines.rend(),
                                [](const ListLine& l) { return l.kind == LineKind::SectionEnd; });
        Add(end.base()->number, "the last section has no end-of-section line (\"&\")");
    }
    std::vector<Warning> warnings;
    for (const auto& [line, message] : found_)
        warnings.push_back({line, message});
    return warnings;
}

void Checker::CheckText(const ListLine& line) {
    if (line.kind != LineKind::Comment && Holds(line.text, u'#') && Holds(line.text, u'$'))
        Add(line.number, "holds both \"#\" and \"$\": the shell neither starts it nor reads it as settings");
    if (line.text.size() > LongestLine)
        Add(line.number, "is " + std::to_string(line.text.size()) + " characters long; the shell reads " +
                             std::to_string(LongestLine));
    if (line.unconvertible)
        Add(line.number,
            "holds bytes that the ANSI code page " + std::to_string(GetACP()) + " has no character for");
}

void Checker::CheckFolder(const ListLine& line) {
    for (const ShownScreen& screen : walk_.screens) {
        if (screen.section != line.section)
            continue;
        for (const std::u16string& entry : screen.sectionEntries) {
            if (FoundByFolder(line, entry))
                return;
        }
    }
    DWORD attributes = GetFileAttributesW(line.text.c_str());
    bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    std::string message = folder ? "is a folder line, and its folder holds no \"*.exe\" file"
                                 : "is a folder line, and names no folder";
    if (Lower(line.text).find(u".exe") != std::u16string::npos)
        message += " (\".exe\" is matched in lower case only, so this line is not a program entry; a folder"
                   " search does find \"Chess.EXE\")";
    Add(line.number, message);
}

void Checker::CheckPrograms() {
    for (const ShownScreen& screen : walk_.screens) {
        if (!screen.fileLayout)
            continue;
        for (const ShownButton& button : screen.programs) {
            if (button.start)
                CheckStart(LineOfEntry(screen.section, button.entry), *button.start);
        }
        for (const ShownButton& button : screen.extras) {
            if (button.start)
                CheckStart(SettingsLineFor(screen.section), *button.start);
        }
    }
}

void Checker::CheckAutostarts() {
    auto lines = file_.AutostartLines();
    for (size_t i = 0; i < lines.size() && i < walk_.autostarts.size(); ++i)
        CheckStart(lines[i], walk_.autostarts[i]);
}

void Checker::CheckStart(const ListLine* line, const PlatformTesting::PlannedStart& start) {
    if (line != nullptr && !start.wouldStart)
        Add(line->number, "starts " + Shortened(start.applicationName) + ", which is " + ProgramState(start));
}

const ListLine* Checker::LineOfEntry(size_t section, const std::u16string& entry) const {
    for (const ListLine* line : file_.LinesOf(section)) {
        if (line->kind == LineKind::Program && line->text == entry)
            return line;
    }
    return nullptr;
}

// A section without a settings line keeps the extra buttons of the one before it.
const ListLine* Checker::SettingsLineFor(size_t section) const {
    const ListLine* last = nullptr;
    for (const ListLine& line : file_.lines) {
        if (line.section > section)
            break;
        if (line.kind == LineKind::Settings)
            last = &line;
    }
    return last;
}

bool Checker::Reached(size_t section) const {
    return std::any_of(walk_.screens.begin(), walk_.screens.end(),
                       [&](const ShownScreen& s) { return s.section == section; });
}

} // namespace

std::vector<Warning> CheckLines(const ListFile& file, const Walk& walk) {
    return Checker(file, walk).Run();
}

std::string ProgramState(const PlatformTesting::PlannedStart& start) {
    if (start.wouldStart)
        return "exists, executable";
    std::error_code error;
    return std::filesystem::exists(start.hostPath, error) ? "not executable" : "not found";
}

std::string Shortened(const std::u16string& text) {
    constexpr size_t Shown = 120;
    return text.size() <= Shown ? ToUtf8(text) : ToUtf8(text.substr(0, Shown)) + "...";
}
