// Delivery of Values along links: Send and its variants, the continuations, and the parameter reads.
#pragma once

#include "runtime/Link.h"
#include "runtime/Value.h"

using DispatchRoutine = void (*)(Link* link, Value* value);

// IgnoreLink while the scheme is built and once the main form is being destroyed; FireLink in between.
extern DispatchRoutine CurrentDispatch;

void IgnoreLink(Link* link, Value* value);
void FireLink(Link* link, Value* value);

inline void Send(Link* link, Value* value) {
    CurrentDispatch(link, value);
}
void SendEmpty(Link* link);
void SendInt(Link* link, int32_t n);
void SendReal(Link* link, float x);
void SendText(Link* link, const WString& text);
void SendObject(Link* link, Stream* stream);

// Continuations: a method's last act, delivered by FireLink after the method returns.
void ChainEmpty(Value* value, Link* next);
void ChainInt(Value* value, Link* next, int32_t n);
void ChainText(Value* value, Link* next, const WString& text);
void ChainReal(Value* value, Link* next, float x);
void ChainObject(Value* value, Link* next, Stream* stream);
void ChainValue(Value* value, Link* next, const Value& source);

// A parameter comes from its data link, else from its property if set, else from the incoming Value
// (which the read consumes), else from the unset property.
int32_t ReadInt(Value* value, Link* link, int32_t property);
WString ReadStr(Value* value, Link* link, const WString& property);
float ReadReal(Value* value, Link* link, float property);
COLORREF ReadColor(Value* value, Link* link, int32_t property);
Value ReadData(Value* value, Link* link, const Value* property);
Stream* ReadObject(Value* value, Link* link, Stream* property);
