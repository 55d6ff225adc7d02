// Delivery of Values along links: Send and its variants, the continuations, and the parameter reads.
#pragma once

#include "runtime/Link.h"
#include "runtime/Value.h"

using DispatchRoutine = void (*)(Link* link, Value* value);

// IgnoreLink while the scheme is built and once the main form is being destroyed; FireLink in between.
extern DispatchRoutine CurrentDispatch;

void IgnoreLink(Link* link, Value* value);
void FireLink(Link* link, Value* value);

// The sends and continuations are inline: every event of the network makes one, and a call more per
// delivery is a third of its cost.
inline void Send(Link* link, Value* value) {
    CurrentDispatch(link, value);
}

inline void SendEmpty(Link* link) {
    if (link == nullptr)
        return;
    Value value;
    Send(link, &value);
}

inline void SendInt(Link* link, int32_t n) {
    Value value;
    value.kind = ValueKind::Integer;
    value.integer = n;
    Send(link, &value);
}

inline void SendReal(Link* link, float x) {
    Value value;
    value.kind = ValueKind::Real;
    value.real = x;
    Send(link, &value);
}

inline void SendText(Link* link, const WString& text) {
    Value value;
    value.kind = ValueKind::String;
    value.text.Assign(text);
    Send(link, &value);
}

inline void SendObject(Link* link, Stream* stream) {
    Value value;
    value.kind = ValueKind::Object;
    value.object = stream;
    Send(link, &value);
}

// Continuations: a method's last act, delivered by FireLink after the method returns.
inline void ChainEmpty(Value* value, Link* next) {
    value->kind = ValueKind::None | ValueKind::ChainFlag;
    value->next = next;
}

inline void ChainInt(Value* value, Link* next, int32_t n) {
    value->kind = ValueKind::Integer | ValueKind::ChainFlag;
    value->integer = n;
    value->next = next;
}

inline void ChainText(Value* value, Link* next, const WString& text) {
    value->kind = ValueKind::String | ValueKind::ChainFlag;
    value->text.Assign(text);
    value->next = next;
}

inline void ChainReal(Value* value, Link* next, float x) {
    value->kind = ValueKind::Real | ValueKind::ChainFlag;
    value->real = x;
    value->next = next;
}

inline void ChainObject(Value* value, Link* next, Stream* stream) {
    value->kind = ValueKind::Object | ValueKind::ChainFlag;
    value->object = stream;
    value->next = next;
}

void ChainValue(Value* value, Link* next, const Value& source);

// A parameter comes from its data link, else from its property if set, else from the incoming Value
// (which the read consumes), else from the unset property.
// ReadInt is inline: a read through a data link is a Value in the reader's frame and two indirect calls,
// and most getters hand out an integer.
inline int32_t ReadInt(Value* value, Link* link, int32_t property) {
    if (link != nullptr) {
        Value pulled;
        Send(link, &pulled);
        return pulled.kind == ValueKind::Integer ? pulled.integer : ToInt(pulled);
    }
    if (property != 0 || value == nullptr || value->kind == ValueKind::None)
        return property;
    int32_t n = ToInt(*value);
    value->kind = ValueKind::None;
    return n;
}
WString ReadStr(Value* value, Link* link, const WString& property);
float ReadReal(Value* value, Link* link, float property);
COLORREF ReadColor(Value* value, Link* link, int32_t property);
Value ReadData(Value* value, Link* link, const Value* property);
Stream* ReadObject(Value* value, Link* link, Stream* property);
