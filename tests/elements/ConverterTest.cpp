/*
 * Tests the Converter's methods between integers, reals, texts, character codes, hexadecimal,
 * binary and streams. Most rows go through Check, which hands a copy of the input to Convert; that
 * fires the method through a link and returns what reached OnResult. The later tests look at the
 * delivery itself: results left in the incoming Value as a continuation, input pulled from a link,
 * objects passed on, and a stream that exists just while it is being sent.
 */
#include "elements/Converter.h"
#include "platform/crt/Utf8.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/StreamBytes.h"
#include "text/MemoryStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

Value Text(const std::u16string& text) {
    return MakeText(WString(text.c_str()));
}

// The last three members have defaults, so a row gives the expected value for its own kind and can
// leave out whatever follows it.
struct Case {
    const char* mode;
    MethodEntry entry;
    Value input;
    uint8_t kind;
    int32_t integer = 0;
    std::u16string text = u"";
    float real = 0.0f;
};

// Converts the incoming Value through the entry and returns what reached OnResult.
Received Convert(MethodEntry entry, Value input, int32_t digits = 0) {
    Converter converter;
    converter.Digits = digits;
    Recorder result;
    converter.OnResult = result.Entry();
    // Fired through a link rather than called directly, because a conversion may leave its result
    // in the Value to be delivered after the method returns; a bare call would record nothing.
    FireLink(NewLink(&converter, entry, 0), &input);
    EXPECT_EQ(result.Count(), 1u);
    // The check above does not stop the function, so an empty Received stands in here to avoid
    // indexing an empty list. Check then reports the mismatch along with the mode and input.
    return result.Count() == 0 ? Received{} : result.values[0];
}

void Check(const Case& c) {
    Value input;
    // The table is const and the conversion consumes its input, so a separate Value is filled and
    // moved in; c.input stays intact for the message below.
    Assign(input, c.input);
    Received got = Convert(c.entry, std::move(input));
    std::string what = std::string(c.mode) + " of " + Describe(Copy(c.input));
    EXPECT_EQ(got.kind, c.kind) << what;
    // Just the member that belongs to the expected kind is compared.
    if (c.kind == ValueKind::Integer) {
        EXPECT_EQ(got.integer, c.integer) << what;
    } else if (c.kind == ValueKind::String) {
        EXPECT_EQ(got.text, c.text) << what;
    } else if (c.kind == ValueKind::Real) {
        EXPECT_EQ(got.real, c.real) << what;
    }
}

} // namespace

TEST(Converter, NumbersAndTexts) {
    DeliveryOn on;
    using C = Converter;
    // Text is read as a number up to the first character that does not fit, after leading blanks:
    // " 42abc" gives 42 and "abc" gives 0. IntToText goes through an integer as well, so " 42x"
    // comes out as "42". Reals are cut toward zero, -2.7 to -2; too large a real stops at the
    // largest integer and NaN becomes 0, where a plain cast would be undefined.
    const Case cases[] = {
        {"IntToText", &C::IntToText, MakeInt(-15), ValueKind::String, 0, u"-15"},
        {"IntToText", &C::IntToText, Text(u" 42x"), ValueKind::String, 0, u"42"},
        {"TextToInt", &C::TextToInt, Text(u" 42abc"), ValueKind::Integer, 42},
        {"TextToInt", &C::TextToInt, Text(u"abc"), ValueKind::Integer, 0},
        {"TextToInt", &C::TextToInt, Text(u"-7"), ValueKind::Integer, -7},
        {"TextToInt", &C::TextToInt, MakeInt(5), ValueKind::Integer, 5},
        {"RealToInt", &C::RealToInt, MakeReal(-2.7f), ValueKind::Integer, -2},
        {"RealToInt", &C::RealToInt, MakeReal(1e10f), ValueKind::Integer,
         std::numeric_limits<int32_t>::max()},
        {"RealToInt", &C::RealToInt, MakeReal(std::nanf("")), ValueKind::Integer, 0},
        {"RealToText", &C::RealToText, MakeReal(2.5f), ValueKind::String, 0, u"2.5"},
        {"RealToText", &C::RealToText, MakeInt(3), ValueKind::String, 0, u"3.0"},
        {"TextToReal", &C::TextToReal, Text(u"2.5"), ValueKind::Real, 0, u"", 2.5f},
        {"TextToReal", &C::TextToReal, Text(u"x"), ValueKind::Real, 0, u"", 0.0f},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(Converter, CharacterCodes) {
    DeliveryOn on;
    using C = Converter;
    // CodeToChar keeps the low 16 bits of the integer: 0x10041 becomes 0x41, "A", and -1 becomes
    // 0xFFFF. When those bits are zero, as in 0x10000, the text is empty. In the other direction
    // the code is unsigned, so U+FFFF gives 65535 and not -1.
    const Case cases[] = {
        {"FirstCharCode", &C::FirstCharCode, Text(u"A"), ValueKind::Integer, 65},
        {"FirstCharCode", &C::FirstCharCode, Text(u"\u042Fa"), ValueKind::Integer, 0x42F},
        {"FirstCharCode", &C::FirstCharCode, Text(u"\uFFFF"), ValueKind::Integer, 65535},
        {"FirstCharCode", &C::FirstCharCode, Text(u""), ValueKind::Integer, 0},
        {"CodeToChar", &C::CodeToChar, MakeInt(65), ValueKind::String, 0, u"A"},
        {"CodeToChar", &C::CodeToChar, MakeInt(0x10041), ValueKind::String, 0, u"A"},
        {"CodeToChar", &C::CodeToChar, MakeInt(0x42F), ValueKind::String, 0, u"\u042F"},
        {"CodeToChar", &C::CodeToChar, MakeInt(0), ValueKind::String, 0, u""},
        {"CodeToChar", &C::CodeToChar, MakeInt(0x10000), ValueKind::String, 0, u""},
        {"CodeToChar", &C::CodeToChar, MakeInt(-1), ValueKind::String, 0, u"\uFFFF"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(Converter, HexadecimalAndBinary) {
    DeliveryOn on;
    using C = Converter;
    // Parsing stops at the first character that is not a digit of the base, with no prefix or sign
    // accepted: "0x10" stops at the x and gives 0. Overlong input keeps its low 32 bits, so nine
    // hexadecimal digits lose the first one, and the 33 binary digits of the last BinToInt row
    // leave 0x80000001, which is -2147483647. IntToBin does not pad, and a negative number gives
    // an empty text.
    const Case cases[] = {
        {"HexToInt", &C::HexToInt, Text(u"1F"), ValueKind::Integer, 31},
        {"HexToInt", &C::HexToInt, Text(u"ff"), ValueKind::Integer, 255},
        {"HexToInt", &C::HexToInt, Text(u"12x4"), ValueKind::Integer, 18},
        {"HexToInt", &C::HexToInt, Text(u"0x10"), ValueKind::Integer, 0},
        {"HexToInt", &C::HexToInt, Text(u"-1"), ValueKind::Integer, 0},
        {"HexToInt", &C::HexToInt, Text(u""), ValueKind::Integer, 0},
        {"HexToInt", &C::HexToInt, Text(u"FFFFFFFF"), ValueKind::Integer, -1},
        {"HexToInt", &C::HexToInt, Text(u"123456789"), ValueKind::Integer, 0x23456789},
        {"HexToInt", &C::HexToInt, Text(u"\u042F1"), ValueKind::Integer, 0},
        {"BinToInt", &C::BinToInt, Text(u"101"), ValueKind::Integer, 5},
        {"BinToInt", &C::BinToInt, Text(u"12"), ValueKind::Integer, 1},
        {"BinToInt", &C::BinToInt, Text(u"2"), ValueKind::Integer, 0},
        {"BinToInt", &C::BinToInt, Text(std::u16string(32, u'1')), ValueKind::Integer, -1},
        {"BinToInt", &C::BinToInt, Text(u"1" + std::u16string(32, u'0')), ValueKind::Integer, 0},
        {"BinToInt", &C::BinToInt, Text(u"11" + std::u16string(30, u'0') + u"1"), ValueKind::Integer,
         -2147483647},
        {"IntToBin", &C::IntToBin, MakeInt(6), ValueKind::String, 0, u"110"},
        {"IntToBin", &C::IntToBin, MakeInt(0), ValueKind::String, 0, u"0"},
        {"IntToBin", &C::IntToBin, MakeInt(1), ValueKind::String, 0, u"1"},
        {"IntToBin", &C::IntToBin, MakeInt(-5), ValueKind::String, 0, u""},
        {"IntToBin", &C::IntToBin, MakeInt(std::numeric_limits<int32_t>::max()), ValueKind::String, 0,
         std::u16string(31, u'1')},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(Converter, IntToHexPadsToDigitsAndTakesNegativesAsUnsigned) {
    DeliveryOn on;
    struct HexCase {
        int32_t n;
        int32_t digits;
        std::u16string text;
    };
    // Digits is a minimum width, so 4096 with 2 digits still prints all of "1000". Padding stops
    // at eight digits, as the row asking for 12 shows, and a negative width acts like 0. Zero has
    // no digits of its own: with width 0 the text is empty.
    const HexCase cases[] = {
        {5, 2, u"05"},
        {4096, 2, u"1000"},
        {255, 2, u"ff"},
        {0, 2, u"00"},
        {10, 4, u"000a"},
        {0, 0, u""},
        {291, 1, u"123"},
        {1, 12, u"00000001"},
        {0, -3, u""},
        {-1, 2, u"ffffffff"},
        {std::numeric_limits<int32_t>::min(), 0, u"80000000"},
        {-256, 0, u"ffffff00"},
    };
    for (const auto& c : cases) {
        Received got = Convert(&Converter::IntToHex, MakeInt(c.n), c.digits);
        EXPECT_EQ(got.kind, ValueKind::String);
        EXPECT_EQ(got.text, c.text) << c.n << " with " << c.digits << " digits";
    }
}

TEST(Converter, UnconnectedInputIsConsumedAndReplacedByTheResult) {
    DeliveryOn on;
    Converter converter;
    Recorder result;
    converter.OnResult = result.Entry();
    Value value = MakeText(WString(u"17"));
    // Called directly, without the link machinery, to see the Value just as the method leaves it.
    Converter::TextToInt(&converter, &value, 0);
    EXPECT_EQ(result.Count(), 0u) << "a continuation: delivered after the method returns";
    // The result replaces the text in the same Value, and the flag together with next tells the
    // caller where to deliver it.
    EXPECT_EQ(value.kind, ValueKind::Integer | ValueKind::ChainFlag);
    EXPECT_EQ(value.integer, 17);
    EXPECT_EQ(value.next, converter.OnResult);
}

TEST(Converter, ConnectedInputIsPulledAndTheIncomingValueOverwritten) {
    DeliveryOn on;
    Source input;
    input.value = MakeText(WString(u"ff"));
    Converter converter;
    converter.InputLink = input.Entry();
    Recorder result;
    converter.OnResult = result.Entry();
    Value value = MakeText(WString(u"10"));
    FireLink(NewLink(&converter, &Converter::HexToInt, 0), &value);
    ASSERT_EQ(result.Count(), 1u);
    // 255 is the pulled "ff"; the incoming "10" would have given 16.
    EXPECT_EQ(result.values[0].integer, 255);
    EXPECT_EQ(input.pulls, 1);
}

TEST(Converter, PassObjectForwardsOnlyStreams) {
    DeliveryOn on;
    MemoryStream stream;
    Converter converter;
    Recorder result;
    converter.OnResult = result.Entry();

    Value object;
    object.kind = ValueKind::Object;
    // The Value holds a pointer to the local stream, and the same pointer has to come out at the
    // other end.
    object.object = &stream;
    FireLink(NewLink(&converter, &Converter::PassObject, 0), &object);
    ASSERT_EQ(result.Count(), 1u);
    EXPECT_EQ(result.values[0].kind, ValueKind::Object);
    EXPECT_EQ(result.values[0].object, &stream);

    Value number = MakeInt(4);
    FireLink(NewLink(&converter, &Converter::PassObject, 0), &number);
    // Still the one delivery from the stream above; the integer added none.
    EXPECT_EQ(result.Count(), 1u);
    EXPECT_EQ(number.kind, ValueKind::Integer) << "not an Object: neither taken nor passed on";
}

TEST(Converter, TextToStreamSendsTheTextAsBytesFromTheStart) {
    DeliveryOn on;
    for (const std::u16string text : {u"abc", u"", u"path\\x.wav"}) {
        Converter converter;
        Recorder result;
        std::string bytes;
        // Starting at -1 tells a reaction that never ran from the empty text, whose size is 0.
        int32_t size = -1;
        int32_t pos = -1;
        // The stream exists only while it is delivered, so it is read right there.
        result.reaction = [&](Value* value) {
            // On failure this leaves just the lambda, before the object pointer is used; the test
            // itself goes on to the checks below.
            ASSERT_EQ(value->kind, ValueKind::Object);
            Stream* stream = value->object;
            size = stream->GetSize();
            // Taken before the bytes are read, since reading could move the position away from the
            // start being checked.
            pos = stream->GetPos();
            bytes = ReadBytes(*stream);
        };
        converter.OnResult = result.Entry();
        Value value = Text(text);
        Converter::TextToStream(&converter, &value, 0);
        ASSERT_EQ(result.Count(), 1u) << "sent while the method runs";
        EXPECT_EQ(value.kind, ValueKind::None) << "the text was consumed";
        // Character and byte counts agree because the sample texts are plain ASCII; a character
        // beyond that would take several bytes in UTF-8.
        EXPECT_EQ(size, static_cast<int32_t>(text.size()));
        EXPECT_EQ(pos, 0);
        EXPECT_EQ(bytes, ToUtf8(text));
    }
}
