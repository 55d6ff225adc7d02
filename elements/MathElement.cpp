/*
 * Runs a float operation on operands read through links or from properties and hands the outcome
 * to OnResult or OnError. ComputeOne and ComputeTwo gather the operands and both finish in
 * Deliver, which updates Result and Failed before an event goes out. A handler that calls
 * GetResult therefore already finds the new state.
 */
#include "elements/MathElement.h"

#include <bit>

namespace {

void Deliver(MathElement* e, Value* value, MathDelivery how, Outcome outcome) {
    if (!outcome) {
        e->Failed = 1;
        e->Result = e->ErrorResult;
        if (how == MathDelivery::Send)
            SendEmpty(e->OnError);
        else
            ChainEmpty(value, e->OnError);
        return;
    }
    float result = *outcome;
    e->Result = result;
    e->Failed = 0;
    bool send = how == MathDelivery::Send;
    // RealResult shapes only what is handed out: at 0 a result of 2.7 is delivered as 2, while
    // Result keeps 2.7.
    if (e->RealResult != 0) {
        if (send)
            SendReal(e->OnResult, result);
        else
            ChainReal(value, e->OnResult, result);
    } else {
        if (send)
            SendInt(e->OnResult, TruncateToInt(result));
        else
            ChainInt(value, e->OnResult, TruncateToInt(result));
    }
}

} // namespace

void MathElement::ComputeOne(void* self, Value* value, MathDelivery how, Outcome (*operation)(float, float)) {
    auto* e = static_cast<MathElement*>(self);
    float a = ReadReal(value, e->ALink, e->A);
    // While AngleFactor keeps its initial 0.0, x is 0 for every finite a; Degrees(false) makes it
    // 1.
    Deliver(e, value, how, operation(a, a * e->AngleFactor));
}

void MathElement::ComputeTwo(void* self, Value* value, MathDelivery how, Outcome (*operation)(float, float)) {
    auto* e = static_cast<MathElement*>(self);
    float a = ReadReal(value, e->ALink, e->A);
    float b = ReadReal(value, e->BLink, e->B);
    Deliver(e, value, how, operation(a, b));
}

void MathElement::Reset(void* self, Value*, uint16_t) {
    auto* e = static_cast<MathElement*>(self);
    e->Result = e->ErrorResult;
    e->Failed = 0;
}

void MathElement::GetResult(void* self, Value* value, uint16_t) {
    auto* e = static_cast<MathElement*>(self);
    // After a failure the reader gets None although Result holds ErrorResult; Reset or
    // SetErrorResult makes that number readable.
    if (e->Failed != 0) {
        value->kind = ValueKind::None;
    } else if (e->RealResult != 0) {
        value->kind = ValueKind::Real;
        value->real = e->Result;
    } else {
        value->kind = ValueKind::Integer;
        value->integer = TruncateToInt(e->Result);
    }
}

void MathElement::SetErrorResult(float v) {
    ErrorResult = v;
    Result = v;
    Failed = 0;
}

void MathElement::Degrees(bool flag) {
    AngleFactor = flag ? std::bit_cast<float>(0x3C8EF921u) : 1.0f;
}
