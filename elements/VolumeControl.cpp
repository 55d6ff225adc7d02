#include "elements/VolumeControl.h"

#include "platform/MmSystem.h"

#include <algorithm>

namespace {

// A channel outside 0 ... 65535 is held at the nearest end, so that it cannot spill into the other one.
DWORD Channel(int32_t volume) {
    return static_cast<DWORD>(std::clamp<int32_t>(volume, 0, 0xFFFF));
}

} // namespace

void VolumeControl::SetVolume(void* self, Value* value, uint16_t) {
    auto* e = static_cast<VolumeControl*>(self);
    DWORD left = Channel(ReadInt(value, e->LeftLink, 0));
    DWORD right = Channel(ReadInt(value, e->RightLink, 0));
    if (e->Disabled == 0)
        waveOutSetVolume(nullptr, right << 16 | left);
}

void VolumeControl::GetVolume(void* self, Value*, uint16_t) {
    auto* e = static_cast<VolumeControl*>(self);
    DWORD volume = 0;
    if (e->Disabled == 0)
        waveOutGetVolume(nullptr, &volume);
    SendInt(e->OnRight, static_cast<int32_t>(volume >> 16));
    SendInt(e->OnLeft, static_cast<int32_t>(volume & 0xFFFF));
}
