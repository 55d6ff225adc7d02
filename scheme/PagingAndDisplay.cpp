// Putting the current section's entries on the buttons of the current layout: single page or paging, the
// page indicator on the grid's last button, captions by the name rule, and the layout switch.
#include "scheme/Scheme.h"

// Creates the elements without linking them. The main screen's links target pageOffset and the
// last-button routers from here, while the links of this group target sectionList and the buttons.
void Scheme::AllocatePagingAndDisplay() {
    fitTest = Make<Branch>();
    modeRouter = Make<IndexRouter>();
    singlePageFan = Make<FanOut>();
    multiPageFan = Make<FanOut>();
    modeNumber = Make<InputNumber>();
    pageMode = Make<ValueStore>();
    programSlots = Make<Difference>();
    shownCount = Make<Minimum>();
    entriesPerPage = Make<Difference>();
    entriesRemainder = Make<IntRemainder>();
    remainderSign = Make<Sign>();
    fullPages = Make<IntQuotient>();
    pageCount = Make<Sum>();
    pageCountFan = Make<FanOut>();
    pageZeroEmitter = Make<DataEmitter>();
    page = Make<CycleCounter>();
    pageIndex = Make<Difference>();
    pageOffset = Make<Product>();
    pageOffsetFan = Make<FanOut>();
    indicatorTemplateFan = Make<FanOut>();
    indicatorFormatter = Make<Formatter>();
    indicatorFan = Make<FanOut>();
    hideAllEmitter = Make<DataEmitter>();
    hideAllFan = Make<FanOut>();
    hideSmallFan = Make<FanOut>();
    hideLargeFan = Make<FanOut>();
    indicatorLayoutTest = Make<Branch>();
    smallIndicatorFan = Make<FanOut>();
    smallIndicatorText = Make<ValueStore>();
    largeIndicatorFan = Make<FanOut>();
    largeIndicatorText = Make<ValueStore>();
    AllocateDisplay();
}

void Scheme::AllocateDisplay() {
    displayLoop = Make<CountLoop>();
    entryIndex = Make<Sum>();
    entryExistsTest = Make<Branch>();
    entryShowFan = Make<FanOut>();
    captionSplitter = Make<Splitter>();
    captionLayoutTest = Make<Branch>();
    smallCaptionFan = Make<FanOut>();
    smallCaptionRouter = Make<IndexRouter>();
    smallShowRouter = Make<IndexRouter>();
    largeCaptionFan = Make<FanOut>();
    largeCaptionRouter = Make<IndexRouter>();
    largeShowRouter = Make<IndexRouter>();
    nameCaptionFan = Make<FanOut>();
    lastBackslash = Make<ValueStore>();
    backslashLoop = Make<WhileLoop>();
    backslashFinder = Make<SubstringFinder>();
    backslashFoundTest = Make<Branch>();
    folderRemover = Make<CharRemover>();
    nameFan = Make<FanOut>();
    nameLength = Make<LengthMeter>();
    extensionStart = Make<Difference>();
    extensionRemover = Make<CharRemover>();
    smallLastButtonRouter = Make<IndexRouter>();
    largeLastButtonRouter = Make<IndexRouter>();
    nextPageFan = Make<FanOut>();
    lastPageTest = Make<Branch>();
    wrapRouter = Make<IndexRouter>();
    hotSpotFan = Make<FanOut>();
}

// Properties come first and wiring last, because the Wire methods write into Outputs and ArgLinks,
// which the Allocate calls size.
void Scheme::BuildPagingAndDisplay() {
    // Equality counts as fitting: 16 entries on 16 slots need no paging, 17 do.
    fitTest->Operator = CompareOp::LessOrEqual;
    modeRouter->AllocateOutputs(2);
    singlePageFan->AllocateOutputs(3);
    multiPageFan->AllocateOutputs(2);
    // Mode 0 is a single page, with the last button an ordinary program button; mode 1 is paging,
    // with that button as the indicator.
    pageMode->SetInitial(MakeInt(0));
    MathProperties(programSlots, 0, 0, 1);
    MathProperties(shownCount, 0, 0, 1);
    // The 1 is the slot given up to the page indicator: 16 slots leave 15 entries per page, 8
    // leave 7.
    MathProperties(entriesPerPage, 0, 1, 1);
    MathProperties(entriesRemainder, 0, 0, 1);
    MathProperties(remainderSign, 0, 0, 1);
    MathProperties(fullPages, 0, 0, 1);
    MathProperties(pageCount, 0, 0, 0);
    pageCountFan->AllocateOutputs(3);
    pageZeroEmitter->Data = MakeInt(0);
    page->Min = 1;
    // A wide limit for the start only; pageCountFan sets the real maximum each time the pages are
    // counted.
    page->Max = 100000;
    page->StepSize = 1;
    page->Backward = 0;
    page->Current = 0;
    MathProperties(pageIndex, 0, 1, 1);
    MathProperties(pageOffset, 0, 0, 1);
    pageOffsetFan->AllocateOutputs(2);
    indicatorTemplateFan->AllocateOutputs(2);
    indicatorFormatter->AllocateArgs(2);
    indicatorFormatter->Template = WString(u">>  %1 / %2  >>");
    indicatorFormatter->SkipInserted = 1;
    indicatorFan->AllocateOutputs(2);
    hideAllEmitter->Data = MakeInt(0);
    hideAllFan->AllocateOutputs(4);
    // One fewer than the grid has buttons, as for the large grid below: the last button of each is
    // hidden by hideAllFan itself.
    hideSmallFan->AllocateOutputs(15);
    hideLargeFan->AllocateOutputs(7);
    indicatorLayoutTest->Operator = CompareOp::Equal;
    // Layout 0 is the small grid. captionLayoutTest makes the same comparison, and the two must
    // agree or the indicator and the captions would land on different grids.
    indicatorLayoutTest->B = MakeInt(0);
    smallIndicatorFan->AllocateOutputs(2);
    smallIndicatorText->SetInitial(MakeInt(1));
    largeIndicatorFan->AllocateOutputs(2);
    largeIndicatorText->SetInitial(MakeInt(1));
    BuildDisplay();

    WirePaging();
    WireDisplay();
    WireNameCaption();
    WireLastButtonAndHotSpot();
}

void Scheme::BuildDisplay() {
    displayLoop->First = 0;
    displayLoop->Step = 1;
    // The end is exclusive: a shownCount of 3 runs the counter through 0, 1 and 2, which are also
    // the button numbers.
    displayLoop->IncludeLast = 0;
    displayLoop->UseInput = 0;
    MathProperties(entryIndex, 0, 0, 1);
    entryExistsTest->Operator = CompareOp::Less;
    entryShowFan->AllocateOutputs(2);
    captionSplitter->Separator = WString(u";");
    captionLayoutTest->Operator = CompareOp::Equal;
    captionLayoutTest->B = MakeInt(0);
    smallCaptionFan->AllocateOutputs(2);
    smallCaptionRouter->AllocateOutputs(16);
    smallShowRouter->AllocateOutputs(16);
    // The incoming Value is the caption here, so the 1 that makes the button visible is given as
    // Data.
    smallShowRouter->Data = MakeInt(1);
    largeCaptionFan->AllocateOutputs(2);
    largeCaptionRouter->AllocateOutputs(8);
    largeShowRouter->AllocateOutputs(8);
    largeShowRouter->Data = MakeInt(1);
    nameCaptionFan->AllocateOutputs(3);
    backslashLoop->Operator = CompareOp::NotEqual;
    backslashLoop->A = MakeInt(0);
    // The loop's condition reads the finder's next position, which means something for this entry
    // only after a first Find, so the body runs before the test.
    backslashLoop->BodyFirst = 1;
    backslashFinder->Substring = WString(u"\\");
    backslashFinder->StartPos = 1;
    // A search that finds nothing must not reach lastBackslash, or it would overwrite the position
    // of the last hit.
    backslashFinder->FireAlways = 0;
    backslashFinder->Continue = 1;
    backslashFoundTest->Operator = CompareOp::NotEqual;
    backslashFoundTest->B = MakeInt(0);
    folderRemover->Position = 1;
    folderRemover->Count = 0;
    nameFan->AllocateOutputs(2);
    // With positions counted from 1, length minus 3 is where the last four characters begin. Those
    // four are cut without a look at what they are, so the name rule expects a point and three
    // letters: "calc.exe" has length 8, the cut starts at 5 and "calc" remains.
    MathProperties(extensionStart, 0, 3, 1);
    extensionRemover->Position = 1;
    extensionRemover->Count = 4;
    smallLastButtonRouter->AllocateOutputs(2);
    largeLastButtonRouter->AllocateOutputs(2);
    nextPageFan->AllocateOutputs(2);
    lastPageTest->Operator = CompareOp::Equal;
    wrapRouter->AllocateOutputs(2);
    hotSpotFan->AllocateOutputs(4);
}

// fitTest picks the mode and both modes end in shownCount, whose result starts displayLoop. The
// single-page path goes there directly; the paging path first works out page size, page count,
// page and offset. Much of the wiring relies on a FanOut serving its outputs in index order.
void Scheme::WirePaging() {
    fitTest->ALink = To(sectionList, &ListBox::GetCount, 1);
    fitTest->BLink = To(slotCount, &ValueStore::GetValue);
    fitTest->OnTrue = To(modeRouter, &IndexRouter::Route);
    fitTest->OnFalse = To(multiPageFan, &FanOut::Forward);
    // Even when the entries fit, moreSections at 1 chooses paging, because the last button is then
    // needed to lead on to the next section.
    modeRouter->IndexLink = To(moreSections, &ValueStore::GetValue);
    modeRouter->Outputs[0] = To(singlePageFan, &FanOut::Forward);
    modeRouter->Outputs[1] = To(multiPageFan, &FanOut::Forward);
    singlePageFan->Outputs[0] = To(modeNumber, &InputNumber::Input, 0);
    // The offset must be cleared before shownCount starts the display. One left over from a paged
    // section would make the loop begin in the middle of this one.
    singlePageFan->Outputs[1] = To(pageOffset, &Product::Reset, 1);
    singlePageFan->Outputs[2] = To(shownCount, &Minimum::Compute);
    // The mode has to be stored before the page computation starts, since shownCount at its end
    // depends on programSlots, which is computed from pageMode.
    multiPageFan->Outputs[0] = To(modeNumber, &InputNumber::Input, 1);
    multiPageFan->Outputs[1] = To(entriesPerPage, &Difference::Compute);
    modeNumber->OnNumber = To(pageMode, &ValueStore::Set);
    pageMode->OnValue = To(programSlots, &Difference::Compute);
    // Subtracting the mode gives the slots open to programs: 16 - 0 = 16 on a single page, 16 - 1
    // = 15 with paging.
    programSlots->ALink = To(slotCount, &ValueStore::GetValue);
    programSlots->BLink = To(pageMode, &ValueStore::GetValue);
    shownCount->ALink = To(programSlots, &Difference::GetResult);
    shownCount->BLink = To(sectionList, &ListBox::GetCount, 1);
    shownCount->OnResult = To(displayLoop, &CountLoop::Run);
    entriesPerPage->ALink = To(slotCount, &ValueStore::GetValue);
    // From here the page count is rounded up: full pages plus the sign of the remainder. For 20
    // entries at 15 per page, the remainder 5 has sign 1, the quotient is 1 and the count is 2;
    // for 30 entries, it is 2 + 0 = 2. The remainder comes first because pageCount reads its sign
    // as soon as fullPages delivers.
    entriesPerPage->OnResult = To(entriesRemainder, &IntRemainder::Compute);
    entriesRemainder->ALink = To(sectionList, &ListBox::GetCount, 1);
    entriesRemainder->BLink = To(entriesPerPage, &Difference::GetResult);
    entriesRemainder->OnResult = To(remainderSign, &Sign::Compute);
    remainderSign->OnResult = To(fullPages, &IntQuotient::Compute);
    fullPages->ALink = To(sectionList, &ListBox::GetCount, 1);
    fullPages->BLink = To(entriesPerPage, &Difference::GetResult);
    fullPages->OnResult = To(pageCount, &Sum::Compute);
    pageCount->BLink = To(remainderSign, &Sign::GetResult);
    pageCount->OnResult = To(pageCountFan, &FanOut::Forward);
    pageCountFan->Outputs[0] = To(page, &CycleCounter::SetMax, 3);
    // Setting page to 0 just before the Step makes the step land on 1, so a section opens on its
    // first page whatever page was shown before.
    pageCountFan->Outputs[1] = To(pageZeroEmitter, &DataEmitter::Emit);
    pageCountFan->Outputs[2] = To(page, &CycleCounter::Step);
    pageZeroEmitter->OnData = To(page, &CycleCounter::SetValue, 4);
    page->MaxLink = To(pageCount, &Sum::GetResult);
    // Pages count from 1 but offsets from 0, hence the detour through pageIndex: page 3 at 15 per
    // page gives (3 - 1) * 15 = 30.
    page->OnValue = To(pageIndex, &Difference::Compute);
    pageIndex->OnResult = To(pageOffset, &Product::Compute);
    pageOffset->BLink = To(entriesPerPage, &Difference::GetResult);
    pageOffset->OnResult = To(pageOffsetFan, &FanOut::Forward);
    // The indicator goes first because its path hides both grids. The other way round it would
    // hide the program buttons that displayLoop had just shown.
    pageOffsetFan->Outputs[0] = To(indicatorFormatter, &Formatter::Format);
    pageOffsetFan->Outputs[1] = To(shownCount, &Minimum::Compute);
    WireIndicator();
}

void Scheme::WireIndicator() {
    // sectionEndFan.Outputs[3] -> indicatorTemplateFan.Forward is wired with the program list.
    indicatorTemplateFan->Outputs[0] = To(indicatorFormatter, &Formatter::SetTemplate, 1);
    // Format runs the whole indicatorFan path, so a new template also hides the program buttons
    // until the next display pass shows them.
    indicatorTemplateFan->Outputs[1] = To(indicatorFormatter, &Formatter::Format);
    // Argument 0 fills %1 and argument 1 fills %2: page 2 of 3 reads ">>  2 / 3  >>".
    indicatorFormatter->ArgLinks[0] = To(page, &CycleCounter::GetValue);
    indicatorFormatter->ArgLinks[1] = To(pageCount, &Sum::GetResult);
    indicatorFormatter->OnResult = To(indicatorFan, &FanOut::Forward);
    // Everything is hidden before the indicator is placed. hideAllFan includes the last buttons,
    // so in the reverse order the indicator would vanish again.
    indicatorFan->Outputs[0] = To(hideAllEmitter, &DataEmitter::Emit);
    indicatorFan->Outputs[1] = To(indicatorLayoutTest, &Branch::Test);
    hideAllEmitter->OnData = To(hideAllFan, &FanOut::Forward);
    hideAllFan->Outputs[0] = To(hideSmallFan, &FanOut::Forward);
    hideAllFan->Outputs[1] = To(hideLargeFan, &FanOut::Forward);
    hideAllFan->Outputs[2] = To(smallButton[15], &Button::SetVisible, 1);
    hideAllFan->Outputs[3] = To(largeButton[7], &Button::SetVisible, 1);
    for (int n = 0; n <= 14; ++n)
        hideSmallFan->Outputs[n] = To(smallButton[n], &Button::SetVisible, 1);
    for (int n = 0; n <= 6; ++n)
        hideLargeFan->Outputs[n] = To(largeButton[n], &Button::SetVisible, 1);
    indicatorLayoutTest->ALink = To(layout, &CycleCounter::GetValue);
    indicatorLayoutTest->OnTrue = To(smallIndicatorFan, &FanOut::Forward);
    indicatorLayoutTest->OnFalse = To(largeIndicatorFan, &FanOut::Forward);
    // The caption is set before SetVisible is reached through smallIndicatorText, so the button
    // does not appear with its old text.
    smallIndicatorFan->Outputs[0] = To(smallButton[15], &Button::SetCaption);
    smallIndicatorFan->Outputs[1] = To(smallIndicatorText, &ValueStore::Set);
    smallIndicatorText->OnValue = To(smallButton[15], &Button::SetVisible, 1);
    largeIndicatorFan->Outputs[0] = To(largeButton[7], &Button::SetCaption);
    largeIndicatorFan->Outputs[1] = To(largeIndicatorText, &ValueStore::Set);
    largeIndicatorText->OnValue = To(largeButton[7], &Button::SetVisible, 1);
}

// For each counter value the loop selects an entry, derives its caption and hands it to the button
// with the number of the counter. The caption is the text after ";" if there is one, else a name
// made from the path; both ways meet again in captionLayoutTest.
void Scheme::WireDisplay() {
    displayLoop->LastLink = To(shownCount, &Minimum::GetResult);
    displayLoop->OnStep = To(entryIndex, &Sum::Compute);
    entryIndex->ALink = To(displayLoop, &CountLoop::GetCounter);
    entryIndex->BLink = To(pageOffset, &Product::GetResult);
    entryIndex->OnResult = To(entryExistsTest, &Branch::Test);
    // The last page is usually not full. With 20 entries, page 2 starts at 15 and the loop still
    // runs 15 times, up to index 29; only 15 to 19 pass this test, and the remaining buttons stay
    // hidden.
    entryExistsTest->BLink = To(sectionList, &ListBox::GetCount, 1);
    entryExistsTest->OnTrue = To(entryShowFan, &FanOut::Forward);
    // The selection must move first, because captionSplitter and the name rule read the selected
    // line rather than receive the entry as a Value.
    entryShowFan->Outputs[0] = To(selectEntryFan, &FanOut::Forward);
    entryShowFan->Outputs[1] = To(captionSplitter, &Splitter::Split);
    captionSplitter->TextLink = To(sectionList, &ListBox::GetSelected, 3);
    captionSplitter->OnRest = To(captionLayoutTest, &Branch::Test);
    captionSplitter->OnNotFound = To(nameCaptionFan, &FanOut::Forward);
    captionLayoutTest->ALink = To(layout, &CycleCounter::GetValue);
    captionLayoutTest->OnTrue = To(smallCaptionFan, &FanOut::Forward);
    captionLayoutTest->OnFalse = To(largeCaptionFan, &FanOut::Forward);
    smallCaptionFan->Outputs[0] = To(smallCaptionRouter, &IndexRouter::Route);
    smallCaptionFan->Outputs[1] = To(smallShowRouter, &IndexRouter::Route);
    // The button is chosen by the loop counter, not by entryIndex: on page 2 at 15 per page, entry
    // 18 belongs on button 3.
    smallCaptionRouter->IndexLink = To(displayLoop, &CountLoop::GetCounter);
    for (int n = 0; n <= 15; ++n)
        smallCaptionRouter->Outputs[n] = To(smallButton[n], &Button::SetCaption);
    smallShowRouter->IndexLink = To(displayLoop, &CountLoop::GetCounter);
    for (int n = 0; n <= 15; ++n)
        smallShowRouter->Outputs[n] = To(smallButton[n], &Button::SetVisible, 1);
    largeCaptionFan->Outputs[0] = To(largeCaptionRouter, &IndexRouter::Route);
    largeCaptionFan->Outputs[1] = To(largeShowRouter, &IndexRouter::Route);
    largeCaptionRouter->IndexLink = To(displayLoop, &CountLoop::GetCounter);
    for (int n = 0; n <= 7; ++n)
        largeCaptionRouter->Outputs[n] = To(largeButton[n], &Button::SetCaption);
    largeShowRouter->IndexLink = To(displayLoop, &CountLoop::GetCounter);
    for (int n = 0; n <= 7; ++n)
        largeShowRouter->Outputs[n] = To(largeButton[n], &Button::SetVisible, 1);
}

// Makes a caption from the path in three steps: find the last "\", drop everything up to it, drop
// the extension. For "\App\calc.exe" the backslashes are at 1 and 5, removing 5 characters leaves
// "calc.exe", and the caption is "calc".
void Scheme::WireNameCaption() {
    // The position found for the previous entry has to be cleared, or an entry without a "\" would
    // be cut at that old place.
    nameCaptionFan->Outputs[0] = To(lastBackslash, &ValueStore::Reset, 1);
    nameCaptionFan->Outputs[1] = To(backslashLoop, &WhileLoop::Run);
    // The entry goes to folderRemover through backslashFoundTest: with no "\" in the entry, lastBackslash
    // stays None, and removing a count of 0 would still cut the name's first character.
    nameCaptionFan->Outputs[2] = To(backslashFoundTest, &Branch::Test);
    backslashFoundTest->ALink = To(lastBackslash, &ValueStore::GetValue);
    backslashFoundTest->OnTrue = To(folderRemover, &CharRemover::Remove);
    backslashFoundTest->OnFalse = To(nameFan, &FanOut::Forward);
    backslashLoop->BLink = To(backslashFinder, &SubstringFinder::GetNextPos);
    backslashLoop->OnStep = To(backslashFinder, &SubstringFinder::Find);
    backslashFinder->TextLink = To(sectionList, &ListBox::GetSelected, 3);
    // Each hit replaces the one before, so when the loop ends the store holds the last backslash.
    backslashFinder->OnFound = To(lastBackslash, &ValueStore::Set);
    folderRemover->CountLink = To(lastBackslash, &ValueStore::GetValue);
    folderRemover->TextLink = To(sectionList, &ListBox::GetSelected, 3);
    folderRemover->OnResult = To(nameFan, &FanOut::Forward);
    // The length must be measured before the extension is removed, since extensionRemover takes
    // its start position from that result.
    nameFan->Outputs[0] = To(nameLength, &LengthMeter::Measure);
    nameFan->Outputs[1] = To(extensionRemover, &CharRemover::Remove);
    nameLength->OnLength = To(extensionStart, &Difference::Compute);
    extensionRemover->PositionLink = To(extensionStart, &Difference::GetResult);
    // Joins the path of entries with a written caption, so the choice of layout and the showing of
    // the button exist only once.
    extensionRemover->OnResult = To(captionLayoutTest, &Branch::Test);
}

void Scheme::WireLastButtonAndHotSpot() {
    // smallButton15.OnClick and largeButton7.OnClick reach their routers through the main screen's wiring.
    smallLastButtonRouter->IndexLink = To(pageMode, &ValueStore::GetValue);
    smallLastButtonRouter->Outputs[0] = To(smallClickFan, &FanOut::Forward);
    smallLastButtonRouter->Outputs[1] = To(nextPageFan, &FanOut::Forward);
    largeLastButtonRouter->IndexLink = To(pageMode, &ValueStore::GetValue);
    largeLastButtonRouter->Outputs[0] = To(largeClickFan, &FanOut::Forward);
    largeLastButtonRouter->Outputs[1] = To(nextPageFan, &FanOut::Forward);
    nextPageFan->Outputs[0] = To(clickPathJoiner, &Concatenator::Join);
    nextPageFan->Outputs[1] = To(lastPageTest, &Branch::Test);
    // Before the last page the click just steps on. On it, wrapRouter decides by moreSections: 0
    // steps page past its maximum, back to the first page, and 1 goes on to build the next
    // section.
    lastPageTest->ALink = To(pageCount, &Sum::GetResult);
    lastPageTest->BLink = To(page, &CycleCounter::GetValue);
    lastPageTest->OnTrue = To(wrapRouter, &IndexRouter::Route);
    lastPageTest->OnFalse = To(page, &CycleCounter::Step);
    wrapRouter->IndexLink = To(moreSections, &ValueStore::GetValue);
    wrapRouter->Outputs[0] = To(page, &CycleCounter::Step);
    wrapRouter->Outputs[1] = To(sectionBuildFan, &FanOut::Forward);
    layoutHotSpot->OnMouseDown = To(hotSpotFan, &FanOut::Forward);
    // The order matters: hide the old grid while nothing new is drawn, switch the layout, then let
    // fitTest lay out the section again for the other grid. Without the hiding, buttons of the old
    // grid would remain among the new ones.
    hotSpotFan->Outputs[0] = To(hideAllEmitter, &DataEmitter::Emit);
    hotSpotFan->Outputs[1] = To(layout, &CycleCounter::Step);
    // Re-entering at fitTest recomputes the mode as well as the page: 12 entries fit the 16 small
    // buttons but need paging on the 8 large ones. A paged section starts again on page 1.
    hotSpotFan->Outputs[2] = To(fitTest, &Branch::Test);
    hotSpotFan->Outputs[3] = To(clickPathJoiner, &Concatenator::Join);
}
