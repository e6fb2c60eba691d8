#pragma once
// A bank file being written: the bytes go to a temporary name beside the final one, and the
// file takes its final name only when it is complete (commit). Dropped without commit, the
// partial file is removed, so a failed run leaves nothing under the final name.
//
// The bytes are kept in memory as well, in one buffer, and go to the file in large blocks: the
// check of the written file reads them there instead of reading the file back. Commit runs its
// steps in order (the rest of the bytes written, the file closed, the final name taken), so that
// syncing and claiming the final name without replacing another file are steps of their own.
#include <string>
#include <string_view>

#include "bankfile/record_writer.h"

namespace bankfile {

class FileSink : public ByteSink {
public:
    // Creates (overwrites) the temporary file. EInOutError when it cannot be created.
    explicit FileSink(std::string final_path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // Keeps the bytes; a full block goes to the file. EInOutError on a failed write (the
    // temporary is then removed).
    void write(std::string_view bytes) override;

    // Writes what is left, closes the file and renames it to its final name. EInOutError when
    // any of them fails (the temporary is then removed).
    void commit();
    // Closes and removes the temporary file (nothing when already committed).
    void discard() noexcept;

    // Every byte written so far, as the file holds them once committed.
    std::string_view bytes() const { return buffer_; }
    // The bytes, handed over; the sink keeps none afterwards.
    std::string take_bytes() { return std::move(buffer_); }

    const std::string& final_path() const { return final_; }
    const std::string& temp_path() const { return temp_; }

    // Bytes gathered before they go to the file in one write.
    static constexpr size_t kBlock = size_t{1} << 20;

private:
    void write_out(size_t upto);  // the buffered bytes up to `upto` to the file
    void close_file();
    void take_final_name();
    [[noreturn]] void fail(const std::string& what);
    std::string final_;
    std::string temp_;
    int fd_ = -1;
    std::string buffer_;
    size_t written_ = 0;  // bytes of buffer_ already in the file
    bool committed_ = false;
};

}  // namespace bankfile
