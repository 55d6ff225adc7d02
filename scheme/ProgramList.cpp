// The program list file: its path beside the shell, loading it into fileLines, the autostart pass, and the
// section pass that fills sectionList with the current section's entries.
#include "scheme/Scheme.h"

void Scheme::AllocateProgramList() {
    listPathFormatter = Make<Formatter>();
    listPath = Make<ValueStore>();
    listLoadedFan = Make<FanOut>();
    autostartLoop = Make<CountLoop>();
    autostartStepFan = Make<FanOut>();
    autostartCommentSplitter = Make<Splitter>();
    autostartSettingsSplitter = Make<Splitter>();
    autostartSplitter = Make<Splitter>();
    sectionBuildFan = Make<FanOut>();
    sectionLoop = Make<CountLoop>();
    sectionStepFan = Make<FanOut>();
    sectionCommentSplitter = Make<Splitter>();
    sectionAutostartSplitter = Make<Splitter>();
    sectionSettingsSplitter = Make<Splitter>();
    sectionEndSplitter = Make<Splitter>();
    sectionEndFan = Make<FanOut>();
    sectionEndEmitter = Make<DataEmitter>();
    nextSectionStart = Make<Sum>();
    sectionWrapTest = Make<Branch>();
    moreSectionsEmitter = Make<DataEmitter>();
    moreSections = Make<ValueStore>();
    exeFinder = Make<SubstringFinder>();
    lineEmitter = Make<DataEmitter>();
    exeTest = Make<Branch>();
    exeSearch = Make<FileSearch>();
    sectionDoneFan = Make<FanOut>();
    unendedSectionTest = Make<Branch>();
    laterSectionTest = Make<Branch>();
    unendedSectionFan = Make<FanOut>();
    emptyTailTest = Make<Branch>();
}

void Scheme::BuildProgramList() {
    listPathFormatter->AllocateArgs(1);
    listPathFormatter->Template = WString(u"%1\\Resurs.txt");
    listPathFormatter->SkipInserted = 1;
    listLoadedFan->AllocateOutputs(4);
    for (CountLoop* loop : {autostartLoop, sectionLoop}) {
        loop->First = 0;
        loop->Step = 1;
        loop->IncludeLast = 0;
        loop->UseInput = 0;
    }
    autostartStepFan->AllocateOutputs(2);
    autostartCommentSplitter->Separator = WString(u"*");
    autostartSettingsSplitter->Separator = WString(u"#");
    autostartSplitter->Separator = WString(u"$");
    sectionBuildFan->AllocateOutputs(2);
    sectionStepFan->AllocateOutputs(2);
    sectionCommentSplitter->Separator = WString(u"*");
    sectionAutostartSplitter->Separator = WString(u"$");
    sectionSettingsSplitter->Separator = WString(u"#");
    sectionEndSplitter->Separator = WString(u"&");
    sectionEndFan->AllocateOutputs(5);
    MathProperties(nextSectionStart, 0, 1, 1);
    sectionWrapTest->Operator = CompareOp::Equal;
    moreSectionsEmitter->Data = MakeInt(1);
    exeFinder->Substring = WString(u".exe");
    exeFinder->StartPos = 1;
    exeFinder->FireAlways = 1;
    exeFinder->Continue = 0;
    exeTest->Operator = CompareOp::Equal;
    exeTest->B = MakeInt(0);
    exeSearch->Mask = WString(u"*.exe");
    exeSearch->Folder = WString(u"");
    exeSearch->TopOnly = 0;
    exeSearch->FullPath = 1;
    exeSearch->ReportMode = 0;

    sectionDoneFan->AllocateOutputs(2);
    unendedSectionTest->Operator = CompareOp::NotEqual;
    laterSectionTest->Operator = CompareOp::NotEqual;
    laterSectionTest->B = MakeInt(0);
    unendedSectionFan->AllocateOutputs(2);
    emptyTailTest->Operator = CompareOp::Equal;
    emptyTailTest->B = MakeInt(0);

    WireLoading();
    WireSectionPass();
    WireUnendedLastSection();
}

void Scheme::WireLoading() {
    listPathFormatter->ArgLinks[0] = To(exeFolder, &ExeFolder::GetPath);
    listPathFormatter->OnResult = To(listPath, &ValueStore::Set);
    listPath->OnValue = To(listLoadedFan, &FanOut::Forward);
    listLoadedFan->Outputs[0] = To(fileLines, &ListBox::LoadFromFile, 4);
    listLoadedFan->Outputs[1] = To(autostartLoop, &CountLoop::Run);
    listLoadedFan->Outputs[2] = To(sectionBuildFan, &FanOut::Forward);
    listLoadedFan->Outputs[3] = To(fitTest, &Branch::Test);
    fileLines->FileNameLink = To(listPath, &ValueStore::GetValue);
    autostartLoop->LastLink = To(fileLines, &ListBox::GetCount, 1);
    autostartLoop->OnStep = To(autostartStepFan, &FanOut::Forward);
    autostartStepFan->Outputs[0] = To(fileLines, &ListBox::SetSelection, 6);
    autostartStepFan->Outputs[1] = To(autostartCommentSplitter, &Splitter::Split);
    autostartCommentSplitter->TextLink = To(fileLines, &ListBox::GetSelected, 3);
    autostartCommentSplitter->OnNotFound = To(autostartSettingsSplitter, &Splitter::Split);
    autostartSettingsSplitter->TextLink = To(fileLines, &ListBox::GetSelected, 3);
    autostartSettingsSplitter->OnNotFound = To(autostartSplitter, &Splitter::Split);
    autostartSplitter->TextLink = To(fileLines, &ListBox::GetSelected, 3);
    autostartSplitter->OnRest = To(programLauncher, &ProgramLauncher::Run);
}

void Scheme::WireSectionPass() {
    sectionBuildFan->Outputs[0] = To(sectionList, &ListBox::Clear, 1);
    sectionBuildFan->Outputs[1] = To(sectionLoop, &CountLoop::Run);
    sectionLoop->FirstLink = To(nextSectionStart, &Sum::GetResult);
    sectionLoop->LastLink = To(fileLines, &ListBox::GetCount, 1);
    sectionLoop->OnStep = To(sectionStepFan, &FanOut::Forward);
    // sectionLoop.OnDone still reaches layoutEmitter.Emit first, as sectionDoneFan's first output.
    sectionLoop->OnDone = To(sectionDoneFan, &FanOut::Forward);
    sectionStepFan->Outputs[0] = To(fileLines, &ListBox::SetSelection, 6);
    sectionStepFan->Outputs[1] = To(sectionCommentSplitter, &Splitter::Split);
    sectionCommentSplitter->TextLink = To(fileLines, &ListBox::GetSelected, 3);
    sectionCommentSplitter->OnNotFound = To(sectionAutostartSplitter, &Splitter::Split);
    sectionAutostartSplitter->OnNotFound = To(sectionSettingsSplitter, &Splitter::Split);
    sectionSettingsSplitter->TextLink = To(fileLines, &ListBox::GetSelected, 3);
    sectionSettingsSplitter->OnRest = To(settingsLineFan, &FanOut::Forward);
    sectionSettingsSplitter->OnNotFound = To(sectionEndSplitter, &Splitter::Split);
    sectionEndSplitter->OnRest = To(sectionEndFan, &FanOut::Forward);
    sectionEndSplitter->OnNotFound = To(exeFinder, &SubstringFinder::Find);
    sectionEndFan->Outputs[0] = To(sectionLoop, &CountLoop::Break, 1);
    sectionEndFan->Outputs[1] = To(sectionEndEmitter, &DataEmitter::Emit);
    sectionEndFan->Outputs[2] = To(moreSectionsEmitter, &DataEmitter::Emit);
    sectionEndFan->Outputs[3] = To(indicatorTemplateFan, &FanOut::Forward);
    sectionEndFan->Outputs[4] = To(fitTest, &Branch::Test);
    sectionEndEmitter->DataLink = To(sectionLoop, &CountLoop::GetCounter);
    sectionEndEmitter->OnData = To(nextSectionStart, &Sum::Compute);
    nextSectionStart->OnResult = To(sectionWrapTest, &Branch::Test);
    sectionWrapTest->ALink = To(nextSectionStart, &Sum::GetResult);
    sectionWrapTest->BLink = To(fileLines, &ListBox::GetCount, 1);
    sectionWrapTest->OnTrue = To(nextSectionStart, &Sum::Reset, 1);
    moreSectionsEmitter->OnData = To(moreSections, &ValueStore::Set);
    exeFinder->TextLink = To(fileLines, &ListBox::GetSelected, 3);
    exeFinder->OnFound = To(lineEmitter, &DataEmitter::Emit);
    lineEmitter->DataLink = To(fileLines, &ListBox::GetSelected, 3);
    lineEmitter->OnData = To(exeTest, &Branch::Test);
    exeTest->ALink = To(exeFinder, &SubstringFinder::GetNextPos);
    exeTest->OnTrue = To(exeSearch, &FileSearch::Search);
    exeTest->OnFalse = To(sectionList, &ListBox::Add);
    exeSearch->OnFound = To(sectionList, &ListBox::Add);
}

// A file of several sections whose last section has no end-of-section line: the pass over that section
// runs to the end of the file, so no end-of-section line displays it or wraps nextSectionStart. Without
// this the previous section's buttons would stay on screen while taps start the new section's entries,
// and the page indicator could never leave it. The pass ran out of lines exactly when the loop's final
// counter differs from nextSectionStart (an end-of-section line sets it to the line after itself) and
// nextSectionStart is not 0 (0 means the first section, or a wrap that an end-of-section line made).
// Then the section is displayed and the section after it is the first one. Lines after the last
// end-of-section line that add no entry (comments, autostart or settings lines, blank lines) are no section
// of their own: instead of an empty page "1/0" the first section is read and shown at once.
void Scheme::WireUnendedLastSection() {
    sectionDoneFan->Outputs[0] = To(layoutEmitter, &DataEmitter::Emit);
    sectionDoneFan->Outputs[1] = To(unendedSectionTest, &Branch::Test);
    unendedSectionTest->BLink = To(nextSectionStart, &Sum::GetResult);
    unendedSectionTest->OnTrue = To(laterSectionTest, &Branch::Test);
    laterSectionTest->ALink = To(nextSectionStart, &Sum::GetResult);
    laterSectionTest->OnTrue = To(unendedSectionFan, &FanOut::Forward);
    unendedSectionFan->Outputs[0] = To(nextSectionStart, &Sum::Reset, 1);
    unendedSectionFan->Outputs[1] = To(emptyTailTest, &Branch::Test);
    emptyTailTest->ALink = To(sectionList, &ListBox::GetCount, 1);
    emptyTailTest->OnTrue = To(sectionBuildFan, &FanOut::Forward);
    emptyTailTest->OnFalse = To(fitTest, &Branch::Test);
}
