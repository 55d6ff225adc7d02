// Sets and reads the wave output volume, one 16-bit volume a channel.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct VolumeControl : Element {
    // Set: neither entry touches the platform volume.
    uint8_t Disabled = 0;
    Link* RightLink = nullptr;
    Link* LeftLink = nullptr;
    Link* OnRight = nullptr;
    Link* OnLeft = nullptr;

    // Sets the volume from the left and then the right channel's read, each 0 (silent) to 65535 (full).
    static void SetVolume(void* self, Value* value, uint16_t index);
    // Sends the right channel's volume on OnRight, then the left one's on OnLeft.
    static void GetVolume(void* self, Value* value, uint16_t index);
};
