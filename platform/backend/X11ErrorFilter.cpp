/*
 * Puts one filter in front of the Xlib error handler found at installation; without an earlier
 * handler, errors are ignored.
 */
#include "platform/backend/X11ErrorFilter.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler previous = nullptr;

int Filter(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return previous != nullptr ? previous(display, error) : 0;
}

} // namespace

void FilterLateWakeupErrors() {
    XErrorHandler old = XSetErrorHandler(Filter);
    // A repeated call gets Filter itself back; storing that would make Filter call itself without
    // end.
    if (old != Filter)
        previous = old;
}
