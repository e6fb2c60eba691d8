/*
 * Links three titles already in the database to invoices, purchase orders and settlements. Each
 * block looks its title up by number, then reuses the title's key, supplier and value in the rows
 * it inserts, so the titles and their suppliers must exist first. The rows' own keys are fixed
 * numbers that must still be free, and later rows name earlier ones by them. Nothing is committed
 * here; that is left to the caller.
 */
#include "host/demo/DemoInvoices.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host::demo {

namespace {

// Kept as Variants so that they can be bound to the next statements just as they were read.
struct PaidTitle {
    Variant key, supplier, value;
};

PaidTitle paid_title(db::Connection& c, const char* number) {
    auto rows = c.query(
        "SELECT SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, VALOR FROM VESKA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = :1",
        {Variant(number)});
    // Stops at once on a missing title, since the rows that follow would have no key to refer to.
    if (rows.empty()) throw Exception(std::string("o título ") + number + " da demonstração não foi encontrado");
    return {rows[0].at(0), rows[0].at(1), rows[0].at(2)};
}

// The key doubles as the printed invoice number, and the issue date is set two days before the
// entry: with `day` at today - 30, the invoice was issued at today - 32.
void invoice(db::Connection& c, int key, const Variant& supplier, double total, TDateTime day) {
    c.execute("INSERT INTO VESKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR,"
              " NUMERO_NOTA, VALOR_TOTAL, ORIGEM, DATA_ENTRADA, ESPECIE, SERIE, DATA_EMISSAO,"
              " CODIGO_CATEGORIA_NOTA_ENTRADA) VALUES (:1, 1, :2, :3, :4, 'M', :5, 'NF-e', '1', :6, 3)",
              {Variant(key), supplier, Variant(std::to_string(key)), Variant(total), Variant::FromDate(day),
               Variant::FromDate(day - 2)});
}

}  // namespace

void add_demo_invoices(db::Connection& c, TDateTime today) {
    c.execute("INSERT INTO VESKA_MAT.CATEGORIA_NOTA_ENTRADA (CODIGO_CATEGORIA_NOTA_ENTRADA, DESCRICAO)"
              " VALUES (3, 'Matéria-prima')");

    // NF-7001 pays the one due date of invoice 7001, which delivered two purchase orders.
    const PaidTitle pago = paid_title(c, "NF-7001");
    invoice(c, 7001, pago.supplier, pago.value.AsFloat(), today - 30);
    // :3 stands in both VALOR and VALOR_PAGO, so the due date counts as paid in full with the
    // title's value.
    c.execute("INSERT INTO VESKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR,"
              " DATA_VENCIMENTO, VALOR, VALOR_PAGO) VALUES (7001, :1, :2, :3, :3)",
              {pago.key, Variant::FromDate(today - 5), pago.value});
    for (int ordem : {512, 498})
        c.execute("INSERT INTO VESKA_MAT.ORDEM_COMPRA_ENTREGUE (ID_ORDEM_COMPRA, SEQUENCIAL_NOTA_ENTRADA)"
                  " VALUES (:1, 7001)",
                  {Variant(ordem)});

    // NF-7003 is a form of payment of the settlement of cattle purchase order 88.
    const PaidTitle acerto = paid_title(c, "NF-7003");
    // The invoice enters on the day of the settlement, four days after the cattle order (today - 6
    // against today - 10).
    invoice(c, 7003, acerto.supplier, acerto.value.AsFloat(), today - 6);
    c.execute("INSERT INTO VESKA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, CODIGO_EMPRESA, DATA) VALUES (88, 1, :1)",
              {Variant::FromDate(today - 10)});
    c.execute("INSERT INTO VESKA_PEC.ACERTO (ID_ACERTO, CODIGO_EMPRESA, VALOR_ADIANTAMENTO, ID_ORDEM_COMPRA_GADO,"
              " DATA_ACERTO) VALUES (1, 1, 0, 88, :1)",
              {Variant::FromDate(today - 6)});
    // Invoice and title are not tied to each other directly: they meet through settlement 1, which
    // both rows name.
    c.execute("INSERT INTO VESKA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA) VALUES (1, 7003)");
    c.execute("INSERT INTO VESKA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO, SEQUENCIAL_TITULO_PAGAR) VALUES (1, :1)",
              {acerto.key});

    // NF-7002's supplier also buys from the company: 100,00 of a receivable settlement of it
    // were compensated against the title.
    const PaidTitle compensado = paid_title(c, "NF-7002");
    // The customer takes the supplier's code, which is why compensado.supplier can serve as
    // CODIGO_CLIENTE in the receipt below.
    c.execute("INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA)"
              " SELECT CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA FROM VESKA_MAT.FORNECEDOR"
              " WHERE CODIGO_FORNECEDOR = :1",
              {compensado.supplier});
    c.execute("INSERT INTO VESKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO)"
              " VALUES (2, 'Compensação', 1, 'CD')");
    // Transaction 1 is the payable side and 2 the receivable side; the rows below depend on these
    // numbers.
    for (int transacao : {1, 2})
        c.execute("INSERT INTO VESKA_FIN.TRANSACAO_LIQUIDACAO (ID_TRANSACAO_LIQUIDACAO, CODIGO_EMPRESA, DATA, USUARIO)"
                  " VALUES (:1, 1, :2, 'DEMO')",
                  {Variant(transacao), Variant::FromDate(today - 2)});
    c.execute("INSERT INTO VESKA_FIN.TRANSACAO_TITULO_PAGAR (ID_TRANSACAO_LIQUIDACAO, SEQUENCIAL_TITULO_PAGAR, VALOR)"
              " VALUES (1, :1, 100)",
              {compensado.key});
    c.execute("INSERT INTO VESKA_FIN.TRANSACAO_TIPO_BAIXA (ID_TRANSACAO_LIQUIDACAO, CODIGO_TIPO_BAIXA, CODIGO_INDICE,"
              " VALOR) VALUES (1, 2, 1, 100)");
    c.execute("INSERT INTO VESKA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA, ID_TRANSACAO_LIQUIDACAO,"
              " CODIGO_CLIENTE, CODIGO_TIPO_BAIXA, DATA_RECEBIMENTO, VALOR_LIQUIDO) VALUES (1, 2, :1, 2, :2, 100)",
              {compensado.supplier, Variant::FromDate(today - 2)});
    // Joins the two sides. The same 100 stands on the title in transaction 1 and on the receipt in
    // transaction 2, so the amounts must change together.
    c.execute("INSERT INTO VESKA_FIN.TRANSACAO_RECEBER_PAGAR (ID_TRANSACAO_RECEBER, ID_TRANSACAO_PAGAR) VALUES (2, 1)");
}

}  // namespace host::demo
