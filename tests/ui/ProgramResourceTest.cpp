#include "ui/ProgramResource.h"
#include "platform/WinBase.h"
#include "platform/crt/Utf8.h"

#include <gtest/gtest.h>

// The program file carries no resources: every name, the click sound's among them, finds no data, and the
// failed lookup is left in the last error for the caller.
TEST(ProgramResource, TheProgramFileHoldsNoSoundResource) {
    for (const char16_t* name : {u"SDMMC\\START\\click.wav", u"click.wav", u"#100", u""}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadProgramResource(WString(name)), nullptr) << ToUtf8(name);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));
    }
}
