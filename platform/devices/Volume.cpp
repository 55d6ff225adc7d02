// The wave output volume of device 0: the playback volume of the default sound card's mixer ("Master", else
// "PCM"), through alsa-lib. The layer setting STARTSHELL_MIXER names another mixer device. Without a card
// the layer keeps the volume word itself, so a get returns what was set; the dry run records it instead.
#include "platform/Diagnostics.h"
#include "platform/MmSystem.h"
#include "platform/Settings.h"
#include "platform/devices/AlsaMessages.h"
#include "platform/testing/DryRun.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Full volume on both channels until something is set.
DWORD KeptVolume = 0xFFFFFFFF;
// The raw mixer values the last set produced, so that a get that finds them unchanged returns the word
// exactly (the mixer's steps are coarser than 65536).
long SetLeft = -1;
long SetRight = -1;

// The mixer element of the card, or null with the reason; the mixer handle comes back to be closed.
snd_mixer_elem_t* OpenPlaybackElement(snd_mixer_t*& mixer, std::string& why) {
    SilenceAlsaMessages();
    mixer = nullptr;
    std::string device = Settings::Get("MIXER", "default");
    int result = snd_mixer_open(&mixer, 0);
    if (result >= 0)
        result = snd_mixer_attach(mixer, device.c_str());
    if (result >= 0)
        result = snd_mixer_selem_register(mixer, nullptr, nullptr);
    if (result >= 0)
        result = snd_mixer_load(mixer);
    if (result < 0) {
        why = "the mixer \"" + device + "\" cannot be opened: " + snd_strerror(result);
        return nullptr;
    }
    for (const char* name : {"Master", "PCM"}) {
        snd_mixer_selem_id_t* id;
        snd_mixer_selem_id_alloca(&id);
        snd_mixer_selem_id_set_name(id, name);
        snd_mixer_elem_t* element = snd_mixer_find_selem(mixer, id);
        if (element != nullptr && snd_mixer_selem_has_playback_volume(element))
            return element;
    }
    why = "the mixer \"" + device + "\" has no Master or PCM playback volume";
    return nullptr;
}

// Said once: a section's settings line sets the volume on every visit.
void CannotSetVolume(const std::string& why) {
    Diagnostics::FailureOnce("volume", "cannot set the volume: " + why);
}

void CloseMixer(snd_mixer_t* mixer) {
    if (mixer != nullptr)
        snd_mixer_close(mixer);
}

long ToRaw(DWORD channel, long low, long high) {
    return low + std::lround(static_cast<double>(channel) * static_cast<double>(high - low) / 65535.0);
}

DWORD FromRaw(long raw, long low, long high) {
    if (high <= low)
        return 0;
    return static_cast<DWORD>(
        std::lround(static_cast<double>(raw - low) * 65535.0 / static_cast<double>(high - low)));
}

// The element's value of a channel; a mono element gives its one value for both.
long RawOf(snd_mixer_elem_t* element, snd_mixer_selem_channel_id_t channel) {
    long raw = 0;
    if (snd_mixer_selem_has_playback_channel(element, channel) == 0)
        channel = SND_MIXER_SCHN_MONO;
    snd_mixer_selem_get_playback_volume(element, channel, &raw);
    return raw;
}

} // namespace

MMRESULT WINAPI waveOutSetVolume(HWAVEOUT waveOut, DWORD volume) {
    if (waveOut != nullptr)
        return MMSYSERR_BADDEVICEID;
    if (DryRunActive()) {
        RecordPlannedVolume(volume);
        KeptVolume = volume;
        return MMSYSERR_NOERROR;
    }
    snd_mixer_t* mixer = nullptr;
    std::string why;
    snd_mixer_elem_t* element = OpenPlaybackElement(mixer, why);
    if (element == nullptr) {
        CloseMixer(mixer);
        // Without a sound card the volume is kept here, silently; a mixer named on purpose must work.
        if (!Settings::Get("MIXER").empty())
            CannotSetVolume(why);
        KeptVolume = volume;
        return MMSYSERR_NOERROR;
    }
    long low = 0, high = 0;
    snd_mixer_selem_get_playback_volume_range(element, &low, &high);
    long left = ToRaw(volume & 0xFFFF, low, high);
    long right = ToRaw(volume >> 16, low, high);
    int result;
    if (snd_mixer_selem_is_playback_mono(element)) {
        result = snd_mixer_selem_set_playback_volume_all(element, left);
        right = left;
    } else {
        result = snd_mixer_selem_set_playback_volume(element, SND_MIXER_SCHN_FRONT_LEFT, left);
        if (result >= 0)
            result = snd_mixer_selem_set_playback_volume(element, SND_MIXER_SCHN_FRONT_RIGHT, right);
    }
    CloseMixer(mixer);
    if (result < 0) {
        CannotSetVolume(std::string("the mixer refused it: ") + snd_strerror(result));
        return MMSYSERR_ERROR;
    }
    KeptVolume = volume;
    SetLeft = left;
    SetRight = right;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutGetVolume(HWAVEOUT waveOut, LPDWORD volume) {
    if (waveOut != nullptr)
        return MMSYSERR_BADDEVICEID;
    if (volume == nullptr)
        return MMSYSERR_INVALPARAM;
    snd_mixer_t* mixer = nullptr;
    std::string why;
    snd_mixer_elem_t* element = DryRunActive() ? nullptr : OpenPlaybackElement(mixer, why);
    if (element == nullptr) {
        CloseMixer(mixer);
        *volume = KeptVolume;
        return MMSYSERR_NOERROR;
    }
    long low = 0, high = 0;
    snd_mixer_selem_get_playback_volume_range(element, &low, &high);
    long left = RawOf(element, SND_MIXER_SCHN_FRONT_LEFT);
    long right = RawOf(element, SND_MIXER_SCHN_FRONT_RIGHT);
    CloseMixer(mixer);
    if (left == SetLeft && right == SetRight)
        *volume = KeptVolume;
    else
        *volume = FromRaw(left, low, high) | (FromRaw(right, low, high) << 16);
    return MMSYSERR_NOERROR;
}
