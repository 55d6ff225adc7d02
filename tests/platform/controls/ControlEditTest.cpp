// The edit control through its messages: the sequences a line list over a multi-line edit sends, the
// selection, the line messages, EN_CHANGE, typing and the editing keys.
#include "tests/platform/controls/ControlFixture.h"

#include <algorithm>
#include <functional>

namespace {

// The zero defaults also serve EM_GETSEL without output pointers, where only the packed return
// value is read.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window, message, wParam, lParam);
}

// The line operations as a line list over a multi-line edit performs them.
int CountLines(HWND edit) {
    // A final line break opens an empty last line that the control counts but the list does not.
    // For "a\r\nb\r\n" the control reports 3 lines, the last starts at 6 with length 0, and the
    // result is 2. An empty edit has one empty line and gives 0.
    auto n = static_cast<int>(Send(edit, EM_GETLINECOUNT));
    LRESULT last = Send(edit, EM_LINEINDEX, static_cast<WPARAM>(n - 1));
    return Send(edit, EM_LINELENGTH, static_cast<WPARAM>(last)) == 0 ? n - 1 : n;
}

// Puts the text and a break at the start of the line with this index, which pushes that line down.
// The index may be at most one past the last line, because the fallback looks back by one line
// only.
void InsertLine(HWND edit, int index, std::u16string text) {
    LRESULT p = Send(edit, EM_LINEINDEX, static_cast<WPARAM>(index));
    if (p < 0) {
        LRESULT previous = Send(edit, EM_LINEINDEX, static_cast<WPARAM>(index - 1));
        p = previous + Send(edit, EM_LINELENGTH, static_cast<WPARAM>(previous));
    }
    // An empty selection turns the replacement into a pure insertion.
    Send(edit, EM_SETSEL, static_cast<WPARAM>(p), p);
    text += u"\r\n";
    Send(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// When the text ends in a break, the count is also the index of the empty last line, so the new
// text starts on a line of its own.
void AddLine(HWND edit, const std::u16string& text) {
    InsertLine(edit, CountLines(edit), text);
}

// Returns 0 after a deletion, or the negative EM_LINEINDEX result when the line doesn't exist, in
// which case the text and selection stay untouched.
LRESULT DeleteLine(HWND edit, int index) {
    LRESULT a = Send(edit, EM_LINEINDEX, static_cast<WPARAM>(index));
    if (a < 0)
        return a;
    LRESULT b = Send(edit, EM_LINEINDEX, static_cast<WPARAM>(index + 1));
    if (b < 0)
        b = a + Send(edit, EM_LINELENGTH, static_cast<WPARAM>(a));
    Send(edit, EM_SETSEL, static_cast<WPARAM>(a), b);
    Send(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u""));
    return 0;
}

// Keys in a script: a private-use character stands for a key press, anything else is typed as WM_CHAR.
constexpr char16_t KeyMark = 0xE000;
// Virtual key codes are below 256, so the marks stay within 0xE000 to 0xE0FF and Play gets the
// code back by subtracting KeyMark. VK_LEFT, 0x25, becomes 0xE025.
constexpr char16_t Key(UINT virtualKey) {
    return static_cast<char16_t>(KeyMark + virtualKey);
}
// One-character strings rather than characters, so that scripts can be joined with + from keys and
// literals.
const std::u16string Left(1, Key(VK_LEFT)), Right(1, Key(VK_RIGHT)), Up(1, Key(VK_UP)), Down(1, Key(VK_DOWN)),
    Home(1, Key(VK_HOME)), End(1, Key(VK_END)), Del(1, Key(VK_DELETE)), Back(1, Key(VK_BACK));

// Needs the focus on the edit, since key presses go to the focused window. Script text must stay
// below KeyMark, because anything from there up is taken as a key.
void Play(HWND edit, const std::u16string& script) {
    SetFocus(edit);
    for (char16_t c : script) {
        if (c >= KeyMark) {
            PlatformTesting::PressKey(c - KeyMark);
            PlatformTesting::ReleaseKey(c - KeyMark);
        } else {
            PostMessageW(edit, WM_CHAR, c, 1);
        }
        // Each step is handled before the next is queued, so a key acts on the caret and text that
        // the previous step left.
        PlatformTesting::PumpPending();
    }
}

class EditTest : public ControlTest {
protected:
    // Memo and Field cover separate parts of the parent, so a test can have both at once.
    HWND Memo() { return Make(u"EDIT", ES_MULTILINE | WS_BORDER, u"", RECT{10, 10, 210, 110}); }
    HWND Field() { return Make(u"EDIT", ES_AUTOHSCROLL, u"", RECT{10, 120, 210, 140}); }
};

// The count is what CountLines gives, not what the control reports: "a\r\nb\r\n" counts as 2 here
// while EM_GETLINECOUNT would say 3.
struct LineListCase {
    const char* name;
    std::u16string start;
    bool typed; // the start text is typed by the user instead of set
    std::function<void(HWND)> steps;
    std::u16string text;
    int count;
};

TEST_F(EditTest, LineListSequencesGiveTheirTexts) {
    const LineListCase cases[] = {
        {"empty", u"", false, [](HWND) {}, u"", 0},
        {"two added lines", u"", false,
         [](HWND e) {
             AddLine(e, u"a");
             AddLine(e, u"b");
         },
         u"a\r\nb\r\n", 2},
        {"delete the first line", u"a\r\nb\r\n", false, [](HWND e) { DeleteLine(e, 0); }, u"b\r\n", 1},
        {"insert at the top", u"b\r\n", false, [](HWND e) { InsertLine(e, 0, u"z"); }, u"z\r\nb\r\n", 2},
        {"insert in the middle", u"a\r\nc\r\n", false, [](HWND e) { InsertLine(e, 1, u"b"); },
         u"a\r\nb\r\nc\r\n", 3},
        {"insert one past the last line", u"a\r\nb\r\n", false, [](HWND e) { InsertLine(e, 2, u"c"); },
         u"a\r\nb\r\nc\r\n", 3},
        {"add after typed text without a final break", u"a\rb", true, [](HWND e) { AddLine(e, u"c"); },
         u"a\r\nbc\r\n", 2},
        {"add to a typed single line", u"x", true, [](HWND e) { AddLine(e, u"y"); }, u"xy\r\n", 1},
        {"delete the last line that has no break", u"a\r\nb", false, [](HWND e) { DeleteLine(e, 1); },
         u"a\r\n", 1},
        {"delete a line past the end", u"a\r\n", false, [](HWND e) { EXPECT_LT(DeleteLine(e, 3), 0); },
         u"a\r\n", 1},
        {"clear", u"a\r\nb\r\n", false, [](HWND e) { SetWindowTextW(e, u""); }, u"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = Memo();
        if (c.typed)
            Play(edit, c.start);
        else
            SetWindowTextW(edit, c.start.c_str());
        c.steps(edit);
        EXPECT_EQ(TextOf(edit), c.text);
        EXPECT_EQ(CountLines(edit), c.count);
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, LineMessagesCountLinesOfTheText) {
    HWND edit = Memo();
    // The two characters of a break count as positions, so the lines start at 0, 4 and 9 and the
    // text ends at 10. EM_LINELENGTH takes a position, not a line number: 7 is the break after
    // "cde" and gives 3, 10 still belongs to the last line, and 11 is past the text and gives 0.
    SetWindowTextW(edit, u"ab\r\ncde\r\nf");
    Send(edit, EM_SETSEL, 5, 5);
    EXPECT_EQ(Send(edit, EM_GETLINECOUNT), 3);
    const struct {
        UINT message;
        int argument;
        LRESULT expected;
    } cases[] = {
        {EM_LINEINDEX, 0, 0},    {EM_LINEINDEX, 1, 4},     {EM_LINEINDEX, 2, 9},     {EM_LINEINDEX, 3, -1},
        {EM_LINEINDEX, 50, -1},  {EM_LINEINDEX, -1, 4},    {EM_LINELENGTH, 0, 2},    {EM_LINELENGTH, 2, 2},
        {EM_LINELENGTH, 4, 3},   {EM_LINELENGTH, 7, 3},    {EM_LINELENGTH, 9, 1},    {EM_LINELENGTH, 10, 1},
        {EM_LINELENGTH, 11, 0},  {EM_LINEFROMCHAR, 0, 0},  {EM_LINEFROMCHAR, 3, 0},  {EM_LINEFROMCHAR, 4, 1},
        {EM_LINEFROMCHAR, 9, 2}, {EM_LINEFROMCHAR, 99, 2}, {EM_LINEFROMCHAR, -1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Send(edit, c.message, static_cast<WPARAM>(c.argument)), c.expected)
            << "message 0x" << std::hex << c.message << std::dec << " argument " << c.argument;
}

TEST_F(EditTest, GetLineCopiesUpToTheCapacityWithoutTerminator) {
    HWND edit = Memo();
    SetWindowTextW(edit, u"hello\r\n\r\nworld");
    const struct {
        int line;
        WORD capacity;
        std::u16string expected;
    } cases[] = {
        {0, 4095, u"hello"}, {0, 3, u"hel"}, {1, 10, u""}, {2, 4095, u"world"}, {3, 10, u""}, {0, 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line * 100000 + c.capacity);
        std::u16string buffer(16, u'#');
        // EM_GETLINE reads the capacity from the first word of the buffer that it then fills.
        buffer[0] = static_cast<char16_t>(c.capacity);
        auto copied =
            Send(edit, EM_GETLINE, static_cast<WPARAM>(c.line), reinterpret_cast<LPARAM>(buffer.data()));
        // An ASSERT, because the checks below use the copied length as an offset into the buffer.
        ASSERT_EQ(copied, static_cast<LRESULT>(c.expected.size()));
        EXPECT_EQ(buffer.substr(0, static_cast<size_t>(copied)), c.expected);
        // The search starts at 1 at the earliest, because element 0 held the capacity and is no
        // longer '#' even when nothing was copied.
        EXPECT_EQ(buffer.find_first_not_of(u'#', std::max<size_t>(static_cast<size_t>(copied), 1)),
                  std::u16string::npos)
            << "nothing written past the copied characters";
    }
}

TEST_F(EditTest, SelectionIsOrderedClampedAndReplaceable) {
    HWND edit = Field();
    SetWindowTextW(edit, u"hello");
    const struct {
        int start;
        int end;
        DWORD selStart;
        DWORD selEnd;
    } cases[] = {{1, 3, 1, 3}, {3, 1, 1, 3}, {0, -1, 0, 5}, {2, 99, 2, 5}, {4, 4, 4, 4}};
    for (const auto& c : cases) {
        Send(edit, EM_SETSEL, static_cast<WPARAM>(c.start), c.end);
        // 99 is not an expected result in any case, so an output that the control fails to write
        // shows up as a failure.
        DWORD start = 99;
        DWORD end = 99;
        LRESULT result =
            Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, c.selStart) << c.start << ".." << c.end;
        EXPECT_EQ(end, c.selEnd) << c.start << ".." << c.end;
        EXPECT_EQ(result, MAKELONG(c.selStart, c.selEnd));
    }
    // Selects something first, so that the -1 on the next line has a selection to drop.
    Send(edit, EM_SETSEL, 1, 3);
    Send(edit, EM_SETSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(3, 3)) << "-1 drops the selection and keeps the caret";
    // Replaces "ell" with "EY"; the caret ends up behind the inserted text, at 1 + 2 = 3.
    Send(edit, EM_SETSEL, 1, 4);
    Send(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"EY"));
    EXPECT_EQ(TextOf(edit), u"hEYo");
    EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(3, 3));
    EXPECT_EQ(Send(edit, WM_GETTEXTLENGTH), 4);
}

TEST_F(EditTest, EnChangeFollowsChangesByTheUserAndReplaceSel) {
    const struct {
        const char* name;
        bool multiLine;
        std::function<void(HWND)> action;
        int changes;
    } cases[] = {
        {"replace the selection", true,
         [](HWND e) { Send(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"x")); }, 1},
        {"replace nothing by nothing", true,
         [](HWND e) { Send(e, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"")); }, 0},
        {"move the selection", true, [](HWND e) { Send(e, EM_SETSEL, 0, 2); }, 0},
        {"set the text of a multi-line field", true, [](HWND e) { SetWindowTextW(e, u"new"); }, 0},
        {"set the text of a single-line field", false, [](HWND e) { SetWindowTextW(e, u"new"); }, 1},
        {"type two characters", true, [](HWND e) { Play(e, u"ab"); }, 2},
        {"backspace at the start", true,
         [](HWND e) {
             // Moves the caret to 0 explicitly, so that Backspace has nothing in front of it to
             // delete.
             Send(e, EM_SETSEL, 0, 0);
             Play(e, Back);
         },
         0},
        {"delete at the end", false, [](HWND e) { Play(e, End + Del); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HWND edit = c.multiLine ? Memo() : Field();
        SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"old"));
        // Has to come after the initial text is set, because setting the text of a single-line
        // field reports EN_CHANGE itself and would be counted.
        Log().clear();
        c.action(edit);
        EXPECT_EQ(Notifications(EN_CHANGE), c.changes);
        for (const Notice& notice : Received(WM_COMMAND))
            EXPECT_EQ(notice.lParam, reinterpret_cast<LPARAM>(edit));
        DestroyWindow(edit);
    }
}

// Each script starts in an empty edit, so the expected caret is a position in the final text, with
// a break counting as two. For the keys a break is a single step: in "a\r\nb" two presses of Left
// go from 4 to 3 and then to 1, and Backspace at the start of a line or Delete at the end of one
// removes both characters.
TEST_F(EditTest, KeysMoveTheCaretAndEdit) {
    const struct {
        bool multiLine;
        std::u16string script;
        std::u16string text;
        DWORD caret;
    } cases[] = {
        {false, u"abc" + Left + u"X", u"abXc", 3},
        {false, u"abc" + Home + Del, u"bc", 0},
        {false, u"abc" + Left + Left + Back, u"bc", 0},
        {false, u"abc" + Home + Right + End + u"!", u"abc!", 4},
        {true, u"ab\rcd" + Up + End + u"X", u"abX\r\ncd", 3},
        {true, u"a\rb" + Left + Left + u"X", u"aX\r\nb", 2},
        {true, u"ab\rc" + Up + Down + u"Y", u"ab\r\ncY", 6},
        {true, u"a\rb" + Home + Back, u"ab", 1},
        {true, u"a\rb" + Up + End + Del, u"ab", 1},
    };
    for (const auto& c : cases) {
        HWND edit = c.multiLine ? Memo() : Field();
        Play(edit, c.script);
        EXPECT_EQ(TextOf(edit), c.text);
        DWORD start = 0;
        DWORD end = 0;
        Send(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // Start and end must agree, which shows that no selection is left behind.
        EXPECT_EQ(start, c.caret);
        EXPECT_EQ(end, c.caret);
        DestroyWindow(edit);
    }
}

TEST_F(EditTest, TheLimitHoldsForTheUserAndReplaceSelButNotForSetText) {
    HWND edit = Field();
    Send(edit, EM_LIMITTEXT, 3);
    Play(edit, u"abcd");
    EXPECT_EQ(TextOf(edit), u"abc");
    // With "b" selected the other two characters stay, so the limit of 3 leaves room for just the
    // "X" of the replacement.
    Send(edit, EM_SETSEL, 1, 2);
    Send(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"XYZ"));
    EXPECT_EQ(TextOf(edit), u"aXc");
    // Checked before the memo exists, since the count takes in notifications from all of the
    // parent's controls.
    EXPECT_EQ(Notifications(EN_MAXTEXT), 2) << "once for the 'd', once for the cut replacement";
    SetWindowTextW(edit, u"abcdef");
    EXPECT_EQ(TextOf(edit), u"abcdef");
    HWND memo = Memo();
    Send(memo, EM_LIMITTEXT, 2);
    // "a" uses one of the two allowed characters, and the break would need two more.
    Play(memo, u"a\r");
    EXPECT_EQ(TextOf(memo), u"a") << "a line break goes in whole or not at all";
}

TEST_F(EditTest, CreationTextAndGetTextBounds) {
    // The lower-case class name checks that window classes are found regardless of case.
    HWND edit = Make(u"edit", ES_AUTOHSCROLL, u"start", RECT{10, 10, 100, 30});
    EXPECT_EQ(TextOf(edit), u"start");
    WCHAR small[3] = {u'#', u'#', u'#'};
    // The capacity of 3 includes the terminator, so two characters are copied and the return value
    // leaves the terminator out.
    EXPECT_EQ(Send(edit, WM_GETTEXT, 3, reinterpret_cast<LPARAM>(small)), 2);
    // The explicit lengths make the comparison include the terminating null.
    EXPECT_EQ(std::u16string(small, 3), std::u16string(u"st\0", 3));
    EXPECT_EQ(Send(edit, WM_GETTEXT, 0, reinterpret_cast<LPARAM>(small)), 0);
}

TEST_F(EditTest, ATapPlacesTheCaret) {
    HWND edit = Memo();
    SetWindowTextW(edit, u"first\r\nsecond");
    // The point is inside the memo, which is 200 wide, but far to the right of the five characters
    // of "first", so the caret goes to position 5, before the break.
    TapAt(edit, 150, 2);
    EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(5, 5)) << "right of the first line's end";
    EXPECT_EQ(GetFocus(), edit);
    // 90 is still inside the height of 100 but below both lines. The last line is taken, and x = 1
    // picks its start: 5 characters and a break of 2 make 7.
    TapAt(edit, 1, 90);
    EXPECT_EQ(Send(edit, EM_GETSEL), MAKELONG(7, 7)) << "below the last line: its start";
}

} // namespace
