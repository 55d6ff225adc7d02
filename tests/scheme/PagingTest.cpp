// Paging through a section and on to the next one with the page indicator on the grid's last button.
#include "tests/scheme/ShellTest.h"

#include "text/Globals.h"

namespace {

// A list file and the screens it must lead through. The first screen needs no tap, so a case with
// n screens makes n - 1 taps.
struct PagingCase {
    const char* name;
    std::vector<std::string> lines;
    // The screen after the start, then after each tap on the indicator.
    std::vector<std::vector<std::string>> screens;
};

// A grid gives its last button to the indicator only when there is somewhere to go. Sixteen
// entries alone fill the small grid, but seventeen leave 15 on the first page and 2 on the second.
// A further section has the same effect: in the last case eight large entries would fit on one
// page, yet they split into 7 and 1 because the indicator must lead on. In the expected screens,
// Page with first 1 and last 0 means no entries, just the indicator.
const PagingCase PagingCases[] = {
    {"SixteenSmallEntriesFillOnePage", Entries(1, 16), {Page("small", 1, 16)}},
    {"SeventeenSmallEntriesMakeTwoPagesOfFifteen",
     Entries(1, 17),
     {Page("small", 1, 15, ">>  1 / 2  >>"), Page("small", 16, 17, ">>  2 / 2  >>"),
      Page("small", 1, 15, ">>  1 / 2  >>")}},
    {"TenLargeEntriesMakeTwoPagesOfSeven",
     Lines({{"#1"}, Entries(1, 10)}),
     {Page("large", 1, 7, ">>  1 / 2  >>"), Page("large", 8, 10, ">>  2 / 2  >>")}},
    {"IndicatorTemplateComesFromTheEndOfSectionLine",
     Lines({Entries(1, 20), {"&Page %1 of %2"}}),
     {Page("small", 1, 15, "Page 1 of 2"), Page("small", 16, 20, "Page 2 of 2"),
      Page("small", 1, 15, "Page 1 of 2")}},
    {"SectionsFollowEachOtherAndWrapToTheFirst",
     Lines({Entries(1, 3), {"&%1 / %2"}, Entries(4, 4), {"& [%1/%2]"}}),
     {Page("small", 1, 3, "1 / 1"), Page("small", 4, 4, " [1/1]"), Page("small", 1, 3, "1 / 1")}},
    {"EmptySectionShowsOnlyTheIndicatorWhichLeadsToTheNextSection",
     Lines({{"&%1 of %2"}, Entries(1, 2), {"&%1/%2"}}),
     {Page("small", 1, 0, "1 of 0"), Page("small", 1, 2, "1/1"), Page("small", 1, 0, "1 of 0")}},
    {"LastSectionWithoutEndLineIsShownAndLeadsBackToTheFirst",
     Lines({Entries(1, 2), {"&%1/%2"}, Entries(3, 3)}),
     {Page("small", 1, 2, "1/1"), Page("small", 3, 3, "1/1"), Page("small", 1, 2, "1/1")}},
    // Lines after the last end-of-section line that add no entry make no empty "1/0" page of their own.
    {"TailThatAddsNoEntryLeadsStraightBackToTheFirstSection",
     Lines({Entries(1, 2),
            {"&%1/%2"},
            Entries(3, 3),
            {"&%1/%2"},
            {"* the end"},
            {""},
            {"#0"},
            {"NoSuchFolder"}}),
     {Page("small", 1, 2, "1/1"), Page("small", 3, 3, "1/1"), Page("small", 1, 2, "1/1"),
      Page("small", 3, 3, "1/1")}},
    {"SectionSettingsTakeEffectWithTheirSection",
     Lines({{"#1"}, Entries(1, 8), {"&%1/%2"}, {"#0"}, Entries(9, 10), {"&%1/%2"}}),
     {Page("large", 1, 7, "1/2"), Page("large", 8, 8, "2/2"), Page("small", 9, 10, "1/1"),
      Page("large", 1, 7, "1/2")}},
};

void PrintTo(const PagingCase& pagingCase, std::ostream* out) {
    *out << pagingCase.name;
}

class PagingTest : public ShellTest, public ::testing::WithParamInterface<PagingCase> {};

// Each step continues from the screen the last one left, so a wrong page early on makes the later
// comparisons fail as well.
TEST_P(PagingTest, IndicatorLeadsThroughPagesAndSections) {
    WriteList(GetParam().lines);
    Start();
    const auto& screens = GetParam().screens;
    for (size_t step = 0; step < screens.size(); ++step) {
        if (step > 0) {
            // Read afresh before each tap, because the indicator's label changes with the page and
            // the section's template.
            std::vector<std::string> shown = ProgramGrid();
            // Calling back() on an empty vector is undefined, so an empty grid has to end the test
            // here.
            ASSERT_FALSE(shown.empty());
            // The indicator is the last button listed, whatever its text. A screen without one may
            // therefore only stand last in a case, or this would tap a program.
            TapProgram(shown.back());
        }
        EXPECT_EQ(ProgramGrid(), screens[step]) << "after " << step << " taps on the indicator";
    }
}

INSTANTIATE_TEST_SUITE_P(Paging, PagingTest, ::testing::ValuesIn(PagingCases),
                         [](const auto& test) { return std::string(test.param.name); });

using PagingFocusTest = ShellTest;

// Uses seventeen entries, the smallest number that gives the small grid a second page without a
// further section.
TEST_F(PagingFocusTest, AfterAPageChangeTheFocusIsOnTheMainWindow) {
    WriteList(Entries(1, 17));
    Start();
    TapProgram("small 15: >>  1 / 2  >>");
    // The focus says something only if the page really changed, so this must hold first.
    ASSERT_EQ(ProgramGrid(), Page("small", 16, 17, ">>  2 / 2  >>"));
    // GetFocus returns null when no window has the focus; without this check two nulls would
    // compare equal and pass.
    ASSERT_NE(FirstMainWindow, nullptr);
    EXPECT_EQ(GetFocus(), FirstMainWindow)
        << "the pressed indicator was hidden with the page; the focus went back to the main window";
}

} // namespace
