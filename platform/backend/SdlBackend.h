// The real display: an SDL2 window on X11 or Wayland, or the whole screen on a bare KMS/DRM framebuffer.
#pragma once

#include "platform/backend/Backend.h"

#include <memory>

std::unique_ptr<Backend> MakeSdlBackend();
