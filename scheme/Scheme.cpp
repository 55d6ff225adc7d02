#include "scheme/Scheme.h"

Scheme::Scheme() {
    BuildMainForm();
    AllocateMainScreen();
    AllocateProgramList();
    AllocateSectionSettings();
    AllocatePagingAndDisplay();
    BuildMainScreen();
    BuildProgramList();
    BuildSectionSettings();
    BuildPagingAndDisplay();
}

Scheme::~Scheme() {
    // Every other element goes in the order of construction and the main form last: its destruction is
    // what switches delivery off for the rest of the teardown.
    for (size_t i = 1; i < elements.size(); ++i)
        elements[i].reset();
    elements.front().reset();
}

Link* Scheme::To(void* target, MethodEntry entry, uint16_t index) {
    ++linkCount;
    return NewLink(target, entry, index);
}

void Scheme::MathProperties(MathElement* element, float a, float b, uint8_t realResult) {
    element->A = a;
    element->B = b;
    element->RealResult = realResult;
    element->SetErrorResult(0.0f);
    element->Degrees(false);
}
