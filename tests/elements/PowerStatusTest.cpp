/*
 * Points PowerStatus at made-up power supply folders through an environment variable and checks
 * that GetBatteryPercent answers from the last Update rather than from the files.
 */
#include "elements/PowerStatus.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(PowerStatus, ReportsTheBatteryPercentOfTheLastUpdate) {
    TempFolder folder;
    folder.Write("power/BAT0/type", "Battery\n");
    folder.Write("power/BAT0/capacity", "77\n");
    folder.MakeFolder("empty");
    PowerStatus power;
    Value value;
    PowerStatus::GetBatteryPercent(&power, &value, 0);
    EXPECT_EQ(value.kind, ValueKind::Integer);
    EXPECT_EQ(value.integer, 0) << "all zeros before the first Update";
    struct Case {
        std::string tree;
        int32_t percent;
    };
    // A tree without a battery reports 255 instead of a percentage.
    for (const Case& c : {Case{"power", 77}, Case{"empty", 255}}) {
        setenv("STARTSHELL_POWER_SUPPLY", (folder.Path() + "/" + c.tree).c_str(), 1);
        PowerStatus::Update(&power, &value, 0);
        // Cleared before the percentage is read, so the answer has to come from what Update
        // stored: 77, though the file says 12 by then.
        unsetenv("STARTSHELL_POWER_SUPPLY");
        folder.Write("power/BAT0/capacity", "12\n"); // a later change is not seen until the next Update
        Value percent;
        PowerStatus::GetBatteryPercent(&power, &percent, 0);
        EXPECT_EQ(percent.integer, c.percent) << c.tree;
    }
}
