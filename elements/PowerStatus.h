// The battery state: a snapshot of the platform's power record, refreshed by Update.
#pragma once

#include "platform/WinBase.h"
#include "runtime/Delivery.h"
#include "runtime/Element.h"

struct PowerStatus : Element {
    // All zeros until the first Update.
    SYSTEM_POWER_STATUS_EX2 Status{};

    // Refreshes the record from the platform; sends nothing.
    static void Update(void* self, Value* value, uint16_t index);
    // Integer: the record's battery percentage (the platform's 255 for an unknown charge passes on).
    static void GetBatteryPercent(void* self, Value* value, uint16_t index);
};
