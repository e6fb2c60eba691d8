#pragma once
// A return file read line by line, once per pass of the reader. Lines end in CR LF or in LF
// alone, the last one possibly without an end, as fixed::split_lines reads them. Only the line
// being read is held, so a file of a hundred thousand details costs no more memory than a
// small one.
#include <fstream>
#include <string>

#include "bankfile/record_reader.h"

namespace returns {

class ReturnFile {
public:
    // EInOutError when the file cannot be opened.
    explicit ReturnFile(const std::string& path);

    // The next line into `line` (its buffer reused), false at the end. EInOutError when reading
    // fails.
    bool next(bankfile::Line& line);

private:
    std::string path_;
    std::ifstream in_;
    int number_ = 0;
};

}  // namespace returns
