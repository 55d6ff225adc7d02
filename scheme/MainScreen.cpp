// The main screen: the window, both button grids, the extra and close buttons, the battery bars, the two
// list boxes; the start tick, the battery refresh, launching a program by a tap and the click sound.
#include "scheme/Scheme.h"

namespace {

const FontRecord sansSerif8 = MakeFontRecord(u"MS Sans Serif", 8, 0, 0, 1);
const FontRecord sansSerif8Bold = MakeFontRecord(u"MS Sans Serif", 8, FontStyle::Bold, 0, 1);
const FontRecord sansSerif12Bold = MakeFontRecord(u"MS Sans Serif", 12, FontStyle::Bold, 0, 1);
const FontRecord courier10Bold = MakeFontRecord(u"Courier", 10, FontStyle::Bold, 0, 204);
const FontRecord courier12Bold = MakeFontRecord(u"Courier", 12, FontStyle::Bold, 0, 204);
const FontRecord arial8 = MakeFontRecord(u"Arial", 8, 0, 0, 204);
// A default record for the battery bars, so that the font reference in Look has something to bind
// to.
const FontRecord noFont;

// One row of the visual instances: placement, colour, font, caption and visibility.
struct Look {
    // The tables below fill Look by position, so a change in the order of these fields has to be
    // repeated in every row.
    int32_t left, top, width, height;
    uint32_t color;
    const FontRecord& font;
    const WCHAR* caption;
    uint8_t visible;
};

// Only sets fields. The caller creates the control afterwards, which leaves it room to set more
// properties first, such as BorderStyle or Data.
void Place(ControlElement* element, const Look& look) {
    element->Left = look.left;
    element->Top = look.top;
    element->Width = look.width;
    element->Height = look.height;
    element->Color = look.color;
    element->Font = look.font;
    element->Caption = WString(look.caption);
    element->Visible = look.visible;
}

// A program button of a grid: its Data is its number within the grid.
void ProgramButton(Button* button, const Look& look, int32_t number) {
    Place(button, look);
    // This number is the position within the page; clickedEntry adds the page offset to it to find
    // the entry.
    button->Data = MakeInt(number);
    button->CreateControl();
}

// Leaves Data alone: these buttons stand outside the grids and have no entry number.
void PlainButton(Button* button, const Look& look) {
    Place(button, look);
    button->CreateControl();
}

void BatteryBar(ProgressBar* bar, const Look& look) {
    Place(bar, look);
    bar->Border = 1;
    // The position comes from PowerStatus::GetBatteryPercent, so the full bar is 100.
    bar->Max = 100;
    bar->Vertical = 0;
    bar->Smooth = 1;
    bar->BarBackColor = 0;
    bar->CreateControl();
}

// These list boxes serve as storage for lines. The network uses sectionList as a table: it selects
// a line by number, reads that line back and asks for the count.
void LineStore(ListBox* list, const Look& look) {
    Place(list, look);
    list->Border = 0;
    list->FileName = WString(u"");
    list->AddToTop = 0;
    list->CreateControl();
}

} // namespace

// Has to run before AllocateMainScreen, which takes mainForm->Control as the parent of every
// visible element.
void Scheme::BuildMainForm() {
    mainForm = Make<MainForm>();
    Place(mainForm, {0, 0, 320, 320, 0xF0CAA6, sansSerif8, u"Start", 1});
    mainForm->BorderStyle = 7;
    mainForm->CreateControl();
}

// Only creates the elements; properties and links follow in BuildMainScreen. Links run between the
// groups in both directions, so each group must be allocated before any group is wired.
void Scheme::AllocateMainScreen() {
    Widget* form = mainForm->Control;
    layoutHotSpot = Make<Label>(form);
    for (Button*& button : smallButton)
        button = Make<Button>(form);
    for (Button*& button : largeButton)
        button = Make<Button>(form);
    for (Button** button : {&settingsButtonSmall, &settingsButtonLarge, &keyboardButtonSmallSide,
                            &keyboardButtonSmallBottom, &keyboardButtonLargeSide, &keyboardButtonLargeBottom,
                            &resetButtonSmallSide, &resetButtonSmallBottom, &resetButtonLargeSide,
                            &resetButtonLargeBottom, &closeButtonSide, &closeButtonBottom})
        *button = Make<Button>(form);
    batteryBarSide = Make<ProgressBar>(form);
    batteryBarBottom = Make<ProgressBar>(form);
    fileLines = Make<ListBox>(form);
    sectionList = Make<ListBox>(form);

    // From here on the elements have no window of their own and so take no parent.
    startTimer = Make<Timer>();
    startFan = Make<FanOut>();
    batteryTimer = Make<Timer>();
    batteryFan = Make<FanOut>();
    powerStatus = Make<PowerStatus>();
    batteryEmitter = Make<DataEmitter>();
    batteryBarsFan = Make<FanOut>();
    smallClickFan = Make<FanOut>();
    largeClickFan = Make<FanOut>();
    clickedEntry = Make<Sum>();
    selectEntryFan = Make<FanOut>();
    launchPathSplitter = Make<Splitter>();
    launchFan = Make<FanOut>();
    clickPathJoiner = Make<Concatenator>();
    clickSound = Make<SoundPlayer>();
    exeFolder = Make<ExeFolder>();
    programLauncher = Make<ProgramLauncher>();
}

// Sets the properties, then wires, then sets the timers. AllocateOutputs must precede
// WireMainScreen, which writes into Outputs, and each count must cover the highest index written
// there.
void Scheme::BuildMainScreen() {
    BuildMainScreenControls();

    startTimer->Interval = 700;
    startFan->AllocateOutputs(2);
    batteryTimer->Interval = 10000;
    batteryFan->AllocateOutputs(2);
    batteryBarsFan->AllocateOutputs(2);
    smallClickFan->AllocateOutputs(2);
    largeClickFan->AllocateOutputs(1);
    MathProperties(clickedEntry, 0, 0, 1);
    selectEntryFan->AllocateOutputs(1);
    // A line of sectionList is a program path, optionally followed by ";" and a caption.
    // captionSplitter uses the same separator, and the two must stay alike.
    launchPathSplitter->Separator = WString(u";");
    launchFan->AllocateOutputs(2);
    clickPathJoiner->Prefix = WString(u"");
    clickPathJoiner->Suffix = WString(u"\\click.wav");
    clickSound->Mode = 1;
    clickSound->FileName = WString(u"SDMMC\\START\\click.wav");
    programLauncher->FileName = WString(u"");
    programLauncher->Arguments = WString(u"");
    programLauncher->ShowState = 1;
    programLauncher->Wait = 0;

    WireMainScreen();

    // The timers start (or stay stopped) only once their links are in place.
    startTimer->Enabled(false);
    startTimer->SetCount(1);
    // batteryTimer is enabled here, whereas startTimer stays stopped until mainForm->OnStart
    // reaches its Start method.
    batteryTimer->Enabled(true);
    batteryTimer->SetCount(0);
}

void Scheme::BuildMainScreenControls() {
    Place(layoutHotSpot, {105, 115, 25, 10, 0xF0CAA6, sansSerif8, u"", 1});
    layoutHotSpot->CreateControl();
    // Small button n sits at top 5 + 30 * (n % 8), in the left column up to 7 and at left 120 from
    // 8 on: button 11 is at 120, 95. The grid starts hidden, and the display loop shows the
    // buttons that have an entry.
    ProgramButton(smallButton[0], {0, 5, 116, 20, 0x0000FF, courier10Bold, u"Push", 0}, 0);
    ProgramButton(smallButton[1], {0, 35, 116, 20, 0x0020FF, courier10Bold, u"Push", 0}, 1);
    ProgramButton(smallButton[2], {0, 65, 116, 20, 0x0040FF, courier10Bold, u"Push", 0}, 2);
    ProgramButton(smallButton[3], {0, 95, 116, 20, 0x0060FF, courier10Bold, u"Push", 0}, 3);
    ProgramButton(smallButton[4], {0, 125, 116, 20, 0x00A0FF, courier10Bold, u"Push", 0}, 4);
    ProgramButton(smallButton[5], {0, 155, 116, 20, 0x00C0FF, courier10Bold, u"Push", 0}, 5);
    ProgramButton(smallButton[6], {0, 185, 116, 20, 0x00E0FF, courier10Bold, u"Push", 0}, 6);
    ProgramButton(smallButton[7], {0, 215, 116, 20, 0x00FFFF, courier10Bold, u"Push", 0}, 7);
    ProgramButton(smallButton[8], {120, 5, 116, 20, 0xFFFF00, courier10Bold, u"Push", 0}, 8);
    ProgramButton(smallButton[9], {120, 35, 116, 20, 0xFFE000, courier10Bold, u"Push", 0}, 9);
    ProgramButton(smallButton[10], {120, 65, 116, 20, 0xFFC000, courier10Bold, u"Push", 0}, 10);
    ProgramButton(smallButton[11], {120, 95, 116, 20, 0xFFA000, courier10Bold, u"Push", 0}, 11);
    ProgramButton(smallButton[12], {120, 125, 116, 20, 0xFF6000, courier10Bold, u"Push", 0}, 12);
    ProgramButton(smallButton[13], {120, 155, 116, 20, 0xFF4000, courier10Bold, u"Push", 0}, 13);
    ProgramButton(smallButton[14], {120, 185, 116, 20, 0xFF2000, courier10Bold, u"Push", 0}, 14);
    ProgramButton(smallButton[15], {120, 215, 116, 20, 0xFF0000, courier10Bold, u"Push", 0}, 15);
    // The large grid covers the same area with four buttons to a column, at top 5 + 60 * (n % 4):
    // button 6 is at 120, 125. Only one grid may be visible at a time, since they overlap.
    ProgramButton(largeButton[0], {0, 5, 116, 50, 0x0000FF, courier12Bold, u"Push", 0}, 0);
    ProgramButton(largeButton[1], {0, 65, 116, 50, 0x0055FF, courier12Bold, u"Push", 0}, 1);
    ProgramButton(largeButton[2], {0, 125, 116, 50, 0x00ABFF, courier12Bold, u"Push", 0}, 2);
    ProgramButton(largeButton[3], {0, 185, 116, 50, 0x00FFFF, courier12Bold, u"Push", 0}, 3);
    ProgramButton(largeButton[4], {120, 5, 116, 50, 0xFFFF00, courier12Bold, u"Push", 0}, 4);
    ProgramButton(largeButton[5], {120, 65, 116, 50, 0xFFAC00, courier12Bold, u"Push", 0}, 5);
    ProgramButton(largeButton[6], {120, 125, 116, 50, 0xFF5500, courier12Bold, u"Push", 0}, 6);
    ProgramButton(largeButton[7], {120, 185, 116, 50, 0xFF0000, courier12Bold, u"Push", 0}, 7);
    // Side variants stand in the column right of the grids and Bottom variants in the row below
    // them. All of these start hidden; of the buttons, only the two close buttons start visible.
    PlainButton(settingsButtonSmall, {240, 65, 73, 20, 0x00FF00, sansSerif8Bold, u"Настройки", 0});
    PlainButton(settingsButtonLarge, {240, 65, 73, 50, 0x00FF00, sansSerif12Bold, u"Настр.", 0});
    PlainButton(keyboardButtonSmallSide, {240, 95, 73, 20, 0xFF00FF, sansSerif8Bold, u"клав.", 0});
    PlainButton(keyboardButtonSmallBottom, {28, 245, 88, 20, 0xFF00FF, sansSerif8Bold, u"клавиатура", 0});
    PlainButton(keyboardButtonLargeSide, {240, 125, 73, 50, 0xFF00FF, sansSerif12Bold, u"Клав.", 0});
    PlainButton(keyboardButtonLargeBottom, {28, 245, 88, 50, 0xFF00FF, sansSerif12Bold, u"Клав.", 0});
    PlainButton(resetButtonSmallSide, {240, 125, 73, 20, 0x800080, sansSerif8Bold, u"Сброс", 0});
    PlainButton(resetButtonSmallBottom, {120, 245, 88, 20, 0x800080, sansSerif8Bold, u"Сброс", 0});
    PlainButton(resetButtonLargeSide, {240, 185, 73, 50, 0x800080, sansSerif12Bold, u"Сброс", 0});
    PlainButton(resetButtonLargeBottom, {120, 245, 88, 50, 0x800080, sansSerif12Bold, u"Сброс", 0});
    PlainButton(closeButtonSide, {292, 5, 20, 20, 0xC0DCC0, sansSerif12Bold, u"X", 1});
    PlainButton(closeButtonBottom, {213, 245, 20, 20, 0xC0DCC0, sansSerif12Bold, u"X", 1});
    BatteryBar(batteryBarSide, {240, 42, 70, 7, 0x000080, noFont, u"", 1});
    BatteryBar(batteryBarBottom, {130, 305, 70, 7, 0x000080, noFont, u"", 1});
    LineStore(fileLines, {245, 250, 25, 35, 0xFF000005, arial8, u"", 0});
    LineStore(sectionList, {275, 250, 25, 35, 0xFF000005, arial8, u"", 1});
}

// Wires three paths: the start tick, the battery refresh and the launch by a tap. It also names
// elements of other groups, such as listPathFormatter, pageOffset and the last-button routers,
// which must exist by now.
void Scheme::WireMainScreen() {
    mainForm->OnStart = To(startTimer, &Timer::Start);
    startTimer->OnTimer = To(startFan, &FanOut::Forward);
    // The start tick refreshes the battery at once through the same fan as batteryTimer, so the
    // bars need not wait for the first interval.
    startFan->Outputs[0] = To(batteryFan, &FanOut::Forward);
    startFan->Outputs[1] = To(listPathFormatter, &Formatter::Format);
    batteryTimer->OnTimer = To(batteryFan, &FanOut::Forward);
    // PowerStatus has to be updated before the emitter reads the percentage from it, so the order
    // of these two outputs matters.
    batteryFan->Outputs[0] = To(powerStatus, &PowerStatus::Update);
    batteryFan->Outputs[1] = To(batteryEmitter, &DataEmitter::Emit);
    batteryEmitter->DataLink = To(powerStatus, &PowerStatus::GetBatteryPercent);
    batteryEmitter->OnData = To(batteryBarsFan, &FanOut::Forward);
    batteryBarsFan->Outputs[0] = To(batteryBarSide, &ProgressBar::SetPosition);
    batteryBarsFan->Outputs[1] = To(batteryBarBottom, &ProgressBar::SetPosition);
    // The last button of each grid is left out of the loops: it is either a program or the page
    // indicator, and its router decides which at the time of the click.
    for (int n = 0; n <= 14; ++n)
        smallButton[n]->OnClick = To(smallClickFan, &FanOut::Forward);
    smallButton[15]->OnClick = To(smallLastButtonRouter, &IndexRouter::Route);
    for (int n = 0; n <= 6; ++n)
        largeButton[n]->OnClick = To(largeClickFan, &FanOut::Forward);
    largeButton[7]->OnClick = To(largeLastButtonRouter, &IndexRouter::Route);
    // Large buttons join the path of the small ones here. That works because Data counts within
    // the button's own grid and pageOffset already reflects the page size of the current layout.
    largeClickFan->Outputs[0] = To(smallClickFan, &FanOut::Forward);
    // The entry must be selected before launchPathSplitter reads the selected line. The display
    // loop moves the same selection while it fills the captions, so without this step a tap would
    // launch whatever entry was selected last.
    smallClickFan->Outputs[0] = To(clickedEntry, &Sum::Compute);
    smallClickFan->Outputs[1] = To(launchPathSplitter, &Splitter::Split);
    // The button number arrives as the incoming Value and the page offset through this link:
    // button 3 on the second page of 15 entries gives 3 + 15 = entry 18.
    clickedEntry->BLink = To(pageOffset, &Product::GetResult);
    clickedEntry->OnResult = To(selectEntryFan, &FanOut::Forward);
    // selectEntryFan is shared with entryShowFan of the display loop, so a change here affects
    // drawing as well as launching.
    selectEntryFan->Outputs[0] = To(sectionList, &ListBox::SetSelection, 6);
    launchPathSplitter->TextLink = To(sectionList, &ListBox::GetSelected, 3);
    // With a ";" the path is the part before it; without one the whole line is the path. Both
    // cases lead to the same launch.
    launchPathSplitter->OnHead = To(launchFan, &FanOut::Forward);
    launchPathSplitter->OnNotFound = To(launchFan, &FanOut::Forward);
    // launchFan serves both the click sound and the launcher. nextPageFan and hotSpotFan enter at
    // clickPathJoiner directly, to click without launching.
    launchFan->Outputs[0] = To(clickPathJoiner, &Concatenator::Join);
    launchFan->Outputs[1] = To(programLauncher, &ProgramLauncher::Run);
    clickPathJoiner->PrefixLink = To(exeFolder, &ExeFolder::GetPath);
    clickPathJoiner->OnResult = To(clickSound, &SoundPlayer::Play);
    closeButtonSide->OnClick = To(mainForm, &MainForm::Close, 3);
    closeButtonBottom->OnClick = To(mainForm, &MainForm::Close, 3);
}
