/*
 * Gets a return screen ready for a bank's return operation, finds which operation or reader
 * applies, and prints what the reading left. The operation comes from a bank code through the
 * database or from a reader's name; a file's first line can also name its reader. ReturnScreen
 * owns the screen, and screen_ref is the variable whose address the caller hands to the operation.
 * Printing comes after that call and leaves the result table's cursor where it is.
 */
#include "host/ReturnScreen.h"

#include <fstream>
#include <ostream>
#include <vector>

#include "host/ReturnProcessing.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"

namespace host {

ReturnScreen::ReturnScreen(const std::string& file) : screen_(std::make_unique<TF_Processar_Retorno>(nullptr)) {
    screen_->Edit2->SetText(file);
    // A second pointer to the screen that screen_ owns; the screen is destroyed through screen_
    // alone.
    screen_ref = screen_.get();
    // Amounts as the person reads money ("2.890,10"), however the reader reopens the table.
    TRetornoTable* q = screen_->Q_Retorno;
    q->AfterOpen = [q](TDataSet*) {
        for (const char* valor : {"VALOR_DOCUMENTO", "VALOR_PAGAMENTO"}) q->FieldByName(valor)->DisplayFormat = "###,###,##0.00";
    };
}

ReturnScreen::~ReturnScreen() = default;

std::string return_operation(db::Connection& connection, int codigo_banco) {
    const auto rows = connection.query(
        "SELECT RETORNO_PAGAMENTO_ELETRONICO FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = :1", {Variant(codigo_banco)});
    if (rows.empty()) throw Exception("Banco " + IntToStr(codigo_banco) + " não cadastrado");
    // A null and a blank name are treated alike: the bank exists but has no return operation.
    const std::string name = rows[0][0].IsNullOrEmpty() ? std::string() : Trim(rows[0][0].AsString());
    if (name.empty())
        throw Exception("Banco " + IntToStr(codigo_banco) + " sem rotina de retorno de pagamento eletrônico");
    return name;
}

// A number is tried first: "341" is looked up in the bank table, while "Itau" becomes
// "ex_processar_retorno_itau" without a query.
std::string named_return_operation(db::Connection& connection, const std::string& bank) {
    const std::string name = Trim(bank);
    int codigo_banco = 0;
    if (TryStrToInt(name, codigo_banco)) return return_operation(connection, codigo_banco);
    const std::string reader = LowerCase(name);
    // cnab240 is tested by itself because bank_of_return gives 0 for it, as for an unknown name.
    if (reader == "cnab240" || bank_of_return(reader) != 0) return "ex_processar_retorno_" + reader;
    throw Exception("Não há leitura de retorno para o banco \"" + name +
                    "\": informe o código do banco ou o nome do leiaute de retorno (como itau ou cnab240)");
}

// The line's exact length picks the layout, so line ends must be cut before the call.
std::string reader_named_by_header(const std::string& line) {
    // Positions count from 1, as in bank layouts. A line too short or any character that is not a
    // digit gives an empty text.
    const auto digits_at = [&](size_t pos, size_t len) {
        if (line.size() < pos - 1 + len) return std::string();
        const std::string s = line.substr(pos - 1, len);
        for (char ch : s)
            if (ch < '0' || ch > '9') return std::string();
        return s;
    };
    // Column 8 is the record type in CNAB 240, and '0' marks the file header. The length is tested
    // first so that this column exists.
    const std::string cnab240 = line.size() == 240 && line[7] == '0' ? digits_at(1, 3) : std::string();
    // Going through a number drops leading zeros: "033" becomes "33", as a person types the code.
    if (!cnab240.empty()) return cnab240 == "237" ? "bradescocnab240" : IntToStr(StrToInt(cnab240));
    if (line.empty() || line[0] != '0') return "";
    if (line.size() == 400) {
        const std::string safra = digits_at(77, 3);
        return safra.empty() ? "" : IntToStr(StrToInt(safra));
    }
    if (line.size() == 500) {
        // compare counts from 0, so these are columns 67-69 and then 66-67. Column 67 would have
        // to be both '4' and '0' to match the two, so their order does not matter.
        if (line.compare(66, 3, "409") == 0) return "409";
        if (line.compare(65, 2, "20") == 0) return "bradesco";
    }
    return "";
}

std::string reader_named_by_file(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!std::getline(in, line)) return "";
    // A line ending in CR LF keeps its CR after getline, and 240 characters would count as 241 and
    // match no layout.
    if (const size_t cr = line.find('\r'); cr != std::string::npos) line.resize(cr);
    return reader_named_by_header(line);
}

namespace {

// The columns a person reads first, in this order.
constexpr const char* kShown[] = {"ID", "SITUACAO", "AGENDAMENTO", "NUMERO_PAGAMENTO", "NUMERO_TITULO",
                                  "FORNECEDOR", "CAMPO_TOTAL", "VALOR_PAGAMENTO", "DATA_PAGAMENTO",
                                  "IR1", "IR2", "IR3", "IR4", "IR5"};

}  // namespace

void print_return_result(TF_Processar_Retorno& F, std::ostream& out) {
    out << F.Label8->Caption << "\n";
    out << "TipoRetorno: " << F.TipoRetorno << "\n";
    out << "Processa Retorno: " << (F.b_processa->Enabled() ? "habilitado" : "desabilitado") << "\n";
    TRetornoTable& q = *F.Q_Retorno;
    if (!q.Active() || q.IsEmpty()) {
        out << "nenhum item respondido\n";
        return;
    }
    std::string line;
    std::vector<TField*> fields;
    // The fields are looked up once here and used for every row, in the same order as the heading.
    for (const char* c : kShown) {
        line += std::string(line.empty() ? "" : " | ") + c;
        fields.push_back(q.FieldByName(c));
    }
    out << line << "\n";
    // Each row read in place, as a grid draws it: the cursor stays and no scroll event fires; one
    // line's text is built in the same buffer row after row.
    const int rows = q.RecordCount();
    for (int r = 1; r <= rows; ++r) {
        // The fields give the values of row r only inside this callback, so the whole line is
        // built there and written after it.
        q.ReadRow(r, [&] {
            line.clear();
            for (size_t i = 0; i < fields.size(); ++i) {
                if (i > 0) line += " | ";
                line += fields[i]->AsString();
            }
            line += '\n';
        });
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

}  // namespace host
