#include "elements/Formatter.h"
#include "platform/crt/Utf8.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

namespace {

// A formatter whose argument k is pulled from a Source holding args[k - 1].
struct Fixture {
    Formatter formatter;
    std::deque<Source> sources;
    Recorder result;

    Fixture(const char16_t* pattern, const std::vector<std::u16string>& args, uint8_t skipInserted = 1) {
        formatter.Template = WString(pattern);
        formatter.SkipInserted = skipInserted;
        formatter.AllocateArgs(static_cast<int32_t>(args.size()));
        for (size_t k = 0; k < args.size(); ++k) {
            sources.emplace_back();
            sources.back().value = MakeText(WString(args[k].c_str()));
            formatter.ArgLinks[k] = sources.back().Entry();
        }
        formatter.OnResult = result.Entry();
    }

    std::u16string Format(Value incoming = Value()) {
        FireLink(NewLink(&formatter, &Formatter::Format, 0), &incoming);
        return result.Count() == 0 ? u"<nothing>" : result.values.back().text;
    }
};

std::vector<std::u16string> Numbered(int n) {
    std::vector<std::u16string> args;
    for (int k = 1; k <= n; ++k)
        args.push_back(std::u16string(u"a") += FromUtf8(std::to_string(k)));
    return args;
}

} // namespace

TEST(Formatter, SubstitutesNumberedPlaceholders) {
    DeliveryOn on;
    struct Case {
        const char16_t* pattern;
        std::vector<std::u16string> args;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"%1\\x", {u"C:"}, u"C:\\x"},
        {u"%1\\Resurs.txt", {u"\\SDMMC\\START\\"}, u"\\SDMMC\\START\\\\Resurs.txt"},
        {u">>  %1 / %2  >>", {u"2", u"5"}, u">>  2 / 5  >>"},
        {u"100%%", {u"x"}, u"100%"},
        {u"%%1", {u"x"}, u"%1"}, // the pair is a literal "%", scanning goes on after it
        {u"%3", {u"a", u"b"}, u"%3"},
        {u"%0", {u"a"}, u"%0"},
        {u"%", {u"a"}, u"%"},
        {u"a%b%", {u"a"}, u"a%b%"},
        {u"%12", Numbered(12), u"a12"},
        {u"%99999999999", {u"a", u"b"}, u"%99999999999"}, // a long number is beyond N, not an overflow
        {u"%1%1", {u"xy"}, u"xyxy"},
        {u"[%1]", {u""}, u"[]"},
        {u"[%1]", {u"%1"}, u"[%1]"}, // an inserted placeholder is skipped
        {u"", {u"a"}, u""},
    };
    for (const auto& c : cases) {
        Fixture f(c.pattern, c.args);
        EXPECT_EQ(f.Format(), c.expected) << ToUtf8(c.pattern);
    }
}

TEST(Formatter, WithoutArgumentsTheTemplateGoesOnUnchanged) {
    DeliveryOn on;
    Fixture f(u"100%% of %1", {});
    EXPECT_EQ(f.Format(), u"100%% of %1");
}

TEST(Formatter, EachPlaceholderPullsItsArgumentAgain) {
    DeliveryOn on;
    Fixture f(u"%1-%2-%1", {u"a", u"b"});
    EXPECT_EQ(f.Format(), u"a-b-a");
    EXPECT_EQ(f.sources[0].pulls, 2);
    EXPECT_EQ(f.sources[1].pulls, 1);
}

TEST(Formatter, AnUnconnectedArgumentTakesTheIncomingValueOnce) {
    DeliveryOn on;
    Fixture f(u"%1-%1", {u"unused"});
    f.formatter.ArgLinks[0] = nullptr;
    EXPECT_EQ(f.Format(MakeInt(7)), u"7-");
}

// An argument getter that stops yielding its text after far more pulls than the bound allows, so that a
// formatter without a working bound fails the test instead of running for ever.
struct GuardedArgument : Element {
    std::u16string text;
    int pulls = 0;
    static void Get(void* self, Value* value, uint16_t) {
        auto* e = static_cast<GuardedArgument*>(self);
        ++e->pulls;
        value->kind = ValueKind::String;
        value->text = WString(e->pulls > 10 * Formatter::MaxSubstitutions ? u"" : e->text.c_str());
    }
};

TEST(Formatter, RescanningInsertedTextIsBounded) {
    DeliveryOn on;
    struct Case {
        std::u16string first;
        std::u16string expected;
        int pulls;
    };
    const Case cases[] = {
        {u"<%2>", u"<b>", 1},                        // an inserted placeholder is filled in as well
        {u"%%", u"%", 1},                            // rescanned "%%" collapses and ends
        {u"%1", u"%1", Formatter::MaxSubstitutions}, // reproduces itself: stops at the bound
        {u"x%1", std::u16string(Formatter::MaxSubstitutions, u'x') + u"%1", Formatter::MaxSubstitutions},
    };
    for (const auto& c : cases) {
        Fixture f(u"%1", {u"", u"b"}, 0);
        GuardedArgument first;
        first.text = c.first;
        f.formatter.ArgLinks[0] = NewLink(&first, &GuardedArgument::Get, 0);
        EXPECT_EQ(f.Format(), c.expected) << ToUtf8(c.first);
        EXPECT_EQ(first.pulls, c.pulls) << ToUtf8(c.first);
    }
}

TEST(Formatter, RescannedTextJoinsTheTextAfterIt) {
    DeliveryOn on;
    struct Case {
        const char16_t* pattern;
        std::vector<std::u16string> args;
        std::u16string expected;
    };
    const Case cases[] = {
        {u"%1%1", {u"%"}, u"%1"},         // the inserted "%" and the template's "%" make a pair
        {u"%1%2x", {u"%", u"b"}, u"%2x"}, // the same pair, and scanning goes on after it
        {u"%1-", {u"%2"}, u"b-"},         // a placeholder inside the inserted text, then the template
        {u"%1/%1", {u"%2%"}, u"b%/b%"},   // a lone "%" that ends the argument stays
    };
    for (const auto& c : cases) {
        Fixture f(c.pattern, c.args.size() == 1 ? std::vector<std::u16string>{c.args[0], u"b"} : c.args, 0);
        EXPECT_EQ(f.Format(), c.expected) << ToUtf8(c.pattern) << " with " << ToUtf8(c.args[0]);
    }
}

// Many placeholders: the result grows at its end, character for character as with a few.
TEST(Formatter, ALongTemplateIsFilledInWhole) {
    DeliveryOn on;
    std::u16string pattern, expected;
    for (int i = 0; i < 20000; ++i) {
        pattern += u"%1%%%2 ";
        expected += u"p%q ";
    }
    Fixture f(pattern.c_str(), {u"p", u"q"});
    EXPECT_EQ(f.Format(), expected);
}

TEST(Formatter, ResultIsAContinuation) {
    DeliveryOn on;
    Fixture f(u"%1!", {u"hi"});
    Value value;
    Formatter::Format(&f.formatter, &value, 0);
    EXPECT_EQ(f.result.Count(), 0u);
    EXPECT_EQ(value.kind, ValueKind::String | ValueKind::ChainFlag);
    EXPECT_EQ(value.next, f.formatter.OnResult);
    EXPECT_EQ(U16(value.text), u"hi!");
}

TEST(Formatter, SetTemplateTakesTheIncomingValueAsTextWithoutConsumingIt) {
    DeliveryOn on;
    Fixture f(u"old %1", {u"x"});
    Value value = MakeInt(42);
    FireLink(NewLink(&f.formatter, &Formatter::SetTemplate, 1), &value);
    EXPECT_EQ(U16(f.formatter.Template), u"42");
    EXPECT_EQ(value.kind, ValueKind::Integer);
    EXPECT_EQ(f.result.Count(), 0u);
    EXPECT_EQ(f.Format(), u"42");
}

TEST(Formatter, AllocateArgsMakesUnconnectedSlots) {
    Formatter formatter;
    formatter.AllocateArgs(3);
    EXPECT_EQ(formatter.ArgCount, 3);
    EXPECT_EQ(formatter.ArgLinks, (std::vector<Link*>(3, nullptr)));
    formatter.AllocateArgs(-1);
    EXPECT_EQ(formatter.ArgCount, 0);
    EXPECT_TRUE(formatter.ArgLinks.empty());
}
