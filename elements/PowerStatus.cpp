/*
 * Update overwrites the stored record and GetBatteryPercent only reads it, so a percentage is as
 * old as the last Update.
 */
#include "elements/PowerStatus.h"

void PowerStatus::Update(void* self, Value*, uint16_t) {
    auto* e = static_cast<PowerStatus*>(self);
    // TRUE asks for a fresh reading instead of the platform's cached one.
    GetSystemPowerStatusEx2(&e->Status, sizeof e->Status, TRUE);
}

void PowerStatus::GetBatteryPercent(void* self, Value* value, uint16_t) {
    auto* e = static_cast<PowerStatus*>(self);
    Assign(*value, MakeInt(e->Status.BatteryLifePercent));
}
