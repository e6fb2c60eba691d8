#pragma once
// The return screen as the host opens it before it calls a bank's return operation: the file
// named in Edit2, the result table closed, the button disabled. After the call, the host shows
// what the operation left in it.
#include <iosfwd>
#include <memory>
#include <string>

#include "host/api/F_Processar_Retorno.h"

namespace db {
class Connection;
}

namespace host {

class ReturnScreen {
public:
    explicit ReturnScreen(const std::string& file);
    ~ReturnScreen();
    ReturnScreen(const ReturnScreen&) = delete;
    ReturnScreen& operator=(const ReturnScreen&) = delete;

    TF_Processar_Retorno& screen() const { return *screen_; }

    // The host's variable whose address the operation receives.
    TF_Processar_Retorno* screen_ref = nullptr;

private:
    std::unique_ptr<TF_Processar_Retorno> screen_;
};

// The export that reads the bank's return files, as VESKA_FIN.BANCO keeps it in
// RETORNO_PAGAMENTO_ELETRONICO. Exception when the bank is unknown or has none.
std::string return_operation(db::Connection& connection, int codigo_banco);
// The export of the bank a person names: its code (as above) or the name of a return reader
// ("itau", "cnab240"...), any case. Exception in Portuguese for a name no reader has.
std::string named_return_operation(db::Connection& connection, const std::string& bank);

// The reader that the first line of a return file names, as a person would type it in the
// return screen's bank field: the bank code of a CNAB 240 file header (1-3; "bradescocnab240"
// for bank 237, whose code names its Pag-For reader), of Safra's header (77-79), "409" for
// Unibanco's, "bradesco" for a Pag-For header. "" when the line names no bank's return.
std::string reader_named_by_header(const std::string& first_line);
// The same for the first line of the file. "" when it cannot be read.
std::string reader_named_by_file(const std::string& file);

// What the reading left on the screen, for the terminal: the caption, the kind of return, the
// button's state, then one line per result row.
void print_return_result(TF_Processar_Retorno& F, std::ostream& out);

}  // namespace host
