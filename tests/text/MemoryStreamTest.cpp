/*
 * Checks a byte stream held in memory, in which reading and writing share one position. Size,
 * position and capacity are compared after writes, seeks, reads and copies. A write leaves the
 * position behind its last byte, so the tests seek back before they read the data again. WriteLog
 * hooks into the virtual Write to show in what pieces CopyFrom hands its data over.
 */
#include "text/MemoryStream.h"
#include "tests/support/StreamBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A memory stream that remembers the size of every write it is given.
class WriteLog : public MemoryStream {
public:
    std::vector<int32_t> writes;
    // Logs the count before passing it on, so that even a write of zero bytes would leave an
    // entry.
    int32_t Write(const void* buffer, int32_t count) override {
        writes.push_back(count);
        return MemoryStream::Write(buffer, count);
    }
};

} // namespace

TEST(MemoryStream, NewStreamIsEmpty) {
    MemoryStream stream;
    // The 'x' is a marker: a read that finds no data must return 0 and leave the caller's buffer
    // as it was.
    char byte = 'x';
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.GetPos(), 0);
    EXPECT_EQ(stream.Capacity(), 0);
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    EXPECT_EQ(byte, 'x');
}

TEST(MemoryStream, GrowsToHalfAgainWhatAWriteNeeds) {
    struct Case {
        std::vector<int32_t> writes;
        int32_t size;
        int32_t capacity;
    };
    // Growth is reckoned from the size needed, not from the old block: 100 bytes allocate 150,
    // then 60 more need 160 and allocate 240.
    const Case cases[] = {
        {{4}, 4, 6},       {{1}, 1, 1},                                  // 1 x 1.5 truncated
        {{100}, 100, 150}, {{100, 60}, 160, 240}, {{100, 50}, 150, 150}, // fits exactly: no growth
        {{3, 1, 1}, 5, 7},                                               // 3 -> 4, then 4 fits, then 5 -> 7
        {{0}, 0, 0},                                                     // nothing written allocates nothing
    };
    for (const auto& c : cases) {
        MemoryStream stream;
        std::string expected;
        for (int32_t n : c.writes) {
            // The fill letter depends on the bytes written so far, so pieces differ: writes of 3,
            // 1 and 1 give "aaa", "d" and "e", and lost or misplaced data shows up.
            std::string piece(static_cast<size_t>(n), static_cast<char>('a' + expected.size() % 26));
            EXPECT_EQ(WriteBytes(stream, piece), n);
            expected += piece;
        }
        EXPECT_EQ(stream.GetSize(), c.size) << "after " << c.writes.size() << " writes";
        EXPECT_EQ(stream.GetPos(), c.size);
        EXPECT_EQ(stream.Capacity(), c.capacity) << "size " << c.size;
        stream.Seek(0);
        EXPECT_EQ(ReadBytes(stream), expected) << "the old data survives each growth";
    }
}

TEST(MemoryStream, ReadsWhatWasWrittenUpToTheEnd) {
    MemoryStream stream;
    WriteBytes(stream, "abcd");
    stream.Seek(0);
    EXPECT_EQ(ReadBytes(stream, 10), "abcd");
    EXPECT_EQ(stream.GetPos(), 4);
    EXPECT_EQ(ReadBytes(stream, 10), "");
    stream.Seek(1);
    EXPECT_EQ(ReadBytes(stream, 2), "bc");
    EXPECT_EQ(stream.GetPos(), 3);
}

TEST(MemoryStream, WritingAfterASeekBackOverwritesAndExtendsOnlyPastTheEnd) {
    MemoryStream stream;
    WriteBytes(stream, "abcdef");
    // Overwriting two bytes at 2 gives "abXYef" and leaves the size at 6; the four bytes written
    // at 4 replace "ef" and add two.
    stream.Seek(2);
    WriteBytes(stream, "XY");
    EXPECT_EQ(stream.GetSize(), 6);
    EXPECT_EQ(stream.GetPos(), 4);
    stream.Seek(4);
    WriteBytes(stream, "1234");
    EXPECT_EQ(stream.GetSize(), 8);
    EXPECT_EQ(stream.Capacity(), 9) << "8 bytes still fit the block of the first 6";
    stream.Seek(0);
    EXPECT_EQ(ReadBytes(stream), "abXY1234");
}

TEST(MemoryStream, SeekStaysWithinTheData) {
    struct Case {
        int32_t seek;
        int32_t pos;
    };
    const Case cases[] = {{100, 4}, {4, 4}, {2, 2}, {0, 0}, {-5, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases) {
        MemoryStream stream;
        WriteBytes(stream, "abcd");
        stream.Seek(c.seek);
        EXPECT_EQ(stream.GetPos(), c.pos) << "Seek " << c.seek;
        EXPECT_EQ(ReadBytes(stream), std::string("abcd").substr(static_cast<size_t>(c.pos)));
    }
}

TEST(MemoryStream, NegativeCountsReadAndWriteNothing) {
    MemoryStream stream;
    WriteBytes(stream, "ab");
    stream.Seek(0);
    char buffer[4] = {};
    EXPECT_EQ(stream.Read(buffer, -1), 0);
    EXPECT_EQ(stream.Write(buffer, -1), 0);
    EXPECT_EQ(stream.GetPos(), 0);
    EXPECT_EQ(stream.GetSize(), 2);
}

TEST(MemoryStream, CopyFromMovesTheWholeSourceInChunks) {
    MemoryStream source;
    std::string bytes;
    // The pattern repeats every 251 bytes, which does not divide 4096, so a chunk that is repeated
    // or out of place changes the result.
    for (int i = 0; i < 10000; ++i)
        bytes.push_back(static_cast<char>(i * 7 % 251));
    WriteBytes(source, bytes);
    source.Seek(5000); // the copy starts at the source's beginning wherever it stands

    WriteLog copy;
    copy.CopyFrom(source);
    // 10000 bytes are two full chunks of 4096 and a rest of 1808.
    EXPECT_EQ(copy.writes, (std::vector<int32_t>{4096, 4096, 1808}));
    EXPECT_EQ(copy.GetSize(), 10000);
    EXPECT_EQ(source.GetPos(), 10000);
    copy.Seek(0);
    EXPECT_EQ(ReadBytes(copy), bytes);
}

TEST(MemoryStream, CopyFromWritesAtTheCurrentPosition) {
    MemoryStream source;
    WriteBytes(source, "xyz");
    MemoryStream target;
    WriteBytes(target, "abcd");
    // Three bytes written at 1 end exactly at the old size of 4, so only "bcd" is replaced.
    target.Seek(1);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetPos(), 4);
    target.Seek(0);
    EXPECT_EQ(ReadBytes(target), "axyz");
}

TEST(MemoryStream, CopyFromAnEmptySourceWritesNothing) {
    MemoryStream source;
    WriteLog copy;
    copy.CopyFrom(source);
    EXPECT_TRUE(copy.writes.empty());
    EXPECT_EQ(copy.Capacity(), 0);
}
