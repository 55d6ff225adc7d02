// A fresh headless screen for each test of the window layer, and small helpers to look at its windows.
#pragma once

#include "platform/testing.h"
#include "runtime/Delivery.h"
#include "runtime/Lifecycle.h"
#include "runtime/StartList.h"
#include "tests/support/ElementHarness.h"
#include "ui/Widget.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlatformTesting::ResetWindows();
        ClearStartList();
        FirstMainWindow = nullptr;
        CurrentDispatch = IgnoreLink;
    }
    void TearDown() override {
        CurrentDispatch = IgnoreLink;
        ClearStartList();
        FirstMainWindow = nullptr;
    }

    static std::optional<PlatformTesting::WindowInfo> Info(HWND window) {
        for (const auto& info : PlatformTesting::ListWindows()) {
            if (info.handle == window)
                return info;
        }
        return std::nullopt;
    }
    static POINT Centre(HWND window) {
        auto info = Info(window);
        EXPECT_TRUE(info.has_value());
        if (!info)
            return POINT{-1, -1};
        return POINT{(info->screenRect.left + info->screenRect.right) / 2,
                     (info->screenRect.top + info->screenRect.bottom) / 2};
    }
    static void TapAt(HWND window) {
        POINT p = Centre(window);
        PlatformTesting::Tap(p.x, p.y);
    }
};

// Records what a widget's hooks are called with: the pointer-sized argument as a number, or a copy of the
// MouseInfo it points to.
struct HookProbe {
    std::vector<uintptr_t> arguments;
    std::vector<MouseInfo> mice;

    Hook* Integer() {
        return MakeHook(this, [](void* owner, void* argument) {
            static_cast<HookProbe*>(owner)->arguments.push_back(reinterpret_cast<uintptr_t>(argument));
        });
    }
    Hook* Mouse() {
        return MakeHook(this, [](void* owner, void* argument) {
            static_cast<HookProbe*>(owner)->mice.push_back(*static_cast<MouseInfo*>(argument));
        });
    }
    size_t Calls() const { return arguments.size() + mice.size(); }
};
