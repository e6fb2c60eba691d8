// The payment receipts' date prompt and the receipt rows of the selected titles.
#include <map>

#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"
#include "payables_fixture.h"

namespace {

class ReciboTest : public PayablesTest {
protected:
    // The second payee is a natural person (F) with an 11-digit document, so the receipts show
    // both masks: 12345678909 becomes 123.456.789-09, while the default supplier's 14 digits take
    // the company form. The prompt is created last, once these rows are stored.
    ReciboTest() {
        connection->execute("UPDATE VESKA_FIS.EMPRESA SET CIDADE = 'Londrina', UF = 'PR', FONE = '4330001111',"
                            " TIPO_PESSOA = 'J', CGC = '11222333000181', INSCRICAO_ESTADUAL = '9012345678'"
                            " WHERE CODIGO_EMPRESA = 1");
        outro = fixtures::add_supplier(*connection, {.razao_social = "Maria Souza", .tipo_pessoa = "F",
                                                     .cgc = "12345678909", .endereco = "Rua A", .cidade = "Cambé"});
        prompt = ui::create<TF_Titulo_Pagar_DataPagamento>(app_);
    }

    // Replaces the selection under key 0 instead of adding to it, so a second call leaves only its
    // own titles.
    void seleciona(const std::vector<int64_t>& titulos) {
        connection->execute("DELETE FROM VESKA.CLAUSULA_IN WHERE CHAVE = 0");
        for (int64_t t : titulos)
            connection->execute("INSERT INTO VESKA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, :1)", {Variant::FromInt64(t)});
    }
    // Gross and net share parameter 4, so they are equal. dia may carry a time of day, which is
    // bound along with the date.
    void pago(int64_t titulo, TDateTime dia, double valor) {
        connection->execute(
            "INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
            " DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (:1, :2, :3, :4, :4)",
            {Variant(double(next_id++)), Variant::FromInt64(titulo), Variant::FromDate(dia), Variant(valor)});
    }
    // The receipt rows: the named columns of each, as text.
    std::vector<std::map<std::string, std::string>> recibos(const std::vector<std::string>& colunas) {
        TQuery* q = prompt->Q_Recibo;
        // An open dataset would keep the rows of its last run; closing it makes Open query again
        // with the current date, layout and selection.
        q->Close();
        q->Open();
        std::vector<std::map<std::string, std::string>> out;
        for (q->First(); !q->Eof(); q->Next()) {
            auto& row = out.emplace_back();
            for (const auto& c : colunas) row[c] = q->FieldByName(c)->AsString();
        }
        return out;
    }

    int64_t outro = 0;
    TF_Titulo_Pagar_DataPagamento* prompt = nullptr;
};

// Three titles of two payees give two receipts, each with its own titles and total; a title
// not selected is left out.
TEST_F(ReciboTest, OneReceiptPerPayeeOfTheSelectedTitles) {
    // With today at 19/12/2025, the offsets 30, 20 and 2 give the issue dates 19/11, 29/11 and
    // 17/12 expected below. No due date is given, so each title takes the fixture's default,
    // today.
    const int64_t a = titulo({.numero_titulo = "NF-10", .valor = 100, .data_emissao = kHoje - 30});
    const int64_t b = titulo({.numero_titulo = "NF-11", .valor = 250.5, .data_emissao = kHoje - 20});
    const int64_t c = titulo({.fornecedor = outro, .numero_titulo = "RC-7", .valor = 80, .data_emissao = kHoje - 2});
    titulo({.numero_titulo = "NF-99", .valor = 999});
    // The keys go in as b, c, a, yet the first receipt must list NF-10 before NF-11: the query
    // sets the order, not the selection.
    seleciona({b, c, a});
    const auto rows = recibos({"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "ENDERECO_FORNECEDOR", "CGC",
                               "numero_titulo", "EMISSAO", "vencimento", "valor_titulo", "BAIXA_LIQUIDADA",
                               "ATUAL_EMISSAO", "RAZAO_SOCIAL_EMPRESA", "CIDADE_EMPRESA"});
    ASSERT_EQ(rows.size(), 2u);
    // The first total is 100 + 250.5, read as "350,5" because AsString gives a decimal comma and
    // no fixed decimals. The addresses keep their trailing blank.
    const std::map<std::string, std::string> esperado[2] = {
        {{"CODIGO_FORNECEDOR", std::to_string(fornecedor)}, {"RAZAO_SOCIAL_FORNECEDOR", "Fornecedor Exemplo SA"},
         {"ENDERECO_FORNECEDOR", "Av. Brasil 500 "}, {"CGC", "04.252.011/0001-10"}, {"numero_titulo", "NF-10, NF-11"},
         {"EMISSAO", "19/11/2025, 29/11/2025"}, {"vencimento", "19/12/2025, 19/12/2025"}, {"valor_titulo", "350,5"},
         {"BAIXA_LIQUIDADA", "0"}, {"ATUAL_EMISSAO", "19 de DEZEMBRO de 2025"},
         {"RAZAO_SOCIAL_EMPRESA", "Empresa Pagadora Ltda"}, {"CIDADE_EMPRESA", "Londrina"}},
        {{"CODIGO_FORNECEDOR", std::to_string(outro)}, {"RAZAO_SOCIAL_FORNECEDOR", "Maria Souza"},
         {"ENDERECO_FORNECEDOR", "Rua A "}, {"CGC", "123.456.789-09"}, {"numero_titulo", "RC-7"},
         {"EMISSAO", "17/12/2025"}, {"vencimento", "19/12/2025"}, {"valor_titulo", "80"}, {"BAIXA_LIQUIDADA", "0"},
         {"ATUAL_EMISSAO", "19 de DEZEMBRO de 2025"}, {"RAZAO_SOCIAL_EMPRESA", "Empresa Pagadora Ltda"},
         {"CIDADE_EMPRESA", "Londrina"}}};
    for (int i = 0; i < 2; ++i)
        for (const auto& [coluna, texto] : esperado[i]) EXPECT_EQ(rows[i].at(coluna), texto) << i << " " << coluna;
}

// The prompt's date dates the receipt only from 1970 to ten years ahead; otherwise the
// server's date does, and layouts C and D then find no title paid on the day.
TEST_F(ReciboTest, PromptDateWithinItsRangeDatesTheReceipt) {
    const int64_t t = titulo({.numero_titulo = "NF-20"});
    seleciona({t});
    // The 0.6 is 14:24 on that day. LAYOUT_C with 5 March must still find the payment, so the
    // match goes by calendar day, not by the exact moment.
    pago(t, EncodeDate(2026, 3, 5) + 0.6, 1000);
    struct Case { TDateTime dia; const char* layout; const char* emissao; size_t recibos; };
    // Ten years count as 3650 days: from 19/12/2025 they end on 17/12/2035, since two leap days
    // fall between, and day 3651 falls back to the server's date. Date 0 is 30/12/1899, before
    // 1970, and falls back too. In the 1969 case with LAYOUT_C the date used is 19/12/2025, but
    // the only payment is of 05/03/2026, so nothing prints.
    for (const Case& k : {Case{EncodeDate(2026, 3, 5), "LAYOUT_B", "05 de MARÇO de 2026", 1},
                          Case{EncodeDate(2026, 3, 5), "LAYOUT_C", "05 de MARÇO de 2026", 1},
                          Case{EncodeDate(2026, 3, 6), "LAYOUT_D", "", 0},
                          Case{EncodeDate(1970, 1, 1), "LAYOUT_B", "01 de JANEIRO de 1970", 1},
                          Case{EncodeDate(1969, 12, 31), "LAYOUT_B", "19 de DEZEMBRO de 2025", 1},
                          Case{EncodeDate(1969, 12, 31), "LAYOUT_C", "", 0},
                          Case{kHoje + 3650, "LAYOUT_E", "17 de DEZEMBRO de 2035", 1},
                          Case{kHoje + 3651, "LAYOUT_E", "19 de DEZEMBRO de 2025", 1},
                          Case{0, "LAYOUT_F", "19 de DEZEMBRO de 2025", 1}}) {
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET IMPRIME_RECIBO_PAGAR = :1", {Variant(k.layout)});
        prompt->data_pagamento->SetDate(k.dia);
        const auto rows = recibos({"ATUAL_EMISSAO", "numero_titulo"});
        const std::string caso = DateToStr(k.dia) + " " + k.layout;
        // Stops on a wrong count, because rows[0] below must exist.
        ASSERT_EQ(rows.size(), k.recibos) << caso;
        if (k.recibos) {
            EXPECT_EQ(rows[0].at("ATUAL_EMISSAO"), k.emissao) << caso;
        }
    }
}

// A settled title and an open one of one payee print apart; a company the user may not see
// prints nothing.
TEST_F(ReciboTest, SettledAndOpenTitlesOfOnePayeeGiveTwoReceipts) {
    const int64_t aberto = titulo({.numero_titulo = "NF-30", .valor = 10});
    const int64_t baixado = titulo({.numero_titulo = "NF-31", .valor = 20, .data_baixa = kHoje - 1});
    const int64_t alheio = titulo({.codigo_empresa = 3, .numero_titulo = "NF-32", .valor = 30});
    // The title of company 3 is stored and selected, so only the withdrawn permission can keep it
    // off the receipts.
    connection->execute("DELETE FROM VESKA.EMPRESAS_PERMITIDAS WHERE CODIGO_EMPRESA = 3");
    seleciona({aberto, baixado, alheio});
    const auto rows = recibos({"BAIXA_LIQUIDADA", "valor_titulo", "CODIGO_EMPRESA"});
    ASSERT_EQ(rows.size(), 2u);
    // Open first, settled second. Grouped by payee alone, the two would give a single row of 30.
    EXPECT_EQ(rows[0].at("BAIXA_LIQUIDADA") + "/" + rows[0].at("valor_titulo"), "0/10");
    EXPECT_EQ(rows[1].at("BAIXA_LIQUIDADA") + "/" + rows[1].at("valor_titulo"), "1/20");
}

// The stored values are bare digits and the query masks them: the ten digits of the state
// registration split into threes with one left over. FAX is expected to show the number stored in
// FONE.
TEST_F(ReciboTest, CompanyHeaderFormatsItsDocuments) {
    TQuery* q = prompt->Q_Empresa_Report;
    q->ParamByName("CODIGO_EMPRESA")->SetAsInteger(1);
    q->Open();
    EXPECT_EQ(q->FieldByName("CGC_FORMATADO")->AsString(), "11.222.333/0001-81");
    EXPECT_EQ(q->FieldByName("INSCRICAO_ESTADUAL_FORMATADO")->AsString(), "901.234.567.8");
    EXPECT_EQ(q->FieldByName("FAX")->AsString(), "4330001111");
    EXPECT_EQ(q->FieldByName("CIDADE_UF")->AsString(), "Londrina - PR");
}

// OK without a date is refused and the prompt stays open on the date; with one it closes.
TEST_F(ReciboTest, PromptRefusesAnEmptyDate) {
    // The handler runs inside ShowModal below, while the form is open. A result of mrNone after
    // the first click is what keeps the modal form from closing.
    script_.expect_modal("F_Titulo_Pagar_DataPagamento", [this](TForm&) {
        prompt->B_OK->Click();
        EXPECT_EQ(prompt->ModalResult(), mrNone);
        EXPECT_EQ(prompt->ActiveControl(), prompt->data_pagamento);
        prompt->data_pagamento->SetDate(kHoje);
        prompt->B_OK->Click();
    });
    // Queued before ShowModal, as the first click raises it while the form is still modal.
    script_.expect_dialog("Informe uma data válida !", mtError, mrOk);
    EXPECT_EQ(prompt->ShowModal(), mrOk);
    EXPECT_EQ(prompt->v_lista_valor_liquidado, "N");
}

}  // namespace
