/*
 * Checks that a kernel handle is refused once it is closed, was never issued, or belongs to
 * another kind of object. A table pairs each kind with the functions that open, use and close it,
 * so that one loop runs the same steps over files, listings, processes and threads. The two
 * looping tests set the last error to 0 before each call that must fail, so that a value left by
 * an earlier failure cannot pass for a new one.
 */
#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The close function is part of the kind because a listing is ended by FindClose and the others by
// CloseHandle. The folder passed to open is where a file can be written first; the process and
// thread kinds ignore it.
struct HandleKind {
    const char* name;
    std::function<HANDLE(const TempFolder&)> open;
    // A call that uses the handle: true when it succeeded.
    std::function<bool(HANDLE)> use;
    std::function<BOOL(HANDLE)> close;
};

HANDLE OpenFile(const TempFolder& folder) {
    folder.Write("data.txt", "12345");
    return CreateFileW(folder.Platform("data.txt").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

HANDLE OpenListing(const TempFolder& folder) {
    folder.Write("data.txt", "12345");
    WIN32_FIND_DATAW found;
    // Finding the first match already uses up one entry, so Listed needs the listing to yield a
    // second one although only one file is written here.
    return FindFirstFileW(folder.Platform("*.*").c_str(), &found);
}

PROCESS_INFORMATION StartTrue() {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    // CreateProcessW takes the command line as a writable buffer, so this is an array and not a
    // pointer to a literal.
    WCHAR arguments[] = u"";
    EXPECT_TRUE(CreateProcessW(u"\\bin\\true", arguments, nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &info));
    return info;
}

// The process handle; the thread handle is closed at once.
HANDLE StartProcess(const TempFolder&) {
    PROCESS_INFORMATION info = StartTrue();
    CloseHandle(info.hThread);
    return info.hProcess;
}

HANDLE StartThread(const TempFolder&) {
    PROCESS_INFORMATION info = StartTrue();
    // The program has ended before its thread handle is handed out, so the wait in Waited has
    // nothing left to wait for.
    WaitForSingleObject(info.hProcess, INFINITE);
    CloseHandle(info.hProcess);
    return info.hThread;
}

bool Sized(HANDLE file) {
    // OpenFile writes the five characters 12345. A refused handle gives INVALID_FILE_SIZE, which
    // makes this false.
    return GetFileSize(file, nullptr) == 5;
}
bool Listed(HANDLE find) {
    WIN32_FIND_DATAW found;
    return FindNextFileW(find, &found) != FALSE;
}
bool Waited(HANDLE object) {
    return WaitForSingleObject(object, INFINITE) == WAIT_OBJECT_0;
}

const HandleKind Kinds[] = {
    {"file", OpenFile, Sized, CloseHandle},
    {"folder listing", OpenListing, Listed, FindClose},
    {"process", StartProcess, Waited, CloseHandle},
    {"thread", StartThread, Waited, CloseHandle},
};

// The call under test is made in the argument list. Nothing that sets the last error may come
// between that call and the check here.
void ExpectInvalidHandle(BOOL result, const std::string& what) {
    EXPECT_FALSE(result) << what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << what;
}

} // namespace

TEST(KernelHandles, ASecondCloseOfEachKindFailsWithInvalidHandle) {
    for (const HandleKind& kind : Kinds) {
        TempFolder folder;
        HANDLE handle = kind.open(folder);
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << kind.name;
        EXPECT_TRUE(kind.use(handle)) << kind.name;
        EXPECT_TRUE(kind.close(handle)) << kind.name;
        SetLastError(0);
        ExpectInvalidHandle(kind.close(handle), std::string(kind.name) + ", closed twice");
        SetLastError(0);
        EXPECT_FALSE(kind.use(handle)) << kind.name << ", used after its close";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << kind.name;
    }
}

TEST(KernelHandles, AHandleNeverIssuedIsInvalidForEveryCall) {
    TempFolder folder;
    // Stays open through the loop, to show at the end that the refused calls did not disturb a
    // live handle.
    HANDLE file = OpenFile(folder);
    // A window handle, a small number and an address were never issued as kernel handles.
    HWND window = CreateWindowExW(0, u"STATIC", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const HANDLE neverIssued[] = {nullptr, reinterpret_cast<HANDLE>(window), reinterpret_cast<HANDLE>(0x1234),
                                  reinterpret_cast<HANDLE>(&folder)};
    for (HANDLE handle : neverIssued) {
        std::string what = "handle " + std::to_string(reinterpret_cast<uintptr_t>(handle));
        SetLastError(0);
        ExpectInvalidHandle(CloseHandle(handle), what + ", CloseHandle");
        SetLastError(0);
        ExpectInvalidHandle(FindClose(handle), what + ", FindClose");
        SetLastError(0);
        // The timeout of 0 keeps the test from hanging should a bad handle be accepted.
        EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED) << what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << what;
        SetLastError(0);
        EXPECT_EQ(GetFileSize(handle, nullptr), INVALID_FILE_SIZE) << what;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << what;
    }
    EXPECT_TRUE(Sized(file)) << "the file's own handle still works";
    DestroyWindow(window);
    CloseHandle(file);
}

TEST(KernelHandles, AHandleOfOneKindIsInvalidForTheCallsOfAnother) {
    TempFolder folder;
    HANDLE file = OpenFile(folder);
    ExpectInvalidHandle(FindClose(file), "FindClose of a file");
    // A file is not something to wait on here, so the wait fails at once instead of timing out.
    EXPECT_EQ(WaitForSingleObject(file, 0), WAIT_FAILED);
    EXPECT_TRUE(Sized(file)) << "the refused call leaves the file open";
    CloseHandle(file);
}

TEST(KernelHandles, AClosedHandleDoesNotReachTheObjectThatReusesItsPlace) {
    TempFolder folder;
    HANDLE first = OpenFile(folder);
    ASSERT_TRUE(CloseHandle(first));
    HANDLE second = OpenFile(folder);
    ASSERT_NE(second, INVALID_HANDLE_VALUE);
    // The values must differ: if the second open gave the first value again, closing the stale
    // handle would close the new file.
    EXPECT_NE(second, first);
    ExpectInvalidHandle(CloseHandle(first), "the first handle, after a second object took its place");
    EXPECT_TRUE(Sized(second)) << "the second handle is still open";
    EXPECT_TRUE(CloseHandle(second));
}
