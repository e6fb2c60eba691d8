#include "returns/ReturnFile.h"

#include "platform/core/Exceptions.h"
#include "bankfile/errors.h"

namespace returns {

ReturnFile::ReturnFile(const std::string& path) : path_(path), in_(std::fopen(path.c_str(), "rb")) {
    if (in_ == nullptr) throw EInOutError("Não foi possível abrir o arquivo " + path_);
}

ReturnFile::~ReturnFile() { std::fclose(in_); }

bool ReturnFile::next(bankfile::Line& line) {
    line.bytes.clear();
    int c = std::getc(in_);
    if (c == EOF) {
        if (std::ferror(in_)) throw EInOutError("Erro ao ler o arquivo " + path_);
        return false;
    }
    line.number = ++number_;
    while (c != EOF && c != '\n' && c != '\r') {
        if (line.bytes.size() == kMaxLine)
            throw bankfile::EFileFormat(line.number, "LINHA",
                                        "a linha tem mais de " + std::to_string(kMaxLine) + " caracteres");
        line.bytes.push_back(static_cast<char>(c));
        c = std::getc(in_);
    }
    if (c == EOF && std::ferror(in_)) throw EInOutError("Erro ao ler o arquivo " + path_);
    // CR LF is one line end.
    if (c == '\r') {
        const int after = std::getc(in_);
        if (after != '\n' && after != EOF) std::ungetc(after, in_);
    }
    return true;
}

}  // namespace returns
