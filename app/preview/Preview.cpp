/*
 * Runs the shell once as a dry run and turns what the walk saw into pictures and a report.
 * RunPreview first checks the arguments, the list file, the current folder and the output folder,
 * and a failure in any of these returns 2 before the walk starts. The dry run, the module name and
 * the current folder must be set before WalkScreens, and the zero byte is added to the walk's file
 * before CheckLines gets it. The report input holds pointers to local objects, so it is used up
 * before the function returns.
 */
#include "app/preview/Preview.h"

#include "app/preview/ContactSheet.h"
#include "app/preview/JsonReport.h"
#include "app/preview/LineChecker.h"
#include "app/preview/ListFile.h"
#include "app/preview/ReportWriter.h"
#include "app/preview/ScreenWalker.h"
#include "platform/WinBase.h"
#include "platform/kernel/HostPath.h"
#include "platform/testing.h"

#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* Usage =
    "usage: startshell-preview FOLDER [--out DIR] [--cwd DIR] [--format text|json] [--strict]\n"
    "\n"
    "Runs the start shell on FOLDER's Resurs.txt (FOLDER may also be the file itself) without a display,\n"
    "starting nothing and leaving the volume alone. Writes a PNG file of every screen and contact sheets\n"
    "of them all to DIR (default: preview-screens in the current folder) and prints what each section\n"
    "shows and what each button would start, with warnings for lines that will not do what they seem to.\n"
    "\n"
    "  --out DIR      where the pictures go\n"
    "  --cwd DIR      the folder the shell is started in (default: FOLDER, as at boot); folder lines,\n"
    "                 relative program names and the click sound are resolved against it\n"
    "  --format json  the report as one JSON object instead of text\n"
    "  --strict       exit with status 1 when there is any warning\n"
    "  --help         this text\n";

// A relative name in the platform's form, so it has to go through HostPath before it can be shown
// as a host file.
constexpr const char16_t* ClickSound = u"SDMMC\\START\\click.wav";

struct Options {
    std::string target;
    std::string out = "preview-screens";
    std::string cwd;
    bool json = false;
    bool strict = false;
    bool help = false;
};

// Reads the arguments from left to right, and a repeated option keeps its last value. Null means
// that the message and the usage text have already been written to err.
std::optional<Options> ParseArguments(const std::vector<std::string>& arguments, std::ostream& err) {
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--strict")
            options.strict = true;
        else if (argument == "--out" && i + 1 < arguments.size())
            options.out = arguments[++i];
        else if (argument == "--cwd" && i + 1 < arguments.size())
            options.cwd = arguments[++i];
        else if (argument == "--format" && i + 1 < arguments.size() &&
                 (arguments[i + 1] == "text" || arguments[i + 1] == "json"))
            options.json = arguments[++i] == "json";
        else if (argument.starts_with("-") || !options.target.empty()) {
            // An option without its value ends up here too, since its branch asks for a following
            // argument: a final "--out" is reported as unexpected, and so is "--format" before
            // "xml". A second folder name also fails here.
            err << "startshell-preview: unexpected argument \"" << argument << "\"\n" << Usage;
            return std::nullopt;
        } else
            options.target = argument;
    }
    // --help lifts only the need for a folder; the other arguments are still checked, so "--help
    // --bad" is an error.
    if (options.target.empty() && !options.help) {
        err << "startshell-preview: no FOLDER given\n" << Usage;
        return std::nullopt;
    }
    return options;
}

// The device folder and its list file, found as the shell finds it: "Resurs.txt" in any letter case.
bool FindListFile(const std::string& target, fs::path& folder, fs::path& list, std::ostream& err) {
    std::error_code error;
    fs::path path = fs::absolute(target, error);
    if (fs::is_directory(path, error)) {
        folder = path;
    } else if (fs::is_regular_file(path, error)) {
        folder = path.parent_path();
        // HostPath gives the file that the shell's lookup of Resurs.txt would find, and the given
        // file must be that very path. For "/d/other.txt" the lookup gives a different path, so
        // the file is refused rather than silently replaced by its neighbour.
        if (HostPath(PlatformPath((folder / "Resurs.txt").string()).c_str()) != path.string()) {
            err << "startshell-preview: the shell reads only a file named Resurs.txt, not " << path << "\n";
            return false;
        }
    } else {
        err << "startshell-preview: no such folder or file: " << target << "\n";
        return false;
    }
    // Looked up again for both kinds of target, so a folder and a file argument lead to the same
    // spelling of the path.
    list = HostPath(PlatformPath((folder / "Resurs.txt").string()).c_str());
    if (!fs::is_regular_file(list, error)) {
        err << "startshell-preview: there is no Resurs.txt in " << folder.string() << "\n";
        return false;
    }
    return true;
}

// Pictures of an earlier run would mix with this run's.
bool PrepareOutFolder(const fs::path& out, std::ostream& err) {
    std::error_code error;
    fs::create_directories(out, error);
    // The outcome is tested rather than the error of the creation, which covers a folder that was
    // there before as well as a plain file in its place.
    if (!fs::is_directory(out, error)) {
        err << "startshell-preview: cannot make the folder " << out.string() << "\n";
        return false;
    }
    for (const auto& item : fs::directory_iterator(out, error)) {
        std::string name = item.path().filename().string();
        // Only names like those the preview gives its pictures are removed:
        // "section2-page1-small.png" goes, "notes.png" stays. A file that cannot be removed does
        // not stop the run.
        if ((name.starts_with("section") || name.starts_with("contact-sheet")) && name.ends_with(".png"))
            fs::remove(item.path(), error);
    }
    return true;
}

} // namespace

int RunPreview(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    std::optional<Options> options = ParseArguments(arguments, err);
    if (!options)
        return 2;
    if (options->help) {
        out << Usage;
        return 0;
    }
    fs::path folder, listPath;
    if (!FindListFile(options->target, folder, listPath, err))
        return 2;
    std::error_code error;
    // Made absolute before the current folder changes below. Otherwise "--out pics" would end up
    // inside the folder the shell is started in instead of the caller's.
    fs::path outFolder = fs::absolute(options->out, error);
    fs::path cwd = options->cwd.empty() ? folder : fs::absolute(options->cwd, error);
    if (!fs::is_directory(cwd, error)) {
        err << "startshell-preview: no such folder for --cwd: " << options->cwd << "\n";
        return 2;
    }
    if (!PrepareOutFolder(outFolder, err))
        return 2;

    // Has to come before the walk, which taps every button it finds and fires the start list.
    PlatformTesting::SetDryRun(true);
    // Puts the module in the list file's folder whatever --cwd says, so the two folders can
    // differ.
    PlatformTesting::SetModuleFileName(PlatformPath((folder / "startshell").string()));
    // Relative folder lines, relative program names and the click sound resolve against the folder the
    // shell is started in.
    fs::current_path(cwd, error);
    Walk walk = WalkScreens(WalkPlan{outFolder.string()});
    // A reference into walk, so the zero byte stored through it is also seen by whoever reads
    // walk.file.
    ListFile& file = walk.file;
    file.zeroByte = FindZeroByte(PlatformPath(listPath.string()));

    CheckPlan check{PlatformPath(cwd.string()), PlatformPath(folder.string())};
    std::vector<Warning> warnings = CheckLines(file, walk, check);
    std::vector<std::string> sheets = WriteContactSheets(outFolder.string(), walk.screens);
    std::u16string sound = ClickSound;
    DWORD soundAttributes = GetFileAttributesW(sound.c_str());
    // The failure value has all bits set, the directory bit among them, so it is tested by itself
    // first. A folder named click.wav does not count as a sound.
    bool soundFound =
        soundAttributes != INVALID_FILE_ATTRIBUTES && (soundAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    // The values are matched to the fields of ReportInput by position, so a new field there needs
    // its value at the same place here. An empty sound file tells the report that there is none.
    ReportInput input{listPath.string(),
                      outFolder.string(),
                      sheets,
                      cwd.string(),
                      sound,
                      soundFound ? fs::absolute(HostPath(sound.c_str()), error).string() : "",
                      &file,
                      &walk,
                      &warnings};
    if (options->json)
        WriteJsonReport(out, input);
    else
        WriteReport(out, input);
    // The report is written in full either way; --strict changes only the exit status.
    return options->strict && !warnings.empty() ? 1 : 0;
}
