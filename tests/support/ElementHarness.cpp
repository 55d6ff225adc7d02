/*
 * Copies delivered Values into plain records that outlive the delivery, and provides the link
 * targets that collect or supply them. Recorder and the event log receive through static functions
 * that get their element as an untyped pointer, and Source answers a request the same way.
 */
#include "tests/support/ElementHarness.h"

#include "platform/crt/Utf8.h"

#include <deque>
#include <memory>

// The text becomes a string of its own, but the object pointer is only copied and still refers to
// the sender's stream.
Received Copy(const Value& value) {
    Received received;
    received.kind = value.kind;
    received.integer = value.integer;
    received.text = U16(value.text);
    received.real = value.real;
    received.object = value.object;
    return received;
}

Value TextValue(const char16_t* text) {
    return MakeText(WString(text));
}

Value ObjectValue(Stream* stream) {
    Value value;
    value.kind = ValueKind::Object;
    value.object = stream;
    return value;
}

std::u16string U16(const WString& text) {
    return std::u16string(text.CStr(), static_cast<size_t>(text.Length()));
}

std::string Describe(const Received& received) {
    // The top bit is masked off before the kind is chosen; the default case prints the kind
    // unmasked.
    switch (received.kind & 0x7F) {
    case ValueKind::None:
        return "None";
    case ValueKind::Integer:
        return "Integer " + std::to_string(received.integer);
    case ValueKind::String:
        return "String '" + ToUtf8(received.text) + "'";
    case ValueKind::Real:
        return "Real " + std::to_string(received.real);
    case ValueKind::Object:
        return "Object";
    default:
        return "kind " + std::to_string(received.kind);
    }
}

void Recorder::Record(void* self, Value* value, uint16_t index) {
    auto* recorder = static_cast<Recorder*>(self);
    // The copy is taken before the reaction runs, because the reaction gets the live Value and may
    // change it. Consuming comes last and clears the kind for whoever sees the Value next.
    recorder->values.push_back(Copy(*value));
    recorder->indices.push_back(index);
    recorder->deliveredOn.push_back(value);
    if (recorder->reaction)
        recorder->reaction(value);
    if (recorder->consume)
        value->kind = ValueKind::None;
}

void Source::Get(void* self, Value* value, uint16_t) {
    auto* source = static_cast<Source*>(self);
    ++source->pulls;
    Assign(*value, source->value);
}

namespace {

struct LogEntry : Element {
    EventLog* log = nullptr;
    std::string name;
    static void Write(void* self, Value* value, uint16_t) {
        auto* entry = static_cast<LogEntry*>(self);
        entry->log->entries.push_back(entry->name + ":" + Describe(Copy(*value)));
    }
};

} // namespace

Link* EventLog::Entry(const std::string& name) {
    // The writers are kept until the process ends, so the links handed out never point to a
    // destroyed element. They hold a plain pointer to the log, which must outlive deliveries on
    // them.
    static std::deque<std::unique_ptr<LogEntry>> writers;
    writers.push_back(std::make_unique<LogEntry>());
    writers.back()->log = this;
    writers.back()->name = name;
    return NewLink(writers.back().get(), &LogEntry::Write, 0);
}
