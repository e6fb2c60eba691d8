#pragma once
// A bank file being written: the bytes go to a temporary name beside the final one, and the
// file takes its final name only when it is complete (commit). Dropped without commit, the
// partial file is removed, so a failed run leaves nothing under the final name.
#include <cstdio>
#include <string>

#include "bankfile/record_writer.h"

namespace bankfile {

class FileSink : public ByteSink {
public:
    // Creates (overwrites) the temporary file. EInOutError when it cannot be created.
    explicit FileSink(std::string final_path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    void write(std::string_view bytes) override;  // EInOutError on a failed write
    void flush() override;                        // EInOutError on a failed flush

    // Closes the file and renames it to its final name. EInOutError when either fails (the
    // temporary is then removed).
    void commit();
    // Closes and removes the temporary file (nothing when already committed).
    void discard() noexcept;

    const std::string& final_path() const { return final_; }
    const std::string& temp_path() const { return temp_; }

private:
    [[noreturn]] void fail(const std::string& what);
    std::string final_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool committed_ = false;
};

}  // namespace bankfile
