// Keeps one harmless X error from ending a program that closes its window.
#pragma once

// SDL's X11 driver ends its own wait for events by sending an event to its window over a second
// connection. When a tap closes the program right after such a wake-up, the X server may handle the
// window's destruction first and answer the late event with BadWindow on that second connection; Xlib's
// default handler turns that into exit(1) when SDL closes the connection. The filter drops exactly that
// error (BadWindow for SendEvent) and hands every other one to the handler that was there before.
// Call it before SDL opens the display: SDL's X11 driver chains to the handler it finds there, and puts
// that one back before it closes its connections.
void FilterLateWakeupErrors();
