/*
 * Runs small programs from start to end through RunProgram: it builds a TestScheme, whose
 * constructor creates the main window and calls the test's build function, then the start hooks
 * fire and the message loop runs. Hooks note their names in happened, which shows what fired and
 * in what order. A test must arrange its own end: CloseMainWindow, called from a hook or a timer,
 * posts WM_CLOSE, and MainProc posts the quit once the window is destroyed. The start list and the
 * globals outlive a run, so SetUp resets them and TearDown drops build.
 */
#include "runtime/Lifecycle.h"
#include "runtime/StartList.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/WindowHarness.h"

#include <deque>
#include <functional>

namespace {

std::vector<std::string> happened;
bool destroyed = false;

// WM_CLOSE is left to DefWindowProcW, which destroys the window; the WM_DESTROY that follows ends
// the loop, and its 0 becomes the exit code.
LRESULT CALLBACK MainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        destroyed = true;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Posts instead of sending, so the window survives until the loop takes the message, after the
// hooks still to come have fired.
void CloseMainWindow(void*, void*) {
    happened.push_back("close");
    PostMessageW(FirstMainWindow, WM_CLOSE, 0, 0);
}

// The callback captures nothing, so the name reaches it through the hook's owner pointer.
Hook* Note(const std::string& name) {
    static std::deque<std::string>
        names; // a Hook's owner lives as long as the process; a deque keeps it in place
    names.push_back(name);
    return MakeHook(&names.back(),
                    [](void* owner, void*) { happened.push_back(*static_cast<std::string*>(owner)); });
}

// A scheme with one top-level window that ends the program when it is destroyed; what else its
// constructor does is up to the test.
struct TestScheme : SchemeBase {
    // Static because RunProgram is given a plain function, which has no way to carry a test's own
    // data.
    static std::function<void()> build;
    TestScheme() {
        // Assigned before build runs, since a build function may already set a timer on this
        // window.
        FirstMainWindow = CreateWindowExW(0, u"LifecycleWindow", u"Start", WS_VISIBLE, 0, 0, 320, 320,
                                          nullptr, nullptr, InstanceHandle, nullptr);
        // Calling an empty std::function would throw.
        if (build)
            build();
    }
    void* MainFormElement() override { return nullptr; }
};
std::function<void()> TestScheme::build;

SchemeBase* BuildTestScheme() {
    return new TestScheme();
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformTesting::ResetWindows();
        ClearStartList();
        happened.clear();
        destroyed = false;
        FirstMainWindow = nullptr;
        // Registered after the reset and before any run, because the TestScheme constructor
        // creates a window of this class.
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = MainProc;
        windowClass.lpszClassName = u"LifecycleWindow";
        RegisterClassW(&windowClass);
    }
    void TearDown() override { TestScheme::build = nullptr; }
    int Run() { return RunProgram(nullptr, &BuildTestScheme); }
};

} // namespace

TEST_F(LifecycleTest, AnEmptyStartListGoesStraightToTheLoop) {
    // The only way out is a timer that closes the window a second into the loop.
    TestScheme::build = [] {
        SetTimer(FirstMainWindow, 1, 1000,
                 [](HWND, UINT, UINT_PTR, DWORD) { CloseMainWindow(nullptr, nullptr); });
    };
    DWORD start = PlatformTesting::Now();
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(happened, (std::vector<std::string>{"close"}));
    // Exactly one second on the virtual clock: nothing but the timer was waited for.
    EXPECT_EQ(PlatformTesting::Now(), start + 1000);
    EXPECT_TRUE(destroyed);
}

TEST_F(LifecycleTest, ANullEntryIsSkippedAndTheLaterOnesFireInOrder) {
    TestScheme::build = [] {
        AppendStartHook(Note("first"));
        AppendStartHook(nullptr);
        AppendStartHook(Note("third"));
        AppendStartHook(MakeHook(nullptr, CloseMainWindow));
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(happened, (std::vector<std::string>{"first", "third", "close"}));
}

TEST_F(LifecycleTest, AHookAppendedWhileTheListFiresFiresInTheSamePass) {
    TestScheme::build = [] {
        AppendStartHook(MakeHook(nullptr, [](void*, void*) {
            happened.push_back("appender");
            // Appended while the list is being walked, so the walk must check for new entries at
            // each step. If this one were missed, nothing would close the window.
            AppendStartHook(MakeHook(nullptr, CloseMainWindow));
        }));
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(happened, (std::vector<std::string>{"appender", "close"}));
}

TEST_F(LifecycleTest, SendsDuringConstructionReachNothingAndArriveOnceStarted) {
    // Static so that the lambda can use them without capturing, as it must convert to a plain hook
    // function. They keep their contents between runs, hence the clearing.
    static Recorder recorder;
    static Source source;
    static std::vector<int32_t> pulled;
    recorder.values.clear();
    pulled.clear();
    source.value = MakeInt(42);
    auto sendAndPull = [](void*, void*) {
        SendInt(recorder.Entry(), 7);
        Value incoming;
        pulled.push_back(ReadInt(&incoming, source.Entry(), 0));
        WString text = ReadStr(&incoming, source.Entry(), WString());
        pulled.push_back(static_cast<int32_t>(text.Length()));
    };
    TestScheme::build = [sendAndPull] {
        // Runs once during construction and once as a start hook, and each run adds two entries to
        // pulled: 0 and 0 at first, then 42 and 2, the length of "42" read as text.
        sendAndPull(nullptr, nullptr);
        AppendStartHook(MakeHook(nullptr, sendAndPull));
        AppendStartHook(MakeHook(nullptr, CloseMainWindow));
    };
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(recorder.Count(), 1u) << "only the send after the start arrives";
    EXPECT_EQ(recorder.values[0].integer, 7);
    EXPECT_EQ(pulled, (std::vector<int32_t>{0, 0, 42, 2})) << "empty while building, the source's data after";
    EXPECT_EQ(CurrentDispatch, IgnoreLink) << "delivery is off again once the program ends";
}

TEST_F(LifecycleTest, WmCloseEndsTheProgramWithExitCodeZero) {
    TestScheme::build = [] { AppendStartHook(MakeHook(nullptr, CloseMainWindow)); };
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(destroyed);
    // The variable still holds the old handle, which must no longer name a window.
    EXPECT_FALSE(IsWindow(FirstMainWindow));
}
