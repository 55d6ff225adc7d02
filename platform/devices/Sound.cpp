// The device services: sound, the wave output volume and the power status.
//
// PlaySoundW through SDL audio: a WAV file by name, or a WAV image in memory (SND_MEMORY), played
// synchronously, asynchronously or in a loop. One sound plays at a time: a new one replaces it (unless
// SND_NOSTOP asks to yield), a null sound stops it. Without a sound device (SDL audio cannot open one, or
// only its dummy driver is there) every sound is silence: the call succeeds and returns at once.
#include "platform/Diagnostics.h"
#include "platform/MmSystem.h"
#include "platform/devices/AlsaMessages.h"
#include "platform/kernel/HostPath.h"
#include "platform/testing/DryRun.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>

namespace {

struct Playback {
    Uint8* samples = nullptr; // owned, from SDL_LoadWAV_RW
    Uint32 length = 0;
    Uint32 position = 0; // touched by the audio thread only, once the device runs
    bool loop = false;
    Uint8 silence = 0;
    std::atomic<bool> finished{false};
};

SDL_AudioDeviceID Device = 0;
Playback* Current = nullptr;
std::deque<PlatformTesting::SoundRequest> Requests;
constexpr size_t KeptRequests = 64;
constexpr Uint16 BufferFrames = 512;

// Runs on SDL's audio thread: hands out the samples, from the start again when looping.
void SDLCALL Fill(void* userdata, Uint8* stream, int length) {
    auto* playback = static_cast<Playback*>(userdata);
    auto wanted = static_cast<Uint32>(length);
    Uint32 written = 0;
    while (written < wanted) {
        if (playback->position >= playback->length) {
            if (!playback->loop || playback->length == 0)
                break;
            playback->position = 0;
        }
        Uint32 n = std::min(wanted - written, playback->length - playback->position);
        std::memcpy(stream + written, playback->samples + playback->position, n);
        playback->position += n;
        written += n;
    }
    if (written < wanted) {
        std::memset(stream + written, playback->silence, wanted - written);
        playback->finished = true;
    }
}

// Closing the device waits for the audio thread, so the samples can go afterwards.
void StopCurrent() {
    if (Device != 0)
        SDL_CloseAudioDevice(Device);
    Device = 0;
    if (Current != nullptr) {
        SDL_FreeWAV(Current->samples);
        delete Current;
        Current = nullptr;
    }
}

bool AudioAvailable() {
    SilenceAlsaMessages();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    const char* driver = SDL_GetCurrentAudioDriver();
    return driver != nullptr && std::strcmp(driver, "dummy") != 0;
}

// The source of the wave data: a WAV image in memory is as long as its RIFF header says.
SDL_RWops* OpenSource(LPCWSTR sound, bool fromMemory) {
    if (!fromMemory)
        return SDL_RWFromFile(HostPath(sound).c_str(), "rb");
    const auto* bytes = reinterpret_cast<const Uint8*>(sound);
    if (std::memcmp(bytes, "RIFF", 4) != 0) {
        SDL_SetError("not a WAV image");
        return nullptr;
    }
    Uint32 chunk = static_cast<Uint32>(bytes[4]) | static_cast<Uint32>(bytes[5]) << 8 |
                   static_cast<Uint32>(bytes[6]) << 16 | static_cast<Uint32>(bytes[7]) << 24;
    if (chunk > 0x7FFFFFF7u) {
        SDL_SetError("a WAV image of impossible size");
        return nullptr;
    }
    return SDL_RWFromConstMem(bytes, static_cast<int>(chunk + 8));
}

void Remember(const PlatformTesting::SoundRequest& request) {
    Requests.push_back(request);
    if (Requests.size() > KeptRequests)
        Requests.pop_front();
}

// Starts the decoded sound on a device of its own format; false when no device takes it.
bool StartPlayback(Playback* playback, const SDL_AudioSpec& format) {
    if (!AudioAvailable())
        return false;
    SDL_AudioSpec desired = format;
    desired.samples = BufferFrames;
    desired.callback = Fill;
    desired.userdata = playback;
    SDL_AudioSpec obtained;
    Device = SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained, 0);
    if (Device == 0)
        return false;
    playback->silence = obtained.silence;
    SDL_PauseAudioDevice(Device, 0);
    return true;
}

// A synchronous play waits for the sound to end, bounded by its length and a second more, then for the
// device's last buffer to sound.
void WaitForEnd(const SDL_AudioSpec& format, Uint32 length) {
    Uint32 frameBytes = std::max<Uint32>(1, SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels);
    Uint32 rate = std::max(1, format.freq);
    Uint64 duration = static_cast<Uint64>(length / frameBytes) * 1000u / rate;
    Uint64 deadline = SDL_GetTicks64() + duration + 1000u;
    while (!Current->finished && SDL_GetTicks64() < deadline)
        SDL_Delay(5);
    SDL_Delay(static_cast<Uint32>(BufferFrames * 1000u / rate + 1));
    StopCurrent();
}

// Said once for each sound: the click sound is played on every tap.
void CannotPlay(LPCWSTR sound, bool fromMemory) {
    std::string name = fromMemory ? "in memory" : HostPath(sound);
    Diagnostics::FailureOnce("sound " + name, "cannot play the sound " + name + ": " + SDL_GetError());
}

} // namespace

BOOL WINAPI PlaySoundW(LPCWSTR sound, HMODULE, DWORD flags) {
    if (DryRunActive())
        return TRUE;
    // A resource or an alias of the system's sounds names nothing here: such requests play nothing.
    bool unsupported = (flags & SND_ALIAS) != 0 || (flags & SND_RESOURCE) == SND_RESOURCE;
    bool fromMemory = (flags & SND_MEMORY) != 0 && !unsupported;
    PlatformTesting::SoundRequest request{sound != nullptr && !fromMemory ? sound : u"", fromMemory, flags};
    if (sound == nullptr) {
        StopCurrent();
        Remember(request);
        return TRUE;
    }
    if ((flags & SND_NOSTOP) != 0 && Current != nullptr && !Current->finished)
        return FALSE;
    StopCurrent(); // a new sound replaces the old one, also when it cannot be played itself
    SDL_AudioSpec format;
    auto* playback = new Playback;
    SDL_RWops* source = unsupported ? nullptr : OpenSource(sound, fromMemory);
    if (source == nullptr ||
        SDL_LoadWAV_RW(source, 1, &format, &playback->samples, &playback->length) == nullptr) {
        if (!unsupported)
            CannotPlay(sound, fromMemory);
        delete playback;
        Remember(request);
        return FALSE;
    }
    playback->loop = (flags & SND_LOOP) != 0;
    request.sampleBytes = playback->length;
    Current = playback;
    request.audible = StartPlayback(playback, format);
    Remember(request);
    if (!request.audible)
        StopCurrent();
    // A loop is always asynchronous: waiting for its end would never return.
    else if ((flags & (SND_ASYNC | SND_LOOP)) == 0)
        WaitForEnd(format, playback->length);
    return TRUE;
}

namespace PlatformTesting {

std::vector<SoundRequest> SoundRequests() {
    return {Requests.begin(), Requests.end()};
}

void ClearSoundRequests() {
    Requests.clear();
}

} // namespace PlatformTesting
