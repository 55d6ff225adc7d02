// The battery state from the kernel's power-supply tree (/sys/class/power_supply, or the tree the layer
// setting STARTSHELL_POWER_SUPPLY names): the first battery's charge and status, and whether a mains
// supply is online. What the tree does not tell stays "unknown", as the platform reports it.
#include "platform/Settings.h"
#include "platform/WinBase.h"

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The first line of a file of the tree, or an empty text.
std::string ReadLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == ' '))
        line.pop_back();
    return line;
}

// A whole decimal number, or -1.
int ReadNumber(const std::string& path) {
    std::string text = ReadLine(path);
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit))
        return -1;
    return std::stoi(text);
}

std::vector<std::string> Supplies(const std::string& root) {
    std::vector<std::string> names;
    if (DIR* listing = opendir(root.c_str())) {
        while (dirent* entry = readdir(listing)) {
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        }
        closedir(listing);
    }
    std::sort(names.begin(), names.end()); // BAT0 before BAT1
    return names;
}

BYTE BatteryFlagOf(int percent, const std::string& status) {
    BYTE flag = 0;
    if (percent > 66)
        flag = BATTERY_FLAG_HIGH;
    else if (percent < 5)
        flag = BATTERY_FLAG_LOW | BATTERY_FLAG_CRITICAL;
    else if (percent < 33)
        flag = BATTERY_FLAG_LOW;
    if (status == "Charging")
        flag |= BATTERY_FLAG_CHARGING;
    return flag;
}

void FillUnknown(SYSTEM_POWER_STATUS_EX2& status) {
    status = SYSTEM_POWER_STATUS_EX2{};
    status.ACLineStatus = AC_LINE_UNKNOWN;
    status.BatteryFlag = BATTERY_FLAG_NO_BATTERY;
    status.BatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    status.BatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    status.BatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    status.BackupBatteryFlag = BATTERY_FLAG_UNKNOWN;
    status.BackupBatteryLifePercent = BATTERY_PERCENTAGE_UNKNOWN;
    status.BackupBatteryLifeTime = BATTERY_LIFE_UNKNOWN;
    status.BackupBatteryFullLifeTime = BATTERY_LIFE_UNKNOWN;
    status.BatteryChemistry = BATTERY_CHEMISTRY_UNKNOWN;
}

} // namespace

DWORD WINAPI GetSystemPowerStatusEx2(PSYSTEM_POWER_STATUS_EX2 status, DWORD length, BOOL) {
    if (status == nullptr || length != sizeof(SYSTEM_POWER_STATUS_EX2)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    FillUnknown(*status);
    std::string root = Settings::Get("POWER_SUPPLY", "/sys/class/power_supply");
    bool batteryFound = false;
    for (const auto& name : Supplies(root)) {
        std::string supply = root + "/" + name + "/";
        std::string type = ReadLine(supply + "type");
        if (type == "Mains") {
            if (ReadNumber(supply + "online") == 1)
                status->ACLineStatus = AC_LINE_ONLINE;
            else if (status->ACLineStatus == AC_LINE_UNKNOWN)
                status->ACLineStatus = AC_LINE_OFFLINE;
        } else if (type == "Battery" && !batteryFound && ReadNumber(supply + "present") != 0) {
            batteryFound = true;
            int percent = ReadNumber(supply + "capacity");
            if (percent < 0) {
                status->BatteryFlag = BATTERY_FLAG_UNKNOWN; // there, but it tells nothing
                continue;
            }
            percent = std::min(percent, 100);
            status->BatteryLifePercent = static_cast<BYTE>(percent);
            status->BatteryFlag = BatteryFlagOf(percent, ReadLine(supply + "status"));
        }
    }
    return length;
}
