// The display driver without a display: for tests and the preview.
#pragma once

#include "platform/backend/Backend.h"

// Nothing is shown and no person gives input. Time is virtual: it stands still until the message loop
// waits, and then jumps by the whole timeout at once, so a 10-second timer costs no real time.
class HeadlessBackend : public Backend {
public:
    bool Open(int width, int height, std::string& why) override;
    void Present(const uint32_t* pixels, int width, int height) override;
    void WaitForInput(DWORD timeout, std::vector<InputEvent>& events) override;
    DWORD Now() override { return clock_; }
    void Sleep(DWORD milliseconds) override { clock_ += milliseconds; }
    void SetTitle(const std::u16string& title) override { title_ = title; }
    void SetIcon(const uint32_t* pixels, int width, int height) override;
    bool HasInputSource() const override { return false; }

    const std::u16string& Title() const { return title_; }
    const std::vector<uint32_t>& Icon() const { return icon_; }

private:
    DWORD clock_ = 0;
    std::u16string title_;
    std::vector<uint32_t> icon_;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
