// A display that goes away under the shell (the X server ends, the compositor quits) ends the shell at
// once with one line on standard error and exit status 1, so that a service manager can start it again.
// Left to itself, Xlib calls exit() on a broken connection, and the clean-up that exit() runs calls SDL on
// the dead connection, which then spins for good.
#pragma once

#include <SDL.h>

// Call once SDL's video driver has started (SDL installs handlers of its own while it starts).
void EndOnLostDisplay(const char* driver);

// SDL reports a Wayland connection that broke as a request to quit: this tells it from a person's close.
// Ends the process when the window's display is gone; returns otherwise.
void EndIfDisplayLost(SDL_Window* window);
