/*
 * Copies a stored attachment to a private folder on disk and hands it to the desktop to open.
 * abre_anexo drives the steps: it reads the row, prepares the folder, derives a valid file name,
 * writes the bytes and launches the viewer. A missing row raises EDatabaseError, while folder,
 * write and launch failures raise EInOutError with a message for the user. The copy is not deleted
 * afterwards, and a later attachment with the same resulting name overwrites it.
 */
#include "payables/attachments/attachment_file.h"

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

namespace {

[[noreturn]] void recusa_pasta(const std::string& pasta, const std::string& motivo) {
    throw EInOutError("A pasta dos anexos \"" + pasta + "\" não pode ser usada: " + motivo + ".");
}

// The longest file name the folder's file system takes, in bytes.
size_t maior_nome(const std::string& pasta) {
    // pathconf gives -1 both on failure and when there is no fixed limit; 255 stands in for
    // either.
    const long n = ::pathconf(pasta.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<size_t>(n) : 255;
}

// The first `bytes` bytes of a UTF-8 text, never cutting a character.
std::string corta_utf8(const std::string& texto, size_t bytes) {
    if (texto.size() <= bytes) return texto;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the start of one.
    // Cutting "ação" at 2 bytes lands on the second byte of "ç", steps back to 1 and returns "a".
    size_t fim = bytes;
    while (fim > 0 && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) --fim;
    return texto.substr(0, fim);
}

}  // namespace

std::string pasta_anexos() {
    std::string impressos;
    try {
        impressos = report::output_folder();
    } catch (const EInOutError& e) {
        throw EInOutError("A pasta de impressão do usuário não pode ser usada para os anexos: " + e.Message);
    }
    const std::string pasta = IncludeTrailingPathDelimiter(impressos) + "anexos";
    // An existing entry is accepted at this point because the folder is reused between openings;
    // the checks below decide whether it is fit.
    if (::mkdir(pasta.c_str(), 0700) != 0 && errno != EEXIST) recusa_pasta(pasta, SysErrorMessage(errno));
    // The copies are the user's alone: a link in the folder's place, a folder of another user or
    // one open to others is refused rather than written into.
    struct stat st {};
    // lstat describes the entry itself; stat would follow a link, and the link test below could
    // never be true.
    if (::lstat(pasta.c_str(), &st) != 0) recusa_pasta(pasta, SysErrorMessage(errno));
    if (S_ISLNK(st.st_mode)) recusa_pasta(pasta, "é um link para outro lugar");
    if (!S_ISDIR(st.st_mode)) recusa_pasta(pasta, "não é uma pasta");
    if (st.st_uid != ::geteuid()) recusa_pasta(pasta, "pertence a outro usuário");
    // The mask covers the group and other bits: 0755 leaves 0055 and is refused, 0700 leaves 0.
    if ((st.st_mode & 0077) != 0) recusa_pasta(pasta, "está aberta a outros usuários");
    return pasta;
}

std::string nome_anexo(const std::string& nome_arquivo, size_t maximo) {
    // Both separators count, so a stored name such as C:\notas\nf.pdf becomes nf.pdf on Linux too.
    // A name ending in a separator leaves nothing and falls back to "anexo".
    const size_t barra = nome_arquivo.find_last_of("/\\");
    std::string nome = barra == std::string::npos ? nome_arquivo : nome_arquivo.substr(barra + 1);
    if (nome.empty() || nome == "." || nome == "..") nome = "anexo";
    if (nome.size() <= maximo) return nome;
    // Too long for the file system: the name is shortened, its extension kept.
    const size_t ponto = nome.find_last_of('.');
    // A leading dot does not start an extension, and one taking half the limit or more is not
    // kept. With a limit of 255, a 300-byte name ending in .pdf keeps at most 251 bytes of its
    // stem plus the 4 of the extension.
    const std::string extensao =
        ponto != std::string::npos && ponto > 0 && nome.size() - ponto < maximo / 2 ? nome.substr(ponto) : std::string();
    return corta_utf8(nome.substr(0, nome.size() - extensao.size()), maximo - extensao.size()) + extensao;
}

namespace {

[[noreturn]] void falha_copia(const std::string& caminho, int erro) {
    throw EInOutError("Não foi possível gravar a cópia do anexo \"" + caminho + "\": " + SysErrorMessage(erro));
}

// Creates or replaces the file; a link in its place is refused rather than followed.
void grava(const std::string& caminho, const std::string& bytes) {
    // The mode 0600 applies only when the file is created; an existing copy is emptied and keeps
    // its own mode.
    const int fd = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) falha_copia(caminho, errno);
    size_t escrito = 0;
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved before close, which may change errno and hide the real cause.
            const int erro = errno;
            ::close(fd);
            falha_copia(caminho, erro);
        }
        // write may accept fewer bytes than asked, so the loop goes on from where it stopped.
        escrito += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts as part of the
    // copy.
    if (::close(fd) != 0) falha_copia(caminho, errno);
}

}  // namespace

std::string abre_anexo(TComponent* owner, const std::string& sql, const std::string& parametro, const Variant& chave) {
    auto q = temporaria(owner, sql);
    TParam* p = q->ParamByName(parametro);
    p->DataType = ftFloat;
    p->SetValue(chave);
    q->Open();
    if (q->IsEmpty()) throw EDatabaseError("O anexo " + chave.AsString() + " não está mais gravado.");
    const std::string pasta = pasta_anexos();
    // The length limit is asked of the folder itself, so the folder has to exist before the name
    // is built.
    const std::string caminho = IncludeTrailingPathDelimiter(pasta) +
                                nome_anexo(q->FieldByName("NOME_ARQUIVO")->AsString(), maior_nome(pasta));
    grava(caminho, q->FieldByName("ARQUIVO")->AsString());
    try {
        ui::ShellOpen(caminho);
    } catch (const EInOutError&) {
        throw EInOutError("Não foi possível abrir o anexo \"" + caminho +
                          "\": o programa que abre arquivos na área de trabalho (xdg-open) não foi encontrado ou não "
                          "pôde ser iniciado.");
    }
    return caminho;
}

}  // namespace payables
