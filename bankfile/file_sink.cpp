#include "bankfile/file_sink.h"

#include <cerrno>
#include <cstring>

#include "platform/core/Exceptions.h"

namespace bankfile {

FileSink::FileSink(std::string final_path)
    : final_(std::move(final_path)), temp_(final_ + ".tmp") {
    file_ = std::fopen(temp_.c_str(), "wb");
    if (file_ == nullptr)
        throw EInOutError("Não foi possível criar o arquivo " + temp_ + ": " +
                          std::strerror(errno));
}

FileSink::~FileSink() { discard(); }

void FileSink::fail(const std::string& what) {
    std::string reason = std::strerror(errno);
    discard();
    throw EInOutError("Erro ao " + what + " o arquivo " + final_ + ": " + reason);
}

void FileSink::write(std::string_view bytes) {
    if (file_ == nullptr) throw EInOutError("Arquivo " + final_ + " já fechado");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail("gravar");
}

void FileSink::flush() {
    if (file_ == nullptr) throw EInOutError("Arquivo " + final_ + " já fechado");
    if (std::fflush(file_) != 0) fail("gravar");
}

void FileSink::commit() {
    if (file_ == nullptr) throw EInOutError("Arquivo " + final_ + " já fechado");
    int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) fail("fechar");
    if (std::rename(temp_.c_str(), final_.c_str()) != 0) fail("renomear");
    committed_ = true;
}

void FileSink::discard() noexcept {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!committed_) std::remove(temp_.c_str());
}

}  // namespace bankfile
