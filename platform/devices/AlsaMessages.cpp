/*
 * Replaces alsa-lib's error handler with one that drops every message.
 */
#include "platform/devices/AlsaMessages.h"

#include <alsa/asoundlib.h>

namespace {

void Discard(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void SilenceAlsaMessages() {
    snd_lib_error_set_handler(Discard);
}
