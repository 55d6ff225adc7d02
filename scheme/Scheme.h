// The launcher's element network: every instance, its properties and its links.
//
// The constructor builds the main form first and creates its window at once, so the main window exists
// and the start hook is registered before any other element does; then it allocates every other instance
// in table order and sets their properties and links, one part of the launcher after the other. Each part
// lives in its own file: MainScreen.cpp, ProgramList.cpp, SectionSettings.cpp, PagingAndDisplay.cpp.
#pragma once

#include "elements/Branch.h"
#include "elements/CharRemover.h"
#include "elements/Concatenator.h"
#include "elements/Converter.h"
#include "elements/CountLoop.h"
#include "elements/CycleCounter.h"
#include "elements/DataEmitter.h"
#include "elements/ExeFolder.h"
#include "elements/FanOut.h"
#include "elements/FileSearch.h"
#include "elements/Formatter.h"
#include "elements/IndexRouter.h"
#include "elements/InputNumber.h"
#include "elements/LengthMeter.h"
#include "elements/MaskMatcher.h"
#include "elements/MathOperations.h"
#include "elements/PowerStatus.h"
#include "elements/ProgramLauncher.h"
#include "elements/SoundPlayer.h"
#include "elements/Splitter.h"
#include "elements/SubstringFinder.h"
#include "elements/Timer.h"
#include "elements/ValueStore.h"
#include "elements/VolumeControl.h"
#include "elements/WhileLoop.h"
#include "runtime/Element.h"
#include "runtime/Lifecycle.h"
#include "runtime/Link.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/MainForm.h"
#include "ui/ProgressBar.h"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// Builds and owns a network of elements that act on one another through links, so the launcher's
// behaviour lies in the wiring. Make creates an element and stores it in elements, and the named
// pointers only refer to what is stored there. To receives its target by value, so an element has
// to exist before a link to it is made, and links cross freely between the parts. In the program
// list part, the file path triggers loading, the autostart pass, the pass that collects one
// section, and the fit test. Both passes use the selection in fileLines as their cursor, and
// nextSectionStart carries the position from one section to the next.
class Scheme : public SchemeBase {
public:
    // Runs every Allocate step before the first remaining Build step. WireLoading, for instance,
    // links to exeFolder, programLauncher and fitTest, and a pointer still null at that moment
    // would be passed to To as null for good.
    Scheme();
    // Resets the slots one by one because the vector's own destruction would not promise this
    // order. It relies on elements holding at least the main form, at index 0.
    ~Scheme() override;
    void* MainFormElement() override { return mainForm; }

    // Every element the scheme owns, the main form included.
    size_t InstanceCount() const { return elements.size(); }
    // Every link the scheme made.
    size_t LinkCount() const { return linkCount; }

private:
    // T must derive from Element. The order of the calls fixes the position in elements, and with
    // it the order of destruction. The returned pointer does not own the element and must not be
    // deleted.
    template <class T, class... Args>
    T* Make(Args&&... args) {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before the move, which leaves element null.
        T* typed = element.get();
        elements.push_back(std::move(element));
        return typed;
    }
    // The target arrives as void*, so the compiler cannot check that entry belongs to its class; a
    // mismatched pair still compiles. The index goes to NewLink unchanged and depends on the
    // method linked, such as 6 for ListBox::SetSelection and 3 for ListBox::GetSelected.
    Link* To(void* target, MethodEntry entry, uint16_t index = 0);
    // Math elements all start from the same error result (0.0) and take angles in radians.
    static void MathProperties(MathElement* element, float a, float b, uint8_t realResult);

    // Must make the first Make call, because the destructor takes elements.front() to be the main
    // form.
    void BuildMainForm();
    void AllocateMainScreen();
    void AllocateProgramList();
    void AllocateSectionSettings();
    void AllocatePagingAndDisplay();
    void AllocateDisplay();

    void BuildMainScreen();
    void BuildMainScreenControls();
    void WireMainScreen();

    // Sizes each fan and the formatter's arguments before the Wire methods fill Outputs and
    // ArgLinks by index. Adding an output means raising the matching AllocateOutputs count too.
    void BuildProgramList();
    void WireLoading();
    // Each line passes the tests for "*", "$", "#" and "&" in turn, and one that matches none of
    // them goes to exeFinder as a possible entry. Lines caught by "*" or "$" lead nowhere, so they
    // add nothing to sectionList.
    void WireSectionPass();
    void WireUnendedLastSection();

    void BuildSectionSettings();
    void BuildExtraButtons();
    void WireSettingsLine();
    void WireExtraButtonFields();
    void WireExtraButtons();

    void BuildPagingAndDisplay();
    void BuildDisplay();
    void WirePaging();
    void WireIndicator();
    void WireDisplay();
    void WireNameCaption();
    void WireLastButtonAndHotSpot();

    // The main form at the front, then every other element in the order of construction.
    std::vector<std::unique_ptr<Element>> elements;
    size_t linkCount = 0;

    // Main screen: the visual instances.
    MainForm* mainForm = nullptr;
    Label* layoutHotSpot = nullptr;
    std::array<Button*, 16> smallButton{};
    std::array<Button*, 8> largeButton{};
    Button* settingsButtonSmall = nullptr;
    Button* settingsButtonLarge = nullptr;
    Button* keyboardButtonSmallSide = nullptr;
    Button* keyboardButtonSmallBottom = nullptr;
    Button* keyboardButtonLargeSide = nullptr;
    Button* keyboardButtonLargeBottom = nullptr;
    Button* resetButtonSmallSide = nullptr;
    Button* resetButtonSmallBottom = nullptr;
    Button* resetButtonLargeSide = nullptr;
    Button* resetButtonLargeBottom = nullptr;
    Button* closeButtonSide = nullptr;
    Button* closeButtonBottom = nullptr;
    ProgressBar* batteryBarSide = nullptr;
    ProgressBar* batteryBarBottom = nullptr;
    // Holds the whole list file. Each step of either pass selects a line here and the splitters
    // read that selection back, so changing the selection in mid-step would make later tests see
    // another line.
    ListBox* fileLines = nullptr;
    // Holds the entries of one section only; it is cleared before every section pass.
    ListBox* sectionList = nullptr;

    // Main screen: start-up, battery, launching and the click sound.
    Timer* startTimer = nullptr;
    FanOut* startFan = nullptr;
    Timer* batteryTimer = nullptr;
    FanOut* batteryFan = nullptr;
    PowerStatus* powerStatus = nullptr;
    DataEmitter* batteryEmitter = nullptr;
    FanOut* batteryBarsFan = nullptr;
    FanOut* smallClickFan = nullptr;
    FanOut* largeClickFan = nullptr;
    Sum* clickedEntry = nullptr;
    FanOut* selectEntryFan = nullptr;
    Splitter* launchPathSplitter = nullptr;
    FanOut* launchFan = nullptr;
    Concatenator* clickPathJoiner = nullptr;
    SoundPlayer* clickSound = nullptr;
    ExeFolder* exeFolder = nullptr;
    ProgramLauncher* programLauncher = nullptr;

    // Program list file.
    Formatter* listPathFormatter = nullptr;
    // Passes the path on and also supplies it to fileLines through FileNameLink, so loading reads
    // the name from here.
    ValueStore* listPath = nullptr;
    // Loading is the first output because both passes and the fit test depend on the new lines.
    FanOut* listLoadedFan = nullptr;
    CountLoop* autostartLoop = nullptr;
    FanOut* autostartStepFan = nullptr;
    Splitter* autostartCommentSplitter = nullptr;
    // Tested before "$", so a settings line that also contains "$" starts no program.
    Splitter* autostartSettingsSplitter = nullptr;
    Splitter* autostartSplitter = nullptr;
    // The entry point for reading a section, used after loading and again when the tail of the
    // file proves empty.
    FanOut* sectionBuildFan = nullptr;
    // Starts at nextSectionStart and stops before the line count, or earlier when sectionEndFan
    // breaks it.
    CountLoop* sectionLoop = nullptr;
    FanOut* sectionStepFan = nullptr;
    Splitter* sectionCommentSplitter = nullptr;
    Splitter* sectionAutostartSplitter = nullptr;
    Splitter* sectionSettingsSplitter = nullptr;
    Splitter* sectionEndSplitter = nullptr;
    // The next start is worked out before fitTest, the last output, begins the display.
    FanOut* sectionEndFan = nullptr;
    DataEmitter* sectionEndEmitter = nullptr;
    // Adds 1 to the index of the end-of-section line: "&" at index 2 gives 3. In a file of 5
    // lines, "&" at index 4 gives 5, which equals the count and is reset to 0.
    Sum* nextSectionStart = nullptr;
    Branch* sectionWrapTest = nullptr;
    DataEmitter* moreSectionsEmitter = nullptr;
    // Set to 1 by an end-of-section line, even when that is the last line of the file.
    ValueStore* moreSections = nullptr;
    // FireAlways lets lines without ".exe" continue too; exeTest needs them for its search branch.
    SubstringFinder* exeFinder = nullptr;
    DataEmitter* lineEmitter = nullptr;
    // A next position of 0 sends the line to exeSearch, whose finds become entries; otherwise the
    // line itself is added.
    Branch* exeTest = nullptr;
    FileSearch* exeSearch = nullptr;
    // A last section that runs to the end of the file without an end-of-section line.
    FanOut* sectionDoneFan = nullptr;
    Branch* unendedSectionTest = nullptr;
    Branch* laterSectionTest = nullptr;
    // Resets nextSectionStart before emptyTailTest, because a restarted sectionLoop takes its
    // first line from there.
    FanOut* unendedSectionFan = nullptr;
    Branch* emptyTailTest = nullptr;

    // Section settings and extra buttons.
    FanOut* settingsLineFan = nullptr;
    DataEmitter* hideExtrasEmitter = nullptr;
    FanOut* hideExtrasFan = nullptr;
    FanOut* hideResetFan = nullptr;
    Splitter* layoutFieldSplitter = nullptr;
    FanOut* layoutFan = nullptr;
    Converter* layoutConverter = nullptr;
    CycleCounter* layout = nullptr;
    FanOut* layoutChangedFan = nullptr;
    Branch* slotCountTest = nullptr;
    DataEmitter* slots16Emitter = nullptr;
    DataEmitter* slots8Emitter = nullptr;
    ValueStore* slotCount = nullptr;
    Splitter* volumeSplitter = nullptr;
    Product* volumeScaler = nullptr;
    VolumeControl* volumeControl = nullptr;
    Splitter* settingsFieldSplitter = nullptr;
    MaskMatcher* settingsFieldCheck = nullptr;
    Splitter* settingsCaptionSplitter = nullptr;
    MaskMatcher* settingsCaptionCheck = nullptr;
    FanOut* settingsCaptionFan = nullptr;
    ValueStore* settingsProgram = nullptr;
    Splitter* keyboardFieldSplitter = nullptr;
    MaskMatcher* keyboardFieldCheck = nullptr;
    Splitter* keyboardCaptionSplitter = nullptr;
    FanOut* keyboardCaptionFan = nullptr;
    ValueStore* keyboardProgram = nullptr;
    MaskMatcher* resetFieldCheck = nullptr;
    Splitter* resetCaptionSplitter = nullptr;
    FanOut* resetCaptionFan = nullptr;
    ValueStore* resetProgram = nullptr;
    DataEmitter* layoutEmitter = nullptr;
    FanOut* extraButtonsRefreshFan = nullptr;
    FanOut* extraButtonsFan = nullptr;
    Branch* keyboardSetTest = nullptr;
    FanOut* keyboardShowFan = nullptr;
    Difference* keyboardSmallVisible = nullptr;
    FanOut* keyboardSmallFan = nullptr;
    Branch* resetSetTest = nullptr;
    FanOut* resetShowFan = nullptr;
    Difference* resetSmallVisible = nullptr;
    FanOut* resetSmallFan = nullptr;
    Branch* settingsSetTest = nullptr;
    FanOut* settingsShowFan = nullptr;
    Difference* settingsSmallVisible = nullptr;
    DataEmitter* settingsProgramEmitter = nullptr;
    DataEmitter* keyboardProgramEmitter = nullptr;
    DataEmitter* resetProgramEmitter = nullptr;

    // Paging, display and layout switch.
    Branch* fitTest = nullptr;
    IndexRouter* modeRouter = nullptr;
    FanOut* singlePageFan = nullptr;
    FanOut* multiPageFan = nullptr;
    InputNumber* modeNumber = nullptr;
    ValueStore* pageMode = nullptr;
    Difference* programSlots = nullptr;
    Minimum* shownCount = nullptr;
    Difference* entriesPerPage = nullptr;
    IntRemainder* entriesRemainder = nullptr;
    Sign* remainderSign = nullptr;
    IntQuotient* fullPages = nullptr;
    Sum* pageCount = nullptr;
    FanOut* pageCountFan = nullptr;
    DataEmitter* pageZeroEmitter = nullptr;
    CycleCounter* page = nullptr;
    Difference* pageIndex = nullptr;
    Product* pageOffset = nullptr;
    FanOut* pageOffsetFan = nullptr;
    FanOut* indicatorTemplateFan = nullptr;
    Formatter* indicatorFormatter = nullptr;
    FanOut* indicatorFan = nullptr;
    DataEmitter* hideAllEmitter = nullptr;
    FanOut* hideAllFan = nullptr;
    FanOut* hideSmallFan = nullptr;
    FanOut* hideLargeFan = nullptr;
    Branch* indicatorLayoutTest = nullptr;
    FanOut* smallIndicatorFan = nullptr;
    ValueStore* smallIndicatorText = nullptr;
    FanOut* largeIndicatorFan = nullptr;
    ValueStore* largeIndicatorText = nullptr;
    CountLoop* displayLoop = nullptr;
    Sum* entryIndex = nullptr;
    Branch* entryExistsTest = nullptr;
    FanOut* entryShowFan = nullptr;
    Splitter* captionSplitter = nullptr;
    Branch* captionLayoutTest = nullptr;
    FanOut* smallCaptionFan = nullptr;
    IndexRouter* smallCaptionRouter = nullptr;
    IndexRouter* smallShowRouter = nullptr;
    FanOut* largeCaptionFan = nullptr;
    IndexRouter* largeCaptionRouter = nullptr;
    IndexRouter* largeShowRouter = nullptr;
    FanOut* nameCaptionFan = nullptr;
    ValueStore* lastBackslash = nullptr;
    WhileLoop* backslashLoop = nullptr;
    SubstringFinder* backslashFinder = nullptr;
    // An entry without any "\" keeps its whole name: the folder is removed only when one was found.
    Branch* backslashFoundTest = nullptr;
    CharRemover* folderRemover = nullptr;
    FanOut* nameFan = nullptr;
    LengthMeter* nameLength = nullptr;
    Difference* extensionStart = nullptr;
    CharRemover* extensionRemover = nullptr;
    IndexRouter* smallLastButtonRouter = nullptr;
    IndexRouter* largeLastButtonRouter = nullptr;
    FanOut* nextPageFan = nullptr;
    Branch* lastPageTest = nullptr;
    IndexRouter* wrapRouter = nullptr;
    FanOut* hotSpotFan = nullptr;
};
