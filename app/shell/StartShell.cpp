// The start shell: the launcher's network on the device's display. The shell takes no arguments; the two
// options a packaged program answers are read before anything of the shell is built.
#include "app/shell/ListFileCheck.h"
#include "platform/WinUser.h"
#include "runtime/Lifecycle.h"
#include "scheme/Scheme.h"

#include <cstdio>
#include <string>

namespace {

const char Usage[] = "usage: startshell [--help | --version]\n";

const char Help[] =
    "The start shell of a small touch-screen device: one 320 x 320 window titled \"Start\" whose coloured\n"
    "buttons start the programs that Resurs.txt in the device folder lists.\n"
    "\n"
    "It takes no arguments, as on the device. The device folder is the executable's own folder, or the\n"
    "folder that STARTSHELL_DEVICE_FOLDER names; the other STARTSHELL_ settings choose the display, the\n"
    "screen size and zoom, the code page, the mixer and the battery. See startshell(1) and\n"
    "startshell-resurs(5).\n"
    "\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

// Strips spaces and tabs from both ends, so "  --help " gives "--help"; empty or blank text gives
// an empty string.
std::string Trimmed(const std::u16string& text) {
    size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string::npos)
        return {};
    size_t last = text.find_last_not_of(u" \t");
    std::string ascii;
    // Works on UTF-16 units: one from 0x80 up becomes '?', so a surrogate pair prints as two.
    // Neither option contains '?', so a replaced character can't create a match.
    for (char16_t c : text.substr(first, last - first + 1))
        ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return ascii;
}

} // namespace

// Compares the whole command line as one string, so "--help --version" matches neither option and
// exits with 2.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    // A null command line counts as empty, since a u16string can't be built from a null pointer.
    std::string arguments = Trimmed(commandLine != nullptr ? commandLine : u"");
    if (arguments == "--help") {
        std::fputs(Usage, stdout);
        std::fputs(Help, stdout);
        return 0;
    }
    if (arguments == "--version") {
        std::fputs("startshell " STARTSHELL_VERSION "\n", stdout);
        return 0;
    }
    if (!arguments.empty()) {
        std::fprintf(stderr, "startshell: unexpected argument: %s (the shell takes none)\n",
                     arguments.c_str());
        std::fputs(Usage, stderr);
        return 2;
    }
    // Returns nothing to act on, so the shell starts even when the list is unreadable.
    ReportUnreadableListFile();
    // Passes a factory, so no Scheme exists until RunProgram calls it.
    return RunProgram(instance, []() -> SchemeBase* { return new Scheme; });
}
