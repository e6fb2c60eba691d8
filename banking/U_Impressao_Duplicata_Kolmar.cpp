/*
 * Writes the duplicatas of the chosen invoices as fixed-position text to Dup.txt in the current
 * directory, marks their titles and copies the file to the printer port. ImprimeDuplicataKolmar
 * runs the query, tries a second statement once if it finds no rows, and writes one form per row.
 * The screen object carries the shared state: queries, statement, stream and amount in words. The
 * file must be closed before the copy, so that buffered lines reach the disk.
 */
#include "banking/U_Impressao_Duplicata_Kolmar.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "host/api/InvoiceScreen.h"
#include "platform/core/Encoding.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/textprint/PrinterPort.h"
#include "routines/Rotinas.h"

namespace {

const std::string kCondensedOn = "\x1b\x0f";
const std::string kCondensedOff = "\x1b\x12";

// The screen's text file, every operation checked: a failure ends the run with the I/O error.
class DupFile {
public:
    DupFile(std::ofstream& file, std::string path) : file_(file), path_(std::move(path)) {
        // The stream belongs to the screen and outlives this object; opening it while still open
        // would fail, and clear drops error flags left from earlier use.
        if (file_.is_open()) file_.close();
        file_.clear();
        file_.open(path_, std::ios::binary | std::ios::trunc);
        check("criar");
    }
    // One line in the system's code page, ended by CR LF.
    void line(const std::string& text) {
        file_ << core::utf8_to_cp1252(text) << "\r\n";
        check("gravar");
    }
    void close() {
        file_.close();
        check("fechar");
    }

private:
    void check(const char* what) {
        if (!file_) {
            // Saved before the close, which may itself change errno.
            const int error = errno;
            file_.close();
            throw EInOutError("Não foi possível " + std::string(what) + " o arquivo das duplicatas \"" + path_ + "\"" +
                              (error ? ": " + SysErrorMessage(error) : std::string()));
        }
    }
    std::ofstream& file_;
    std::string path_;
};

void reload(host::InvoiceScreen& F) {
    TQuery& q = *F.Q_Impressao_Duplicata;
    q.Close();
    // The appended text starts with "and", so duplicata_sql must already end inside a WHERE clause
    // and know the alias nf. The rows of CLAUSULA_IN with CHAVE 0 name the invoices to print.
    q.SQL.SetText(F.duplicata_sql + "\r\nand nf.sequencial_nota_saida in ( SELECT NUMERO FROM VESKA.CLAUSULA_IN WHERE CHAVE = 0) "
                  "\r\norder by nf.nota_saida");
    q.Open();
}

// A shipment whose orders earn commission type 3 has its duplicatas built from the invoice total.
bool switch_to_invoice_totals(host::InvoiceScreen& F) {
    TQuery& count = *F.Q_Pedidos_Comissao;
    count.Close();
    count.ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(F.Q_Nota_Saida->FieldByName("SEQUENCIAL_ROMANEIO")->Value());
    count.Open();
    if (count.FieldByName("QUANTIDADE")->AsFloat() <= 0) return false;
    // The replacement stays in the screen after the return and takes effect only at the next
    // reload.
    F.duplicata_sql = F.Q_Duplicata_Total_Nota->SQL.Text();
    return true;
}

void write_duplicata(host::InvoiceScreen& F, DupFile& file) {
    TQuery& q = *F.Q_Impressao_Duplicata;
    auto text = [&q](const char* column) { return q.FieldByName(column)->AsString(); };
    const double valor = q.FieldByName("valor")->AsFloat();
    F.extenso = F.Extenso1->Extenso(Currency::FromDouble(valor));
    // Copy counts from 1, so the three lines start at positions 1, 91 and 181; words past position
    // 270 are not printed.
    for (int i = 0; i < 3; ++i) F.extenso_linha[i] = UpperCase(Copy(F.extenso, 1 + 90 * i, 90));
    const std::string margin = Espacos(47);
    const std::string city = text("descricao");
    file.line(kCondensedOn);
    for (int i = 2; i <= 5; ++i) file.line("");
    file.line(Espacos(90) + text("data_emissao"));
    for (int i = 7; i <= 9; ++i) file.line("");
    file.line(Espacos(38) + FormatFloat("000000", q.FieldByName("nota_saida")->AsFloat()) + Espacos(17) +
              FormatFloat("###,###,##0.00", valor) + Espacos(17) + text("numero_titulo") + Espacos(9) +
              text("data_vencimento"));
    for (int i = 11; i <= 16; ++i) file.line("");
    file.line(margin + text("razao_social"));
    file.line(margin + text("endereco"));
    file.line(margin + RetiraEspacos(city) + Espacos(54) + text("uf"));
    file.line(margin + city + " - " + text("uf") + Espacos(43) + text("cep"));
    file.line(margin + text("endereco"));
    file.line(margin + text("cgc") + Espacos(43) + text("inscricao_estadual"));
    file.line("");
    file.line("");
    for (const std::string& words : F.extenso_linha) file.line(margin + words);
    for (int i = 28; i <= 36; ++i) file.line("");
}

// Only a title in state 'G' changes to 'I'; one in another state keeps it, without an error.
void mark_printed(const Variant& sequencial) {
    TQuery update(nullptr);
    update.DatabaseName = "Data_Base";
    update.SQL.SetText(
        "UPDATE VESKA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I'\r\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER AND SITUACAO_DUPLICATA = 'G'");
    update.ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetValue(sequencial);
    update.ExecSQL();
}

}  // namespace

void ImprimeDuplicataKolmar(host::InvoiceScreen*& F) {
    if (F == nullptr) throw Exception("Duplicatas: the host passed no invoice screen");
    const std::string path = IncludeTrailingPathDelimiter(GetCurrentDir()) + "Dup.txt";
    DupFile file(F->duplicata_file, path);
    reload(*F);
    if (F->Q_Impressao_Duplicata->IsEmpty() && switch_to_invoice_totals(*F)) reload(*F);
    TQuery& q = *F->Q_Impressao_Duplicata;
    for (q.First(); !q.Eof(); q.Next()) {
        write_duplicata(*F, file);
        mark_printed(q.FieldByName("sequencial_titulo_receber")->Value());
    }
    // Once is enough, after the last row, because each duplicata turns condensed print on again in
    // its own first line.
    file.line(kCondensedOff);
    file.close();
    // The file's bytes go to the printer port as they are, never through a shell.
    textprint::copy_file_to_port(path);
}
