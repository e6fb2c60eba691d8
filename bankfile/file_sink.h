#pragma once
// A bank file being written: the bytes go to a temporary name beside the final one, and the
// file takes its final name only when it is complete (commit). Dropped without commit, the
// partial file is removed, so a failed run leaves nothing under the final name.
//
// The bytes go to the file in large blocks. Commit runs its steps in order (the rest of the
// bytes written, the file closed, the final name taken), so that syncing the file and claiming
// the final name without replacing another one can be steps of their own.
#include <string>
#include <string_view>

#include "bankfile/record_writer.h"

namespace bankfile {

// Every byte written, kept in memory: a file rendered whole before anything goes to disk.
class BufferSink : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    const std::string& bytes() const { return bytes_; }
    std::string take_bytes() { return std::move(bytes_); }

private:
    std::string bytes_;
};

class FileSink : public ByteSink {
public:
    // Creates (overwrites) the temporary file. EInOutError when it cannot be created.
    explicit FileSink(std::string final_path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // Gathers the bytes; each full block goes to the file. EInOutError on a failed write (the
    // temporary is then removed).
    void write(std::string_view bytes) override;

    // Writes what is left, closes the file and renames it to its final name. EInOutError when
    // any of them fails (the temporary is then removed).
    void commit();
    // Closes and removes the temporary file (nothing when already committed).
    void discard() noexcept;

    const std::string& final_path() const { return final_; }
    const std::string& temp_path() const { return temp_; }

    // Bytes gathered before they go to the file in one write.
    static constexpr size_t kBlock = size_t{1} << 20;

private:
    void write_out(std::string_view bytes);  // to the file, whole
    void close_file();
    void take_final_name();
    [[noreturn]] void fail(const std::string& what);
    std::string final_;
    std::string temp_;
    int fd_ = -1;
    std::string buffer_;  // bytes not yet in the file, less than a block
    bool committed_ = false;
};

}  // namespace bankfile
