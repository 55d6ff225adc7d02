/*
 * Checks how a value travels along links, and how the Read functions choose between a data link, a
 * property and the incoming value. TwoParameters::Run plays an element's method: it reads a number
 * and then a text from one shared Value, keeps what it saw and chains the number on. FireLink
 * drives such chains, while other tests call Run or a Read function directly to see which source
 * won. An incoming value that has been consumed is left with kind None. Tests that deliver along
 * links hold a DeliveryOn; one sets IgnoreLink instead and expects nothing to arrive.
 */
#include "runtime/Delivery.h"
#include "platform/WinUser.h"
#include "tests/support/ElementHarness.h"

#include <gtest/gtest.h>

namespace {

// An element whose method reads one integer and one text parameter, in that order, and chains the sum of
// what it saw to `next`.
struct TwoParameters : Element {
    // Zero counts as unset, as does an empty Text, and lets the incoming value in.
    int32_t Number = 0;
    WString Text;
    Link* NumberLink = nullptr;
    Link* TextLink = nullptr;
    Link* OnResult = nullptr;
    int32_t seenNumber = 0;
    WString seenText;
    uint8_t kindAfterReads = 0;

    // The order of the reads decides who gets the incoming value: the number has first pick, and
    // the text sees what is left.
    static void Run(void* self, Value* value, uint16_t) {
        auto* e = static_cast<TwoParameters*>(self);
        e->seenNumber = ReadInt(value, e->NumberLink, e->Number);
        e->seenText = ReadStr(value, e->TextLink, e->Text);
        // Must be noted before ChainInt, which reuses the same Value for the result and so
        // overwrites its kind.
        e->kindAfterReads = value->kind;
        ChainInt(value, e->OnResult, e->seenNumber);
    }
};

} // namespace

TEST(Delivery, ContinuationsRunAfterTheMethodInALoopOnTheSameValue) {
    DeliveryOn on;
    TwoParameters first;
    TwoParameters second;
    Recorder end;
    // The chain is first, second, end. Number is 0 in both elements, so each takes the 7 from the
    // Value and passes it on.
    first.OnResult = NewLink(&second, &TwoParameters::Run, 0);
    second.OnResult = end.Entry();
    Value value = MakeInt(7);
    FireLink(NewLink(&first, &TwoParameters::Run, 0), &value);
    EXPECT_EQ(first.seenNumber, 7);
    EXPECT_EQ(second.seenNumber, 7); // the chained Integer 7 feeds the next method
    ASSERT_EQ(end.Count(), 1u);
    EXPECT_EQ(end.values[0].kind, ValueKind::Integer) << "FireLink clears the chain flag before delivering";
    EXPECT_EQ(value.kind, ValueKind::Integer);
}

TEST(Delivery, ChainToANullLinkEndsTheDelivery) {
    DeliveryOn on;
    TwoParameters element;
    Value value = MakeInt(3);
    FireLink(NewLink(&element, &TwoParameters::Run, 0), &value);
    // Reading the number consumed the 3, so the Integer found here is the result ChainInt stored,
    // although no link follows.
    EXPECT_EQ(value.kind, ValueKind::Integer);
}

TEST(Delivery, IncomingValueFeedsTheFirstUnsetUnconnectedParameterOnly) {
    DeliveryOn on;
    struct Case {
        int32_t number;
        const char16_t* text;
        Value incoming;
        int32_t expectNumber;
        std::u16string expectText;
        uint8_t kindAfter;
    };
    // Conversion runs both ways: the integer 7 is read as the text "7", and the text "12x" gives
    // the number 12 from its leading digits.
    Case cases[] = {
        {5, u"", MakeInt(7), 5, u"7", ValueKind::None}, // property 5 set: the 7 goes to the text
        {0, u"", MakeInt(7), 7, u"", ValueKind::None},  // property 0: the number takes 7
        {0, u"p", TextValue(u"12x"), 12, u"p", ValueKind::None},
        {3, u"p", MakeInt(7), 3, u"p", ValueKind::Integer}, // both set: the incoming value stays
        {0, u"", Value(), 0, u"", ValueKind::None},
    };
    for (auto& c : cases) {
        TwoParameters element;
        element.Number = c.number;
        element.Text = WString(c.text);
        TwoParameters::Run(&element, &c.incoming, 0);
        EXPECT_EQ(element.seenNumber, c.expectNumber);
        EXPECT_EQ(U16(element.seenText), c.expectText);
        EXPECT_EQ(element.kindAfterReads, c.kindAfter);
    }
}

TEST(Delivery, DataLinkWinsOverPropertyAndLeavesTheIncomingValue) {
    DeliveryOn on;
    Source source;
    source.value = MakeInt(42);
    TwoParameters element;
    // Set to something other than 0, so that the 42 is seen to win over a property that would
    // otherwise count.
    element.Number = 5;
    element.NumberLink = source.Entry();
    Value incoming = TextValue(u"abc");
    TwoParameters::Run(&element, &incoming, 0);
    EXPECT_EQ(element.seenNumber, 42);
    EXPECT_EQ(U16(element.seenText), u"abc"); // the text parameter consumed it instead
    EXPECT_EQ(source.pulls, 1);
}

TEST(Delivery, WhileIgnoringNothingIsDeliveredAndPullsAreEmpty) {
    // No DeliveryOn here: with this dispatch the source is not even asked, so pulls stays 0 and
    // the reads fall back to their empty properties.
    CurrentDispatch = IgnoreLink;
    Source source;
    source.value = MakeInt(42);
    Recorder recorder;
    SendInt(recorder.Entry(), 1);
    SendText(recorder.Entry(), WString(u"x"));
    Value none;
    EXPECT_EQ(ReadInt(&none, source.Entry(), 0), 0);
    EXPECT_EQ(U16(ReadStr(&none, source.Entry(), WString())), u"");
    EXPECT_EQ(recorder.Count(), 0u);
    EXPECT_EQ(source.pulls, 0);
}

TEST(Delivery, ReadColorMapsSystemIndicesAndKeepsPlainColours) {
    Value none;
    EXPECT_EQ(ReadColor(&none, nullptr, 0x0000FF00), 0x0000FF00u);
    // A high byte of 0xFF marks a system colour and the low byte is its index: 0xFF000005 means
    // index 5, COLOR_WINDOW. In the next line the low byte 0xFD is passed on with the 0x40000000
    // bit added.
    EXPECT_EQ(ReadColor(&none, nullptr, static_cast<int32_t>(0xFF000005)), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(ReadColor(&none, nullptr, static_cast<int32_t>(0xFFFFFFFD)), GetSysColor(0xFD | 0x40000000));
}

TEST(Delivery, ReadObjectTakesOnlyObjects) {
    Value integer = MakeInt(9);
    EXPECT_EQ(ReadObject(&integer, nullptr, nullptr), nullptr);
    // A value of the wrong kind is left in place, not consumed.
    EXPECT_EQ(integer.kind, ValueKind::Integer);
    Value object;
    object.kind = ValueKind::Object;
    // Serves only as a recognisable address to compare; it is not used as a Stream here.
    object.object = reinterpret_cast<Stream*>(&integer);
    EXPECT_EQ(ReadObject(&object, nullptr, nullptr), reinterpret_cast<Stream*>(&integer));
    EXPECT_EQ(object.kind, ValueKind::None);
}

TEST(Delivery, ReadDataTakesTheIncomingValueEvenWhenNone) {
    Value property = MakeInt(4);
    Value incoming = TextValue(u"in");
    // A property that holds something wins and the incoming text stays. With the empty property
    // further down, the incoming value is taken and left as None.
    Value fromProperty = ReadData(&incoming, nullptr, &property);
    EXPECT_EQ(fromProperty.integer, 4);
    EXPECT_EQ(incoming.kind, ValueKind::String);
    Value empty;
    Value fromIncoming = ReadData(&incoming, nullptr, &empty);
    EXPECT_EQ(U16(fromIncoming.text), u"in");
    EXPECT_EQ(incoming.kind, ValueKind::None);
}
