// The return file read line by line: CR LF, LF and CR alone end a line, the last line may have
// no end, and a line longer than any record is refused naming it without being held whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "bankfile/errors.h"
#include "bankfile/record_reader.h"
#include "returns/ReturnFile.h"

namespace return_file_test {

namespace {

using bankfile::Line;

// Each test writes raw bytes to one scratch file, reads them back through ReturnFile and compares
// the lines. lines_of does both steps and returns the contents without their line ends; the tests
// that expect an exception open the reader themselves. The path carries the process id, so test
// processes running at once don't overwrite each other's file.
class ReturnFileTest : public ::testing::Test {
protected:
    // remove only returns false when there is no file, so the missing-file test passes through
    // here too.
    void TearDown() override { std::filesystem::remove(path); }

    std::vector<std::string> lines_of(const std::string& bytes, size_t block = returns::ReturnFile::kBlock) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the reader opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
        returns::ReturnFile file(path.string(), block);
        std::vector<std::string> read;
        int number = 0;
        for (Line line; file.next(line);) {
            // Numbers run from 1 without gaps, empty lines counted.
            EXPECT_EQ(line.number, ++number);
            read.push_back(line.bytes);
        }
        return read;
    }

    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("return_file_" + std::to_string(::getpid()) + ".RET");
};

TEST_F(ReturnFileTest, EachLineEndEndsALine) {
    using V = std::vector<std::string>;
    // LF then CR is two ends, unlike CR LF, so "A\n\rB" holds an empty line. The NUL case gives
    // its length, or the string would stop at "A".
    const struct {
        std::string bytes;
        V lines;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"\r\n", {""}},
        {"\r", {""}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\nB\n", {"A", "B"}},
        {"A\rB\r", {"A", "B"}},
        {"A\r\nB", {"A", "B"}},
        {"A\rB", {"A", "B"}},
        {"A\n\nB\n", {"A", "", "B"}},
        {"A\r\rB", {"A", "", "B"}},
        {"A\n\rB", {"A", "", "B"}},
        {std::string("A\0B\n", 4), {std::string("A\0B", 3)}},
    };
    // Small blocks put every line end, CR LF split in two too, at a block's edge.
    for (const size_t block : {returns::ReturnFile::kBlock, size_t{1}, size_t{2}, size_t{3}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::PrintToString(c.bytes) + " in blocks of " + std::to_string(block));
            EXPECT_EQ(lines_of(c.bytes, block), c.lines);
        }
    }
}

TEST_F(ReturnFileTest, LinesAcrossBlocksAreReadWhole) {
    std::string bytes;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        expected.push_back(std::string(static_cast<size_t>(i % 241), static_cast<char>('A' + i % 26)));
        // A lone CR is always followed by a line ending in CR LF, so even an empty line there
        // can't supply an LF that would join it.
        bytes += expected.back() + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
    }
    EXPECT_EQ(lines_of(bytes), expected);
    EXPECT_EQ(lines_of(bytes, 4093), expected);
}

TEST_F(ReturnFileTest, ALineLongerThanAnyRecordIsRefusedNamingIt) {
    const std::string longest(returns::ReturnFile::kMaxLine, 'x');
    EXPECT_EQ(lines_of("A\r\n" + longest + "\r\nB").size(), 3u);
    EXPECT_EQ(lines_of("A\r\n" + longest + "\r\nB", 7).size(), 3u);
    // The limit counts content without the line end: kMaxLine bytes pass, one more fails, whether
    // the line is ended or runs to the end of the file.
    for (const std::string& bytes : {"A\r\nB\r\n" + longest + "x\r\n", "A\rB\r" + longest + "x"}) {
        std::ofstream(path, std::ios::binary) << bytes;
        returns::ReturnFile file(path.string(), 7);
        Line line;
        ASSERT_TRUE(file.next(line));
        ASSERT_TRUE(file.next(line));
        try {
            file.next(line);
            ADD_FAILURE() << "the long line was read";
        } catch (const bankfile::EFileFormat& e) {
            EXPECT_EQ(e.Line, 3);
        }
    }
}

TEST_F(ReturnFileTest, MissingFileIsAnInputOutputError) {
    // The constructor itself throws, before any call to next.
    EXPECT_THROW(returns::ReturnFile(path.string()), EInOutError);
}

}  // namespace

}  // namespace return_file_test
