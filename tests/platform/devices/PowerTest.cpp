/*
 * Checks that GetSystemPowerStatusEx2 reports the battery and the mains from a folder tree with
 * one folder for each supply and one small file for each property. ReadTree writes a case's tree
 * to a temporary folder, points the layer at it through an environment variable, reads the record
 * and removes the variable again. The table of cases then compares the record's fields, and a last
 * test covers calls that must be refused.
 */
#include "platform/WinBase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace {

// A power-supply tree: supply name -> its files and their contents.
using Tree = std::map<std::string, std::map<std::string, std::string>>;

SYSTEM_POWER_STATUS_EX2 ReadTree(const Tree& tree) {
    TempFolder folder;
    // Made explicitly so that the case without supplies reads an empty folder and not a missing
    // one.
    folder.MakeFolder("power");
    for (const auto& [supply, files] : tree) {
        for (const auto& [file, content] : files)
            folder.Write("power/" + supply + "/" + file, content + "\n");
    }
    // The variable must be set before the status is read and is removed straight after, so that
    // later tests in the process do not see a folder that is gone.
    setenv("STARTSHELL_POWER_SUPPLY", (folder.Path() + "/power").c_str(), 1);
    SYSTEM_POWER_STATUS_EX2 status;
    // The record starts with nonzero bytes, so the zero voltage expected later has to be written
    // by the call.
    std::memset(&status, 0x5A, sizeof status);
    EXPECT_EQ(GetSystemPowerStatusEx2(&status, sizeof status, TRUE), sizeof status);
    unsetenv("STARTSHELL_POWER_SUPPLY");
    return status;
}

} // namespace

TEST(Power, ReadsTheBatteryAndTheMainsFromThePowerSupplyTree) {
    struct Case {
        const char* what;
        Tree tree;
        int percent, flag, acLine;
    };
    // The charge picks the flag: 80 is high, 20 is low, and 3 is low and critical together.
    // Charging takes the place of the level, so 50 on mains gives the charging flag alone. A
    // charge of 130 is cut to 100, and 255 stands for an unknown percentage. A battery without a
    // "present" file counts as present, while one whose file says 0 counts as no battery.
    const Case cases[] = {
        {"no supplies", {}, 255, BATTERY_FLAG_NO_BATTERY, AC_LINE_UNKNOWN},
        {"high, discharging",
         {{"AC", {{"type", "Mains"}, {"online", "0"}}},
          {"BAT0", {{"type", "Battery"}, {"capacity", "80"}, {"status", "Discharging"}}}},
         80,
         BATTERY_FLAG_HIGH,
         AC_LINE_OFFLINE},
        {"charging on mains",
         {{"AC", {{"type", "Mains"}, {"online", "1"}}},
          {"BAT0", {{"type", "Battery"}, {"capacity", "50"}, {"status", "Charging"}}}},
         50,
         BATTERY_FLAG_CHARGING,
         AC_LINE_ONLINE},
        {"low", {{"BAT0", {{"type", "Battery"}, {"capacity", "20"}}}}, 20, BATTERY_FLAG_LOW, AC_LINE_UNKNOWN},
        {"critical",
         {{"BAT0", {{"type", "Battery"}, {"capacity", "3"}}}},
         3,
         BATTERY_FLAG_LOW | BATTERY_FLAG_CRITICAL,
         AC_LINE_UNKNOWN},
        {"above 100",
         {{"BAT0", {{"type", "Battery"}, {"capacity", "130"}}}},
         100,
         BATTERY_FLAG_HIGH,
         AC_LINE_UNKNOWN},
        {"unreadable charge",
         {{"BAT0", {{"type", "Battery"}, {"capacity", "lots"}}}},
         255,
         BATTERY_FLAG_UNKNOWN,
         AC_LINE_UNKNOWN},
        {"removed battery",
         {{"BAT0", {{"type", "Battery"}, {"present", "0"}, {"capacity", "70"}}}},
         255,
         BATTERY_FLAG_NO_BATTERY,
         AC_LINE_UNKNOWN},
        {"first battery by name",
         {{"BAT1", {{"type", "Battery"}, {"capacity", "10"}}},
          {"BAT0", {{"type", "Battery"}, {"capacity", "90"}}}},
         90,
         BATTERY_FLAG_HIGH,
         AC_LINE_UNKNOWN},
        {"a USB port is no battery",
         {{"usb", {{"type", "USB"}, {"capacity", "40"}}}},
         255,
         BATTERY_FLAG_NO_BATTERY,
         AC_LINE_UNKNOWN},
    };
    for (const auto& c : cases) {
        SYSTEM_POWER_STATUS_EX2 status = ReadTree(c.tree);
        EXPECT_EQ(status.BatteryLifePercent, c.percent) << c.what;
        EXPECT_EQ(status.BatteryFlag, c.flag) << c.what;
        EXPECT_EQ(status.ACLineStatus, c.acLine) << c.what;
        // The lifetime, the backup battery and the voltage do not depend on the tree, so these
        // three expectations are the same for each case.
        EXPECT_EQ(status.BatteryLifeTime, BATTERY_LIFE_UNKNOWN) << c.what;
        EXPECT_EQ(status.BackupBatteryLifePercent, BATTERY_PERCENTAGE_UNKNOWN) << c.what;
        EXPECT_EQ(status.BatteryVoltage, 0u) << c.what;
    }
}

TEST(Power, AWrongRecordLengthReturnsZeroAndLeavesTheRecord) {
    SYSTEM_POWER_STATUS_EX2 status;
    std::memset(&status, 0x5A, sizeof status);
    EXPECT_EQ(GetSystemPowerStatusEx2(&status, 68, TRUE), 0u);
    EXPECT_EQ(GetSystemPowerStatusEx2(&status, 0, TRUE), 0u);
    // The fill byte is still there, so neither refused call wrote to this field.
    EXPECT_EQ(status.BatteryLifePercent, 0x5A);
    // A null record is refused even when the length is right.
    EXPECT_EQ(GetSystemPowerStatusEx2(nullptr, sizeof status, TRUE), 0u);
}
