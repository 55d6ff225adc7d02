// The delivery path: every event and every data pull of the network passes through here.
#include "runtime/Delivery.h"

#include "platform/WinUser.h"

#include <utility>

DispatchRoutine CurrentDispatch = IgnoreLink;

void IgnoreLink(Link*, Value*) {}

// Continuations run in this loop rather than by nesting, so a long chain of elements keeps the call
// depth constant: each method returns before the next one runs.
void FireLink(Link* link, Value* value) {
    while (link != nullptr) {
        link->entry(link->target, value, link->index);
        if ((value->kind & ValueKind::ChainFlag) == 0)
            return;
        value->kind = static_cast<uint8_t>(value->kind - ValueKind::ChainFlag);
        link = value->next;
    }
}

void ChainValue(Value* value, Link* next, const Value& source) {
    Assign(*value, source);
    value->kind = static_cast<uint8_t>(source.kind | ValueKind::ChainFlag);
    value->next = next;
}

// Pulls a parameter through its data link: the target's getter fills a fresh Value.
static Value Pull(Link* link) {
    Value pulled;
    Send(link, &pulled);
    return pulled;
}

// Whether the incoming Value can supply a parameter; the reader converts it, then consumes it.
static bool TakesIncoming(const Value* value) {
    return value != nullptr && value->kind != ValueKind::None;
}

WString ReadStr(Value* value, Link* link, const WString& property) {
    if (link != nullptr) {
        Value pulled = Pull(link);
        // The pulled text is the getter's fresh copy: it is handed on, not copied once more.
        if (pulled.kind == ValueKind::String)
            return std::move(pulled.text);
        return ToStr(pulled);
    }
    if (!property.IsEmpty() || !TakesIncoming(value))
        return property;
    WString text = ToStr(*value);
    value->kind = ValueKind::None;
    return text;
}

float ReadReal(Value* value, Link* link, float property) {
    if (link != nullptr)
        return ToReal(Pull(link));
    if (property != 0.0f || !TakesIncoming(value))
        return property;
    float x = ToReal(*value);
    value->kind = ValueKind::None;
    return x;
}

COLORREF ReadColor(Value* value, Link* link, int32_t property) {
    int32_t n = ReadInt(value, link, property);
    if (n < 0)
        return GetSysColor(static_cast<int>((static_cast<uint32_t>(n) & 0xFF) | SYS_COLOR_INDEX_FLAG));
    return static_cast<COLORREF>(n);
}

Value ReadData(Value* value, Link* link, const Value* property) {
    Value result;
    if (link != nullptr) {
        Send(link, &result);
        result.next = nullptr;
        return result;
    }
    if (property != nullptr && property->kind != ValueKind::None) {
        Assign(result, *property);
        return result;
    }
    // The incoming Value is taken even when it is already None.
    if (value != nullptr) {
        Assign(result, *value);
        value->kind = ValueKind::None;
    }
    return result;
}

Stream* ReadObject(Value* value, Link* link, Stream* property) {
    if (link != nullptr) {
        Value pulled = Pull(link);
        return pulled.kind == ValueKind::Object ? pulled.object : nullptr;
    }
    if (property != nullptr)
        return property;
    if (value == nullptr || value->kind != ValueKind::Object)
        return property;
    value->kind = ValueKind::None;
    return value->object;
}
