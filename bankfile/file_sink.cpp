#include "bankfile/file_sink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Exceptions.h"

namespace bankfile {

FileSink::FileSink(std::string final_path) : final_(std::move(final_path)), temp_(final_ + ".tmp") {
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) throw EInOutError("Não foi possível criar o arquivo " + temp_ + ": " + std::strerror(errno));
}

FileSink::~FileSink() { discard(); }

void FileSink::fail(const std::string& what) {
    std::string reason = std::strerror(errno);
    discard();
    throw EInOutError("Erro ao " + what + " o arquivo " + final_ + ": " + reason);
}

void FileSink::write(std::string_view bytes) {
    if (fd_ < 0) throw EInOutError("Arquivo " + final_ + " já fechado");
    if (buffer_.size() + bytes.size() < kBlock) {
        buffer_.append(bytes);
        return;
    }
    // A block is full: what was gathered and the new bytes go out, a large piece at once.
    write_out(buffer_);
    buffer_.clear();
    write_out(bytes);
}

void FileSink::write_out(std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("gravar");
        }
        done += static_cast<size_t>(n);
    }
}

void FileSink::close_file() {
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) fail("fechar");
}

void FileSink::take_final_name() {
    if (std::rename(temp_.c_str(), final_.c_str()) != 0) fail("renomear");
}

void FileSink::commit() {
    if (fd_ < 0) throw EInOutError("Arquivo " + final_ + " já fechado");
    write_out(buffer_);
    buffer_.clear();
    close_file();
    take_final_name();
    committed_ = true;
}

void FileSink::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!committed_) std::remove(temp_.c_str());
}

}  // namespace bankfile
