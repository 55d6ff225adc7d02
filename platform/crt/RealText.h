// Reals as text the way the device's runtime reads and writes them: numbers read are decimal digits with
// an optional exponent ("e" or "d"), never hexadecimal, "inf" or "nan"; "%f" rounds a value that lies
// exactly halfway away from zero, and writes infinity and NaN as "1.#INF00", "1.#QNAN0" and "-1.#IND00".
#pragma once

#include <string>

// Reads a real at the start of the text after white space; end (if given) receives where the number
// stops, or the text itself when there is none (then the result is 0).
double ReadReal(const char* text, const char** end);
double ReadReal(const char16_t* text, const char16_t** end);

// "%f" with the flags ("-", "+", " ", "#", "0"), the width and the precision (-1: none) given.
std::string FormatFixed(const std::string& flags, int width, int precision, double value);
