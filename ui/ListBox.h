// A list box element, and at the same time a store of lines that other elements add to, clear, load from
// a text file, select in and pull from.
#pragma once

#include "text/LineList.h"
#include "ui/ControlElement.h"

struct ListBox : ControlElement {
    // The window, and so the lines, exist from construction on.
    explicit ListBox(Widget* parent);

    void CreateControl() override;

    // index 0: adds the text (LineLink, else the Value) at the end, or before the first line with AddToTop.
    static void Add(void* self, Value* value, uint16_t index);
    // index 1
    static void Clear(void* self, Value* value, uint16_t index);
    // index 4: replaces the lines by those of the file (FileNameLink, else FileName, else the Value),
    // resolved beside the executable; a missing file changes nothing.
    static void LoadFromFile(void* self, Value* value, uint16_t index);
    // index 6: selects the line of the Value's number (-1: none), without raising OnChange.
    static void SetSelection(void* self, Value* value, uint16_t index);
    // Getter, index 1: the number of lines.
    static void GetCount(void* self, Value* value, uint16_t index);
    // Getter, index 3: the selected line; with no line selected the Value stays as it was handed in.
    static void GetSelected(void* self, Value* value, uint16_t index);

    LineList* Lines = nullptr;
    WString FileName;
    uint8_t AddToTop = 0;
    Link* FileNameLink = nullptr;
    Link* LineLink = nullptr;
    Link* OnChange = nullptr;
};
