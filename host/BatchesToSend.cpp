/*
 * Answers three questions about electronic payment batches, each with its own query: which ones a
 * company has still to send, which plug-in operation sends a given one, and whether a batch
 * belongs to the session's company. The first two read the view that joins a batch to its account
 * and bank; the ownership check reads the batch table itself. Nothing here writes to the database
 * or sends a batch.
 */
#include "host/BatchesToSend.h"

#include "host/Cli.h"
#include "host/RemittanceSending.h"
#include "host/SessionCompany.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host {

namespace {

// A layout's name by its operation; "" when the operation is none of the plug-in's.
std::string layout_of(const std::string& operation) {
    // The comparison is exact, including case, so the caller trims the registered operation first.
    for (const RemittanceLayout& l : remittance_layouts())
        if (operation == l.operation) return l.name;
    return {};
}

}  // namespace

std::vector<WaitingBatch> waiting_batches(db::Connection& connection, int64_t company) {
    std::vector<WaitingBatch> out;
    // The two item tables are counted and summed in separate subqueries because joining both would
    // multiply their rows: 2 title items and 3 transfers would count as 6 instead of 5. SUM over
    // no rows is NULL, so without NVL a batch holding only transfers would lose its total. A batch
    // with no items is still listed, with zeros.
    const auto rows = connection.query(
        "SELECT V.SEQUENCIAL_PAGAMENTO, V.DATA_PAGAMENTO, V.CODIGO_BANCO, V.NOME_BANCO, V.NUMERO_CONTA, V.NOME_CONTA,"
        "       (SELECT COUNT(*) FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "         WHERE I.SEQUENCIAL_PAGAMENTO = V.SEQUENCIAL_PAGAMENTO) +"
        "       (SELECT COUNT(*) FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA R"
        "         WHERE R.SEQUENCIAL_PAGAMENTO = V.SEQUENCIAL_PAGAMENTO) ITENS,"
        "       NVL((SELECT SUM(M.VALOR) FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
        "              JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE"
        "             WHERE I.SEQUENCIAL_PAGAMENTO = V.SEQUENCIAL_PAGAMENTO), 0) +"
        "       NVL((SELECT SUM(R.VALOR) FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA R"
        "             WHERE R.SEQUENCIAL_PAGAMENTO = V.SEQUENCIAL_PAGAMENTO), 0) TOTAL"
        "  FROM VESKA_FIN.V_PAGAMENTO_ELETRONICO V"
        " WHERE V.CODIGO_EMPRESA = :1 AND V.TIPO = 'E' AND V.SITUACAO <> 'E'"
        " ORDER BY V.DATA_PAGAMENTO, V.SEQUENCIAL_PAGAMENTO",
        {Variant::FromInt64(company)});
    for (const auto& r : rows) {
        WaitingBatch b;
        // Columns are read by position, so these indexes must follow the order of the SELECT list.
        b.lote = r.at(0).AsInt64();
        b.data_pagamento = r.at(1).AsDateTime();
        b.codigo_banco = r.at(2).AsInteger();
        b.nome_banco = r.at(3).AsString();
        // The separator is added only when the account has a name, so a nameless account shows
        // just its number.
        b.conta = r.at(4).AsString() + (r.at(5).IsNullOrEmpty() ? std::string() : " - " + r.at(5).AsString());
        b.itens = r.at(6).AsInteger();
        b.total = r.at(7).AsFloat();
        out.push_back(b);
    }
    return out;
}

std::string batch_remittance_operation(db::Connection& connection, int64_t lote, const std::string& layout) {
    const auto rows = connection.query(
        "SELECT CODIGO_BANCO, NOME_BANCO, REMESSA_PAGAMENTO_ELETRONICO FROM VESKA_FIN.V_PAGAMENTO_ELETRONICO"
        " WHERE SEQUENCIAL_PAGAMENTO = :1",
        {Variant::FromInt64(lote)});
    if (rows.empty()) throw Exception("O lote " + IntToStr(lote) + " não existe ou não tem conta, agência e banco");
    const std::string banco = rows[0][0].AsString() + " (" + rows[0][1].AsString() + ")";
    // A registered value made only of blanks counts as no layout.
    const std::string registered = Trim(rows[0][2].AsString());
    // Used only to word the refusal below; it is empty when the bank has no operation or one
    // outside the plug-in's list.
    const std::string own = layout_of(registered);
    if (layout.empty()) {
        if (registered.empty())
            throw Exception("O banco " + banco + " do lote " + IntToStr(lote) +
                            " não tem leiaute de remessa de pagamento eletrônico cadastrado; informe o leiaute cnab240");
        // Returned as registered, without being looked up in the plug-in's list of layouts.
        return registered;
    }
    const std::string operation = remittance_operation(layout);
    // Operations are compared, not layout names, because the registry stores the operation. The
    // cnab240 layout passes whatever the bank has registered, even nothing.
    if (operation == registered || layout == "cnab240") return operation;
    // With no known layout for the bank the message says "nenhum" and suggests only cnab240;
    // otherwise it suggests the bank's own layout or cnab240.
    throw Exception("O lote " + IntToStr(lote) + " é do banco " + banco + ", cujo leiaute é " +
                    (own.empty() ? std::string("nenhum") : own) + "; o leiaute " + layout + " não serve a ele (use " +
                    (own.empty() ? std::string() : own + " ou ") + "cnab240)");
}

void check_batch_company(db::Connection& connection, int64_t lote, int64_t company) {
    // Read from the table, not the view, so the check does not depend on the batch having an
    // account, agency and bank.
    const auto rows = connection.query("SELECT CODIGO_EMPRESA FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
                                       {Variant::FromInt64(lote)});
    if (rows.empty()) throw Exception("O lote " + IntToStr(lote) + " não existe");
    check_session_company(connection, "O lote " + IntToStr(lote), rows[0][0].AsInt64(), company);
}

}  // namespace host
