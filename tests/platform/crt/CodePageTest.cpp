#include "platform/WinBase.h"

#include <gtest/gtest.h>
#include <string>

namespace {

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
    const std::string utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD1\x91\xD0\x81";
    EXPECT_EQ(Decode(1251, cp1251), u"Привет, ёЁ");
    EXPECT_EQ(Decode(CP_UTF8, utf8), u"Привет, ёЁ");
    EXPECT_EQ(Encode(1251, u"Привет, ёЁ"), cp1251);
    EXPECT_EQ(Encode(CP_UTF8, u"Привет, ёЁ"), utf8);
}

TEST(CodePage, CountsIncludeTheTerminatorForMinusOne) {
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, nullptr, 0), 4);
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", 3, nullptr, 0), 3);
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"Жabc", -1, nullptr, 0, nullptr, nullptr), 6);
}

TEST(CodePage, TooSmallBufferFailsAndUnrepresentableCharactersBecomeTheDefault) {
    WCHAR small[2];
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "abc", -1, small, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    char narrow[8];
    BOOL usedDefault = FALSE;
    int n = WideCharToMultiByte(1251, 0, u"a\u4E2Db", -1, narrow, sizeof narrow, nullptr, &usedDefault);
    EXPECT_EQ(n, 4);
    EXPECT_STREQ(narrow, "a?b");
    EXPECT_TRUE(usedDefault);
}

TEST(CodePage, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(Decode(CP_UTF8, std::string("a\xFF\xC3(b", 5)), u"a\uFFFD\uFFFD(b");
}
