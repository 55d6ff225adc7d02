/*
 * Creates the static window during construction, while Caption is still empty; ApplyProperties
 * sets the text later.
 */
#include "ui/Label.h"

#include "ui/StaticWidget.h"

Label::Label(Widget* parent) {
    Control = MakeWidget<StaticWidget>(parent, Caption);
}
