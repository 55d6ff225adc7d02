#include "elements/ProgramLauncher.h"

#include "platform/ShellApi.h"
#include "platform/WinBase.h"
#include "platform/WinUser.h"
#include "text/Paths.h"

#include <vector>

void ProgramLauncher::Run(void* self, Value* value, uint16_t) {
    auto* e = static_cast<ProgramLauncher*>(self);
    WString name = ResolvePath(ReadStr(value, e->FileNameLink, e->FileName));
    WString arguments = ReadStr(value, e->ArgumentsLink, e->Arguments);
    // The record's size is this layer's own (its pointers are wider than the device's).
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = e->ShowState;
    // The platform may write into the command line, so it gets a copy of its own.
    std::vector<WCHAR> commandLine(arguments.CStr(), arguments.CStr() + arguments.Length() + 1);
    PROCESS_INFORMATION started{};
    if (CreateProcessW(name.CStr(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                       &startup, &started)) {
        if (e->Wait == 1)
            WaitForSingleObject(started.hProcess, INFINITE);
        // Nothing is kept about the program; the handles would otherwise live as long as the shell.
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
    ChainEmpty(value, e->OnDone);
}

void ProgramLauncher::Open(void* self, Value* value, uint16_t) {
    auto* e = static_cast<ProgramLauncher*>(self);
    WString name = ResolvePath(ReadStr(value, e->FileNameLink, e->FileName));
    SHELLEXECUTEINFO info{};
    info.cbSize = sizeof info;
    info.lpVerb = u"open";
    info.lpFile = name.CStr();
    info.nShow = SW_SHOWNORMAL;
    ShellExecuteEx(&info);
}
