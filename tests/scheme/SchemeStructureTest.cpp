// The network against its tables: every instance and every link is built, and nothing more than the two
// additions the shell needs.
#include "tests/scheme/ShellTest.h"

namespace {

using SchemeStructureTest = ShellTest;

TEST_F(SchemeStructureTest, BuildsEveryInstanceAndLinkOfTheTables) {
    scheme = std::make_unique<Scheme>();
    // Counted in the instance tables: main screen 59 (42 visual, 17 others), program list 25, section
    // settings 48, paging and display 58: 190. Added: backslashFoundTest, which lets an entry without
    // any "\" keep its whole name; sectionDoneFan, unendedSectionTest, laterSectionTest and
    // unendedSectionFan, which display a last section that has no end-of-section line; emptyTailTest,
    // which goes on to the first section when those lines add no entry.
    EXPECT_EQ(scheme->InstanceCount(), 190u + 1u + 5u);
    // Counted in the link tables, one link per source field (a row naming several sources or outputs N
    // counts each): main screen 50, program list 54, section settings 115, paging and display 193; five
    // links are listed in two tables each: 412 - 5 = 407. Added: backslashFoundTest's ALink, OnTrue and
    // OnFalse (its input replaces folderRemover's); sectionDoneFan's two outputs (its input replaces
    // layoutEmitter's), the two tests' operand links and OnTrue links, unendedSectionFan's two outputs;
    // emptyTailTest's ALink, OnTrue and OnFalse.
    EXPECT_EQ(scheme->LinkCount(), 407u + 3u + 8u + 3u);
}

} // namespace
