#include "bankfile/file_sink.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/core/Exceptions.h"

namespace bankfile {

namespace {

// The reason of a failed file operation in the person's words.
std::string reason_of(int error) {
    switch (error) {
        case EACCES: return "Permissão negada";
        case EPERM: return "Operação não permitida";
        case ENOENT: return "Arquivo ou pasta inexistente";
        case ENOTDIR: return "Um nome do caminho não é uma pasta";
        case EISDIR: return "É uma pasta";
        case ENOSPC: return "Não há espaço livre no disco";
        case EDQUOT: return "Cota de disco excedida";
        case EFBIG: return "Arquivo grande demais";
        case EROFS: return "Sistema de arquivos somente para leitura";
        case EIO: return "Erro de entrada e saída no disco";
        case ENAMETOOLONG: return "Nome de arquivo longo demais";
        case EMFILE:
        case ENFILE: return "Arquivos abertos demais";
        case EEXIST: return "O arquivo já existe";
        default: break;
    }
    return "erro " + std::to_string(error) + " do sistema (" + std::strerror(error) + ")";
}

std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void BufferSink::reserve(size_t bytes) {
    bytes_.reserve(bytes);
    // Only whole large pages inside the room; a system that cannot is asked nothing more.
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    const auto from = (reinterpret_cast<uintptr_t>(bytes_.data()) + kLargePage - 1) & ~(kLargePage - 1);
    const auto to = (reinterpret_cast<uintptr_t>(bytes_.data()) + bytes_.capacity()) & ~(kLargePage - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

FileSink::FileSink(std::string final_path) : final_(std::move(final_path)) {
    // The process and a counter make the name this run's own; O_EXCL makes sure of it.
    static std::atomic<unsigned> serial{0};
    for (int tries = 0; fd_ < 0; ++tries) {
        temp_ = final_ + "." + std::to_string(::getpid()) + "." + std::to_string(serial++) + ".tmp";
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || tries == 100))
            throw EInOutError("Não foi possível criar o arquivo " + temp_ + ": " + reason_of(errno));
    }
    // A copy: the hook may replace itself.
    if (const auto hook = after_temporary_created) hook(temp_);
}

FileSink::~FileSink() { discard(); }

void FileSink::fail(const std::string& what) {
    std::string reason = reason_of(errno);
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

// A link never replaces: a file already under this name (another run's, or one already at the
// bank) stays as it is.
void FileSink::take_final_name() {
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
        std::string reason = reason_of(errno);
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

std::vector<std::string> remove_abandoned_temporaries(const std::string& final_path) {
    std::vector<std::string> removed;
    const std::string folder = folder_of(final_path);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return removed;
    while (const dirent* e = ::readdir(dir)) {
        // NAME.PID.SERIAL.tmp, as a FileSink names its temporary.
        const std::string name = e->d_name;
        if (name.size() < 8 || !name.ends_with(".tmp")) continue;
        const size_t serial = name.rfind('.', name.size() - 5);
        if (serial == std::string::npos || serial == 0) continue;
        const size_t pid_at = name.rfind('.', serial - 1);
        if (pid_at == std::string::npos) continue;
        const std::string pid_text = name.substr(pid_at + 1, serial - pid_at - 1);
        const std::string serial_text = name.substr(serial + 1, name.size() - 4 - serial - 1);
        auto digits = [](const std::string& t) {
            return !t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos;
        };
        if (!digits(pid_text) || !digits(serial_text)) continue;
        const pid_t pid = static_cast<pid_t>(std::stol(pid_text));
        // Only a file whose process is gone: a run still writing keeps its own.
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string path = (folder == "/" ? std::string() : folder) + "/" + name;
        if (::unlink(path.c_str()) == 0) removed.push_back(path);
    }
    ::closedir(dir);
    return removed;
}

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
