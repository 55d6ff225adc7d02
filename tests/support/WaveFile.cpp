/*
 * Builds a PCM WAV image in memory, writing its numbers low byte first through Put.
 */
#include "tests/support/WaveFile.h"

#include <cstdint>

namespace {

void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string MakeWave(int frames, int rate) {
    const auto dataBytes = static_cast<uint32_t>(frames) * 2u;
    std::string wave = "RIFF";
    // The size leaves out the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data header make 36.
    Put(wave, 36u + dataBytes, 4);
    wave += "WAVEfmt ";
    Put(wave, 16, 4);
    Put(wave, 1, 2); // PCM
    Put(wave, 1, 2); // mono
    Put(wave, static_cast<uint32_t>(rate), 4);
    Put(wave, static_cast<uint32_t>(rate) * 2u, 4);
    Put(wave, 2, 2);
    Put(wave, 16, 2);
    wave += "data";
    Put(wave, dataBytes, 4);
    // At 8000 Hz a period is 18 samples, 9 at 8192 and 9 at -8192.
    const int period = rate / 440 > 0 ? rate / 440 : 1;
    for (int i = 0; i < frames; ++i)
        Put(wave, (i % period) < period / 2 ? 0x2000u : 0xE000u, 2);
    return wave;
}
