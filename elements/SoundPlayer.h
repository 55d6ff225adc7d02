// Plays a wave sound: a file, or a program resource of type "#100" of that name.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct SoundPlayer : Element {
    // 0 plays synchronously, 1 asynchronously, 2 asynchronously in a loop; higher modes asynchronously.
    uint8_t Mode = 0;
    WString FileName;
    Link* FileNameLink = nullptr;
    Link* OnDone = nullptr;

    // Hands the sound to the platform, then sends OnDone.
    static void Play(void* self, Value* value, uint16_t index);
};
