/*
 * Splits a file into numbered lines while holding one block of it in memory. next() consumes the
 * bytes between at_ and end_ and calls fill() when they run out, so a line that spans blocks is
 * pieced together in line.bytes. LF, CR and CR LF each count as one line end.
 */
#include "returns/ReturnFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Exceptions.h"
#include "bankfile/errors.h"

namespace returns {

// A block size of 0 is raised to 1, since a read of zero bytes would look like the end of the
// file.
ReturnFile::ReturnFile(const std::string& path, size_t block)
    : path_(path), fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), block_(block == 0 ? 1 : block) {
    if (fd_ < 0) throw EInOutError("Não foi possível abrir o arquivo " + path_);
}

ReturnFile::~ReturnFile() { ::close(fd_); }

bool ReturnFile::fill() {
    if (eof_) return false;
    for (;;) {
        const ssize_t n = ::read(fd_, block_.data(), block_.size());
        // A read interrupted by a signal is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw EInOutError("Erro ao ler o arquivo " + path_);
        at_ = 0;
        end_ = static_cast<size_t>(n);
        eof_ = n == 0;
        return n > 0;
    }
}

bool ReturnFile::next(bankfile::Line& line) {
    line.bytes.clear();
    // CR LF is one line end, even when the block ends between the two.
    if (after_cr_) {
        if (at_ == end_) fill();
        if (at_ < end_ && block_[at_] == '\n') ++at_;
        after_cr_ = false;
    }
    if (at_ == end_ && !fill()) return false;
    line.number = ++number_;
    for (;;) {
        const char* from = block_.data() + at_;
        const size_t left = end_ - at_;
        // The first line end of either kind, each looked for a word at a time.
        const void* lf = std::memchr(from, '\n', left);
        const size_t before_lf = lf ? static_cast<size_t>(static_cast<const char*>(lf) - from) : left;
        // Searching only up to the LF finds the nearer end: "ab\rcd\n" stops after "ab".
        const void* cr = std::memchr(from, '\r', before_lf);
        const size_t n = cr ? static_cast<size_t>(static_cast<const char*>(cr) - from) : before_lf;
        // Checked before appending, so line.bytes never grows past kMaxLine.
        if (line.bytes.size() + n > kMaxLine)
            throw bankfile::EFileFormat(line.number, "LINHA",
                                        "a linha tem mais de " + std::to_string(kMaxLine) + " caracteres");
        line.bytes.append(from, n);
        at_ += n;
        if (at_ < end_) {
            after_cr_ = block_[at_] == '\r';
            ++at_;
            return true;
        }
        if (!fill()) return true;  // the last line, without an end
    }
}

}  // namespace returns
