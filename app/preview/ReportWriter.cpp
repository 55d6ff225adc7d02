/*
 * Prints a finished walk as text: the header, the autostart programs, a block for each section,
 * the warnings and the picture files. Writer keeps only references to the stream and the input, so
 * both must outlive it. Run derives the number of sections from the recorded screens, and Section
 * and Entries go over those screens again to pick out their own. Screens in the switched layout
 * appear by picture name only, so their buttons do not repeat the entries.
 */
#include "app/preview/ReportWriter.h"

#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"

#include <cstdio>

namespace {

// The text is shortened before the quotes go on, so a cut never loses the closing one.
std::string Quote(const std::u16string& text) {
    std::string quoted(1, '"');
    quoted += Shortened(text);
    quoted += '"';
    return quoted;
}

std::string Starts(const ShownButton& button) {
    // A probe whose tap planned no start leaves this empty.
    if (!button.start)
        return "starts nothing";
    const auto& start = *button.start;
    return "starts " + Shortened(start.applicationName) + " (" + start.hostPath + ", " + ProgramState(start) +
           ")";
}

std::string VolumeText(const std::optional<DWORD>& volume) {
    if (!volume)
        return "not set (the device keeps its own)";
    char word[16];
    std::snprintf(word, sizeof word, "0x%08X", static_cast<unsigned>(*volume));
    // The low 16 bits are the left channel and the high 16 the right: 0x80004000 gives left 16384,
    // right 32768.
    return "left " + std::to_string(*volume & 0xFFFF) + ", right " + std::to_string(*volume >> 16) +
           " (word " + word + ")";
}

// The section's own settings line that sets the volume (one with a second field), if any.
std::string VolumeSource(const std::vector<const ListLine*>& lines) {
    std::string source = ", kept from before";
    for (const ListLine* line : lines) {
        if (line->kind == LineKind::Settings &&
            line->text.find(u';', line->text.find(u'#')) != std::u16string::npos)
            source = ", set by line " + std::to_string(line->number);
    }
    return source;
}

class Writer {
public:
    Writer(std::ostream& out, const ReportInput& input) : out_(out), in_(input) {}
    void Run();

private:
    void Autostart();
    void Section(size_t section);
    void Entries(size_t section);
    void Warnings();
    const ListFile& File() const { return *in_.file; }

    std::ostream& out_;
    const ReportInput& in_;
};

void Writer::Run() {
    out_ << "List file: " << in_.listPath << " (" << File().lines.size() << " lines, ANSI code page "
         << GetACP() << ")\n";
    out_ << "Current folder: " << in_.currentFolder << "\n";
    out_ << "Click sound: " << Shortened(in_.clickSound) << " ("
         << (in_.clickSoundFile.empty() ? "not found: taps are silent" : in_.clickSoundFile) << ")\n";
    Autostart();
    // The highest section seen plus one, as sections count from 0; without screens it stays 0 and
    // no block is printed.
    size_t sections = 0;
    for (const ShownScreen& screen : in_.walk->screens)
        sections = std::max(sections, screen.section + 1);
    for (size_t section = 0; section < sections; ++section)
        Section(section);
    if (in_.walk->stoppedByBound)
        out_ << "\nThe walk stopped after " << in_.walk->walkTaps << " taps; later screens are not shown.\n";
    Warnings();
    out_ << "\nScreens: " << in_.walk->screens.size() << " PNG files in " << in_.outFolder;
    // The first sheet name opens the phrase and later ones follow after commas; without sheets the
    // line ends at the folder.
    for (size_t i = 0; i < in_.sheetNames.size(); ++i)
        out_ << (i == 0 ? ", all on " : ", ") << in_.outFolder << "/" << in_.sheetNames[i];
    out_ << "\n";
}

void Writer::Autostart() {
    out_ << "\nAutostart\n";
    if (in_.walk->autostarts.empty())
        out_ << "  none\n";
    auto lines = File().AutostartLines();
    for (size_t i = 0; i < in_.walk->autostarts.size(); ++i) {
        ShownButton shown;
        // Wrapped in a button only so that Starts can word it like the others.
        shown.start = in_.walk->autostarts[i];
        out_ << "  " << Starts(shown);
        // Starts and lines are paired by position: the second start is credited to the second
        // autostart line. This needs one planned start for each such line, in file order; a start
        // beyond the last line gets no number.
        if (i < lines.size())
            out_ << ", line " << lines[i]->number;
        out_ << "\n";
    }
}

void Writer::Section(size_t section) {
    const ShownScreen* first = nullptr;
    for (const ShownScreen& screen : in_.walk->screens) {
        // The first screen in the file's own layout speaks for the whole section's layout, volume
        // and extra buttons. A section without one gets no block.
        if (screen.section == section && screen.fileLayout) {
            first = &screen;
            break;
        }
    }
    if (first == nullptr)
        return;
    auto lines = File().LinesOf(section);
    out_ << "\nSection " << section + 1;
    // The section after a final end line has no lines, and front() and back() need at least one.
    if (!lines.empty())
        out_ << " (lines " << lines.front()->number << " to " << lines.back()->number << ")";
    out_ << "\n  layout: " << (first->large ? "large (8 buttons)" : "small (16 buttons)") << "\n";
    // The source is named only when a volume was planned; "kept from before" would make no sense
    // for one never set.
    out_ << "  volume: " << VolumeText(first->volume) << (first->volume ? VolumeSource(lines) : "") << "\n";
    out_ << "  extra buttons:" << (first->extras.empty() ? " none" : "") << "\n";
    for (const ShownButton& extra : first->extras)
        out_ << "    " << extra.name << " " << Quote(extra.caption) << ": " << Starts(extra) << "\n";
    Entries(section);
    out_ << "  screens:";
    for (const ShownScreen& screen : in_.walk->screens) {
        // Both layouts are listed here, unlike in Entries, since each screen has its own picture.
        if (screen.section == section)
            out_ << " " << screen.fileName;
    }
    out_ << "\n";
}

void Writer::Entries(size_t section) {
    out_ << "  entries:\n";
    bool any = false;
    for (const ShownScreen& screen : in_.walk->screens) {
        if (screen.section != section || !screen.fileLayout)
            continue;
        for (const ShownButton& button : screen.programs) {
            any = true;
            out_ << "    page " << screen.page << ", " << button.name << " " << Quote(button.caption) << ": "
                 << Starts(button);
            if (button.line != 0)
                out_ << ", line " << button.line;
            out_ << "\n";
        }
        // Printed after the page's buttons because the indicator takes the last place of the grid.
        // It does not set any, as it is not an entry.
        if (screen.indicator)
            out_ << "    page " << screen.page << ", page indicator " << Quote(*screen.indicator) << "\n";
    }
    if (!any)
        out_ << "    none\n";
}

void Writer::Warnings() {
    out_ << "\nWarnings: " << (in_.warnings->empty() ? "none" : std::to_string(in_.warnings->size())) << "\n";
    for (const Warning& warning : *in_.warnings) {
        // A zero byte can stand at the start of a line the shell never reads.
        out_ << "  line " << warning.line << " ";
        if (warning.line <= File().lines.size())
            out_ << Quote(File().lines[warning.line - 1].text) << " ";
        out_ << warning.message << "\n";
    }
}

} // namespace

void WriteReport(std::ostream& out, const ReportInput& input) {
    Writer(out, input).Run();
}
