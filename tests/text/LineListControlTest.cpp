// The two line lists over their controls: the lines live in a real list box and a real multi-line edit.
#include "platform/WinUser.h"
#include "platform/testing.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/TempFolder.h"
#include "text/EditLines.h"
#include "text/ListBoxLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;

// Reads the list through Count and GetLine alone, so a comparison also checks that the two agree
// on the number of lines.
Lines AllLines(LineList& list) {
    Lines lines;
    for (int32_t i = 0; i < list.Count(); ++i)
        lines.push_back(U16(list.GetLine(i)));
    return lines;
}

std::u16string WindowText(HWND window) {
    WCHAR buffer[512];
    int n = GetWindowTextW(window, buffer, 512);
    return std::u16string(buffer, static_cast<size_t>(n < 0 ? 0 : n));
}

class LineListControl : public ::testing::Test {
protected:
    // Gives each test new, empty controls, made after the reset so that they belong to the fresh
    // state. A failed assertion here keeps the test body from running with a null window.
    void SetUp() override {
        PlatformTesting::ResetWindows();
        listBox = CreateWindowExW(0, u"LISTBOX", nullptr, WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                                  nullptr);
        edit = CreateWindowExW(0, u"EDIT", nullptr, WS_POPUP | ES_MULTILINE, 0, 0, 100, 100, nullptr, nullptr,
                               nullptr, nullptr);
        ASSERT_NE(listBox, nullptr);
        ASSERT_NE(edit, nullptr);
    }
    void SetEditText(const char16_t* text) { SetWindowTextW(edit, text); }

    HWND listBox = nullptr;
    HWND edit = nullptr;
};

} // namespace

TEST_F(LineListControl, ListBoxLinesKeepTheLinesInTheListBox) {
    ListBoxLines lines(listBox);
    lines.AddLine(WString(u"b"));
    lines.AddLine(WString(u""));
    lines.InsertLine(0, WString(u"a"));
    EXPECT_EQ(AllLines(lines), (Lines{u"a", u"b", u""}));
    EXPECT_EQ(SendMessageW(listBox, LB_GETCOUNT, 0, 0), 3);
    lines.DeleteLine(1);
    EXPECT_EQ(AllLines(lines), (Lines{u"a", u""}));
    EXPECT_EQ(lines.DeleteLine(7), LB_ERR);
    EXPECT_EQ(U16(lines.GetLine(7)), u"") << "a line beyond the last reads as empty";
    // The empty line gets its break too, so "a" and "" give two breaks.
    EXPECT_EQ(U16(lines.GetAllText()), u"a\r\n\r\n");
    lines.Clear();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(U16(lines.GetAllText()), u"");
}

TEST_F(LineListControl, ListBoxLinesReadALineLongerThanTheUsualBufferWhole) {
    ListBoxLines lines(listBox);
    std::u16string longLine(5000, u'x');
    // A different last character shows that the end of the line itself arrives, not just 5000
    // characters.
    longLine.back() = u'y';
    lines.AddLine(WString(longLine.c_str()));
    lines.AddLine(WString(u"next"));
    EXPECT_EQ(U16(lines.GetLine(0)), longLine);
    EXPECT_EQ(U16(lines.GetLine(1)), u"next");
}

// Checks the edit's text beside the list's own answers: the break that ends b does not start a
// third line, so Count is 2.
TEST_F(LineListControl, EditLinesEndEveryAddedLineWithABreak) {
    EditLines lines(edit);
    EXPECT_EQ(lines.Count(), 0);
    lines.AddLine(WString(u"a"));
    lines.AddLine(WString(u"b"));
    EXPECT_EQ(WindowText(edit), u"a\r\nb\r\n");
    EXPECT_EQ(lines.Count(), 2);
    lines.DeleteLine(0);
    EXPECT_EQ(WindowText(edit), u"b\r\n");
    lines.InsertLine(0, WString(u"z"));
    EXPECT_EQ(WindowText(edit), u"z\r\nb\r\n");
    EXPECT_EQ(AllLines(lines), (Lines{u"z", u"b"}));
    EXPECT_EQ(U16(lines.GetAllText()), u"z\r\nb\r\n");
    lines.Clear();
    EXPECT_EQ(WindowText(edit), u"");
    EXPECT_EQ(lines.Count(), 0);
}

TEST_F(LineListControl, EditLinesOverTypedText) {
    struct Case {
        const char16_t* typed;
        // Runs one operation on the list; the failing deletions check their negative result here,
        // and after then shows that the text is unchanged.
        std::function<void(EditLines&)> change;
        const char16_t* after;
    };
    const Case cases[] = {
        // A last line without a break is continued by the next line added.
        {u"a\r\nb", [](EditLines& l) { l.AddLine(WString(u"c")); }, u"a\r\nbc\r\n"},
        // The last line goes without the break before it.
        {u"a\r\nb", [](EditLines& l) { l.DeleteLine(1); }, u"a\r\n"},
        {u"a\r\nb\r\nc", [](EditLines& l) { l.DeleteLine(1); }, u"a\r\nc"},
        {u"a\r\nb", [](EditLines& l) { EXPECT_LT(l.DeleteLine(5), 0); }, u"a\r\nb"},
        {u"a\r\nb", [](EditLines& l) { EXPECT_LT(l.DeleteLine(-1), 0); }, u"a\r\nb"},
        // Far past the last line: at the end of the text.
        {u"a\r\n", [](EditLines& l) { l.InsertLine(10, WString(u"x")); }, u"a\r\nx\r\n"},
        {u"a\r\nb\r\n", [](EditLines& l) { l.InsertLine(1, WString(u"x")); }, u"a\r\nx\r\nb\r\n"},
    };
    for (const Case& c : cases) {
        SetEditText(c.typed);
        // Made anew after the text is set, so the list starts from typed text and not from lines
        // it added itself.
        EditLines lines(edit);
        c.change(lines);
        EXPECT_EQ(WindowText(edit), c.after) << "typed " << ::testing::PrintToString(std::u16string(c.typed));
    }
}

// A break ends a line rather than starting one: a, b reads as two lines with or without the last
// break, while two breaks in a row leave an empty line between them.
TEST_F(LineListControl, EditLinesCountAndRead) {
    struct Case {
        const char16_t* text;
        Lines lines;
    };
    const Case cases[] = {
        {u"", {}},
        {u"a\r\nb", {u"a", u"b"}},
        {u"a\r\nb\r\n", {u"a", u"b"}},
        {u"a\r\n\r\nb\r\n", {u"a", u"", u"b"}},
    };
    for (const Case& c : cases) {
        SetEditText(c.text);
        EditLines lines(edit);
        EXPECT_EQ(AllLines(lines), c.lines) << ::testing::PrintToString(std::u16string(c.text));
        EXPECT_EQ(U16(lines.GetLine(9)), u"");
        EXPECT_EQ(U16(lines.GetLine(-1)), u"");
    }
}

TEST_F(LineListControl, BothListsLoadAndSaveFiles) {
    TempFolder folder;
    // Makes the folder the program's own, since out.txt is saved below by its bare name and must
    // land there.
    PlatformTesting::SetModuleFileName(folder.PlatformPath() + u"startshell.exe");
    // Mixes both kinds of line break, with an empty line between; loading must accept either.
    folder.Write("in.txt", "one\r\n\r\nthree\n");
    ListBoxLines listLines(listBox);
    EditLines editLines(edit);
    // Both lists save to the same out.txt, so the second save must replace the first one's
    // content, not add to it.
    for (LineList* lines : {static_cast<LineList*>(&listLines), static_cast<LineList*>(&editLines)}) {
        lines->LoadFromFile(WString((folder.PlatformPath() + u"in.txt").c_str()));
        EXPECT_EQ(AllLines(*lines), (Lines{u"one", u"", u"three"}));
        lines->SaveToFile(WString(u"out.txt"));
        EXPECT_EQ(ReadFile(folder.Path() + "/out.txt"), "one\n\nthree\n");
    }
    // Undone here, as the folder is gone once the test ends.
    PlatformTesting::ClearModuleFileName();
}
