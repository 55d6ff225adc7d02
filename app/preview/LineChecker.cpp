/*
 * Turns the parsed list file and the record of a walk into warnings for the person who edits the
 * list. Checker first judges the text of each line, then what the walk recorded: folder searches,
 * screens and autostarts, and last the lines after the final section end. Where the record does
 * not settle a question, it asks the file system. Findings go through Add into an ordered set, so
 * they come out sorted by line, and the same finding made on several screens is given once.
 */
#include "app/preview/LineChecker.h"

#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"
#include "platform/kernel/HostPath.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <tuple>

namespace {

constexpr const char* CaptionRule = "a caption cannot hold \"&\", \"#\", \"$\" or \"*\"";

bool Holds(const std::u16string& text, char16_t c) {
    return text.find(c) != std::u16string::npos;
}

// Changes ASCII letters only; other letters keep their case, so names that differ in the case of
// an accented letter count as different.
std::u16string Lower(std::u16string text) {
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

std::string Quote(const std::u16string& text) {
    std::string quoted(1, '"');
    quoted += Shortened(text);
    quoted += '"';
    return quoted;
}

// Gives 0 for a kind that no marker character decides, which CheckMarkerInCaption takes as nothing
// to check.
char16_t Marker(LineKind kind) {
    switch (kind) {
    case LineKind::Comment:
        return u'*';
    case LineKind::Autostart:
        return u'$';
    case LineKind::Settings:
        return u'#';
    case LineKind::SectionEnd:
        return u'&';
    default:
        return 0;
    }
}

bool Relative(const std::u16string& folder) {
    return !folder.empty() && folder.front() != u'\\' && folder.front() != u'/';
}

class Checker {
public:
    Checker(const ListFile& file, const Walk& walk, const CheckPlan& plan)
        : file_(file), walk_(walk), plan_(plan) {}
    std::vector<Warning> Run();

private:
    // Keeps a finding once if line, code and message all agree. A message must therefore not hold
    // details that change from screen to screen, or the same trouble would be listed repeatedly.
    void Add(size_t line, const char* code, std::string message) {
        found_.insert({line, code, std::move(message)});
    }
    void CheckText(const ListLine& line);
    void CheckMarkerInCaption(const ListLine& line);
    void CheckSettingsFields(const ListLine& line);
    void CheckRelativeFolder(const ListLine& line);
    void CheckFolder(const ListLine& line, const std::vector<const Credit*>& credits);
    void CheckPasses();
    void CheckScreens();
    void CheckAutostarts();
    void CheckTail();
    void CheckStart(const ListLine* line, const PlatformTesting::PlannedStart& start);
    void CheckCaption(size_t line, const ShownButton& button);
    // Line numbers count from 1. Gives null for 0 and for a number past the end, so callers must
    // test the result.
    const ListLine* Line(size_t number) const {
        return number >= 1 && number <= file_.lines.size() ? &file_.lines[number - 1] : nullptr;
    }
    const ListLine* SettingsLineFor(size_t section) const;

    const ListFile& file_;
    const Walk& walk_;
    const CheckPlan& plan_;
    struct Found {
        size_t line;
        std::string code;
        std::string message;
        // Line comes first, which sets the order of the report. The message takes part in the
        // comparison, so two different findings with one code on one line are both kept.
        bool operator<(const Found& other) const {
            return std::tie(line, code, message) < std::tie(other.line, other.code, other.message);
        }
    };
    std::set<Found> found_;
    // The lines whose caption has already been reported as too wide.
    std::set<size_t> captionLines_;
};

std::vector<Warning> Checker::Run() {
    for (const ListLine& line : file_.lines)
        CheckText(line);
    CheckPasses();
    CheckScreens();
    CheckAutostarts();
    CheckTail();
    if (file_.zeroByte)
        Add(file_.zeroByte->line, "zero-byte",
            "holds a zero byte: the shell reads the file only up to it, so the rest of the line and the " +
                std::to_string(file_.zeroByte->droppedLines) +
                " lines after it are dropped (this report does not show them either); remove the zero byte");
    std::vector<Warning> warnings;
    for (const Found& f : found_)
        warnings.push_back({f.line, f.code, f.message});
    return warnings;
}

void Checker::CheckText(const ListLine& line) {
    // A comment may hold both characters, since the shell passes over it anyway.
    if (line.kind != LineKind::Comment && Holds(line.text, u'#') && Holds(line.text, u'$'))
        Add(line.number, "hash-and-dollar",
            "holds both \"#\" and \"$\": the shell neither starts it nor reads it as settings");
    if (line.unconvertible)
        Add(line.number, "unconvertible",
            "holds bytes that the ANSI code page " + std::to_string(GetACP()) + " has no character for");
    CheckMarkerInCaption(line);
    if (line.kind == LineKind::SectionEnd) {
        std::u16string rest = line.text.substr(line.text.find(u'&') + 1);
        // Spaces alone count as empty: "&  " is reported and "&%1/%2" is not.
        if (rest.find_first_not_of(u' ') == std::u16string::npos)
            Add(line.number, "empty-indicator-template",
                "ends the section with an empty page-indicator template: the indicator button shows no text; "
                "write one after the \"&\", such as \"&%1/%2\"");
    }
    if (line.kind == LineKind::Settings)
        CheckSettingsFields(line);
    if (line.kind == LineKind::Folder)
        CheckRelativeFolder(line);
}

// "path.exe;caption" with a marker in the caption: the marker decides the kind of the whole line.
void Checker::CheckMarkerInCaption(const ListLine& line) {
    char16_t marker = Marker(line.kind);
    if (marker == 0)
        return;
    size_t at = line.text.find(marker);
    size_t exe = line.text.find(u".exe");
    // The search for ";" begins at ".exe", so a semicolon earlier in the line is not taken for the
    // start of a caption.
    size_t semicolon = exe == std::u16string::npos ? exe : line.text.find(u';', exe);
    // Only a marker behind that semicolon is in a caption. "\a.exe;Cat&Dog" has its semicolon at 6
    // and its "&" at 10 and is reported, with "Dog" as the indicator text. "$\a.exe;Cat" has its
    // marker at 0 and is a genuine autostart line.
    if (exe == std::u16string::npos || semicolon == std::u16string::npos || semicolon > at)
        return;
    std::u16string rest = line.text.substr(at + 1);
    std::string what;
    switch (line.kind) {
    case LineKind::SectionEnd:
        what = "is an end-of-section line, not a program: the \"&\" in its caption ends the section here, "
               "the program gets no button and the page indicator reads " +
               Quote(rest);
        break;
    case LineKind::Comment:
        what = "is a comment, not a program: the \"*\" in its caption makes the whole line one";
        break;
    case LineKind::Autostart:
        what = "is an autostart line, not a program: for the \"$\" in its caption it starts " + Quote(rest) +
               " at start-up and gets no button";
        break;
    // Only a settings line gets here, because Marker gives 0 for the kinds without a case.
    default:
        what = "is a settings line, not a program: for the \"#\" in its caption the text after it sets the "
               "section's layout, volume and extra buttons";
        break;
    }
    Add(line.number, "marker-in-caption", what + "; " + CaptionRule);
}

// The extra-button fields: "program/caption", split at the first "/" and lower-cased.
void Checker::CheckSettingsFields(const ListLine& line) {
    static const char* const Names[] = {"settings", "keyboard", "reset"};
    std::u16string settings = Lower(line.text.substr(line.text.find(u'#') + 1));
    size_t start = 0;
    // Walks the five fields after the "#", parted by ";". The first two hold no extra button and
    // are passed over, so field 2 is Names[0]. The last field takes the rest of the line, further
    // semicolons included.
    for (int field = 0; field < 5 && start <= settings.size(); ++field) {
        size_t end = field < 4 ? settings.find(u';', start) : std::u16string::npos;
        std::u16string text = settings.substr(start, end == std::u16string::npos ? end : end - start);
        // One past the end stops the loop. A start equal to the size is still allowed: it is an
        // empty last field after a final ";".
        start = end == std::u16string::npos ? settings.size() + 1 : end + 1;
        if (field < 2)
            continue;
        size_t slash = text.find(u'/');
        if (slash == std::u16string::npos)
            continue;
        std::u16string program = text.substr(0, slash), caption = text.substr(slash + 1);
        // One "/" before a plain caption is the normal form, as in "calc.exe/sums". A second "/"
        // or an ".exe" behind the first shows a path written with slashes: "x/y.exe/sums" is cut
        // into the program "x" and the caption "y.exe/sums".
        if (caption.find(u'/') == std::u16string::npos && caption.find(u".exe") == std::u16string::npos)
            continue;
        Add(line.number, "slash-in-settings",
            std::string("its ") + Names[field - 2] + " field " + Quote(text) +
                " is cut at its first \"/\": the program is " + Quote(program) + " and the caption " +
                Quote(caption) + "; use backslashes in the settings line, \"/\" only before the caption");
    }
}

// The shell searches a relative folder line from the folder it was started in, not from its own.
void Checker::CheckRelativeFolder(const ListLine& line) {
    if (!Relative(line.text))
        return;
    std::u16string searched = plan_.currentFolder + u"\\" + line.text;
    std::u16string beside = plan_.deviceFolder + u"\\" + line.text;
    std::string searchedHost = HostPath(searched.c_str()), besideHost = HostPath(beside.c_str());
    std::error_code error;
    // Equal paths need no look at the disk; otherwise two spellings or a link may still lead to
    // one folder. The overload with an error code gives false instead of throwing when a folder is
    // missing, so the warning is then given.
    if (searchedHost == besideHost || std::filesystem::equivalent(searchedHost, besideHost, error))
        return;
    Add(line.number, "folder-relative",
        "is a folder line relative to the current folder: started from there the shell searches " +
            Quote(searched) + ", not " + Quote(beside) +
            " beside the shell; write the whole path to find the same folder from anywhere");
}

// Judges one folder line by the entries its search gave. With entries it looks only for names that
// are the same but for letter case; without any it asks the file system why the search came back
// empty.
void Checker::CheckFolder(const ListLine& line, const std::vector<const Credit*>& credits) {
    if (!credits.empty()) {
        std::map<std::u16string, size_t> seen;
        for (const Credit* credit : credits) {
            // Testing for exactly 2 reports a name once, at its second file; a third one adds
            // nothing.
            if (++seen[Lower(credit->entry)] == 2)
                Add(line.number, "folder-case-twins",
                    "finds " + Quote(credit->entry) +
                        " twice: two files whose names differ only in letter case, and the shell lower-cases "
                        "the names, so both buttons start the same file; rename one");
        }
        return;
    }
    DWORD attributes = GetFileAttributesW(line.text.c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, the directory bit too, so it must be ruled out
    // before that bit is tested.
    bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (folder) {
        Add(line.number, "folder-no-programs", "is a folder line, and its folder holds no \"*.exe\" file");
        return;
    }
    std::string message = "is a folder line, and names no folder";
    std::u16string path = line.text.substr(0, line.text.find(u';'));
    DWORD pathAttributes = GetFileAttributesW(path.c_str());
    // The order matters: a line with ".EXE" often has a ";" as well, and advice to add ".exe"
    // would mislead there. The second guess needs a ";" or a path that exists, such as
    // "\Programs\Calc;Sums".
    if (Lower(line.text).find(u".exe") != std::u16string::npos)
        message += " (\".exe\" is matched in lower case only, so this line is not a program entry; a folder"
                   " search does find \"Chess.EXE\")";
    else if (Holds(line.text, u';') || pathAttributes != INVALID_FILE_ATTRIBUTES)
        message += "; it was probably meant as a program: only a line that holds \".exe\" is one, so add "
                   "\".exe\" if this names a program";
    Add(line.number, "folder-missing", message);
}

// Each folder line by what the network's own search gave its section pass.
void Checker::CheckPasses() {
    // Each pass is judged by itself, so the same program in two sections is no finding here.
    // Credits are first grouped by the folder line that earned them, then the section's folder
    // lines are checked against their groups.
    for (const SectionPass& pass : walk_.passes) {
        std::map<size_t, std::vector<const Credit*>> byLine;
        std::map<std::u16string, size_t> firstFinder; // an entry and the folder line that found it first
        for (const Credit& credit : pass.entries) {
            const ListLine* line = Line(credit.line);
            if (line == nullptr || line->kind != LineKind::Folder)
                continue;
            byLine[credit.line].push_back(&credit);
            auto [at, added] = firstFinder.insert({Lower(credit.entry), credit.line});
            if (!added && at->second != credit.line)
                Add(credit.line, "folder-found-twice",
                    "finds again entries that line " + std::to_string(at->second) +
                        " finds (a folder line searches its sub-folders too), such as " +
                        Quote(credit.entry) + ": each shows twice; remove one of the lines");
        }
        size_t section = file_.SectionStartingAt(pass.firstLine);
        for (const ListLine* line : file_.LinesOf(section)) {
            // The index operator makes an empty list for a line without credits, and that empty
            // list is what sends CheckFolder to the file system.
            if (line->kind == LineKind::Folder)
                CheckFolder(*line, byLine[line->number]);
        }
    }
}

// Starts are checked on screens in the file's own layout only, but captions and hidden entries on
// every screen, because a caption can fit in one layout and be cut in the other.
void Checker::CheckScreens() {
    for (const ShownScreen& screen : walk_.screens) {
        for (const ShownButton& button : screen.programs) {
            if (screen.fileLayout && button.start)
                CheckStart(Line(button.line), *button.start);
            CheckCaption(button.line, button);
        }
        // Extra buttons have no line of their own, so their findings go to the settings line in
        // force. Without one, CheckStart gets null and CheckCaption gets 0, and both then report
        // nothing.
        const ListLine* settings = SettingsLineFor(screen.section);
        for (const ShownButton& button : screen.extras) {
            if (screen.fileLayout && button.start)
                CheckStart(settings, *button.start);
            CheckCaption(settings != nullptr ? settings->number : 0, button);
        }
        for (size_t line : screen.hiddenEntryLines) {
            const ListLine* entry = Line(line);
            bool trailing = entry != nullptr && !entry->text.empty() && entry->text.back() == u'\\';
            Add(line, "hidden-entry",
                trailing
                    ? "gets no button: nothing follows its last \"\\\" to make a caption of, so its place "
                      "on the screen stays blank; remove the trailing \"\\\" or give a caption after \";\""
                    : "gets no button: its place on the screen stays blank");
        }
    }
}

// Once a line: the layouts draw in fonts of their own, and the first screen that cuts the caption says it.
void Checker::CheckCaption(size_t line, const ShownButton& button) {
    // The insertion stands last, so a caption that fits does not use up the line's one report. A
    // width equal to the button's inside still fits: 100 in 100 passes, 101 is reported.
    if (line == 0 || button.captionWidth <= button.clientWidth || !captionLines_.insert(line).second)
        return;
    Add(line, "caption-too-wide",
        "has the caption " + Quote(button.caption) + ", " + std::to_string(button.captionWidth) +
            " pixels wide in its button's font, and the button is " + std::to_string(button.clientWidth) +
            " pixels wide inside: the screen cuts it off at both ends; shorten the caption");
}

void Checker::CheckAutostarts() {
    auto lines = file_.AutostartLines();
    // Lines and starts are paired by position and stop at the shorter list, as a walk may have
    // recorded fewer starts than there are lines.
    for (size_t i = 0; i < lines.size() && i < walk_.autostarts.size(); ++i)
        CheckStart(lines[i], walk_.autostarts[i]);
}

// The lines after the last end-of-section line: a section of their own when they add entries, and
// otherwise passed over on the way back to the first section.
void Checker::CheckTail() {
    // Searching backwards finds the last end line. If the file has none, there is no tail to tell
    // apart and nothing is reported.
    auto end = std::find_if(file_.lines.rbegin(), file_.lines.rend(),
                            [](const ListLine& l) { return l.kind == LineKind::SectionEnd; });
    if (end == file_.lines.rend())
        return;
    size_t tailSection = end->section + 1;
    bool entries = std::any_of(walk_.screens.begin(), walk_.screens.end(),
                               [&](const ShownScreen& s) { return s.section == tailSection; });
    auto tail = file_.LinesOf(tailSection);
    // A program line makes the tail a section even if the walk recorded no screen of it. A folder
    // line does so only through a screen, since its search may find nothing.
    if (!entries)
        entries = std::any_of(tail.begin(), tail.end(),
                              [](const ListLine* l) { return l->kind == LineKind::Program; });
    if (entries) {
        Add(end->number, "unended-last-section", "the last section has no end-of-section line (\"&\")");
        return;
    }
    auto first = file_.LinesOf(0);
    bool firstHasSettings = std::any_of(first.begin(), first.end(),
                                        [](const ListLine* l) { return l->kind == LineKind::Settings; });
    for (const ListLine* line : tail) {
        // If the first section has settings of its own, they replace what was read on the way
        // back, so a stray line in the tail needs no warning.
        if (line->kind == LineKind::Settings && !firstHasSettings)
            Add(line->number, "settings-after-last-section",
                "is a settings line after the last section: the shell reads it on its way back to the first "
                "section, which has no settings line of its own, so it applies there; move it into a "
                "section");
    }
}

// Does nothing for a null line or a program that would start. The code is chosen by comparing the
// words ProgramState returns, so a change of wording there has to be made here too; a state not
// recognised falls through to "program-link-loop".
void Checker::CheckStart(const ListLine* line, const PlatformTesting::PlannedStart& start) {
    if (line == nullptr || start.wouldStart)
        return;
    std::string state = ProgramState(start);
    Add(line->number,
        state == "not executable" ? "program-not-executable"
        : state == "not found"    ? "program-missing"
                                  : "program-link-loop",
        "starts " + Shortened(start.applicationName) + ", which is " + state);
}

// A section without a settings line keeps the extra buttons of the one before it.
const ListLine* Checker::SettingsLineFor(size_t section) const {
    // Stops at the first line of a later section, which relies on section numbers not falling from
    // line to line. The last settings line up to there wins: with settings in sections 0 and 2,
    // section 1 gets those of section 0. Null means none has come yet.
    const ListLine* last = nullptr;
    for (const ListLine& line : file_.lines) {
        if (line.section > section)
            break;
        if (line.kind == LineKind::Settings)
            last = &line;
    }
    return last;
}

} // namespace

std::vector<Warning> CheckLines(const ListFile& file, const Walk& walk, const CheckPlan& plan) {
    return Checker(file, walk, plan).Run();
}

// The words go into the reports and also steer CheckStart's choice of code.
std::string ProgramState(const PlatformTesting::PlannedStart& start) {
    if (start.wouldStart)
        return "exists, executable";
    // stat follows links, so success means that something is at the path although it would not
    // start.
    struct stat info {};
    if (stat(start.hostPath.c_str(), &info) == 0)
        return "not executable";
    // A link whose chain comes back to itself names no file, but "not found" would send a person looking
    // for a file that is there.
    return errno == ELOOP ? "a link that leads round in a loop" : "not found";
}

// Counts UTF-16 units, not bytes: a text of 120 stays whole, and one of 121 becomes its first 120
// and "...".
std::string Shortened(const std::u16string& text) {
    constexpr size_t Shown = 120;
    return text.size() <= Shown ? ToUtf8(text) : ToUtf8(text.substr(0, Shown)) + "...";
}
