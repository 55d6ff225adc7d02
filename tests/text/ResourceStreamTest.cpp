/*
 * Checks that a resource name which cannot be found yields a usable empty stream instead of null,
 * and that the platform's resource calls report the failure and accept a null resource.
 */
#include "text/ResourceStream.h"
#include "platform/WinBase.h"
#include "text/Globals.h"

#include <gtest/gtest.h>

TEST(ResourceStream, NameThatNoResourceHoldsGivesAnEmptyStream) {
    for (const char16_t* name : {u"click.wav", u"SDMMC\\START\\click.wav", u""}) {
        auto stream = ResourceStream(WString(name));
        ASSERT_NE(stream, nullptr);
        char byte = 0;
        EXPECT_EQ(stream->GetSize(), 0);
        EXPECT_EQ(stream->GetPos(), 0);
        EXPECT_EQ(stream->Read(&byte, 1), 0);
    }
}

TEST(ResourceStream, PlatformFindsNoResourceAndHandlesTheNullOneSafely) {
    // The last error is reset first, so that the code read afterwards must come from the call
    // under test.
    SetLastError(ERROR_SUCCESS);
    HRSRC resource = FindResourceW(InstanceHandle, u"click.wav", u"#100");
    EXPECT_EQ(resource, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_TYPE_NOT_FOUND));

    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadResource(InstanceHandle, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(SizeofResource(InstanceHandle, nullptr), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}
