/*
 * Checks how Split cuts a text at the first separator and where the pieces go. A match sends the
 * part before it to OnHead and then the part after it to OnRest; without a match the whole text
 * travels on to OnNotFound. FireLink carries such a continuation to its receiver, while a direct
 * call to Split leaves it waiting in the Value, and the tests use both ways to tell the two apart.
 */
#include "elements/Splitter.h"
#include "platform/crt/Utf8.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

TEST(Splitter, SendsHeadThenRestOrContinuesWithTheWholeText) {
    DeliveryOn on;
    struct Case {
        const char16_t* text;
        const char16_t* separator;
        std::vector<std::string> log;
    };
    // The order within each log counts: head comes before rest. A separator at either end gives an
    // empty piece that is still sent, and an empty text counts as not found. An empty separator
    // sends nothing at all, not even OnNotFound.
    const Case cases[] = {
        {u"a;b", u";", {"head:String 'a'", "rest:String 'b'"}},
        {u"name;path;x", u";", {"head:String 'name'", "rest:String 'path;x'"}},
        {u";b", u";", {"head:String ''", "rest:String 'b'"}},
        {u"a;", u";", {"head:String 'a'", "rest:String ''"}},
        {u"abc", u";", {"notFound:String 'abc'"}},
        {u"", u";", {"notFound:String ''"}},
        {u"a;b", u"", {}},
        // Only the separator's first character goes with the head.
        {u"a::b", u"::", {"head:String 'a'", "rest:String ':b'"}},
    };
    for (const auto& c : cases) {
        EventLog log;
        Splitter splitter;
        splitter.Separator = WString(c.separator);
        splitter.OnHead = log.Entry("head");
        splitter.OnRest = log.Entry("rest");
        splitter.OnNotFound = log.Entry("notFound");
        Value value = MakeText(WString(c.text));
        FireLink(NewLink(&splitter, &Splitter::Split, 0), &value);
        EXPECT_EQ(log.entries, c.log) << ToUtf8(c.text);
    }
}

TEST(Splitter, HeadAndRestAreSentWhileNotFoundIsAContinuation) {
    DeliveryOn on;
    Recorder head, rest, notFound;
    Splitter splitter;
    splitter.Separator = WString(u";");
    splitter.OnHead = head.Entry();
    splitter.OnRest = rest.Entry();
    splitter.OnNotFound = notFound.Entry();

    Value found = MakeText(WString(u"a;b"));
    // Called directly, without FireLink, so that what Split leaves in the Value can be examined.
    Splitter::Split(&splitter, &found, 0);
    ASSERT_EQ(head.Count(), 1u);
    ASSERT_EQ(rest.Count(), 1u);
    EXPECT_EQ(U16(splitter.Head), u"a");
    EXPECT_EQ(found.kind, ValueKind::None) << "the text was consumed";

    Value missing = MakeText(WString(u"abc"));
    Splitter::Split(&splitter, &missing, 0);
    EXPECT_EQ(notFound.Count(), 0u) << "delivered only after the method returns";
    // The Value now holds the text and the link to go to next; whoever called the method has to
    // deliver it. This is why the recorder is still empty here.
    EXPECT_EQ(missing.kind, ValueKind::String | ValueKind::ChainFlag);
    EXPECT_EQ(missing.next, splitter.OnNotFound);
    EXPECT_EQ(U16(missing.text), u"abc");
}

TEST(Splitter, ChainedSplittersTakeALineApartFieldByField) {
    DeliveryOn on;
    EventLog log;
    Splitter first, second;
    first.Separator = second.Separator = WString(u";");
    first.OnHead = log.Entry("name");
    // The rest of the first cut, "\games\chess.exe;x", becomes the text of the second splitter,
    // which cuts it into the path and "x". The "last" link would fire if the second found no
    // separator.
    first.OnRest = NewLink(&second, &Splitter::Split, 0);
    second.OnHead = log.Entry("path");
    second.OnRest = log.Entry("rest");
    second.OnNotFound = log.Entry("last");
    Value value = MakeText(WString(u"Chess;\\games\\chess.exe;x"));
    FireLink(NewLink(&first, &Splitter::Split, 0), &value);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"name:String 'Chess'",
                                                     "path:String '\\games\\chess.exe'", "rest:String 'x'"}));
}

TEST(Splitter, TextComesFromTheDataLinkWhenConnected) {
    DeliveryOn on;
    Source line;
    line.value = MakeText(WString(u"k=v"));
    Recorder head;
    Splitter splitter;
    splitter.Separator = WString(u"=");
    splitter.TextLink = line.Entry();
    splitter.OnHead = head.Entry();
    // An integer, so that taking the text from the wrong place would show in the head, and its
    // unchanged kind shows that it was not consumed.
    Value value = MakeInt(7);
    FireLink(NewLink(&splitter, &Splitter::Split, 0), &value);
    ASSERT_EQ(head.Count(), 1u);
    EXPECT_EQ(head.values[0].text, u"k");
    EXPECT_EQ(value.kind, ValueKind::Integer) << "the incoming Value is not touched";
}
