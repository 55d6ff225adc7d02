#include "elements/SoundPlayer.h"

#include "platform/MmSystem.h"
#include "platform/WinBase.h"
#include "runtime/Globals.h"
#include "text/Paths.h"

namespace {

constexpr DWORD ModeFlags[] = {SND_SYNC, SND_ASYNC, SND_ASYNC | SND_LOOP};

// The data of the program's resource of type "#100" with that name, or null. Stands in for the window
// layer's LoadProgramResource until that layer provides it.
LPCVOID LoadProgramResource(const WString& name) {
    auto module = reinterpret_cast<HMODULE>(InstanceHandle);
    HRSRC resource = FindResourceW(module, name.CStr(), u"#100");
    return LockResource(LoadResource(module, resource));
}

} // namespace

void SoundPlayer::Play(void* self, Value* value, uint16_t) {
    auto* e = static_cast<SoundPlayer*>(self);
    WString name = ReadStr(value, e->FileNameLink, e->FileName);
    // A mode without a table entry plays once in the background rather than taking an undefined entry.
    DWORD flags = e->Mode < 3 ? ModeFlags[e->Mode] : SND_ASYNC;
    if (FileExists(name)) {
        PlaySoundW(name.CStr(), nullptr, flags);
    } else {
        // Without such a resource the data is null: the platform then plays nothing (and stops a
        // sound that is playing, as a new sound would replace it).
        PlaySoundW(static_cast<LPCWSTR>(LoadProgramResource(name)), nullptr, flags | SND_MEMORY);
    }
    SendEmpty(e->OnDone);
}
