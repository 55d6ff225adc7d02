// The screen fixture with a main form built as the launcher builds its own, for the visual elements'
// tests.
#pragma once

#include "tests/ui/ScreenTest.h"
#include "ui/MainForm.h"

#include <memory>

class ElementTest : public ScreenTest {
protected:
    void TearDown() override {
        form.reset();
        ScreenTest::TearDown();
    }

    // The launcher's form, with its window: "Start", 320 x 320 at the top left corner, light blue.
    MainForm& MakeForm(int16_t borderStyle = 7) {
        PrepareForm(borderStyle).CreateControl();
        return *form;
    }
    // The same form with its properties set but no window yet.
    MainForm& PrepareForm(int16_t borderStyle) {
        form = std::make_unique<MainForm>();
        form->Left = 0;
        form->Top = 0;
        form->Width = 320;
        form->Height = 320;
        form->Color = 0xF0CAA6;
        form->Font = MakeFontRecord(WString(u"MS Sans Serif"), 8, 0, 0, 1);
        form->Caption = WString(u"Start");
        form->Visible = 1;
        form->BorderStyle = borderStyle;
        return *form;
    }
    // Places an element the way the scheme does, then creates its control.
    template <class Kind>
    Kind& Build(Kind& element, int32_t left, int32_t top, int32_t width, int32_t height, uint32_t color,
                uint8_t visible = 1) {
        element.Left = left;
        element.Top = top;
        element.Width = width;
        element.Height = height;
        element.Color = color;
        element.Visible = visible;
        element.CreateControl();
        return element;
    }
    static bool Shown(Widget* widget) {
        auto info = Info(widget->Handle);
        return info && info->visible;
    }

    // Declared first of the elements a test makes, so that it is destroyed last, as the scheme does.
    std::unique_ptr<MainForm> form;
};
