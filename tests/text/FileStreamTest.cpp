/*
 * Checks FileStream against real files in a temporary folder, with backslash names and C-style
 * open modes. Each test declares its TempFolder before the stream, so the stream is destroyed
 * first and the file is closed before the folder goes. Written content is checked from outside
 * through ReadFile once the stream has been destroyed, since until then the bytes may not be on
 * disk. MemoryStream serves as the other end for copies.
 */
#include "text/FileStream.h"
#include "tests/support/StreamBytes.h"
#include "tests/support/TempFolder.h"
#include "text/MemoryStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The platform's name of a file in the folder.
WString In(const TempFolder& folder, const std::u16string& name) {
    // PlatformPath ends with a backslash, so the name follows directly.
    return WString((folder.PlatformPath() + name).c_str());
}

} // namespace

TEST(FileStream, ReadsAnExistingFileWithItsSizeAndPosition) {
    TempFolder folder;
    folder.Write("data.bin", "hello world");
    FileStream stream(In(folder, u"data.bin"), WString(u"rb"));
    ASSERT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 11);
    EXPECT_EQ(ReadBytes(stream, 5), "hello");
    EXPECT_EQ(stream.GetPos(), 5);
    EXPECT_EQ(stream.Seek(6), 0);
    EXPECT_EQ(ReadBytes(stream, 100), "world") << "a read past the end returns what is left";
    EXPECT_EQ(ReadBytes(stream, 100), "");
}

TEST(FileStream, SizeIsTheOneMeasuredAtOpeningEvenAfterWrites) {
    TempFolder folder;
    folder.Write("data.bin", "12345");
    {
        FileStream stream(In(folder, u"data.bin"), WString(u"r+b"));
        ASSERT_TRUE(stream.IsOpen());
        // Position 5 is the end of the file, so the write extends it to 9 bytes while GetSize
        // stays at 5.
        stream.Seek(5);
        EXPECT_EQ(WriteBytes(stream, "6789"), 4);
        EXPECT_EQ(stream.GetSize(), 5);
        EXPECT_EQ(stream.GetPos(), 9);
    }
    // Destroying the stream closed the file, so everything written is on disk.
    EXPECT_EQ(ReadFile(folder.Path() + "/data.bin"), "123456789");
}

TEST(FileStream, ReadingAndWritingAlternateOnOneFile) {
    TempFolder folder;
    folder.Write("data.bin", "abcdef");
    {
        FileStream stream(In(folder, u"data.bin"), WString(u"r+b"));
        EXPECT_EQ(ReadBytes(stream, 2), "ab");
        // No Seek comes between: the write must start where the read stopped, replacing cd, and
        // the next read must go on at ef.
        EXPECT_EQ(WriteBytes(stream, "XY"), 2);
        EXPECT_EQ(ReadBytes(stream, 2), "ef");
        stream.Seek(0);
        EXPECT_EQ(ReadBytes(stream, 6), "abXYef");
    }
    EXPECT_EQ(ReadFile(folder.Path() + "/data.bin"), "abXYef");
}

TEST(FileStream, NewFileStartsWithSizeZeroAndKeepsItsWrites) {
    TempFolder folder;
    auto stream = std::make_unique<FileStream>(In(folder, u"new.bin"), WString(u"wb"));
    ASSERT_TRUE(stream->IsOpen());
    EXPECT_EQ(WriteBytes(*stream, "abc"), 3);
    EXPECT_EQ(stream->GetSize(), 0);
    stream.reset();
    EXPECT_EQ(ReadFile(folder.Path() + "/new.bin"), "abc");
}

TEST(FileStream, SeekToANegativePositionFailsAndLeavesThePosition) {
    TempFolder folder;
    folder.Write("data.bin", "abc");
    FileStream stream(In(folder, u"data.bin"), WString(u"rb"));
    stream.Seek(2);
    EXPECT_NE(stream.Seek(-1), 0);
    EXPECT_EQ(stream.GetPos(), 2);
}

TEST(FileStream, FileThatCannotBeOpenedGivesAnInertStream) {
    TempFolder folder;
    // The test never makes the folder named missing, so the open fails.
    FileStream stream(In(folder, u"missing\\none.bin"), WString(u"rb"));
    EXPECT_FALSE(stream.IsOpen());
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 8), 0);
    EXPECT_EQ(stream.Write(buffer, 8), 0);
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.GetPos(), 0);
    EXPECT_EQ(stream.Seek(3), 0);

    MemoryStream memory;
    WriteBytes(memory, "abc");
    // Copying in either direction must change nothing: memory keeps its 3 bytes.
    stream.CopyFrom(memory);
    memory.CopyFrom(stream);
    EXPECT_EQ(memory.GetSize(), 3);
}

TEST(FileStream, CopiesAFileIntoMemoryAndMemoryIntoAFile) {
    TempFolder folder;
    std::string bytes;
    // A pattern of 253 values does not line up with power-of-two blocks, so a block lost, repeated
    // or swapped would show.
    for (int i = 0; i < 10000; ++i)
        bytes.push_back(static_cast<char>(i % 253));
    folder.Write("in.bin", bytes);

    FileStream in(In(folder, u"in.bin"), WString(u"rb"));
    MemoryStream memory;
    memory.CopyFrom(in);
    EXPECT_EQ(memory.GetSize(), 10000);
    EXPECT_EQ(in.GetPos(), 10000);
    {
        FileStream out(In(folder, u"out.bin"), WString(u"wb"));
        // The test does not rewind memory first, yet its whole content must arrive.
        out.CopyFrom(memory);
    }
    EXPECT_EQ(ReadFile(folder.Path() + "/out.bin"), bytes);
}
