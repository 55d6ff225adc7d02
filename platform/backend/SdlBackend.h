// The display driver for a real screen: an SDL2 window, or the whole screen on a bare framebuffer.
#pragma once

#include "platform/backend/Backend.h"

#include <memory>

std::unique_ptr<Backend> MakeSdlBackend();
