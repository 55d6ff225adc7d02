// Sound and the wave output volume.
#pragma once

#include "platform/WinTypes.h"

// Declares the calls for playing a sound and for the output volume, which report failure
// differently: BOOL against an MMRESULT where 0 is success.
typedef UINT MMRESULT;
#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_BADDEVICEID 2
#define MMSYSERR_INVALPARAM 11

#define SND_SYNC 0x0000
#define SND_ASYNC 0x0001
#define SND_NODEFAULT 0x0002
#define SND_MEMORY 0x0004
#define SND_LOOP 0x0008
#define SND_NOSTOP 0x0010
#define SND_ALIAS 0x00010000
#define SND_FILENAME 0x00020000
// Contains the SND_MEMORY bit, so test for the whole value before testing for SND_MEMORY.
#define SND_RESOURCE 0x00040004

BOOL WINAPI PlaySoundW(LPCWSTR sound, HMODULE module, DWORD flags);
MMRESULT WINAPI waveOutSetVolume(HWAVEOUT waveOut, DWORD volume);
MMRESULT WINAPI waveOutGetVolume(HWAVEOUT waveOut, LPDWORD volume);
