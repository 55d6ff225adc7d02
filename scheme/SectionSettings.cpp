// A section's settings line: the layout and the slot count, the volume, and the three extra buttons with
// their programs and captions; when the extra buttons are shown; what a tap on one of them starts.
#include "scheme/Scheme.h"

// Decodes one settings line and drives what follows from it: which button layout shows, how loud
// sound plays, and which extra buttons are offered. The line is cut at semicolons by chained
// splitters, each handing its head to one field's handler and the rest on, in the order layout,
// volume, settings, keyboard, reset. The layout counter and the three program stores are the
// shared state: parsing writes them, the visibility tests and the taps read them later. Allocation
// has to run before BuildSectionSettings, which sets properties and then connects the parts.
void Scheme::AllocateSectionSettings() {
    settingsLineFan = Make<FanOut>();
    hideExtrasEmitter = Make<DataEmitter>();
    hideExtrasFan = Make<FanOut>();
    hideResetFan = Make<FanOut>();
    layoutFieldSplitter = Make<Splitter>();
    layoutFan = Make<FanOut>();
    layoutConverter = Make<Converter>();
    layout = Make<CycleCounter>();
    layoutChangedFan = Make<FanOut>();
    slotCountTest = Make<Branch>();
    slots16Emitter = Make<DataEmitter>();
    slots8Emitter = Make<DataEmitter>();
    slotCount = Make<ValueStore>();
    volumeSplitter = Make<Splitter>();
    volumeScaler = Make<Product>();
    volumeControl = Make<VolumeControl>();
    settingsFieldSplitter = Make<Splitter>();
    settingsFieldCheck = Make<MaskMatcher>();
    settingsCaptionSplitter = Make<Splitter>();
    settingsCaptionCheck = Make<MaskMatcher>();
    settingsCaptionFan = Make<FanOut>();
    settingsProgram = Make<ValueStore>();
    keyboardFieldSplitter = Make<Splitter>();
    keyboardFieldCheck = Make<MaskMatcher>();
    keyboardCaptionSplitter = Make<Splitter>();
    keyboardCaptionFan = Make<FanOut>();
    keyboardProgram = Make<ValueStore>();
    resetFieldCheck = Make<MaskMatcher>();
    resetCaptionSplitter = Make<Splitter>();
    resetCaptionFan = Make<FanOut>();
    resetProgram = Make<ValueStore>();
    layoutEmitter = Make<DataEmitter>();
    extraButtonsRefreshFan = Make<FanOut>();
    extraButtonsFan = Make<FanOut>();
    keyboardSetTest = Make<Branch>();
    keyboardShowFan = Make<FanOut>();
    keyboardSmallVisible = Make<Difference>();
    keyboardSmallFan = Make<FanOut>();
    resetSetTest = Make<Branch>();
    resetShowFan = Make<FanOut>();
    resetSmallVisible = Make<Difference>();
    resetSmallFan = Make<FanOut>();
    settingsSetTest = Make<Branch>();
    settingsShowFan = Make<FanOut>();
    settingsSmallVisible = Make<Difference>();
    settingsProgramEmitter = Make<DataEmitter>();
    keyboardProgramEmitter = Make<DataEmitter>();
    resetProgramEmitter = Make<DataEmitter>();
}

// Properties come first and wiring last. The wiring also reaches the section's buttons and
// launchFan, so their pointers have to be set before this runs: WireExtraButtons writes OnClick
// straight through the button pointers.
void Scheme::BuildSectionSettings() {
    // The wiring fills Outputs by index, so a count here has to be the highest index used there
    // plus one: hideExtrasFan has 9 outputs for indices 0 to 8. A new receiver needs both places
    // changed.
    settingsLineFan->AllocateOutputs(2);
    hideExtrasEmitter->Data = MakeInt(0);
    hideExtrasFan->AllocateOutputs(9);
    hideResetFan->AllocateOutputs(5);
    layoutFieldSplitter->Separator = WString(u";");
    layoutFan->AllocateOutputs(2);
    layoutConverter->Mode = 1;
    layoutConverter->Digits = 2;
    layout->Min = 0;
    layout->Max = 1;
    layout->StepSize = 1;
    layout->Backward = 0;
    // Starts in the small layout, 0, which agrees with the 16 first stored in slotCount below. If
    // one starting value changes, the other has to follow.
    layout->Current = 0;
    layoutChangedFan->AllocateOutputs(3);
    slotCountTest->Operator = CompareOp::Equal;
    // Layout 0 means 16 slots and any other value 8; as the counter runs from 0 to 1, that other
    // value is 1.
    slotCountTest->B = MakeInt(0);
    slots16Emitter->Data = MakeInt(16);
    slots8Emitter->Data = MakeInt(8);
    slotCount->SetInitial(MakeInt(16));
    volumeSplitter->Separator = WString(u";");
    // Multiplies the field by 655: 50 gives 32750 (0x7FEE), and 100 gives 65500, which still fits
    // in 16 bits, where a factor of 656 would give 65600 and not fit.
    MathProperties(volumeScaler, 0, 655, 1);
    volumeControl->Disabled = 0;
    settingsFieldSplitter->Separator = WString(u";");
    keyboardFieldSplitter->Separator = WString(u";");
    settingsCaptionSplitter->Separator = WString(u"/");
    keyboardCaptionSplitter->Separator = WString(u"/");
    resetCaptionSplitter->Separator = WString(u"/");
    // The mask asks for at least one character, so an empty field stops at its matcher. In
    // "0;50;;k.exe" the third field is empty: the settings program keeps its 0 and the keyboard
    // program is still read from the fourth.
    for (MaskMatcher* check :
         {settingsFieldCheck, settingsCaptionCheck, keyboardFieldCheck, resetFieldCheck}) {
        check->Mask = WString(u"?*");
        check->CaseSensitive = 0;
    }
    BuildExtraButtons();

    WireSettingsLine();
    WireExtraButtons();
}

void Scheme::BuildExtraButtons() {
    settingsCaptionFan->AllocateOutputs(2);
    keyboardCaptionFan->AllocateOutputs(4);
    resetCaptionFan->AllocateOutputs(4);
    // 0 is the mark for no program. The set tests below compare with it, so this initial value and
    // the B of those tests have to stay equal.
    for (ValueStore* program : {settingsProgram, keyboardProgram, resetProgram})
        program->SetInitial(MakeInt(0));
    extraButtonsRefreshFan->AllocateOutputs(2);
    extraButtonsFan->AllocateOutputs(2);
    for (Branch* test : {keyboardSetTest, resetSetTest, settingsSetTest}) {
        test->Operator = CompareOp::NotEqual;
        test->B = MakeInt(0);
    }
    // Computes 1 minus the layout, turning layout 0 into visible (1) and layout 1 into hidden (0)
    // for the small buttons. The second operand comes from the BLink set in WireExtraButtons.
    for (Difference* smallVisible : {keyboardSmallVisible, resetSmallVisible, settingsSmallVisible})
        MathProperties(smallVisible, 1, 0, 0);
    keyboardShowFan->AllocateOutputs(3);
    keyboardSmallFan->AllocateOutputs(2);
    resetShowFan->AllocateOutputs(3);
    resetSmallFan->AllocateOutputs(2);
    settingsShowFan->AllocateOutputs(2);
}

void Scheme::WireSettingsLine() {
    // Output 0 wipes what the previous section left, output 1 parses the new line. Wiping has to
    // come first: the other way round it would clear programs that had just been read. A line that
    // ends after the layout thus leaves the section without extra buttons.
    settingsLineFan->Outputs[0] = To(hideExtrasEmitter, &DataEmitter::Emit);
    settingsLineFan->Outputs[1] = To(layoutFieldSplitter, &Splitter::Split);
    hideExtrasEmitter->OnData = To(hideExtrasFan, &FanOut::Forward);
    hideExtrasFan->Outputs[0] = To(keyboardButtonSmallSide, &Button::SetVisible, 1);
    hideExtrasFan->Outputs[1] = To(keyboardButtonSmallBottom, &Button::SetVisible, 1);
    hideExtrasFan->Outputs[2] = To(keyboardButtonLargeSide, &Button::SetVisible, 1);
    hideExtrasFan->Outputs[3] = To(keyboardButtonLargeBottom, &Button::SetVisible, 1);
    // The program goes back to 0 along with its buttons being hidden; if it were kept, the set
    // test would show the previous section's buttons again at the next refresh.
    hideExtrasFan->Outputs[4] = To(keyboardProgram, &ValueStore::Reset, 1);
    hideExtrasFan->Outputs[5] = To(hideResetFan, &FanOut::Forward);
    hideExtrasFan->Outputs[6] = To(settingsProgram, &ValueStore::Reset, 1);
    hideExtrasFan->Outputs[7] = To(settingsButtonLarge, &Button::SetVisible, 1);
    hideExtrasFan->Outputs[8] = To(settingsButtonSmall, &Button::SetVisible, 1);
    hideResetFan->Outputs[0] = To(resetButtonSmallSide, &Button::SetVisible, 1);
    hideResetFan->Outputs[1] = To(resetButtonSmallBottom, &Button::SetVisible, 1);
    hideResetFan->Outputs[2] = To(resetButtonLargeSide, &Button::SetVisible, 1);
    hideResetFan->Outputs[3] = To(resetButtonLargeBottom, &Button::SetVisible, 1);
    hideResetFan->Outputs[4] = To(resetProgram, &ValueStore::Reset, 1);
    // A line without a semicolon arrives through OnNotFound and still sets the layout. The volume
    // splitter then gets nothing, so the volume stays as an earlier section left it.
    layoutFieldSplitter->OnHead = To(layoutFan, &FanOut::Forward);
    layoutFieldSplitter->OnRest = To(volumeSplitter, &Splitter::Split);
    layoutFieldSplitter->OnNotFound = To(layoutFan, &FanOut::Forward);
    // The counter has to hold the new layout before the converter's result reaches
    // layoutChangedFan, because the slot count test and the small buttons' subtraction read the
    // counter and not the value passed along.
    layoutFan->Outputs[0] = To(layout, &CycleCounter::SetValue, 4);
    layoutFan->Outputs[1] = To(layoutConverter, &Converter::TextToInt);
    layoutConverter->OnResult = To(layoutChangedFan, &FanOut::Forward);
    // A value sent out by the counter itself takes the same path as one read from a line, so the
    // slot count and the extra buttons follow both.
    layout->OnValue = To(layoutChangedFan, &FanOut::Forward);
    layoutChangedFan->Outputs[0] = To(extraButtonsFan, &FanOut::Forward);
    layoutChangedFan->Outputs[1] = To(settingsSetTest, &Branch::Test);
    layoutChangedFan->Outputs[2] = To(slotCountTest, &Branch::Test);
    slotCountTest->ALink = To(layout, &CycleCounter::GetValue);
    slotCountTest->OnTrue = To(slots16Emitter, &DataEmitter::Emit);
    slotCountTest->OnFalse = To(slots8Emitter, &DataEmitter::Emit);
    slots16Emitter->OnData = To(slotCount, &ValueStore::Set);
    slots8Emitter->OnData = To(slotCount, &ValueStore::Set);
    volumeSplitter->OnHead = To(volumeScaler, &Product::Compute);
    volumeSplitter->OnRest = To(settingsFieldSplitter, &Splitter::Split);
    volumeSplitter->OnNotFound = To(volumeScaler, &Product::Compute);
    volumeScaler->OnResult = To(volumeControl, &VolumeControl::SetVolume);
    // Both channels pull the same product, so left and right are equal.
    volumeControl->LeftLink = To(volumeScaler, &Product::GetResult);
    volumeControl->RightLink = To(volumeScaler, &Product::GetResult);
    WireExtraButtonFields();
}

void Scheme::WireExtraButtonFields() {
    settingsFieldSplitter->OnHead = To(settingsFieldCheck, &MaskMatcher::Match);
    settingsFieldSplitter->OnRest = To(keyboardFieldSplitter, &Splitter::Split);
    settingsFieldSplitter->OnNotFound = To(settingsFieldCheck, &MaskMatcher::Match);
    // Program and caption are cut at the slash, so the path itself has to use backslashes:
    // "p\set.exe/setup" stores p\set.exe and captions the buttons setup. With no slash the whole
    // field is the program and the captions are left as they were.
    settingsFieldCheck->OnMatch = To(settingsCaptionSplitter, &Splitter::Split);
    settingsCaptionSplitter->OnHead = To(settingsProgram, &ValueStore::Set);
    settingsCaptionSplitter->OnRest = To(settingsCaptionCheck, &MaskMatcher::Match);
    settingsCaptionSplitter->OnNotFound = To(settingsProgram, &ValueStore::Set);
    settingsCaptionCheck->OnMatch = To(settingsCaptionFan, &FanOut::Forward);
    settingsCaptionFan->Outputs[0] = To(settingsButtonSmall, &Button::SetCaption);
    settingsCaptionFan->Outputs[1] = To(settingsButtonLarge, &Button::SetCaption);
    keyboardFieldSplitter->OnHead = To(keyboardFieldCheck, &MaskMatcher::Match);
    // Reset is the last field, so the rest goes straight to its check with no further split; a
    // later semicolon would stay inside the reset field.
    keyboardFieldSplitter->OnRest = To(resetFieldCheck, &MaskMatcher::Match);
    keyboardFieldSplitter->OnNotFound = To(keyboardFieldCheck, &MaskMatcher::Match);
    keyboardFieldCheck->OnMatch = To(keyboardCaptionSplitter, &Splitter::Split);
    keyboardCaptionSplitter->OnHead = To(keyboardProgram, &ValueStore::Set);
    keyboardCaptionSplitter->OnRest = To(keyboardCaptionFan, &FanOut::Forward);
    keyboardCaptionSplitter->OnNotFound = To(keyboardProgram, &ValueStore::Set);
    keyboardCaptionFan->Outputs[0] = To(keyboardButtonSmallSide, &Button::SetCaption);
    keyboardCaptionFan->Outputs[1] = To(keyboardButtonSmallBottom, &Button::SetCaption);
    keyboardCaptionFan->Outputs[2] = To(keyboardButtonLargeSide, &Button::SetCaption);
    keyboardCaptionFan->Outputs[3] = To(keyboardButtonLargeBottom, &Button::SetCaption);
    resetFieldCheck->OnMatch = To(resetCaptionSplitter, &Splitter::Split);
    resetCaptionSplitter->OnHead = To(resetProgram, &ValueStore::Set);
    resetCaptionSplitter->OnRest = To(resetCaptionFan, &FanOut::Forward);
    resetCaptionSplitter->OnNotFound = To(resetProgram, &ValueStore::Set);
    resetCaptionFan->Outputs[0] = To(resetButtonSmallSide, &Button::SetCaption);
    resetCaptionFan->Outputs[1] = To(resetButtonSmallBottom, &Button::SetCaption);
    resetCaptionFan->Outputs[2] = To(resetButtonLargeSide, &Button::SetCaption);
    resetCaptionFan->Outputs[3] = To(resetButtonLargeBottom, &Button::SetCaption);
}

// The tests here only start a change of visibility when a program is set: they have no OnFalse, so
// a program of 0 leaves its buttons as the hide fans set them.
void Scheme::WireExtraButtons() {
    // sectionLoop.OnDone reaches layoutEmitter through sectionDoneFan (the program list's wiring).
    layoutEmitter->DataLink = To(layout, &CycleCounter::GetValue);
    // Runs the set tests again after the section's programs have been stored. The layout travels
    // as the data because the large buttons take that value as their visibility: 1 shows them, 0
    // hides them.
    layoutEmitter->OnData = To(extraButtonsRefreshFan, &FanOut::Forward);
    extraButtonsRefreshFan->Outputs[0] = To(extraButtonsFan, &FanOut::Forward);
    extraButtonsRefreshFan->Outputs[1] = To(settingsSetTest, &Branch::Test);
    extraButtonsFan->Outputs[0] = To(keyboardSetTest, &Branch::Test);
    extraButtonsFan->Outputs[1] = To(resetSetTest, &Branch::Test);
    keyboardSetTest->ALink = To(keyboardProgram, &ValueStore::GetValue);
    keyboardSetTest->OnTrue = To(keyboardShowFan, &FanOut::Forward);
    // The two sizes exclude each other: with layout 0 the difference 1 - 0 shows the small buttons
    // while the large ones receive 0; with layout 1 it is the other way round.
    keyboardShowFan->Outputs[0] = To(keyboardSmallVisible, &Difference::Compute);
    keyboardShowFan->Outputs[1] = To(keyboardButtonLargeSide, &Button::SetVisible, 1);
    keyboardShowFan->Outputs[2] = To(keyboardButtonLargeBottom, &Button::SetVisible, 1);
    keyboardSmallVisible->BLink = To(layout, &CycleCounter::GetValue);
    keyboardSmallVisible->OnResult = To(keyboardSmallFan, &FanOut::Forward);
    keyboardSmallFan->Outputs[0] = To(keyboardButtonSmallSide, &Button::SetVisible, 1);
    keyboardSmallFan->Outputs[1] = To(keyboardButtonSmallBottom, &Button::SetVisible, 1);
    resetSetTest->ALink = To(resetProgram, &ValueStore::GetValue);
    resetSetTest->OnTrue = To(resetShowFan, &FanOut::Forward);
    resetShowFan->Outputs[0] = To(resetSmallVisible, &Difference::Compute);
    resetShowFan->Outputs[1] = To(resetButtonLargeSide, &Button::SetVisible, 1);
    resetShowFan->Outputs[2] = To(resetButtonLargeBottom, &Button::SetVisible, 1);
    resetSmallVisible->BLink = To(layout, &CycleCounter::GetValue);
    resetSmallVisible->OnResult = To(resetSmallFan, &FanOut::Forward);
    resetSmallFan->Outputs[0] = To(resetButtonSmallSide, &Button::SetVisible, 1);
    resetSmallFan->Outputs[1] = To(resetButtonSmallBottom, &Button::SetVisible, 1);
    settingsSetTest->ALink = To(settingsProgram, &ValueStore::GetValue);
    settingsSetTest->OnTrue = To(settingsShowFan, &FanOut::Forward);
    settingsShowFan->Outputs[0] = To(settingsSmallVisible, &Difference::Compute);
    settingsShowFan->Outputs[1] = To(settingsButtonLarge, &Button::SetVisible, 1);
    settingsSmallVisible->BLink = To(layout, &CycleCounter::GetValue);
    settingsSmallVisible->OnResult = To(settingsButtonSmall, &Button::SetVisible, 1);
    // Both sizes share one emitter, so a tap starts the same program whichever of the buttons is
    // visible.
    for (Button* button : {settingsButtonSmall, settingsButtonLarge})
        button->OnClick = To(settingsProgramEmitter, &DataEmitter::Emit);
    for (Button* button : {keyboardButtonSmallSide, keyboardButtonSmallBottom, keyboardButtonLargeSide,
                           keyboardButtonLargeBottom})
        button->OnClick = To(keyboardProgramEmitter, &DataEmitter::Emit);
    for (Button* button :
         {resetButtonSmallSide, resetButtonSmallBottom, resetButtonLargeSide, resetButtonLargeBottom})
        button->OnClick = To(resetProgramEmitter, &DataEmitter::Emit);
    // The program is looked up at the tap and not kept with the button, so after a change of
    // section the same button starts the new section's program.
    settingsProgramEmitter->DataLink = To(settingsProgram, &ValueStore::GetValue);
    settingsProgramEmitter->OnData = To(launchFan, &FanOut::Forward);
    keyboardProgramEmitter->DataLink = To(keyboardProgram, &ValueStore::GetValue);
    keyboardProgramEmitter->OnData = To(launchFan, &FanOut::Forward);
    resetProgramEmitter->DataLink = To(resetProgram, &ValueStore::GetValue);
    resetProgramEmitter->OnData = To(launchFan, &FanOut::Forward);
}
