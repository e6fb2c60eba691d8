#pragma once
// Opening a stored attachment: its bytes are written, under the bare file name it was stored
// with, into the user's own folder for attachments, and the desktop opens that copy.
#include <cstddef>
#include <string>

#include "platform/core/Variant.h"

class TComponent;

namespace payables {

// The folder of the opened copies: "anexos" in the user's private folder for prints and
// previews, made 0700. A folder of that name that is a link, belongs to another user or is
// open to others is refused (EInOutError), never written into.
std::string pasta_anexos();

// The stored name without any folder part ("/" or "\"); "anexo" when nothing is left of it.
// A name longer than `maximo` bytes is shortened, at a character's end, keeping its extension.
std::string nome_anexo(const std::string& nome_arquivo, size_t maximo = 255);

// Reads NOME_ARQUIVO and ARQUIVO with `sql` (one parameter, the key), writes the copy,
// replacing one of that name, and opens it. Returns the copy's path.
std::string abre_anexo(TComponent* owner, const std::string& sql, const std::string& parametro, const Variant& chave);

}  // namespace payables
