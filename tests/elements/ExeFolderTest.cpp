/*
 * Sets the module file name that the platform reports, then checks the folder that GetPath derives
 * from it, both directly and as a formatter's argument.
 */
#include "elements/ExeFolder.h"
#include "elements/Formatter.h"
#include "platform/testing.h"
#include "tests/support/ElementHarness.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Holds the module name for one scope; clearing it in the destructor keeps it from reaching later
// tests, even when an assertion leaves the test early.
struct ModuleIn {
    explicit ModuleIn(const std::u16string& name) { PlatformTesting::SetModuleFileName(name); }
    ~ModuleIn() { PlatformTesting::ClearModuleFileName(); }
};

} // namespace

TEST(ExeFolder, GetPathGivesTheExecutablesFolderWithItsBackslash) {
    DeliveryOn on;
    TempFolder folder;
    ModuleIn module(folder.PlatformPath() + u"startshell.exe");
    ExeFolder exeFolder;
    // Starts as an Integer to show that GetPath replaces the incoming value instead of reading it.
    Value value = MakeInt(3);
    Send(NewLink(&exeFolder, &ExeFolder::GetPath, 0), &value);
    EXPECT_EQ(value.kind, ValueKind::String);
    EXPECT_EQ(U16(value.text), folder.PlatformPath());
}

TEST(ExeFolder, FeedsTheListFilePathThroughAFormatterArgument) {
    DeliveryOn on;
    ModuleIn module(u"\\SDMMC\\START\\startshell.exe");
    ExeFolder exeFolder;
    Formatter listPath;
    listPath.AllocateArgs(1);
    listPath.ArgLinks[0] = NewLink(&exeFolder, &ExeFolder::GetPath, 0);
    listPath.Template = WString(u"%1\\Resurs.txt");
    listPath.SkipInserted = 1;
    Recorder result;
    listPath.OnResult = result.Entry();
    Value value;
    FireLink(NewLink(&listPath, &Formatter::Format, 0), &value);
    ASSERT_EQ(result.Count(), 1u);
    // The folder already ends in a backslash and the template adds its own, so the doubled one is
    // expected.
    EXPECT_EQ(result.values[0].text, u"\\SDMMC\\START\\\\Resurs.txt");
}
