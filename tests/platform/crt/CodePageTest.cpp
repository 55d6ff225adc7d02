/*
 * Checks the conversions between UTF-16 and two code pages, Windows-1251 and UTF-8: the counts
 * they return, the errors they set and what they put in place of characters they cannot convert.
 * Decode and Encode make the usual pair of calls, the first asking for the size and the second
 * converting into a buffer of that size, and fail the test when the two disagree. The tests of
 * counts, buffer sizes and flags call the functions directly, since those helpers would hide the
 * results.
 */
#include "platform/WinBase.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The byte count is passed explicitly, so no terminator is converted and none has to be removed.
// The input must not be empty, as a count of zero is an error.
std::u16string Decode(UINT codePage, const std::string& bytes) {
    int n = MultiByteToWideChar(codePage, 0, bytes.c_str(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string wide(static_cast<size_t>(n), u'\0');
    EXPECT_EQ(MultiByteToWideChar(codePage, 0, bytes.c_str(), static_cast<int>(bytes.size()), wide.data(), n),
              n);
    return wide;
}

std::string Encode(UINT codePage, const std::u16string& wide) {
    int n = WideCharToMultiByte(codePage, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(n), '\0');
    EXPECT_EQ(WideCharToMultiByte(codePage, 0, wide.c_str(), -1, bytes.data(), n, nullptr, nullptr), n);
    bytes.pop_back(); // the terminator, which a count of -1 converts too
    return bytes;
}

} // namespace

TEST(CodePage, Windows1251AndUtf8CarryCyrillic) {
    const std::string cp1251 = "\xCF\xF0\xE8\xE2\xE5\xF2, \xB8\xA8"; // "Привет, ёЁ"
    // The same ten characters take 10 bytes in Windows-1251 but 18 here: two for each of the eight
    // letters, one each for the comma and the space.
    const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD1\x91\xD0\x81";
    EXPECT_EQ(Decode(1251, cp1251), u"Привет, ёЁ");
    EXPECT_EQ(Decode(CP_UTF8, utf8), u"Привет, ёЁ");
    EXPECT_EQ(Encode(1251, u"Привет, ёЁ"), cp1251);
    EXPECT_EQ(Encode(CP_UTF8, u"Привет, ёЁ"), utf8);
}

TEST(CodePage, CountsIncludeTheTerminatorForMinusOne) {
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, nullptr, 0), 3);
    // Two bytes for the Cyrillic letter, three for the Latin ones and one for the terminator make
    // 6.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"Жabc", -1, nullptr, 0, nullptr, nullptr), 6);
}

TEST(CodePage, ATooSmallBufferIsFilledBeforeTheCallFails) {
    // The filler shows which units the call left alone: with room for two, it writes a and b and
    // the third keeps 0x2222.
    WCHAR small[3] = {0x2222, 0x2222, 0x2222};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, small, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::u16string(small, 3), u"ab\u2222");
    char narrow[4] = {'x', 'x', 'x', 'x'};
    // UTF-8 keeps whole characters only: the two bytes of the Cyrillic letter do not fit in one.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"ab\u041F", -1, narrow, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(narrow, 4), "abxx");
    // The buffer still holds "abxx" from the call before. A single-byte page can fill all three
    // bytes it is given, so only the last x survives.
    EXPECT_EQ(WideCharToMultiByte(1251, 0, u"abcd", -1, narrow, 3, nullptr, nullptr), 0);
    EXPECT_EQ(std::string(narrow, 4), "abcx");
}

TEST(CodePage, ACountOfZeroIsAnInvalidParameter) {
    WCHAR wide[4];
    char narrow[4];
    for (UINT codePage : {1251u, static_cast<UINT>(CP_UTF8)}) {
        // Clearing the error first makes sure that the code read below was set by this call and
        // not left by an earlier one.
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(codePage, 0, "abc", 0, wide, 4), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
        SetLastError(0);
        EXPECT_EQ(WideCharToMultiByte(codePage, 0, u"abc", 0, narrow, 4, nullptr, nullptr), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

TEST(CodePage, Windows1251KeepsItsUnassignedByteAndFindsTheNearestLatinLetter) {
    // Byte 0x98 has no character in Windows-1251 and maps to the control code of the same value
    // and back, so it survives a round trip.
    EXPECT_EQ(Decode(1251, "\x98\xC0"), u"\u0098\u0410");
    EXPECT_EQ(Encode(1251, u"\u0098"), "\x98");
    // Accented and full-width letters lose their marks or width; the last two characters have no
    // near letter and become question marks.
    EXPECT_EQ(Encode(1251, u"caf\u00E9 \u0141\u00F3d\u017A \uFF21 \u00C6\u4E2D"), "cafe Lodz A ??");
    char narrow[4];
    BOOL usedDefault = FALSE;
    EXPECT_EQ(WideCharToMultiByte(1251, 0, u"\u00E9", 1, narrow, 4, nullptr, &usedDefault), 1);
    EXPECT_EQ(narrow[0], 'e');
    EXPECT_FALSE(usedDefault) << "a near letter is no default character";
    // The flag forbids near letters, so the same character now turns into the default one and
    // usedDefault reports it.
    EXPECT_EQ(WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, u"\u00E9", 1, narrow, 4, nullptr, &usedDefault),
              1);
    EXPECT_EQ(narrow[0], '?');
    EXPECT_TRUE(usedDefault);
}

TEST(CodePage, InvalidUtf8BecomesReplacementCharactersAsThePlatformCountsThem) {
    struct Case {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"a\xFF\xC3(b", u"a\uFFFD\uFFFD(b"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},     // a lead that opens nothing, then a stray continuation
        {"\xE0\x80\x80", u"\uFFFD\uFFFD"}, // overlong: the lead with its second byte, then the third
        {"\xED\xA0\x80", u"\uFFFD\uFFFD"}, // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xE4\xB8(", u"\uFFFD("},                   // broken off: one for the bytes read
        {"\xE4\xB8", u"\uFFFD"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(CP_UTF8, c.bytes), c.text) << c.bytes;
        // The longest expected text has five units, so eight are enough and a failure cannot come
        // from a lack of room.
        WCHAR wide[8];
        SetLastError(0);
        int strict = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.c_str(),
                                         static_cast<int>(c.bytes.size()), wide, 8);
        // The expected text also tells whether the bytes are valid: a replacement character in it
        // means they are not. A case whose bytes properly encode U+FFFD would therefore be
        // misjudged.
        bool valid = c.text.find(u'\uFFFD') == std::u16string::npos;
        EXPECT_EQ(strict, valid ? static_cast<int>(c.text.size()) : 0) << c.bytes;
        if (!valid) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION)) << c.bytes;
        }
    }
}
