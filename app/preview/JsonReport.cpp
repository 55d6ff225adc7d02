// The report as JSON: the same sections, entries, starts and warnings as the text, with every text whole
// (the text report shortens long ones) and every warning with its code.
#include "app/preview/JsonReport.h"

#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"

#include <cstdio>

namespace {

std::string Json(const std::string& utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            // The escape takes six characters and a terminating zero.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Json(const std::u16string& text) {
    return Json(ToUtf8(text));
}

// What a tap starts, as members of the object it stands in; nothing when it starts nothing.
std::string Start(const std::optional<PlatformTesting::PlannedStart>& start) {
    // Without a start the "path" and "state" members are left out, so a script must look at
    // "program" before it reads them.
    if (!start)
        return "\"program\": null";
    return "\"program\": " + Json(start->applicationName) + ", \"path\": " + Json(start->hostPath) +
           ", \"state\": " + Json(ProgramState(*start));
}

// Writes straight to the stream and keeps references only, so the input and what its pointers name
// must outlive Run. The file, walk and warnings pointers must be set, as they are followed without
// a test.
class JsonWriter {
public:
    JsonWriter(std::ostream& out, const ReportInput& input) : out_(out), in_(input) {}
    void Run();

private:
    void Autostart();
    void Sections();
    void Section(size_t section, const ShownScreen& first);
    void Warnings();

    std::ostream& out_;
    const ReportInput& in_;
};

// Each part writes its own trailing comma except Warnings, which therefore has to stay last; a
// member added after it would need a comma there.
void JsonWriter::Run() {
    out_ << "{\n  \"listFile\": " << Json(in_.listPath) << ",\n  \"lines\": " << in_.file->lines.size()
         << ",\n  \"codePage\": " << GetACP() << ",\n  \"currentFolder\": " << Json(in_.currentFolder)
         << ",\n  \"clickSound\": {\"name\": " << Json(in_.clickSound)
         << ", \"file\": " << (in_.clickSoundFile.empty() ? "null" : Json(in_.clickSoundFile)) << "},\n";
    Autostart();
    Sections();
    out_ << "  \"walk\": {\"taps\": " << in_.walk->walkTaps
         << ", \"stoppedByBound\": " << (in_.walk->stoppedByBound ? "true" : "false") << "},\n";
    out_ << "  \"pictures\": {\"folder\": " << Json(in_.outFolder)
         << ", \"screens\": " << in_.walk->screens.size() << ", \"sheets\": [";
    for (size_t i = 0; i < in_.sheetNames.size(); ++i)
        out_ << (i == 0 ? "" : ", ") << Json(in_.sheetNames[i]);
    out_ << "]},\n";
    Warnings();
    out_ << "}\n";
}

void JsonWriter::Autostart() {
    out_ << "  \"autostart\": [";
    auto lines = in_.file->AutostartLines();
    for (size_t i = 0; i < in_.walk->autostarts.size(); ++i) {
        out_ << (i == 0 ? "\n" : ",\n") << "    {\"line\": " << (i < lines.size() ? lines[i]->number : 0)
             << ", " << Start(in_.walk->autostarts[i]) << "}";
    }
    out_ << (in_.walk->autostarts.empty() ? "" : "\n  ") << "],\n";
}

void JsonWriter::Sections() {
    out_ << "  \"sections\": [";
    // The count comes from the highest section that has a screen. With screens in sections 0 and 2
    // it is 3, and section 1 is then passed over because no screen of it is found.
    size_t sections = 0;
    for (const ShownScreen& screen : in_.walk->screens)
        sections = std::max(sections, screen.section + 1);
    // Sections can be skipped, so the comma depends on whether one has been written, not on the
    // index.
    bool any = false;
    for (size_t section = 0; section < sections; ++section) {
        for (const ShownScreen& screen : in_.walk->screens) {
            // The first screen in the file's own layout stands for its section and supplies the
            // layout, volume and extra buttons; the break keeps the section from being written
            // again for its further pages.
            if (screen.section == section && screen.fileLayout) {
                out_ << (any ? ",\n" : "\n");
                any = true;
                Section(section, screen);
                break;
            }
        }
    }
    out_ << (any ? "\n  " : "") << "],\n";
}

void JsonWriter::Section(size_t section, const ShownScreen& first) {
    auto lines = in_.file->LinesOf(section);
    out_ << "    {\"number\": " << section + 1
         << ", \"firstLine\": " << (lines.empty() ? 0 : lines.front()->number)
         << ", \"lastLine\": " << (lines.empty() ? 0 : lines.back()->number)
         << ", \"layout\": " << (first.large ? "\"large\"" : "\"small\"") << ", \"volume\": ";
    // The low 16 bits are the left channel and the high 16 the right: 0x20001000 gives left 4096
    // and right 8192.
    if (first.volume)
        out_ << "{\"left\": " << (*first.volume & 0xFFFF) << ", \"right\": " << (*first.volume >> 16) << "}";
    else
        out_ << "null";
    out_ << ",\n     \"extraButtons\": [";
    for (size_t i = 0; i < first.extras.size(); ++i) {
        const ShownButton& extra = first.extras[i];
        out_ << (i == 0 ? "" : ", ") << "{\"name\": " << Json(extra.name)
             << ", \"caption\": " << Json(extra.caption) << ", " << Start(extra.start) << "}";
    }
    out_ << "],\n     \"entries\": [";
    bool any = false;
    // The entries go to the stream while the loop runs, so the two arrays that follow them are
    // gathered here in the same pass and written after it.
    std::string indicators, screens;
    for (const ShownScreen& screen : in_.walk->screens) {
        if (screen.section != section)
            continue;
        // Taken before the layout test, so "screens" names the switched layout's pictures too,
        // while entries and indicators come from the file's layout alone.
        screens += (screens.empty() ? "" : ", ") + Json(screen.fileName);
        if (!screen.fileLayout)
            continue;
        for (const ShownButton& button : screen.programs) {
            out_ << (any ? ",\n       " : "\n       ") << "{\"page\": " << screen.page
                 << ", \"button\": " << button.number << ", \"caption\": " << Json(button.caption)
                 << ", \"line\": " << button.line << ", " << Start(button.start) << "}";
            any = true;
        }
        if (screen.indicator)
            indicators += std::string(indicators.empty() ? "" : ", ") +
                          "{\"page\": " + std::to_string(screen.page) +
                          ", \"caption\": " + Json(*screen.indicator) + "}";
    }
    out_ << (any ? "\n     " : "") << "],\n     \"indicators\": [" << indicators << "],\n     \"screens\": ["
         << screens << "]}";
}

void JsonWriter::Warnings() {
    out_ << "  \"warnings\": [";
    const auto& warnings = *in_.warnings;
    for (size_t i = 0; i < warnings.size(); ++i) {
        // Warning lines count from 1 and the vector from 0. A line number past the end gives a
        // null text.
        const Warning& w = warnings[i];
        out_ << (i == 0 ? "\n" : ",\n") << "    {\"line\": " << w.line << ", \"code\": " << Json(w.code)
             << ", \"text\": "
             << (w.line <= in_.file->lines.size() ? Json(in_.file->lines[w.line - 1].text)
                                                  : std::string("null"))
             << ", \"message\": " << Json(w.message) << "}";
    }
    out_ << (warnings.empty() ? "" : "\n  ") << "]\n";
}

} // namespace

void WriteJsonReport(std::ostream& out, const ReportInput& input) {
    JsonWriter(out, input).Run();
}
