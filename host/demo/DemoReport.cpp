/*
 * Prints the demo's state as plain text, mostly as tables laid out by TextTable, where a '>' at
 * the end of a heading aligns the column to the right. The titles and batches are read afresh from
 * the database at each call, while the return is read from the live screen object and its dataset.
 * Cells are picked by their position in the SELECT list, so a query and the code that reads its
 * rows must change together.
 */
#include "host/demo/DemoReport.h"

#include <ostream>

#include "host/api/F_Processar_Retorno.h"
#include "host/demo/TextTable.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"

namespace host::demo {

namespace {

// A null or empty value becomes a blank cell, so a date is converted only when there is one.
std::string date_text(const Variant& v) { return v.IsNullOrEmpty() ? "" : FormatDateTime("dd/mm/yyyy", v.AsDateTime()); }
std::string text(const Variant& v) { return v.IsNullOrEmpty() ? "" : v.AsString(); }

// Where a modality pays: the payee's bank, agency and account, or the slip's bar code.
std::string paid_to(const std::vector<Variant>& r, size_t bank, size_t bar_code) {
    // A bar code takes precedence over an account. Otherwise `bank` is the index of the first of
    // four adjacent columns: bank, agency, account and digit. Bank 341, agency 0912, account 45678
    // and digit 9 give "341 ag 0912 cc 45678-9"; without a digit the hyphen is dropped too.
    if (!text(r[bar_code]).empty()) return "boleto " + text(r[bar_code]);
    std::string account = text(r[bank]) + " ag " + text(r[bank + 1]) + " cc " + text(r[bank + 2]);
    if (!text(r[bank + 3]).empty()) account += "-" + text(r[bank + 3]);
    return account;
}

}  // namespace

// In the pattern the comma asks for grouping and the point for decimals; they are not the
// characters printed.
std::string money_text(double value) { return FormatFloat("#,##0.00", value); }

void print_titles(db::Connection& c, std::ostream& out) {
    // The inner joins give one line per modality: a title with two modalities appears twice, and
    // one with none is left out. VALOR is the modality's share, not the title's total.
    const auto rows = c.query(
        "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, F.RAZAO_SOCIAL, T.DATA_VENCIMENTO, M.VALOR,"
        "       M.MODALIDADE_PAGAMENTO || ' ' || M.DESCRICAO_MODALIDADE,"
        "       M.CODIGO_BANCO_FORNECEDOR, M.CODIGO_AGENCIA_FORNECEDOR, M.CONTA_CORRENTE_FORNECEDOR,"
        "       M.DIGITO_CONTA_FORNECEDOR, M.CODIGO_BARRA_BOLETO"
        "  FROM VESKA_FIN.TITULO_PAGAR T"
        "  JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        "  JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
        " ORDER BY T.SEQUENCIAL_TITULO_PAGAR, M.ID_TITULO_PAGAR_MODALIDADE");
    TextTable table({"TITULO>", "NUMERO", "FORNECEDOR", "VENCIMENTO", "VALOR>", "MODALIDADE", "PAGA A"});
    for (const auto& r : rows)
        table.add({text(r[0]), text(r[1]), text(r[2]), date_text(r[3]), money_text(r[4].AsFloat()), text(r[5]),
                   paid_to(r, 6, 10)});
    table.print(out);
}

void print_batch(db::Connection& c, int64_t lote, std::ostream& out) {
    const auto batch = c.query(
        "SELECT V.RAZAO_SOCIAL_EMPRESA, V.CODIGO_BANCO, V.CODIGO_AGENCIA, C.NUMERO_CONTA, C.DIGITO_CONTA,"
        "       V.DATA_PAGAMENTO, V.SITUACAO"
        "  FROM VESKA_FIN.V_PAGAMENTO_ELETRONICO V"
        "  JOIN VESKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = V.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE V.SEQUENCIAL_PAGAMENTO = :1",
        {Variant::FromInt64(lote)});
    // Checked before anything is printed, so an unknown batch leaves no half-written report.
    if (batch.empty()) throw Exception("o lote de pagamento " + std::to_string(lote) + " não existe");
    const auto& b = batch[0];
    out << "  " << text(b[0]) << ", conta: banco " << text(b[1]) << " ag " << text(b[2]) << " cc " << text(b[3])
        << "-" << text(b[4]) << ", a pagar em " << date_text(b[5]) << ", SITUACAO " << text(b[6]) << "\n";
    // The modality is joined by the item's own key and not by the title, so a title with several
    // modalities shows just the one that is in this batch.
    const auto items = c.query(
        "SELECT I.SEQUENCIAL_ITEM_PAGAMENTO, I.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, M.FINALIDADE_DOC,"
        "       M.MODALIDADE_PAGAMENTO, M.VALOR"
        "  FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
        "  JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"
        " WHERE I.SEQUENCIAL_PAGAMENTO = :1 ORDER BY I.SEQUENCIAL_ITEM_PAGAMENTO",
        {Variant::FromInt64(lote)});
    TextTable table({"ITEM>", "TITULO>", "NUMERO", "TIPO SERVICO", "MODALIDADE", "VALOR>"});
    // Adds up the same modality values the lines show: items of 4.120,50 and 980,00 give 5.100,50.
    double total = 0;
    for (const auto& r : items) {
        table.add({text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), money_text(r[5].AsFloat())});
        total += r[5].AsFloat();
    }
    table.print(out);
    out << "  " << items.size() << " itens, total " << money_text(total) << "\n";
}

void print_sent_batch(db::Connection& c, int64_t lote, std::ostream& out) {
    // The sequence is stored with the account's parameters and not with the batch, so it is the
    // value at the time of printing.
    const auto rows = c.query(
        "SELECT P.SITUACAO, P.NOME_ARQUIVO, R.SEQUENCIAL_PAGA_ELETRONICO"
        "  FROM VESKA_FIN.PAGAMENTO_ELETRONICO P"
        "  JOIN VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO R ON R.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE P.SEQUENCIAL_PAGAMENTO = :1",
        {Variant::FromInt64(lote)});
    if (rows.empty()) throw Exception("o lote de pagamento " + std::to_string(lote) + " não existe");
    out << "  lote " << lote << ": SITUACAO " << text(rows[0][0]) << ", NOME_ARQUIVO " << text(rows[0][1])
        << "; a sequência de remessa da conta agora é " << text(rows[0][2]) << "\n";
}

void print_return_screen(TF_Processar_Retorno& F, std::ostream& out) {
    out << "  legenda: " << F.Label8->Caption << "\n";
    out << "  TipoRetorno: " << F.TipoRetorno << "\n";
    // The & in a caption marks the shortcut letter and is not part of the text a person sees.
    out << "  botão \"" << StringReplace(F.b_processa->Caption, "&", "") << "\": "
        << (F.b_processa->Enabled() ? "habilitado" : "desabilitado") << "\n";
    // The open state is tested first, so a closed dataset is not asked whether it has rows.
    TRetornoTable& q = *F.Q_Retorno;
    if (!q.Active() || q.IsEmpty()) {
        out << "  nenhum item respondido\n";
        return;
    }
    TextTable table({"ID>", "SITUACAO", "AGENDAMENTO>", "NUMERO_PAGAMENTO", "NUMERO_TITULO", "FORNECEDOR",
                     "CAMPO_TOTAL", "VALOR_PAGAMENTO>", "DATA_PAGAMENTO", "IR1-IR5"});
    // q is the screen's own dataset, so the loop moves the screen's current record; its position
    // is kept here to be put back afterwards.
    const int at = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) {
        auto field = [&](const char* name) { return q.FieldByName(name)->AsString(); };
        // Filled codes are joined by one space and blank ones skipped: with A in IR1 and B in IR3
        // the cell reads "A B".
        std::string codes;
        for (const char* ir : {"IR1", "IR2", "IR3", "IR4", "IR5"})
            if (!field(ir).empty()) codes += (codes.empty() ? "" : " ") + field(ir);
        TField* data = q.FieldByName("DATA_PAGAMENTO");
        TField* valor = q.FieldByName("VALOR_PAGAMENTO");
        table.add({field("ID"), field("SITUACAO"), field("AGENDAMENTO"), field("NUMERO_PAGAMENTO"),
                   field("NUMERO_TITULO"), field("FORNECEDOR"), field("CAMPO_TOTAL"),
                   valor->IsNull() ? "" : money_text(valor->AsFloat()),
                   data->IsNull() ? "" : FormatDateTime("dd/mm/yyyy", data->AsDateTime()), codes});
    }
    q.SetRecNo(at);
    table.print(out);
}

}  // namespace host::demo
