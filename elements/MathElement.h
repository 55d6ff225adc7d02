// The record that every math operation shares: operands, result, error result and the links, with the
// entries common to all operations and the frame of their Compute entries.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

#include <optional>

// What an operation gives: a number, or nothing when it fails (a zero divisor, say).
using Outcome = std::optional<float>;

// How an operation hands on its result: Send nests the delivery in Compute, Chain continues on the
// incoming Value after Compute returns. Results and the order of events are the same.
enum class MathDelivery : uint8_t { Send, Chain };

struct MathElement : Element {
    uint8_t Failed = 0;
    float Result = 0.0f;
    float ErrorResult = 0.0f;
    float AngleFactor = 0.0f;
    float A = 0.0f;
    float B = 0.0f;
    uint8_t RealResult = 0;
    Link* OnResult = nullptr;
    Link* OnError = nullptr;
    Link* ALink = nullptr;
    Link* BLink = nullptr;

    static void Reset(void* self, Value* value, uint16_t index);
    static void GetResult(void* self, Value* value, uint16_t index);

    void SetErrorResult(float v);
    // Degrees are converted with 3.1415 / 180 as a float, not with pi / 180.
    void Degrees(bool flag);

protected:
    // The frame of every Compute: a is read first, then b, so an incoming number feeds the first operand
    // that has no data link and a property of 0.0. The result is stored before it is delivered.
    // One-operand operations receive a and x = a * AngleFactor (single precision) for the angle ones.
    static void ComputeOne(void* self, Value* value, MathDelivery how,
                           Outcome (*operation)(float a, float x));
    static void ComputeTwo(void* self, Value* value, MathDelivery how,
                           Outcome (*operation)(float a, float b));
};
