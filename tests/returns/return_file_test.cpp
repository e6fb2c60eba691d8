// The return file read line by line splits its bytes exactly as the record reader splits them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "bankfile/record_reader.h"
#include "returns/ReturnFile.h"

namespace {

using bankfile::Line;

std::vector<std::pair<int, std::string>> lines_of(const std::vector<Line>& lines) {
    std::vector<std::pair<int, std::string>> out;
    for (const Line& l : lines) out.emplace_back(l.number, l.bytes);
    return out;
}

TEST(ReturnFile, SplitsLikeTheRecordReader) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("return_file_" + std::to_string(::getpid()) + ".RET");
    const std::vector<std::string> files = {
        "", "\n", "\r\n", "\r",                          // no record
        "A\r\nB\r\n", "A\nB\n", "A\r\nB", "A\n\nB\n",        // ends of lines, the last without one
        "A\r\nB\r", "A\r\r\nB", "A\rB\n",                  // a CR that ends nothing stays
        std::string("A\0B\n", 4),
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        std::ofstream(path, std::ios::binary) << bytes;
        returns::ReturnFile file(path.string());
        std::vector<Line> read;
        for (Line line; file.next(line);) read.push_back(line);
        EXPECT_EQ(lines_of(read), lines_of(bankfile::split_lines(bytes)));
    }
    std::filesystem::remove(path);
    EXPECT_THROW(returns::ReturnFile(path.string()), EInOutError);
}

}  // namespace
