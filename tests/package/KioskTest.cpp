// The unpacked kiosk command for real: cage, with wlroots drawing into a window of a private X server,
// runs the unpacked shell on the unpacked demo device folder; a screenshot of cage's output (grim) shows
// the demo's buttons in their colours, a click through cage starts a program and a click on X ends the
// shell, and with it cage, with exit status 0.
#include "tests/support/CapturedRun.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string Root = STARTSHELL_PACKAGE_ROOT;
const std::string Demo = Root + "/usr/share/startshell/demo";
const std::string Kiosk = Root + "/usr/libexec/startshell/startshell-kiosk";

bool OnPath(const std::string& program) {
    return !CommandOutput("command -v " + program).empty();
}

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0xRRGGBB, row by row

    // The smallest rectangle around the pixels of the colour within the rows [top, bottom).
    bool Find(uint32_t colour, int& left, int& top, int& right, int& bottom, int fromRow = 0,
              int toRow = 1 << 30) const {
        left = width, top = height, right = -1, bottom = -1;
        for (int y = fromRow; y < std::min(height, toRow); ++y)
            for (int x = 0; x < width; ++x)
                if (pixels[static_cast<size_t>(y) * width + x] == colour) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        return right >= 0;
    }
    size_t Count(uint32_t colour) const { return std::count(pixels.begin(), pixels.end(), colour); }
};

// A binary PPM as grim writes it: "P6", width, height, 255, then three bytes a pixel.
Screenshot ReadPpm(const std::string& path) {
    Screenshot shot;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maximum = 0;
    if (!(in >> magic >> shot.width >> shot.height >> maximum) || magic != "P6" || maximum != 255)
        return {};
    in.get();
    std::vector<unsigned char> bytes(static_cast<size_t>(shot.width) * shot.height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {};
    for (size_t i = 0; i < bytes.size(); i += 3)
        shot.pixels.push_back(static_cast<uint32_t>(bytes[i]) << 16 | bytes[i + 1] << 8 | bytes[i + 2]);
    return shot;
}

std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        pid_t pid = std::atoi(entry.path().filename().c_str());
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (pid <= 0 || !std::getline(stat, line))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, so read after its closing parenthesis.
        int ppid = 0;
        if (std::sscanf(line.c_str() + line.rfind(')') + 1, " %*c %d", &ppid) == 1 && ppid == parent)
            children.push_back(pid);
    }
    return children;
}

std::string NameOf(pid_t pid) {
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// Ends a process and everything it started, the programs first, should the test stop early: killing cage
// alone would leave the shell and its programs running without a display.
void EndTree(pid_t root) {
    for (pid_t child : ChildrenOf(root))
        EndTree(child);
    kill(root, SIGKILL);
}

// The demo's first section in the small layout: buttons 0 to 8 hold its nine entries, button 15 is the
// page indicator (the file has sections), and the settings button is configured.
const uint32_t ButtonColours[] = {0xFF0000, 0xFF2000, 0xFF4000, 0xFF6000, 0xFFA000, 0xFFC000,
                                  0xFFE000, 0xFFFF00, 0x00FFFF, 0x0000FF, 0x00FF00};
constexpr uint32_t CloseButtonColour = 0xC0DCC0;

class KioskTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"cage", "grim", "Xwayland", "xdotool"})
            if (!OnPath(tool))
                GTEST_SKIP() << tool << " is not installed (scripts/install-dependencies --tests)";
        ASSERT_TRUE(display.Running()) << "Xvfb did not start";
        // cage refuses to run as root, as a device's kiosk never would: then it runs as nobody, with a
        // runtime folder of its own.
        if (geteuid() == 0) {
            ASSERT_EQ(chown(runtime.Path().c_str(), 65534, 65534), 0);
        }
        chmod(runtime.Path().c_str(), 0700);
    }

    Screenshot Shoot() const {
        std::string file = runtime.Host("shot.ppm");
        CapturedRun grim = RunCaptured({"/bin/sh", "-c", "exec grim -t ppm \"$0\"", file},
                                       {"XDG_RUNTIME_DIR=" + runtime.Path(), "WAYLAND_DISPLAY=wayland-0"});
        return grim.status == 0 ? ReadPpm(file) : Screenshot{};
    }

    void Click(int x, int y) const {
        display.Run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    }

    XvfbDisplay display;
    TempFolder runtime;
};

TEST_F(KioskTest, ShowsTheDemosButtonsStartsAProgramOnATapAndEndsWithTheShell) {
    std::string asKioskUser = geteuid() == 0 ? "setpriv --reuid=nobody --regid=nogroup --clear-groups " : "";
    ChildProcess cage({"/bin/sh", "-c", "cd \"$0\" && exec " + asKioskUser + "\"$1\"", Demo, Kiosk},
                      {"WLR_BACKENDS=x11", "WLR_RENDERER=pixman", "DISPLAY=" + display.Name(),
                       "XDG_RUNTIME_DIR=" + runtime.Path(), "HOME=" + runtime.Path(),
                       "WAYLAND_DISPLAY=", "STARTSHELL_BACKEND=sdl", "STARTSHELL_DEVICE_FOLDER=" + Demo});
    ASSERT_TRUE(cage.Started());
    struct EndWhatCageStarted {
        ChildProcess& cage;
        ~EndWhatCageStarted() {
            if (cage.WaitForExit(0) == -1) // still running: the test stopped early
                for (pid_t child : ChildrenOf(cage.Pid()))
                    EndTree(child);
        }
    } cleanup{cage};

    Screenshot shot;
    auto allColoursShown = [&] {
        shot = Shoot();
        for (uint32_t colour : ButtonColours)
            if (shot.Count(colour) < 500)
                return false;
        return true;
    };
    ASSERT_TRUE(PollUntil(allColoursShown, 20000))
        << "cage's output never showed every button of the demo's first section (screenshot " << shot.width
        << " x " << shot.height << ")";

    // The programs the shell starts are its children; the shell is cage's.
    std::vector<pid_t> shells = ChildrenOf(cage.Pid());
    ASSERT_EQ(shells.size(), 1u);
    pid_t shell = shells[0];
    std::vector<pid_t> started;
    auto startedOne = [&](const std::string& name) {
        return PollUntil([&] {
            for (pid_t child : ChildrenOf(shell))
                if (NameOf(child) == name) {
                    started.push_back(child);
                    return true;
                }
            return false;
        });
    };
    EXPECT_TRUE(startedOne("Welcome.exe")) << "the autostart line started nothing";

    int left, top, right, bottom;
    ASSERT_TRUE(shot.Find(ButtonColours[0], left, top, right, bottom));
    Click((left + right) / 2, (top + bottom) / 2); // smallButton0: "Notes"
    EXPECT_TRUE(startedOne("Notes.exe")) << "a tap through cage on the first button started nothing";

    // The started programs would outlive the shell, as on the device; this test ends them first, and waits
    // until the shell has reaped them and stands on top again, so that the tap on X reaches it.
    for (pid_t pid : started)
        kill(pid, SIGKILL);
    EXPECT_TRUE(PollUntil([&] { return ChildrenOf(shell).empty(); }))
        << "the shell did not reap its programs";
    ASSERT_TRUE(PollUntil(allColoursShown, 20000)) << "the shell's screen did not come back";

    // The close button beside the first row of buttons.
    ASSERT_TRUE(shot.Find(ButtonColours[0], left, top, right, bottom));
    ASSERT_TRUE(shot.Find(CloseButtonColour, left, top, right, bottom, 0, bottom + 1));
    Click((left + right) / 2, (top + bottom) / 2);
    EXPECT_EQ(cage.WaitForExit(20000), 0) << "the shell, and cage with it, did not end with 0 on a tap on X";
}

} // namespace
