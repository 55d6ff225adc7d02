/*
 * Compares two Values by converting the second to the kind of the first, then applying the
 * operator in one shared switch. Texts take a detour, since only their equality looks at the
 * characters.
 */
#include "elements/Compare.h"

namespace {

template <typename T>
bool Holds(const T& x, const T& y, CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return x == y;
    case CompareOp::Less:
        return x < y;
    case CompareOp::Greater:
        return x > y;
    case CompareOp::LessOrEqual:
        return x <= y;
    case CompareOp::GreaterOrEqual:
        return x >= y;
    case CompareOp::NotEqual:
        return x != y;
    }
    return false; // a code that names no operator
}

bool CompareTexts(const WString& x, const WString& y, CompareOp op) {
    if (op == CompareOp::Equal)
        return x.Equals(y);
    if (op == CompareOp::NotEqual)
        return !x.Equals(y);
    // Texts of equal length satisfy LessOrEqual and GreaterOrEqual even when they differ: "ab"
    // against "cd" compares 2 with 2.
    return Holds(x.Length(), y.Length(), op);
}

} // namespace

bool Compare(const Value& a, const Value& b, CompareOp op) {
    switch (a.kind) {
    case ValueKind::Integer:
        return Holds(a.integer, ToInt(b), op);
    case ValueKind::Real:
        return Holds(static_cast<double>(a.real), static_cast<double>(ToReal(b)), op);
    case ValueKind::String:
        return CompareTexts(a.text, ToStr(b), op);
    default:
        return false;
    }
}
