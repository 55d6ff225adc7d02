#include "elements/SoundPlayer.h"

#include "platform/MmSystem.h"
#include "text/Paths.h"
#include "ui/ProgramResource.h"

namespace {

constexpr DWORD ModeFlags[] = {SND_SYNC, SND_ASYNC, SND_ASYNC | SND_LOOP};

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
