// Turns one kind of Value into another; each conversion mode is its own method entry.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct Converter : Element {
    // The mode the element was built for (1 = text to integer); no entry reads it.
    uint8_t Mode = 0;
    // The minimum number of IntToHex digits.
    int32_t Digits = 0;
    Link* InputLink = nullptr;
    Link* OnResult = nullptr;

    // Every mode but TextToStream continues with its result on OnResult, in place of the incoming Value.
    static void IntToText(void* self, Value* value, uint16_t index);
    static void TextToInt(void* self, Value* value, uint16_t index);
    static void RealToInt(void* self, Value* value, uint16_t index);
    static void FirstCharCode(void* self, Value* value, uint16_t index);
    // The character of the low 16 bits of the input; the empty text for 0.
    static void CodeToChar(void* self, Value* value, uint16_t index);
    static void HexToInt(void* self, Value* value, uint16_t index);
    // A negative input is taken as the unsigned 32-bit number of the same bits.
    static void IntToHex(void* self, Value* value, uint16_t index);
    static void BinToInt(void* self, Value* value, uint16_t index);
    static void IntToBin(void* self, Value* value, uint16_t index);
    static void RealToText(void* self, Value* value, uint16_t index);
    static void TextToReal(void* self, Value* value, uint16_t index);
    // Passes an Object Value on; anything else goes nowhere.
    static void PassObject(void* self, Value* value, uint16_t index);
    // Sends a new memory stream holding the text in the ANSI code page, positioned at 0. The stream lives
    // only while it is delivered.
    static void TextToStream(void* self, Value* value, uint16_t index);
};

// Leading hexadecimal digits (either case); eight fill all 32 bits and further ones shift the high ones out.
int32_t ParseHex(const WString& text);
// Lower-case hexadecimal of n, at least width and at most eight digits; the empty text for (0, 0).
WString FormatHex(uint32_t n, int32_t width);
