// The payment receipts through the list: titles chosen in the grid with Ctrl+Space, "&Recibo",
// the date prompt of layouts C and D, the preview of each of the six layouts and its PDF file.
#include <filesystem>
#include <memory>
#include <regex>

#include "forms/U_Preview.h"
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"
#include "payables_fixture.h"
#include "platform/report/TextRender.h"
#include "tests/fixtures/drawn_amounts.h"
#include "tests/report/report_fixture.h"

namespace {

std::string pdf_text(const std::string& path) {
    std::string out;
    if (FILE* pipe = popen(("pdftotext '" + path + "' - 2>&1").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

size_t vezes(const std::string& texto, const std::string& parte) {
    size_t n = 0;
    for (size_t at = texto.find(parte); at != std::string::npos; at = texto.find(parte, at + 1)) ++n;
    return n;
}

class ReciboListaTest : public PayablesTest {
protected:
    static constexpr TDateTime kPago = kHoje - 2;

    ReciboListaTest() {
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET RECIBO_TITULO_PAGAR = 1");
        connection->execute("INSERT INTO VESKA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, PAGAR, TIPO)"
                            " VALUES (1, 'Pagamento', 1, 'B')");
        // A customer of the supplier's own code: two payees, two receipts.
        connection->execute("INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, TIPO_PESSOA, ENDERECO,"
                            " NUMERO, CIDADE, UF) VALUES (:1, 'Cliente Exemplo Ltda', '11444777000161', 'J',"
                            " 'Rua Sete', '7', 'Maringá', 'PR')",
                            {Variant::FromInt64(fornecedor)});
        a = titulo({.numero_titulo = "NF-10", .valor = 100});
        b = titulo({.numero_titulo = "NF-11", .valor = 250.5});
        c = titulo({.numero_titulo = "RC-7", .valor = 80});
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET CODIGO_CLIENTE = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                            {Variant::FromInt64(fornecedor), Variant::FromInt64(c)});
        pago(a, kPago - 5, 40);
        pago(a, kPago, 60);
        pago(b, kPago, 250.5);
        pago(c, kPago, 80);
        abre_lista();
    }

    void pago(int64_t titulo, TDateTime dia, double valor) {
        connection->execute(
            "INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
            " DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO)"
            " VALUES (:1, :2, :3, :4, :4, 1, 1)",
            {Variant(double(proximo++)), Variant::FromInt64(titulo), Variant::FromDate(dia), Variant(valor)});
    }
    void layout(const std::string& nome) {
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET IMPRIME_RECIBO_PAGAR = :1",
                            {nome.empty() ? Variant::Null() : Variant(nome)});
    }
    // Chooses the grid's rows whose titles are named, as the person does: the grid focused,
    // the arrows to each row and Ctrl+Space on it; the cursor ends on the last one chosen.
    void escolhe(const std::vector<std::string>& numeros) {
        lista->DBGrid1->SetFocus();
        TQuery& q = *lista->Q_TituloPagar;
        for (const std::string& numero : numeros) {
            ui::press_key(*lista, VK_HOME, ssCtrl);
            while (q.FieldByName("NUMERO_TITULO")->AsString() != numero) {
                const int antes = q.RecNo();
                ui::press_key(*lista, VK_DOWN);
                if (q.RecNo() == antes) break;
            }
            ASSERT_EQ(q.FieldByName("NUMERO_TITULO")->AsString(), numero);
            ui::press_key(*lista, VK_SPACE, ssCtrl);
        }
    }
    // "&Recibo" with the preview's pages as text; `arquivo` also saves them as a PDF.
    std::string recibo(const std::string& arquivo = "") {
        std::string texto;
        script_.expect_modal("F_Preview", [&](TForm& form) {
            auto& p = static_cast<TF_Preview&>(form);
            EXPECT_TRUE(p.B_Arquivo->Visible());
            for (int i = 1; i <= p.ppViewer1->PageCount(); ++i)
                texto += report::page_text(p.ppViewer1->Pages().page(i)) + "\f";
            if (!arquivo.empty()) {
                script_.expect_file_dialog(arquivo);
                ui::click(*p.B_Arquivo);
            }
            ui::click(*p.B_Sair);
        });
        ui::click(*lista->B_Recibo);
        return texto;
    }

    int64_t a = 0, b = 0, c = 0;
    int proximo = 1;
};

// One receipt per payee in each layout: the supplier's two titles, the customer's one, each
// with its own name, amount and titles; layout A one receipt per title.
TEST_F(ReciboListaTest, OneReceiptPerPayeeInEachLayout) {
    struct Caso { const char* layout; size_t assinaturas; const char* fornecedor; const char* cliente; };
    for (const Caso& k : {Caso{"LAYOUT_B", 4, "350,50", "80,00"}, Caso{"LAYOUT_C", 4, "310,50", "80,00"},
                          Caso{"LAYOUT_D", 2, "310,50", "80,00"}, Caso{"LAYOUT_E", 4, "350,50", "80,00"},
                          Caso{"LAYOUT_F", 4, "350,50", "80,00"}, Caso{"", 0, "250,50", "80,00"}}) {
        SCOPED_TRACE(k.layout);
        layout(k.layout);
        escolhe({"NF-10", "RC-7", "NF-11"});
        const std::string nome = k.layout;
        if (nome == "LAYOUT_C" || nome == "LAYOUT_D")
            script_.expect_modal("F_Titulo_Pagar_DataPagamento", [&](TForm&) {
                EXPECT_EQ(lista->F_Titulo_Pagar_DataPagamento->data_pagamento->Date(), kPago);
                ui::click(*lista->F_Titulo_Pagar_DataPagamento->B_OK);
            });
        const std::string texto = recibo();
        EXPECT_EQ(vezes(texto, "Assinatura"), k.assinaturas) << texto;
        EXPECT_NE(texto.find("Cliente Exemplo Ltda"), std::string::npos);
        EXPECT_NE(texto.find("Fornecedor Exemplo SA"), std::string::npos) << texto;
        EXPECT_NE(texto.find(k.fornecedor), std::string::npos) << texto;
        EXPECT_NE(texto.find(k.cliente), std::string::npos);
        if (!nome.empty()) {
            // The supplier's receipt lists its own titles, the customer's only its one.
            EXPECT_NE(texto.find("NF-10, NF-11"), std::string::npos);
            EXPECT_EQ(texto.find("NF-11, RC-7"), std::string::npos);
            EXPECT_EQ(texto.find("RC-7, "), std::string::npos);
            EXPECT_EQ(vezes(texto, "Cliente Exemplo Ltda"), k.assinaturas / 2);
        } else {
            EXPECT_EQ(vezes(texto, "R E C I B O"), 3u);
            EXPECT_NE(texto.find("(duzentos e cinquenta reais e cinquenta centavos)"), std::string::npos);
        }
        lista->DBGrid1->ClearSelection();
    }
}

// 300,00 paid of an 800,00 title: every layout acknowledges the 300,00, in figures and in words,
// and none gives the title's quittance while 500,00 is still owed.
TEST_F(ReciboListaTest, APartialPaymentsReceiptAcknowledgesThatAmountOnly) {
    const int64_t parcial = titulo({.numero_titulo = "NF-80", .valor = 800});
    pago(parcial, kPago, 300);
    ui::click(*lista->B_Pesquisa);
    for (const std::string nome : {"LAYOUT_B", "LAYOUT_C", "LAYOUT_D", "LAYOUT_E", "LAYOUT_F"}) {
        SCOPED_TRACE(nome);
        layout(nome);
        escolhe({"NF-80"});
        if (nome == "LAYOUT_C" || nome == "LAYOUT_D")
            script_.expect_modal("F_Titulo_Pagar_DataPagamento",
                                 [&](TForm&) { ui::click(*lista->F_Titulo_Pagar_DataPagamento->B_OK); });
        const std::string texto = recibo();
        EXPECT_NE(texto.find("300,00"), std::string::npos) << texto;
        EXPECT_NE(texto.find("(trezentos reais)"), std::string::npos) << texto;
        EXPECT_EQ(texto.find("oitocentos"), std::string::npos) << texto;
        EXPECT_EQ(texto.find("quitação"), std::string::npos) << texto;
        EXPECT_NE(texto.find("Por ser verdade, firmo o presente recibo."), std::string::npos) << texto;
        lista->DBGrid1->ClearSelection();
    }
}

TEST_F(ReciboListaTest, LayoutsCAndDSayWhetherThePaymentIsPartialOrFinal) {
    layout("LAYOUT_C");
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                        {Variant::FromDate(kPago), Variant::FromInt64(a)});
    ui::click(*lista->CheckBox2);  // "Liquidados": the settled title is listed too
    ui::click(*lista->B_Pesquisa);
    escolhe({"NF-10"});
    script_.expect_modal("F_Titulo_Pagar_DataPagamento", [&](TForm&) { ui::click(*lista->F_Titulo_Pagar_DataPagamento->B_OK); });
    std::string texto = recibo();
    EXPECT_EQ(vezes(texto, "referente ao pagamento final do(s):"), 2u) << texto;
    // The earlier of its two payments was partial (the title stays chosen).
    script_.expect_modal("F_Titulo_Pagar_DataPagamento", [&](TForm&) {
        auto* prompt = lista->F_Titulo_Pagar_DataPagamento;
        prompt->data_pagamento->SetDate(kPago - 5);
        ui::click(*prompt->B_OK);
    });
    texto = recibo();
    EXPECT_EQ(vezes(texto, "referente ao pagamento parcial do(s):"), 2u) << texto;
    EXPECT_NE(texto.find("40,00"), std::string::npos);
}

// The preview saves the pages as a PDF file; read back, it holds the amount in words.
TEST_F(ReciboListaTest, PreviewSavesThePdfWithTheAmountInWords) {
    layout("LAYOUT_F");
    report_test::TempFolder pasta;
    const std::string arquivo = pasta.path() + "/recibo.pdf";
    escolhe({"NF-10", "NF-11"});
    const std::string texto = recibo(arquivo);
    // The titles are open: the closing gives no full discharge.
    EXPECT_EQ(vezes(texto, "Por ser verdade, firmo o presente recibo."), 2u) << texto;
    EXPECT_EQ(texto.find("irrevogável"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(arquivo));
    const std::string pdf = pdf_text(arquivo);
    EXPECT_NE(pdf.find("(trezentos e cinquenta reais e cinquenta centavos)"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Tipo: Pagamento"), std::string::npos) << pdf;
}

TEST_F(ReciboListaTest, RefusalsAndMessages) {
    // Nothing chosen, or the current row not among those chosen.
    layout("LAYOUT_B");
    script_.expect_dialog("ATENÇÃO: É necessário selecionar o(s) Título(s) !", mtInformation, mrOk);
    ui::click(*lista->B_Recibo);
    escolhe({"NF-10"});
    TQuery& q = *lista->Q_TituloPagar;
    ui::press_key(*lista, q.RecNo() == q.RecordCount() ? VK_UP : VK_DOWN);
    script_.expect_dialog("ATENÇÃO: É necessário selecionar o(s) Título(s) !", mtInformation, mrOk);
    ui::click(*lista->B_Recibo);
    EXPECT_EQ(lista->ActiveControl(), lista->DBGrid1);

    // A title without payments.
    titulo({.numero_titulo = "NF-50", .valor = 70});
    ui::click(*lista->B_Pesquisa);
    escolhe({"NF-50"});
    script_.expect_dialog("Não existe pagamento para o título NF-50!", mtWarning, mrOk);
    ui::click(*lista->B_Recibo);
    // Layout D on the same choice: no paying settlement to propose a date from.
    layout("LAYOUT_D");
    script_.expect_dialog("Não existe Pagamento nesta data!", mtWarning, mrOk);
    ui::click(*lista->B_Recibo);
}

}  // namespace

namespace recibo_lista_liquido {

// The line of the page text that holds `rotulo`.
std::string linha(const std::string& texto, const std::string& rotulo) {
    const size_t at = texto.find(rotulo);
    if (at == std::string::npos) return "";
    const size_t inicio = texto.rfind('\n', at);
    const size_t fim = texto.find('\n', at);
    return texto.substr(inicio == std::string::npos ? 0 : inicio + 1,
                        (fim == std::string::npos ? texto.size() : fim) - (inicio == std::string::npos ? 0 : inicio + 1));
}

// Layout A of a settled title: its net amount is what it was paid, not the nothing it still costs.
TEST_F(ReciboListaTest, LayoutAOfASettledTitleShowsWhatItWasPaid) {
    layout("");
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                        {Variant::FromDate(kPago), Variant::FromInt64(b)});
    ui::click(*lista->CheckBox2);  // "Liquidados"
    ui::click(*lista->B_Pesquisa);
    escolhe({"NF-11"});
    const std::string texto = recibo();
    EXPECT_NE(linha(texto, "LÍQUIDO").find("250,50"), std::string::npos) << texto;
    EXPECT_NE(linha(texto, "VALOR ...").find("250,50"), std::string::npos) << texto;
    EXPECT_NE(linha(texto, "ACRÉSCIMOS").find("0,00"), std::string::npos) << texto;
}

// Layout A's four lines add up: value + surcharges - discounts = net, the surcharges of a late
// title being its fine once and its daily interest, not the fine times the days.
TEST_F(ReciboListaTest, LayoutAsLinesAddUp) {
    const int64_t atrasado = titulo({.numero_titulo = "NF-50", .data_vencimento = kHoje - 30});
    const int64_t pago_com_juros = titulo({.numero_titulo = "NF-51", .data_vencimento = kHoje - 30});
    const int64_t com_desconto = titulo({.numero_titulo = "NF-52", .data_vencimento = kHoje + 10});
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET MULTA = 20, MORA_DIARIA = 1"
                        " WHERE SEQUENCIAL_TITULO_PAGAR IN (:1, :2)",
                        {Variant::FromInt64(atrasado), Variant::FromInt64(pago_com_juros)});
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET ABATIMENTO = 100, DESCONTO = 50, TIPO_DESCONTO = 'V',"
                        " DATA_DESCONTO = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                        {Variant::FromDate(kHoje + 5), Variant::FromInt64(com_desconto)});
    connection->execute("INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                        " DATA_PAGAMENTO, VALOR_BRUTO, ACRESCIMO1, VALOR_LIQUIDO, CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO)"
                        " VALUES (90, :1, :2, 1000, 50, 1050, 1, 1)",
                        {Variant::FromInt64(pago_com_juros), Variant::FromDate(kPago)});
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                        {Variant::FromDate(kPago), Variant::FromInt64(pago_com_juros)});
    ui::click(*lista->CheckBox2);  // "Liquidados"
    ui::click(*lista->CheckBox3);  // "Vencidos"
    ui::click(*lista->B_Pesquisa);
    layout("");
    struct Caso {
        const char* numero;
        const char *valor, *acrescimos, *descontos, *liquido;
    };
    for (const Caso& k : {Caso{"NF-50", "1.000,00", "50,00", "0,00", "1.050,00"},
                          Caso{"NF-51", "1.000,00", "50,00", "0,00", "1.050,00"},
                          Caso{"NF-52", "1.000,00", "0,00", "150,00", "850,00"}}) {
        SCOPED_TRACE(k.numero);
        escolhe({k.numero});
        const std::string texto = recibo();
        for (auto [rotulo, valor] : {std::pair{"VALOR ...", k.valor}, {"ACRÉSCIMOS", k.acrescimos},
                                     {"DESCONTOS", k.descontos}, {"LÍQUIDO", k.liquido}})
            EXPECT_TRUE(std::regex_search(linha(texto, rotulo), std::regex(std::string("R\\$ +") + valor + "$")))
                << rotulo << "\n" << texto;
        lista->DBGrid1->ClearSelection();
    }
}

}  // namespace recibo_lista_liquido

namespace recibo_lista_moeda {

using recibo_lista_liquido::linha;

// A title of US$ 1.234,56 paid R$ 6.172,80: every layout states what was paid in reais, in
// figures and in words; the dollar amount never stands under "R$" nor is read as reais.
TEST_F(ReciboListaTest, AForeignCurrencyTitlesReceiptStatesWhatWasPaidInReais) {
    fixtures::add_currency(*connection, {.codigo_indice = 2, .descricao = "Dólar", .cifra = "US$"});
    const int64_t dolar = titulo({.numero_titulo = "INV-9", .valor = 1234.56});
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET CODIGO_INDICE = 2 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                        {Variant::FromInt64(dolar)});
    pago(dolar, kPago, 6172.80);
    ui::click(*lista->B_Pesquisa);
    for (const char* nome : {"", "LAYOUT_B", "LAYOUT_E", "LAYOUT_F"}) {
        SCOPED_TRACE(*nome ? nome : "layout A");
        layout(nome);
        escolhe({"INV-9"});
        const std::string texto = recibo();
        EXPECT_EQ(texto.find("1.234,56"), std::string::npos) << texto;
        EXPECT_NE(texto.find("6.172,80"), std::string::npos) << texto;
        EXPECT_NE(texto.find("(seis mil cento e setenta e dois reais e oitenta centavos)"), std::string::npos) << texto;
        if (!*nome) {
            EXPECT_NE(linha(texto, "VALOR ...").find("6.172,80"), std::string::npos) << texto;
            EXPECT_NE(linha(texto, "LÍQUIDO").find("6.172,80"), std::string::npos) << texto;
        }
        lista->DBGrid1->ClearSelection();
    }
}

}  // namespace recibo_lista_moeda

namespace recibo_lista_estorno {

// A payment of 900,00 reversed (its movement and the reversing one) and one of 450,00: the
// receipt states 450,00 paid, what really left the company.
TEST_F(ReciboListaTest, AReversedPaymentCountsAsItsNegative) {
    const int64_t k = titulo({.numero_titulo = "NF-90", .valor = 450});
    connection->execute("INSERT INTO VESKA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO,"
                        " ID_MOVIMENTO_GERADO, DATA, USUARIO, DATA_CRIACAO) VALUES (9, 91, 92, :1, 'CAIXA', :1)",
                        {Variant::FromDate(kPago - 1)});
    connection->execute("INSERT INTO VESKA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
                        " CODIGO_TIPO_BAIXA, MOEDA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (9, :1, 1, 1, 900, 900)",
                        {Variant::FromInt64(k)});
    pago(k, kPago, 450);
    ui::click(*lista->B_Pesquisa);
    layout("LAYOUT_B");
    escolhe({"NF-90"});
    const std::string texto = recibo();
    EXPECT_NE(recibo_lista_liquido::linha(texto, "importância líquida").find("450,00"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("900,00"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("1.350,00"), std::string::npos) << texto;
}

}  // namespace recibo_lista_estorno

namespace recibo_lista_maior_valor {

// A title of the largest amount its columns hold, 99.999.999.999,99, paid in full: no receipt
// layout and not the list's printout draws an amount or its words cut, as the page is drawn.
TEST_F(ReciboListaTest, TheLargestAmountIsDrawnWholeOnEveryReceiptAndTheListing) {
    const int64_t maior = titulo({.numero_titulo = "NF-MAX", .valor = 99999999999.99, .data_vencimento = kHoje + 5,
                                  .valor_pago = 99999999999.99});
    pago(maior, kPago, 99999999999.99);
    ui::click(*lista->B_Pesquisa);
    const auto confere = [](const report::Document& paginas) {
        EXPECT_EQ(fixtures::amounts_drawn_cut(paginas), std::vector<std::string>{});
        EXPECT_GT(fixtures::amounts_drawn(paginas), 0);
    };
    for (const std::string nome : {"", "LAYOUT_B", "LAYOUT_C", "LAYOUT_D", "LAYOUT_E", "LAYOUT_F"}) {
        SCOPED_TRACE(nome.empty() ? "layout A" : nome);
        layout(nome);
        escolhe({"NF-MAX"});
        if (nome == "LAYOUT_C" || nome == "LAYOUT_D")
            script_.expect_modal("F_Titulo_Pagar_DataPagamento",
                                 [&](TForm&) { ui::click(*lista->F_Titulo_Pagar_DataPagamento->B_OK); });
        script_.expect_modal("F_Preview", [&](TForm& form) {
            auto& p = static_cast<TF_Preview&>(form);
            confere(p.ppViewer1->Pages());
            std::string texto;
            for (int i = 1; i <= p.ppViewer1->Pages().page_count(); ++i)
                texto += report::page_text(p.ppViewer1->Pages().page(i)) + "\f";
            EXPECT_NE(texto.find("99.999.999.999,99"), std::string::npos) << texto;
            ui::click(*p.B_Sair);
        });
        ui::click(*lista->B_Recibo);
        lista->DBGrid1->ClearSelection();
    }
    SCOPED_TRACE("Listagem");
    script_.expect_modal("F_Preview", [&](TForm& form) {
        confere(lista->ppRelatorio->Pages());
        form.Close();
    });
    ui::click(*lista->B_Print);
}

}  // namespace recibo_lista_maior_valor
