// WAV images for sound tests: 16-bit mono PCM holding a short tone.
#pragma once

#include <string>

// The bytes of a WAV file of `frames` samples at `rate` Hz (a 440 Hz square tone).
std::string MakeWave(int frames, int rate = 8000);
