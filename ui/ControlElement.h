// The base of the visual elements: the properties every one of them has, the widget it owns, the events
// its widget's hooks raise, and the two entries any visual element answers.
#pragma once

#include "runtime/Delivery.h"
#include "runtime/Element.h"
#include "ui/FontRecord.h"
#include "ui/Widget.h"

struct ControlElement : Element {
    ControlElement() = default;
    // Takes the element's hooks back from the widget, which outlives the element, so that no later
    // message reaches a destroyed element.
    ~ControlElement() override;

    // Moves and sizes the widget.
    virtual void ApplyPlacement();
    // Creates the widget where the class has not done so in its constructor and applies every property.
    // Called once, after the properties are set; later changes act on the widget through the entries.
    virtual void CreateControl();

    // Placement, visibility, border, colour, caption, font, then the hooks that raise the events.
    void ApplyProperties();

    // index 1: shows the widget unless the Value is the integer 0. Visible is not changed.
    static void SetVisible(void* self, Value* value, uint16_t index);
    // index 0: the Value's text becomes the window text. Caption is not changed.
    static void SetCaption(void* self, Value* value, uint16_t index);

    Widget* Control = nullptr;
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    FontRecord Font;
    uint8_t Visible = 0;
    uint8_t Border = 0;
    uint32_t Color = 0;
    WString Caption;
    Link* OnMouseUp = nullptr;
    Link* OnMouseDown = nullptr;
    Link* OnMouseMove = nullptr;
    Link* OnKeyDown = nullptr;
    Link* OnKeyUp = nullptr;
    Link* OnFocus = nullptr;
    Link* OnBlur = nullptr;
    Link* OnDoubleClick = nullptr;
};
