/*
 * Checks the C runtime's wide functions on 16-bit text: reading and writing numbers, formatting,
 * changing case, comparing and searching. Itow and Format turn the functions that fill a caller's
 * buffer into ones that return a string, so that a test can compare results in one line.
 */
#include "platform/crt/WideRuntime.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::u16string Itow(int value, int radix) {
    // The longest result, 32 binary digits and a terminator, needs 33 units.
    WCHAR buffer[40];
    return _itow(value, buffer, radix);
}

template <typename... Args>
std::u16string Format(const WCHAR* format, Args... args) {
    WCHAR buffer[256];
    // This swprintf takes no buffer size, so a formatted text must stay below 256 units,
    // terminator included.
    int n = swprintf(buffer, format, args...);
    EXPECT_EQ(n, static_cast<int>(std::u16string(buffer).size()));
    return buffer;
}

} // namespace

TEST(WideRuntime, WtolReadsLeadingDigitsWithSignAndSaturates) {
    struct Case {
        const WCHAR* text;
        LONG value;
    } cases[] = {{u"42", 42},
                 {u"  -7x", -7},
                 {u"+12abc", 12},
                 {u"abc", 0},
                 {u"", 0},
                 {u"\t\n 5", 5},
                 {u"2147483647", 2147483647},
                 {u"99999999999", 2147483647},
                 {u"-2147483648", INT32_MIN},
                 {u"-99999999999", INT32_MIN},
                 {u"1 2", 1}};
    for (auto c : cases)
        EXPECT_EQ(_wtol(c.text), c.value) << std::string(c.text, c.text + std::u16string(c.text).size());
}

TEST(WideRuntime, ItowInRadixes) {
    EXPECT_EQ(Itow(-15, 10), u"-15");
    EXPECT_EQ(Itow(0, 10), u"0");
    EXPECT_EQ(Itow(INT32_MIN, 10), u"-2147483648");
    EXPECT_EQ(Itow(255, 16), u"ff");
    // Only radix 10 writes a minus sign here; in radix 16 the value is shown as its 32-bit
    // pattern.
    EXPECT_EQ(Itow(-1, 16), u"ffffffff");
    EXPECT_EQ(Itow(5, 2), u"101");
}

TEST(WideRuntime, SwprintfFormatsAsTheRuntimeDoes) {
    EXPECT_EQ(Format(u"%f", 0.1), u"0.100000");
    EXPECT_EQ(Format(u"%f", -2.5), u"-2.500000");
    EXPECT_EQ(Format(u"%d|%5d|%-3d|", 7, -42, 1), u"7|  -42|1  |");
    // In a wide format string %s takes wide text and %S narrow text, the platform's meaning and
    // not that of standard C.
    EXPECT_EQ(Format(u"%s and %S", u"wide", "narrow"), u"wide and narrow");
    EXPECT_EQ(Format(u"%x %X %c %%", 255u, 255u, static_cast<int>(u'Ж')), u"ff FF Ж %");
    EXPECT_EQ(Format(u"%.2f", 3.14159), u"3.14");
}

TEST(WideRuntime, LowerCasingCoversAsciiLatinAndCyrillic) {
    // An array and not a pointer to a literal, since _wcslwr changes the text in place. The
    // multiplication sign lies among the Latin capitals by code but is no letter, so it must stay.
    WCHAR text[] = u"ABC xyz ÀÖÞ× ПРИВЕТ Ёё ΣΩ";
    _wcslwr(text);
    EXPECT_EQ(std::u16string(text), u"abc xyz àöþ× привет ёё σω");
    EXPECT_EQ(towupper(u'я'), u'Я');
}

TEST(WideRuntime, StringSearches) {
    const WCHAR* text = u"a\\b\\c";
    EXPECT_EQ(wcsstr(text, u"\\c") - text, 3);
    EXPECT_EQ(wcsstr(text, u"x"), nullptr);
    // An empty search text is found at the very start.
    EXPECT_EQ(wcsstr(text, u""), text);
    EXPECT_EQ(wcsrchr(text, u'\\') - text, 3);
    EXPECT_EQ(wcschr(text, u'\\') - text, 1);
    EXPECT_LT(wcscmp(u"abc", u"abd"), 0);
    EXPECT_EQ(wcscmp(u"abc", u"abc"), 0);
    EXPECT_EQ(_wcsicmp(u"ABC", u"abc"), 0);
    EXPECT_EQ(wcslen(u"Привет"), 6u);
}
