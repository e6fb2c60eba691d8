/*
 * Turns each row of a title dataset into one printed page and writes the slip's number back to the
 * title. print_boletos drives the loop, print_title asks each entry of the form for its text, and
 * mark_printed updates the table. The number starts from the first row and rises by one per row,
 * so the order of the dataset decides which title gets which number. A BoletoTitle reads the
 * dataset's current row, so it is good only until the next move.
 */
#include "banking/boleto_print.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "routines/U_VESKA.h"

namespace banking {

std::string BoletoTitle::text(const char* column) const { return row.FieldByName(column)->AsString(); }
double BoletoTitle::number(const char* column) const { return row.FieldByName(column)->AsFloat(); }
const std::string& BoletoTitle::invoice() const {
    // An empty line is remembered too, since the optional then holds "", so a title without notes
    // is not queried again by each entry that asks.
    if (!invoice_) invoice_ = invoice_line(number("sequencial_titulo_receber"));
    return *invoice_;
}

std::string as_value(double v) { return FloatToStrF(v, TFloatFormat::ffNumber, 18, 2); }
std::string as_currency(double v) { return FloatToStrF(v, TFloatFormat::ffCurrency, 18, 2); }
std::string as_number(long long v) { return FloatToStrF(static_cast<double>(v), TFloatFormat::ffNumber, 18, 0); }

std::function<std::optional<std::string>(const BoletoTitle&)> field(const char* column) {
    // The lambda keeps the pointer, not the characters, so the column name must outlive the form,
    // as a string literal does.
    return [column](const BoletoTitle& t) { return std::optional<std::string>(t.text(column)); };
}

namespace {

std::unique_ptr<TQuery> query(const std::string& sql) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

void mark_printed(double sequencial, long long numero) {
    auto update = query(
        "UPDATE VESKA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO, SITUACAO = 'I'\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER");
    update->ParamByName("NUMERO_TITULO_BANCO")->SetValue(Variant(IntToStr(numero)));
    update->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetValue(Variant(sequencial));
    update->ExecSQL();
    // Committed title by title: when a later one fails, those already done keep their number.
    query("commit")->ExecSQL();
}

void print_title(TRDprint& printer, const BoletoForm& form, const BoletoTitle& title) {
    for (const BoletoText& t : form.texts) {
        const std::optional<std::string> text = t.content(title);
        if (!text) continue;
        // With last_column 80 and a text of 5 characters the start is 80 + 1 - 5 = 76, which fills
        // 76 to 80. A last_column of 0 means the plain column counts.
        const int column = t.last_column > 0 ? t.last_column + 1 - Length(*text) : t.column;
        if (t.font) printer.ImpF(t.line, column, *text, *t.font);
        else printer.Imp(t.line, column, *text);
    }
}

}  // namespace

std::string invoice_line(double sequencial_titulo_receber) {
    const Variant cooperativa = GetParametroConfig("CODIGO_COOPERATIVA");
    if (cooperativa.IsNullOrEmpty() || cooperativa.AsFloat() <= 0) return "";
    auto notes = query(
        "SELECT OBSERVACAO2 FROM VESKA_FIN.TITULO_RECEBER_OBSERVACAO\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER\n"
        " ORDER BY ID_TITULO_RECEBER_OBSERVACAO");
    notes->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetValue(Variant(sequencial_titulo_receber));
    notes->Open();
    if (notes->IsEmpty()) return "";
    std::string line = "Nota Fiscal: ";
    for (notes->First(); !notes->Eof(); notes->Next())
        line += (notes->RecNo() == 1 ? "" : "/") + notes->Fields[0]->AsString();
    return line;
}

void print_boletos(TDataSet* DataSet, TRDprint* RDprint, const BoletoForm& form) {
    if (DataSet == nullptr) throw Exception("Boletos: the host passed no dataset of titles");
    if (RDprint == nullptr) throw Exception("Boletos: the host passed no text printer");
    DataSet->Open();
    DataSet->First();
    // Only the first row's value is read. An empty dataset has no row to read, gets 0 and skips
    // the loop.
    long long numero = DataSet->Eof() ? 0 : Round(DataSet->FieldByName("numero_primeiro_boleto")->AsFloat());
    if (form.page) {
        RDprint->Lines = form.page->lines;
        RDprint->Columns = form.page->columns;
        RDprint->DefaultPitch = form.page->pitch;
        if (form.page->eighth_inch) RDprint->EighthInchSpacing = *form.page->eighth_inch;
    }
    RDprint->Abrir();
    while (!DataSet->Eof()) {
        // Built anew for each row, so the invoice line kept for one title cannot reach the next
        // page.
        const BoletoTitle title{*DataSet, numero};
        print_title(*RDprint, form, title);
        mark_printed(title.number("sequencial_titulo_receber"), numero);
        DataSet->Next();
        ++numero;
        // Asked after Next, so the last title is not followed by a blank page.
        if (!DataSet->Eof()) RDprint->Novapagina();
    }
    RDprint->Setup();
    RDprint->Fechar();
}

}  // namespace banking
