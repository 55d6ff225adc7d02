// alsa-lib writes its complaints to standard error; a machine without a sound card is normal here, and the
// shell reports nothing, so the layer silences them before it or SDL's audio first touches ALSA.
#pragma once

void SilenceAlsaMessages();
