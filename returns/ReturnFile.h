#pragma once
// A return file read line by line, once per pass of the reader. Lines end in CR LF, in LF alone
// or in CR alone (banks and transfer tools differ), the last one possibly without an end. The
// file is read in blocks and only one block and the line being read are held, and no line may
// pass kMaxLine characters, so a file of a hundred thousand details, or one without any line
// end, costs no more memory than a small one.
#include <cstddef>
#include <string>
#include <vector>

#include "bankfile/record_reader.h"

namespace returns {

class ReturnFile {
public:
    // Longer than any record of a bank file.
    static constexpr size_t kMaxLine = 1000;
    // Bytes read from the file at once.
    static constexpr size_t kBlock = size_t{64} << 10;

    // EInOutError when the file cannot be opened.
    explicit ReturnFile(const std::string& path, size_t block = kBlock);
    ~ReturnFile();
    ReturnFile(const ReturnFile&) = delete;
    ReturnFile& operator=(const ReturnFile&) = delete;

    // The next line into `line` (its buffer reused), false at the end. EInOutError when reading
    // fails; bankfile::EFileFormat, naming the line, when it is longer than kMaxLine.
    bool next(bankfile::Line& line);

private:
    // Reads the next block; false at the end of the file.
    bool fill();

    std::string path_;
    int fd_ = -1;
    std::vector<char> block_;
    size_t at_ = 0, end_ = 0;  // the bytes of the block not yet read
    bool eof_ = false;
    bool after_cr_ = false;  // the last line ended in CR: an LF that follows belongs to it
    int number_ = 0;
};

}  // namespace returns
