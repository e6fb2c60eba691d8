#include "bankfile/file_sink.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/Exceptions.h"

namespace bankfile {

namespace {

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FileSink::FileSink(std::string final_path) : final_(std::move(final_path)) {
    // The process and a counter make the name this run's own; O_EXCL makes sure of it.
    static std::atomic<unsigned> serial{0};
    for (int tries = 0; fd_ < 0; ++tries) {
        temp_ = final_ + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || tries == 100))
            throw EInOutError("Não foi possível criar o arquivo " + temp_ + ": " + std::strerror(errno));
    }
    // A copy: the hook may replace itself.
    if (const auto hook = after_temporary_created) hook(temp_);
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
    if (::fsync(fd_) != 0) {
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        errno = error;
        fail("sincronizar");
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0) fail("fechar");
}

// A link never replaces: a file another run finished meanwhile under this name stays its own.
// Only a name chosen to replace its file (replace_existing) is taken by a rename.
void FileSink::take_final_name() {
    if (replace_) {
        if (::rename(temp_.c_str(), final_.c_str()) != 0) fail("renomear");
        return;
    }
    if (::link(temp_.c_str(), final_.c_str()) != 0) {
        if (errno == EEXIST) {
            discard();
            throw EInOutError("O arquivo " + final_ +
                              " foi gravado por outra remessa enquanto esta era gravada; nada foi registrado");
        }
        fail("renomear");
    }
    ::unlink(temp_.c_str());
}

void FileSink::sync_folder() {
    const int dir = ::open(folder_of(final_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    const int error = errno;
    if (dir >= 0) ::close(dir);
    if (!synced) {
        errno = error;
        // The file is complete under its final name, but not yet safe: it is not kept.
        std::string reason = std::strerror(errno);
        ::unlink(final_.c_str());
        throw EInOutError("Erro ao sincronizar a pasta do arquivo " + final_ + ": " + reason);
    }
}

void FileSink::commit() {
    if (fd_ < 0) throw EInOutError("Arquivo " + final_ + " já fechado");
    write_out(buffer_);
    buffer_.clear();
    close_file();
    take_final_name();
    committed_ = true;
    sync_folder();
}

bool FileSink::remove_final() noexcept { return !committed_ || remove_file(final_); }

bool remove_file(const std::string& path) noexcept {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

void FileSink::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!committed_) std::remove(temp_.c_str());
}

}  // namespace bankfile
