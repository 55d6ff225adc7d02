// Test doubles for wiring an element into a small network: a Recorder that keeps every Value delivered to
// it, a Source getter that hands out a Value, and links that make them easy to connect.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"

#include <functional>
#include <string>
#include <vector>

// A copy of one delivered Value, with the text as a std::u16string for readable assertions.
struct Received {
    uint8_t kind = 0;
    int32_t integer = 0;
    std::u16string text;
    float real = 0.0f;
    Stream* object = nullptr;
};

// Records each Value it receives; optionally runs a reaction (to re-enter the element under test) and
// optionally consumes or chains on.
struct Recorder : Element {
    std::vector<Received> values;
    std::vector<uint16_t> indices;
    // The Value object each delivery arrived on: a continuation reuses its sender's, a send brings a fresh
    // one.
    std::vector<const Value*> deliveredOn;
    std::function<void(Value*)> reaction;
    bool consume = false;

    static void Record(void* self, Value* value, uint16_t index);
    Link* Entry(uint16_t index = 0) { return NewLink(this, &Recorder::Record, index); }
    size_t Count() const { return values.size(); }
};

// A getter that fills the requesting Value with a copy of `value`, counting how often it was asked.
struct Source : Element {
    Value value;
    int pulls = 0;

    static void Get(void* self, Value* value, uint16_t index);
    Link* Entry() { return NewLink(this, &Source::Get, 0); }
};

// Appends every delivery to one shared log as "name:text-of-value", to check the order across targets.
struct EventLog {
    std::vector<std::string> entries;
    Link* Entry(const std::string& name);
};

// Switches delivery on for a test and back off at its end.
struct DeliveryOn {
    DeliveryOn() { CurrentDispatch = FireLink; }
    ~DeliveryOn() { CurrentDispatch = IgnoreLink; }
};

// Values for tables of cases: a String holding the text, an Object referring to the stream.
Value TextValue(const char16_t* text);
Value ObjectValue(Stream* stream = nullptr);

Received Copy(const Value& value);
std::string Describe(const Received& received);
std::u16string U16(const WString& text);
