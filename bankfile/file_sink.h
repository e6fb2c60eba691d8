#pragma once
// A bank file being written: the bytes go to a temporary file of this run's own beside the final
// name (a unique name, created exclusively), and the file takes its final name only when it is
// complete (commit). Dropped without commit, the partial file is removed, so a failed run leaves
// nothing under the final name.
//
// Two runs writing at once into one folder never share a file: each has its own temporary, and
// the final name is claimed without replacing a file that appeared meanwhile (that run fails).
// Commit syncs the file and its folder, so a file the database then records survives a power
// loss.
//
// The bytes go to the file in large blocks. Commit runs its steps in order (the rest of the
// bytes written, the file synced and closed, the final name claimed, the folder synced).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bankfile/record_writer.h"

namespace bankfile {

// Every byte written, kept in memory: a file rendered whole before anything goes to disk.
class BufferSink : public ByteSink {
public:
    void write(std::string_view bytes) override { bytes_.append(bytes); }
    std::string* gathered() override { return &bytes_; }
    // Room for a file of about that many bytes, taken at once: a buffer that grows by doubling
    // holds its old and new copies at the same moment, and room never written takes no memory.
    // A large room is asked of the system in large pages, so that filling it does not stop at
    // every few kilobytes for the next page.
    void reserve(size_t bytes);
    const std::string& bytes() const { return bytes_; }
    std::string take_bytes() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Removes the temporary files that runs since ended (their processes gone, a run killed while
// writing) left in the folder of `final_path`; returns their paths. A temporary of a run still
// writing is kept.
std::vector<std::string> remove_abandoned_temporaries(const std::string& final_path);

// Removes a file from its folder for good (the folder synced). False when it could not be
// removed; a file already gone is removed.
bool remove_file(const std::string& path) noexcept;

class FileSink : public ByteSink {
public:
    // Creates the run's temporary file. EInOutError when it cannot be created.
    explicit FileSink(std::string final_path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;

    // Gathers the bytes; each full block goes to the file. EInOutError on a failed write (the
    // temporary is then removed).
    void write(std::string_view bytes) override;

    // Writes what is left, syncs and closes the file and claims its final name. EInOutError when
    // any of them fails, or when a file of that name exists (the temporary is then removed).
    void commit();
    // Removes the committed file from its final name (the database could not record it).
    // False when it could not be removed.
    bool remove_final() noexcept;
    // Closes and removes the temporary file (nothing when already committed).
    void discard() noexcept;

    const std::string& final_path() const { return final_; }
    const std::string& temp_path() const { return temp_; }

    // Bytes gathered before they go to the file in one write.
    static constexpr size_t kBlock = size_t{1} << 20;

    // Tests only: called with the temporary's path once it exists, so a test can hold this run
    // there while another one runs.
    static inline std::function<void(const std::string& temp_path)> after_temporary_created;

private:
    void write_out(std::string_view bytes);  // to the file, whole
    void close_file();
    void take_final_name();
    void sync_folder();
    [[noreturn]] void fail(const std::string& what);
    std::string final_;
    std::string temp_;
    int fd_ = -1;
    std::string buffer_;  // bytes not yet in the file, less than a block
    bool committed_ = false;
};

}  // namespace bankfile
