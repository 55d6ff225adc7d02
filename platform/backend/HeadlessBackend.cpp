#include "platform/backend/HeadlessBackend.h"

bool HeadlessBackend::Open(int, int, std::string&) {
    return true;
}

void HeadlessBackend::Present(const uint32_t*, int, int) {
    // Nothing to show: tests and the preview read the framebuffer itself.
}

void HeadlessBackend::WaitForInput(DWORD timeout, std::vector<InputEvent>&) {
    // No input can ever arrive, so waiting is only the passing of time. The message loop never waits
    // INFINITE here (it ends instead, see GetMessageW), so the clock never runs off.
    if (timeout != INFINITE)
        clock_ += timeout;
}

void HeadlessBackend::SetIcon(const uint32_t* pixels, int width, int height) {
    icon_.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height));
}

std::unique_ptr<Backend> MakeHeadlessBackend() {
    return std::make_unique<HeadlessBackend>();
}
