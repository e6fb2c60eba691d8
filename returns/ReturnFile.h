#pragma once
// A return file read line by line, once per pass of the reader. Lines end in CR LF, in LF alone
// or in CR alone (banks and transfer tools differ), the last one possibly without an end. Only
// the line being read is held, and no line may pass kMaxLine characters, so a file of a hundred
// thousand details, or one without any line end, costs no more memory than a small one.
#include <cstdio>
#include <string>

#include "bankfile/record_reader.h"

namespace returns {

class ReturnFile {
public:
    // Longer than any record of a bank file.
    static constexpr size_t kMaxLine = 1000;

    // EInOutError when the file cannot be opened.
    explicit ReturnFile(const std::string& path);
    ~ReturnFile();
    ReturnFile(const ReturnFile&) = delete;
    ReturnFile& operator=(const ReturnFile&) = delete;

    // The next line into `line` (its buffer reused), false at the end. EInOutError when reading
    // fails; bankfile::EFileFormat, naming the line, when it is longer than kMaxLine.
    bool next(bankfile::Line& line);

private:
    std::string path_;
    std::FILE* in_ = nullptr;
    int number_ = 0;
};

}  // namespace returns
