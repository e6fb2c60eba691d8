/*
 * Copies a stored attachment from the database to a folder of the user's and opens it on the
 * desktop. abre_anexo runs the caller's statement for one key, which must give the columns
 * NOME_ARQUIVO and ARQUIVO, reduces the name to a bare file name and writes the bytes in full
 * before the shell gets the path. Two attachments of the same name share one file, the later
 * replacing the earlier.
 */
#include "payables/titulo_pagar_anexos_arquivo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "payables/temporary_query.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/report/PrintSink.h"
#include "platform/ui/ShellApi.h"

namespace payables {

std::string pasta_anexos() {
    const std::string pasta = IncludeTrailingPathDelimiter(report::output_folder()) + "anexos";
    // EEXIST is the usual case after the first attachment; mode 0700 applies only to a folder made
    // here.
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST)
        throw EInOutError("Cannot make the attachments folder \"" + pasta + "\": " + std::strerror(errno));
    return pasta;
}

std::string nome_anexo(const std::string& nome_arquivo) {
    // Both separators count: "C:\notas\nf.pdf" gives "nf.pdf", while "notas/" leaves nothing and
    // becomes "anexo".
    const size_t barra = nome_arquivo.find_last_of("/\\");
    std::string nome = barra == std::string::npos ? nome_arquivo : nome_arquivo.substr(barra + 1);
    if (nome.empty() || nome == "." || nome == "..") nome = "anexo";
    return nome;
}

namespace {

// Creates or replaces the file; a link in its place is refused rather than followed.
void grava(const std::string& caminho, const std::string& bytes) {
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) throw EInOutError("Cannot write the attachment \"" + caminho + "\": " + std::strerror(errno));
    size_t escrito = 0;
    // write may take only part of the bytes, so the loop resumes from what was written.
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept first, because close may change errno.
            const int erro = errno;
            ::close(fd);
            throw EInOutError("Cannot write the attachment \"" + caminho + "\": " + std::strerror(erro));
        }
        escrito += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) throw EInOutError("Cannot write the attachment \"" + caminho + "\": " + std::strerror(errno));
}

}  // namespace

std::string abre_anexo(TComponent* owner, const std::string& sql, const std::string& parametro, const Variant& chave) {
    auto q = temporaria(owner, sql);
    TParam* p = q->ParamByName(parametro);
    p->DataType = ftFloat;
    p->SetValue(chave);
    q->Open();
    if (q->IsEmpty()) throw EDatabaseError("The attachment " + chave.AsString() + " is no longer stored");
    const std::string caminho =
        IncludeTrailingPathDelimiter(pasta_anexos()) + nome_anexo(q->FieldByName("NOME_ARQUIVO")->AsString());
    grava(caminho, q->FieldByName("ARQUIVO")->AsString());
    ui::ShellOpen(caminho);
    return caminho;
}

}  // namespace payables
