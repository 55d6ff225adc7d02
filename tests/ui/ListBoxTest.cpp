/*
 * Drives a list box through its method entries and compares its lines, the values it yields and
 * the number of OnChange events. The fixture builds the form first, then the list inside it, and
 * turns event delivery on last. Input goes in as a Value through Call or Add, results come back
 * through Pull, and Lines reads the list's contents directly. Several tests empty the recorder
 * after filling the list, so that only the call they are about is counted.
 */
#include "ui/ListBox.h"
#include "tests/support/TempFolder.h"
#include "tests/ui/ElementTest.h"

namespace {

class ListBoxTest : public ElementTest {
protected:
    void SetUp() override {
        ElementTest::SetUp();
        // File names without a folder are looked up beside the program file, so it is placed in
        // this test's own folder.
        PlatformTesting::SetModuleFileName(folder.PlatformPath() + u"startshell.exe");
        MakeForm();
        list = std::make_unique<ListBox>(form->Control);
        list->OnChange = changes.Entry();
        list->Font = MakeFontRecord(WString(u"Arial"), 8, 0, 0, 204);
        Build(*list, 10, 10, 100, 100, 0xFF000005);
        // The base fixture leaves links ignored; without this no OnChange would reach the
        // recorder.
        CurrentDispatch = FireLink;
    }
    void TearDown() override {
        // The list sits on the form's widget, so it has to go before the base class destroys the
        // form.
        list.reset();
        PlatformTesting::ClearModuleFileName();
        ElementTest::TearDown();
    }

    std::vector<std::u16string> Lines() {
        std::vector<std::u16string> lines;
        for (int32_t i = 0; i < list->Lines->Count(); ++i)
            lines.push_back(U16(list->Lines->GetLine(i)));
        return lines;
    }
    // The Value is a copy of the caller's, which gives the entry an address to work on; without an
    // argument it is None.
    void Call(MethodEntry entry, Value value = Value()) { entry(list.get(), &value, 0); }
    void Add(const char16_t* text) { Call(&ListBox::Add, MakeText(WString(text))); }
    Received Pull(MethodEntry getter) {
        Value value;
        getter(list.get(), &value, 0);
        return Copy(value);
    }

    TempFolder folder;
    Recorder changes;
    std::unique_ptr<ListBox> list;
};

using Texts = std::vector<std::u16string>;

} // namespace

TEST_F(ListBoxTest, AddAppendsOrPutsOnTop) {
    Add(u"a");
    Add(u"b");
    EXPECT_EQ(Lines(), (Texts{u"a", u"b"}));
    // New lines now go to index 0: "c" lands above "a", then the empty line lands above "c".
    list->AddToTop = 1;
    Add(u"c");
    Call(&ListBox::Add);
    EXPECT_EQ(Lines(), (Texts{u"", u"c", u"a", u"b"})) << "a None Value adds an empty line";
    EXPECT_EQ(changes.Count(), 4u);
}

TEST_F(ListBoxTest, AddTakesTheLineLinkBeforeTheValue) {
    Source line;
    line.value = MakeText(WString(u"linked"));
    list->LineLink = line.Entry();
    Add(u"ignored");
    EXPECT_EQ(Lines(), (Texts{u"linked"}));
}

TEST_F(ListBoxTest, ClearEmptiesTheListAndRaisesOnChangeOnce) {
    Add(u"a");
    // Forgets the event raised by Add, so the count of 1 below belongs to Clear alone.
    changes.values.clear();
    Call(&ListBox::Clear);
    EXPECT_EQ(Pull(&ListBox::GetCount).integer, 0);
    EXPECT_EQ(Pull(&ListBox::GetCount).kind, ValueKind::Integer);
    EXPECT_EQ(changes.Count(), 1u);
}

TEST_F(ListBoxTest, LoadFromFileReplacesTheLinesByAFileBesideTheExecutable) {
    folder.Write("Resurs.txt", "one\r\ntwo\r\n");
    Add(u"old");
    changes.values.clear();
    list->FileName = WString(u"Resurs.txt");
    Call(&ListBox::LoadFromFile);
    EXPECT_EQ(Lines(), (Texts{u"one", u"two"}));
    EXPECT_EQ(changes.Count(), 1u);
}

TEST_F(ListBoxTest, LoadFromFileTakesTheLinkThenTheNameThenTheValue) {
    folder.Write("a.txt", "from a\n");
    folder.Write("b.txt", "from b\n");
    folder.Write("c.txt", "from c\n");
    // Neither the link nor FileName is set yet, so the Value is used. Each later step adds a
    // source of higher rank and keeps the lower ones filled, which shows the order.
    Call(&ListBox::LoadFromFile, MakeText(WString((folder.PlatformPath() + u"c.txt").c_str())));
    EXPECT_EQ(Lines(), (Texts{u"from c"})) << "an absolute path as the Value";
    list->FileName = WString(u"b.txt");
    Call(&ListBox::LoadFromFile, MakeText(WString(u"c.txt")));
    EXPECT_EQ(Lines(), (Texts{u"from b"}));
    Source name;
    name.value = MakeText(WString(u"a.txt"));
    list->FileNameLink = name.Entry();
    Call(&ListBox::LoadFromFile, MakeText(WString(u"c.txt")));
    EXPECT_EQ(Lines(), (Texts{u"from a"}));
}

TEST_F(ListBoxTest, LoadingAMissingFileKeepsTheLinesAndRaisesNothing) {
    Add(u"kept");
    changes.values.clear();
    list->FileName = WString(u"missing.txt");
    Call(&ListBox::LoadFromFile);
    EXPECT_EQ(Lines(), (Texts{u"kept"}));
    EXPECT_EQ(changes.Count(), 0u);
}

TEST_F(ListBoxTest, SetSelectionSelectsWithoutOnChangeAndGetSelectedYieldsTheLine) {
    for (const char16_t* line : {u"first", u"second", u"third"})
        Add(line);
    changes.values.clear();
    struct Case {
        const char* name;
        Value selection;
        uint8_t kind;
        std::u16string text;
    };
    // The last index is 2. Real 2.7 is cut to 2 and gives "third"; rounding would give 3, which
    // selects nothing. None counts as 0.
    Case cases[] = {
        {"Integer 1", MakeInt(1), ValueKind::String, u"second"},
        {"Real 2.7", MakeReal(2.7f), ValueKind::String, u"third"},
        {"None", Value(), ValueKind::String, u"first"},
        {"Integer -1", MakeInt(-1), ValueKind::None, u""},
        {"beyond the last line", MakeInt(3), ValueKind::None, u""},
    };
    for (Case& c : cases) {
        // Selecting 0 and then -1 leaves no line selected, so a result left over from the previous
        // case can't pass for this one.
        Call(&ListBox::SetSelection, MakeInt(0));
        Call(&ListBox::SetSelection, MakeInt(-1));
        Call(&ListBox::SetSelection, std::move(c.selection));
        Received selected = Pull(&ListBox::GetSelected);
        EXPECT_EQ(selected.kind, c.kind) << c.name;
        EXPECT_EQ(selected.text, c.text) << c.name;
    }
    EXPECT_EQ(changes.Count(), 0u);
}

TEST_F(ListBoxTest, ATapOnALineRaisesOnChangeOnceAndSelectsIt) {
    Add(u"first");
    Add(u"second");
    changes.values.clear();
    Recorder seen;
    // The selection is read while OnChange is still running, to show that it changes before the
    // event is raised.
    changes.reaction = [&](Value*) {
        Value value;
        ListBox::GetSelected(list.get(), &value, 3);
        seen.values.push_back(Copy(value));
    };
    auto info = Info(list->Control->Handle);
    ASSERT_TRUE(info);
    // Three pixels below the top edge lies within the first line.
    PlatformTesting::Tap(info->screenRect.left + 20, info->screenRect.top + 3);
    EXPECT_EQ(changes.Count(), 1u);
    ASSERT_EQ(seen.Count(), 1u);
    EXPECT_EQ(seen.values[0].text, u"first") << "a target of OnChange sees the new selection";
}

TEST_F(ListBoxTest, CreateControlSetsTheHorizontalExtentAndTheWindowExistsFromConstruction) {
    EXPECT_EQ(SendMessageW(list->Control->Handle, LB_GETHORIZONTALEXTENT, 0, 0), 200);
    // This list never gets a CreateControl call, yet it already has a window and can take lines.
    ListBox fresh(form->Control);
    ASSERT_NE(fresh.Control, nullptr);
    EXPECT_NE(fresh.Control->Handle, nullptr);
    fresh.Lines->AddLine(WString(u"before any property"));
    EXPECT_EQ(fresh.Lines->Count(), 1);
}
