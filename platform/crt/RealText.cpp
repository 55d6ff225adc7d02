#include "platform/crt/RealText.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

template <class Char>
bool IsDigit(Char c) {
    return c >= '0' && c <= '9';
}

template <class Char>
double Read(const Char* text, const Char** end) {
    const Char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r'))
        ++p;
    bool negative = *p == '-';
    if (*p == '+' || *p == '-')
        ++p;
    // The digits and the power of ten they are to be scaled by, handed to the host's exact conversion in a
    // form that needs no decimal point, so that no locale can change the reading.
    std::string digits;
    long exponent = 0;
    while (IsDigit(*p))
        digits.push_back(static_cast<char>(*p++));
    if (*p == '.') {
        const Char* fraction = p + 1;
        if (!digits.empty() || IsDigit(*fraction)) {
            p = fraction;
            for (; IsDigit(*p); ++p, --exponent)
                digits.push_back(static_cast<char>(*p));
        }
    }
    if (digits.empty()) {
        if (end != nullptr)
            *end = text;
        return 0.0;
    }
    // An exponent mark counts only with digits after it; the device's runtime takes "d" as well as "e".
    if (*p == 'e' || *p == 'E' || *p == 'd' || *p == 'D') {
        const Char* q = p + 1;
        bool negativeExponent = *q == '-';
        if (*q == '+' || *q == '-')
            ++q;
        if (IsDigit(*q)) {
            long power = 0;
            for (; IsDigit(*q); ++q)
                power = std::min(power * 10 + (*q - '0'), 100000L); // far beyond any double
            exponent += negativeExponent ? -power : power;
            p = q;
        }
    }
    if (end != nullptr)
        *end = p;
    std::string number = digits + "e" + std::to_string(exponent);
    double value = std::strtod(number.c_str(), nullptr);
    return negative ? -value : value;
}

// The number of binary places after the point that the value needs (0 for a whole number).
int FractionBits(double value) {
    int exponent = 0;
    double fraction = std::frexp(std::fabs(value), &exponent);
    auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    if (mantissa == 0)
        return 0;
    return std::max(0, 53 - exponent - std::countr_zero(mantissa));
}

// "1.#INF", "1.#QNAN" or "1.#IND" to the precision: the letters stand where the digits would, padded with
// zeros, and are cut and rounded as digits are, so "%.2f" of infinity gives "1.#J".
std::string SpecialDigits(double value, int precision) {
    std::string letters = std::isinf(value) ? "#INF" : std::signbit(value) ? "#IND" : "#QNAN";
    if (precision == 0)
        return "1";
    auto kept = static_cast<size_t>(precision);
    if (letters.size() <= kept)
        return "1." + letters + std::string(kept - letters.size(), '0');
    std::string cut = letters.substr(0, kept);
    if (letters[kept] >= '5')
        ++cut.back();
    return "1." + cut;
}

std::string Special(const std::string& flags, int width, int precision, double value) {
    std::string sign = std::signbit(value)                    ? "-"
                       : flags.find('+') != std::string::npos ? "+"
                       : flags.find(' ') != std::string::npos ? " "
                                                              : "";
    std::string digits = SpecialDigits(value, precision);
    size_t length = sign.size() + digits.size();
    size_t pad = width > 0 && static_cast<size_t>(width) > length ? static_cast<size_t>(width) - length : 0;
    if (flags.find('-') != std::string::npos)
        return sign + digits + std::string(pad, ' ');
    if (flags.find('0') != std::string::npos)
        return sign + std::string(pad, '0') + digits;
    return std::string(pad, ' ') + sign + digits;
}

} // namespace

double ReadReal(const char* text, const char** end) {
    return Read(text, end);
}

double ReadReal(const char16_t* text, const char16_t** end) {
    return Read(text, end);
}

std::string FormatFixed(const std::string& flags, int width, int precision, double value) {
    int places = precision < 0 ? 6 : precision;
    if (!std::isfinite(value))
        return Special(flags, width, places, value);
    // The host rounds a value that lies exactly halfway to even, the device away from zero. A value lies
    // halfway exactly when it needs one binary place more than the decimal places asked for; the next
    // double away from zero then lies just past the halfway point, short of the next one, and the host
    // rounds it as the device rounds the value itself.
    if (FractionBits(value) == places + 1)
        value = std::nextafter(value, std::copysign(HUGE_VAL, value));
    std::string spec =
        "%" + flags + (width > 0 ? std::to_string(width) : "") + "." + std::to_string(places) + "f";
    int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length < 0)
        return {};
    std::string out(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), spec.c_str(), value);
    out.pop_back();
    return out;
}
