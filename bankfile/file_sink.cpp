/*
 * Writes a file under a temporary name beside its final one, so that the final name appears only
 * once the content is complete and synced. The order is construct, write, close, publish, settle;
 * commit runs the last three. Between publish and settle both names lead to the same file, and
 * discard can still take it back. That double name is also how settle_abandoned tells a published
 * file from an unfinished one after a run has died.
 */
#include "bankfile/file_sink.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <dirent.h>
#include <sys/stat.h>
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

// "a.rem" gives ".", "/a.rem" gives "/", and "/out/a.rem" gives "/out".
std::string folder_of(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// This machine's name as a temporary's name carries it: letters, digits, "_" and "-" only (a
// dot would split the name where its parts are read).
std::string machine_tag() {
    // gethostname gets one byte less than the zeroed buffer, so a name cut to fit still ends in a
    // zero.
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0 || host[0] == 0) return "local";
    std::string tag;
    for (const char* c = host; *c != 0; ++c) {
        const unsigned char u = static_cast<unsigned char>(*c);
        tag += (std::isalnum(u) != 0 || u == '-') ? *c : '_';
    }
    return tag;
}

// Two names are one file when device and inode agree. If either cannot be examined the answer is
// false.
bool same_file(const std::string& a, const std::string& b) {
    struct stat x {}, y {};
    return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev && x.st_ino == y.st_ino;
}

// Best effort: a failure is ignored. publish() uses sync_folder instead, where a failure must undo
// the publishing.
void sync_dir(const std::string& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace

void BufferSink::reserve(size_t bytes) {
    bytes_.reserve(bytes);
    // Only whole large pages inside the room; a system that cannot is asked nothing more.
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    // The start is rounded up and the end down to 2 MiB. A buffer at 3 MiB with room for 6 MiB
    // gives 4 to 8 MiB; one too small to hold a whole page gives an empty range and no call.
    const auto from = (reinterpret_cast<uintptr_t>(bytes_.data()) + kLargePage - 1) & ~(kLargePage - 1);
    const auto to = (reinterpret_cast<uintptr_t>(bytes_.data()) + bytes_.capacity()) & ~(kLargePage - 1);
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// For "/out/a.rem" on machine "pc", process 41, serial 0, this gives "/out/a.rem.pc-41-0.tmp".
// settle_abandoned takes the name apart again, so both must change together.
std::string temporary_path(const std::string& final_path, long pid, unsigned serial) {
    static const std::string machine = machine_tag();
    return final_path + "." + machine + "-" + std::to_string(pid) + "-" + std::to_string(serial) + ".tmp";
}

FileSink::FileSink(std::string final_path) : final_(std::move(final_path)) {
    // The machine, the process and a counter make the name this run's own; O_EXCL makes sure of
    // it. NAME.MACHINE-PID-SERIAL.tmp
    static std::atomic<unsigned> serial{0};
    // A name already taken moves on to the next serial; another error, or the 101st name taken,
    // ends the attempt.
    for (int tries = 0; fd_ < 0; ++tries) {
        temp_ = temporary_path(final_, ::getpid(), serial++);
        fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || tries == 100))
            throw EInOutError("Não foi possível criar o arquivo " + temp_ + ": " + reason_of(errno));
    }
    // A copy: the hook may replace itself.
    if (const auto hook = after_temporary_created) hook(temp_);
}

// A sink destroyed before settle() leaves nothing behind under its own names: even a published
// file is taken back.
FileSink::~FileSink() { discard(); }

// Always throws. errno must still be that of the failed call, and it is read first because
// discard() makes system calls that can change it.
void FileSink::fail(const std::string& what) {
    std::string reason = reason_of(errno);
    discard();
    throw EInOutError("Erro ao " + what + " o arquivo " + final_ + ": " + reason);
}

void FileSink::write(std::string_view bytes) {
    if (fd_ < 0) throw EInOutError("Arquivo " + final_ + " já fechado");
    // Small pieces only gather in memory, so a disk error may surface in a later write() or in
    // close().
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
    // The system may take fewer bytes than offered, so the loop goes on from where it stopped; a
    // call interrupted by a signal is repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("gravar");
        }
        done += static_cast<size_t>(n);
    }
}

void FileSink::close() {
    if (fd_ < 0) throw EInOutError("Arquivo " + final_ + " já fechado");
    write_out(buffer_);
    buffer_.clear();
    // The content must reach the disk before publish() links the final name, or a crash could
    // leave that name on incomplete data.
    if (::fsync(fd_) != 0) {
        // Kept aside because close() can overwrite the errno that fail() reports.
        const int error = errno;
        ::close(fd_);
        fd_ = -1;
        errno = error;
        fail("sincronizar");
    }
    const int closed = ::close(fd_);
    // Cleared before the result is checked, so that discard() does not close the same descriptor a
    // second time.
    fd_ = -1;
    if (closed != 0) fail("fechar");
}

// A link never replaces: a file already under this name (another run's, or one already at the
// bank) stays as it is.
void FileSink::publish() {
    // Needs close() first. An empty temp_ means the file was already set aside.
    if (fd_ >= 0 || temp_.empty()) throw EInOutError("Arquivo " + final_ + " não fechado");
    if (::link(temp_.c_str(), final_.c_str()) != 0) {
        if (errno == EEXIST) {
            // published_ is still false here, so only the temporary goes and the other file is
            // untouched.
            discard();
            throw EInOutError("O arquivo " + final_ +
                              " foi gravado por outra remessa enquanto esta era gravada; nada foi registrado");
        }
        fail("renomear");
    }
    // Set before the folder is synced, so that a failure there also removes the final name.
    published_ = true;
    sync_folder();
}

// The point of no return: afterwards discard() keeps the file. A call before publish(), or a
// second one, does nothing.
void FileSink::settle() noexcept {
    if (!published_ || settled_) return;
    settled_ = true;
    ::unlink(temp_.c_str());
    sync_dir(folder_of(final_));
}

// Keeps a closed, unpublished file under another name. With suffix ".x" it tries "a.rem.x", then
// "a.rem.x.2", up to ".100"; a link fails on a name in use, so no file is replaced.
std::string FileSink::set_aside(const std::string& suffix) {
    if (fd_ >= 0 || published_ || temp_.empty()) throw EInOutError("Arquivo " + final_ + " não fechado");
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = final_ + suffix + (n == 1 ? std::string() : "." + std::to_string(n));
        if (::link(temp_.c_str(), aside.c_str()) == 0) {
            ::unlink(temp_.c_str());
            // With no temporary left, discard() has nothing to remove and publish() refuses to
            // run.
            temp_.clear();
            sync_dir(folder_of(final_));
            return aside;
        }
        if (errno != EEXIST) break;
    }
    std::string reason = reason_of(errno);
    discard();
    throw EInOutError("Erro ao renomear o arquivo " + final_ + " para " + final_ + suffix + ": " + reason);
}

void FileSink::commit() {
    close();
    publish();
    settle();
}

void FileSink::sync_folder() {
    const int dir = ::open(folder_of(final_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = dir >= 0 && ::fsync(dir) == 0;
    // Saved before close(), which may change it.
    const int error = errno;
    if (dir >= 0) ::close(dir);
    if (!synced) {
        errno = error;
        // The file is complete under its final name, but not yet safe: it is not kept.
        std::string reason = reason_of(errno);
        discard();
        throw EInOutError("Erro ao sincronizar a pasta do arquivo " + final_ + ": " + reason);
    }
}

std::vector<Abandoned> settle_abandoned(const std::string& final_path,
                                        const std::function<bool(const std::string& final_path)>& recorded) {
    std::vector<Abandoned> removed;
    // Only the folder is taken from final_path; abandoned temporaries of other files in it are
    // handled as well.
    const std::string folder = folder_of(final_path);
    static const std::string machine = machine_tag();
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return removed;
    // The names are collected before any file is removed, so the listing is not read while it
    // changes.
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(dir)) names.emplace_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    auto digits = [](const std::string& t) {
        // At most nine digits, so the conversion to a number below cannot overflow.
        return !t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    const std::string prefix = folder == "/" ? std::string() : folder;
    for (const std::string& name : names) {
        // FINAL.MACHINE-PID-SERIAL.tmp, as a FileSink names its temporary.
        if (!name.ends_with(".tmp")) continue;
        const std::string stem = name.substr(0, name.size() - 4);
        const size_t dot = stem.rfind('.');
        if (dot == std::string::npos || dot == 0) continue;
        const std::string tag = stem.substr(dot + 1);
        // Split from the right, because a machine name may itself contain "-": "my-pc-41-0" gives
        // machine "my-pc", process 41, serial 0.
        const size_t serial_at = tag.rfind('-');
        if (serial_at == std::string::npos || serial_at == 0) continue;
        const size_t pid_at = tag.rfind('-', serial_at - 1);
        if (pid_at == std::string::npos) continue;
        // A process number means something only on its own machine, so temporaries of others
        // sharing the folder are left alone.
        if (tag.substr(0, pid_at) != machine || !digits(tag.substr(pid_at + 1, serial_at - pid_at - 1)) ||
            !digits(tag.substr(serial_at + 1)))
            continue;
        // Signal 0 sends nothing and only asks whether the process exists. Just ESRCH proves it
        // gone; a refusal for lack of permission means it still runs.
        const pid_t pid = static_cast<pid_t>(std::stol(tag.substr(pid_at + 1, serial_at - pid_at - 1)));
        // Only a file whose process is gone: a run still alive keeps its own.
        if (pid <= 0 || pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH) continue;
        const std::string temp = prefix + "/" + name;
        const std::string final_name = prefix + "/" + stem.substr(0, dot);
        // The run published this file (its two names are one file) and stopped before it
        // settled it: the file stays only when the database recorded it.
        const bool published = same_file(temp, final_name);
        if (published && !recorded(final_name)) {
            // If the final name cannot be removed the temporary stays too, so a later call still
            // sees the pair and can try again.
            if (::unlink(final_name.c_str()) != 0) continue;
            removed.push_back({final_name, true});
        }
        // A published file that was recorded loses only its second name and is not reported.
        if (::unlink(temp.c_str()) == 0 && !published) removed.push_back({temp, false});
    }
    sync_dir(folder);
    return removed;
}

// A file that is already absent counts as removed.
bool remove_file(const std::string& path) noexcept {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return false;
    sync_dir(folder_of(path));
    return true;
}

// Can be called more than once, and at any stage. False means only that a published file could not
// be removed; a temporary that stays behind is not reported.
bool FileSink::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (settled_) return true;
    bool removed = true;
    if (published_) {
        removed = remove_file(final_);
        published_ = false;
    }
    if (!temp_.empty()) std::remove(temp_.c_str());
    return removed;
}

}  // namespace bankfile
