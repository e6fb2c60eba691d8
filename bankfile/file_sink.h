#pragma once
// A bank file being written: the bytes go to a temporary file of this run's own beside the final
// name (a unique name, created exclusively), and the file takes its final name only when it is
// complete (commit). Dropped without commit, the partial file is removed, so a failed run leaves
// nothing under the final name.
//
// Two runs writing at once into one folder never share a file: each has its own temporary, and
// the final name is claimed without replacing a file that appeared meanwhile (that run fails).
// Publishing syncs the file and its folder, so a file the database then records survives a power
// loss.
//
// The bytes go to the file in large blocks. A run that records its file closes it (the rest of
// the bytes written, the file synced and closed), publishes it (the final name claimed, the
// folder synced) while it holds the database's write lock, and settles it once the record is
// committed: until then the temporary name stays beside the final one, so a run stopped between
// the two leaves a sign the next run in the folder reads (settle_abandoned).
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

// What a run that ended without settling its file (its process gone: killed while writing, or
// between publishing and recording) left in the folder of `final_path`, settled: its temporary is
// removed, and so is the file it published, unless `recorded` says the database holds that file
// (its path given). Only this machine's runs count: the name of a temporary carries its machine,
// and a process of another machine cannot be told alive or gone. A temporary of a run still alive
// is kept.
// The temporary name of a run's file: FINAL.MACHINE-PID-SERIAL.tmp, this machine's.
std::string temporary_path(const std::string& final_path, long pid, unsigned serial);

struct Abandoned {
    std::string path;        // what was removed
    bool published = false;  // a file under a final name, never recorded
};
std::vector<Abandoned> settle_abandoned(const std::string& final_path,
                                        const std::function<bool(const std::string& final_path)>& recorded);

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

    // Writes what is left, syncs and closes the file, still under its temporary name. EInOutError
    // when any of them fails (the temporary is then removed).
    void close();
    // Claims the final name for the closed file and syncs the folder; the temporary name stays
    // until settle(). EInOutError when either fails, or when a file of that name exists (this
    // file's names are then removed).
    void publish();
    // The file is recorded: its temporary name goes, the final one stays for good.
    void settle() noexcept;
    // The closed file, never published, set aside under the final name and `suffix` (the first
    // free of NAME.suffix, NAME.suffix.2, ...): its path. EInOutError when it cannot be.
    std::string set_aside(const std::string& suffix);
    // close(), publish() and settle().
    void commit();
    // Removes the file's names, the final one included while the file is not settled (the
    // database did not record it). False when the final one could not be removed.
    bool discard() noexcept;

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
    void sync_folder();
    [[noreturn]] void fail(const std::string& what);
    std::string final_;
    std::string temp_;
    int fd_ = -1;
    std::string buffer_;  // bytes not yet in the file, less than a block
    bool published_ = false;
    bool settled_ = false;
};

}  // namespace bankfile
