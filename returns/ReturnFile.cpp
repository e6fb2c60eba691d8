#include "returns/ReturnFile.h"

#include "platform/core/Exceptions.h"

namespace returns {

ReturnFile::ReturnFile(const std::string& path) : path_(path), in_(path, std::ios::binary) {
    if (!in_) throw EInOutError("Não foi possível abrir o arquivo " + path_);
}

bool ReturnFile::next(bankfile::Line& line) {
    if (!std::getline(in_, line.bytes)) {
        if (in_.bad()) throw EInOutError("Erro ao ler o arquivo " + path_);
        return false;
    }
    // A CR belongs to the line's end only when the LF follows it.
    if (!in_.eof() && !line.bytes.empty() && line.bytes.back() == '\r') line.bytes.pop_back();
    line.number = ++number_;
    return true;
}

}  // namespace returns
