/*
 * Checks that a title's updated value comes out the same wherever it is read, from the database
 * function to the list, the detail window and the stored wallet column. ValorAtualizado holds the
 * key of the title under test, which its helpers read, and drives the detail window through a
 * scripted modal. The tests write fees, discounts, reversals and payments directly into the
 * tables, then open the list and compare. TituloEmDolar builds on it with a title in a second
 * currency, where the same amounts must hold in dollars and in reais.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payables_fixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Exceptions.h"

namespace {

// One title of 1.000,00 (unless told) and what every reader of its updated value shows: the
// stored function, the list's column, the history panel, the wallet and a new modality.
class ValorAtualizado : public PayablesTest {
protected:
    // Key of the title under test; guardado and funcao read whatever it holds, so a test that
    // creates several titles must assign it before using them.
    int64_t chave = 0;

    // Fixes both clocks on the same day, at 09:36 (0.4 of a day), so that a date taken from either
    // one agrees. The time of day is there to show up in any calculation that should work on whole
    // days.
    void hoje(TDateTime dia) {
        core::clock::fix_local(dia + 0.4);
        core::clock::fix_server(dia + 0.4);
    }
    Variant guardado(const char* coluna) { return fixtures::stored_title_column(*connection, chave, coluna); }
    // Formats the function's number the way the screens show theirs, so one expected text serves
    // for all the readers.
    std::string funcao(TDateTime dia) {
        return FormatFloat("#,##0.00", connection
                                           ->query("SELECT VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(:1, :2) FROM DUAL",
                                                   {Variant::FromInt64(chave), Variant::FromDate(dia)})
                                           .at(0)
                                           .at(0)
                                           .AsFloat());
    }
    // Opens the title through "Altera" and hands the detail to `olha` on its modality tab.
    void no_detalhe(const std::string& numero, std::function<void(TF_Titulo_Pagar_Detalhe&)> olha) {
        // The list must already be open. A failed ASSERT here leaves only this helper, not the
        // test that called it, so the caller's remaining checks still run.
        ASSERT_TRUE(localiza(numero));
        TF_Titulo_Pagar_Detalhe* d = lista->Detalhe;
        // The script is registered before the click because B_Altera opens the window modally:
        // olha runs inside that click, and control comes back only once the window has closed.
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [d, olha](TForm& form) {
            olha(*d);
            // Whatever olha left half edited is dropped, the modality before the title, so both
            // datasets are back in browse state when the window closes. Rows already posted are
            // not affected by this.
            if (d->Q_Titulo_Modalidade->State() != dsBrowse) d->Q_Titulo_Modalidade->Cancel();
            if (d->MainTable->State() != dsBrowse) d->MainTable->Cancel();
            form.SetModalResult(mrCancel);
        });
        ui::click(*lista->B_Altera);
    }
    void aba_modalidade(TF_Titulo_Pagar_Detalhe& d) {
        // The change handler is called by hand after the page is set, so the tab's own preparation
        // does not depend on SetActivePage raising the event.
        d.PageControl1->SetActivePage(d.TabSheet4);
        if (d.PageControl1->OnChange) d.PageControl1->OnChange(d.PageControl1);
    }
};

TEST_F(ValorAtualizado, EveryReaderShowsTheNetValueOfTheTitleOnTheDay) {
    // These offsets make kHoje a Friday. A title due on the Saturday owes nothing extra on the
    // Monday, but on the Tuesday the days count from the Saturday itself: 1000 + 20 + 3 x 1 =
    // 1.023,00.
    constexpr TDateTime sabado = kHoje + 1, segunda = kHoje + 3, terca = kHoje + 4;
    struct Caso {
        const char* nome;
        TDateTime dia;
        TDateTime vencimento;
        // Pasted into the UPDATE as its SET list, so a case may also replace VALOR, as the
        // percentage cases do.
        const char* sets;  // on the title of 1.000,00
        const char* esperado;
        // Left at 0, it is written as NULL, meaning the title has no discount limit date.
        TDateTime limite = 0;  // DATA_DESCONTO
    };
    const Caso casos[] = {
        {"1 dia de atraso", kHoje, kHoje - 1, "MULTA = 20, MORA_DIARIA = 1", "1.021,00"},
        {"30 dias de atraso", kHoje, kHoje - 30, "MULTA = 20, MORA_DIARIA = 1", "1.050,00"},
        {"365 dias de atraso", kHoje, kHoje - 365, "MULTA = 20, MORA_DIARIA = 1", "1.385,00"},
        {"sábado visto na segunda", segunda, sabado, "MULTA = 20, MORA_DIARIA = 1", "1.000,00"},
        {"sábado visto na terça", terca, sabado, "MULTA = 20, MORA_DIARIA = 1", "1.023,00"},
        {"juros antes do vencimento", kHoje, kHoje + 10, "VALOR_JUROS = 15", "1.015,00"},
        {"desconto na véspera do limite", kHoje, kHoje + 10, "DESCONTO = 50, TIPO_DESCONTO = 'V'", "950,00", kHoje + 1},
        {"desconto no dia do limite", kHoje, kHoje + 10, "DESCONTO = 50, TIPO_DESCONTO = 'V'", "950,00", kHoje},
        {"desconto vencido", kHoje, kHoje + 10, "DESCONTO = 50, TIPO_DESCONTO = 'V'", "1.000,00", kHoje - 1},
        {"5 % de desconto", kHoje, kHoje + 10, "VALOR = 1234.56, DESCONTO = 5, TIPO_DESCONTO = 'P'", "1.172,83", kHoje},
        // A net value at half a cent: the wallet's 1.025,72 is the ceiling a modality may reach.
        {"5 % de desconto ao meio centavo", kHoje, kHoje + 10, "VALOR = 1079.70, DESCONTO = 5, TIPO_DESCONTO = 'P'",
         "1.025,72", kHoje},
        {"desconto diário", kHoje, kHoje + 10, "DESCONTO_DIARIO = 2", "980,00"},
        {"o maior valor", kHoje, kHoje - 30, "VALOR = 99999999000, MULTA = 900, MORA_DIARIA = 3.33",
         "99.999.999.999,90"},
    };
    // Titles of earlier cases stay in the table, so each case takes a new number for localiza to
    // find its own.
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The day is set before the title is created and the list opened, so everything after it
        // works on the case's date.
        hoje(c.dia);
        const std::string numero = "VA-" + std::to_string(++n);
        chave = titulo({.numero_titulo = numero, .data_vencimento = c.vencimento});
        connection->execute(std::string("UPDATE VESKA_FIN.TITULO_PAGAR SET ") + c.sets +
                                ", DATA_DESCONTO = :1 WHERE SEQUENCIAL_TITULO_PAGAR = :2",
                            {c.limite ? Variant::FromDate(c.limite) : Variant::Null(), Variant::FromInt64(chave)});
        EXPECT_EQ(funcao(c.dia), c.esperado);
        abre_lista();
        ui::click(*lista->CheckBox3);  // "Vencidos" too
        ui::click(*lista->B_Pesquisa);
        ASSERT_TRUE(localiza(numero));
        EXPECT_EQ(lista->Q_TituloPagar->FieldByName("VALOR_ATUALIZADO")->AsString(), c.esperado);
        no_detalhe(numero, [&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->SetActivePage(d.TabSheet3);
            EXPECT_EQ(d.DBTextAtualizado->Text(), c.esperado);
            aba_modalidade(d);
            TQuery& q = *d.Q_Titulo_Modalidade;
            // Appending is enough to get the proposed amount; the test never writes VALOR, so Post
            // receives exactly what was proposed, rounding included.
            q.Append();
            EXPECT_EQ(q.FieldByName("VALOR")->AsString(), c.esperado);
            // The proposal is what the title may be paid: it is taken as it stands.
            q.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(104);
            EXPECT_NO_THROW(q.Post());
        });
        EXPECT_EQ(FormatFloat("#,##0.00", guardado("VALOR_CARTEIRA").AsFloat()), c.esperado);
    }
}

// 900,00 paid and reversed, then 450,00 paid: 550,00 is still owed, whether the reversed
// payment went outside modalities or through one that the bank then refused.
TEST_F(ValorAtualizado, AReversedPaymentCountsOnceInTheWallet) {
    // One reversal header serves both passes; each pass hangs its own title's 900 under it.
    connection->execute("INSERT INTO VESKA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO,"
                        " ID_MOVIMENTO_GERADO, DATA) VALUES (1, 71, 72, :1)",
                        {Variant::FromDate(kHoje - 3)});
    for (bool por_modalidade : {false, true}) {
        SCOPED_TRACE(por_modalidade ? "por modalidade" : "sem modalidade");
        const std::string numero = por_modalidade ? "EST-M" : "EST";
        chave = titulo({.numero_titulo = numero, .data_vencimento = kHoje + 10});
        connection->execute("INSERT INTO VESKA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_TITULO_PAGAR,"
                            " MOEDA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, :1, 1, 900, 900)",
                            {Variant::FromInt64(chave)});
        fixtures::add_title_payment(*connection, chave, 450, kHoje - 1);
        // The refused modality carries the same 900 as the reversal, so counting either of them as
        // paid would push the open value away from 1000 - 450 = 550.
        if (por_modalidade)
            fixtures::add_payable_modality(*connection, chave, {.id = 9, .valor = 900, .retorno = "R"});
        abre_lista();
        ASSERT_TRUE(localiza(numero));
        EXPECT_DOUBLE_EQ(lista->Q_TituloPagar->FieldByName("VALOR_ABERTO")->AsFloat(), 550);
        no_detalhe(numero, [&](TF_Titulo_Pagar_Detalhe& d) {
            aba_modalidade(d);
            EXPECT_TRUE(d.SpeedButton1->Enabled());
            // Only the 450 counts as paid outside modalities, in both passes; the reversed 900
            // must not be added to it.
            EXPECT_DOUBLE_EQ(d.ValorBaixadoSemModalidade(), 450);
        });
        EXPECT_DOUBLE_EQ(guardado("VALOR_CARTEIRA").AsFloat(), 550);
    }
}


// A title of US$ 1.000,00, the dollar at 5,00 until ten days ago and at 5,50 since.
class TituloEmDolar : public ValorAtualizado {
protected:
    // The quotations are dated 20 and 2 days back, so a payment made 10 days ago falls under 5,00
    // while today's value uses 5,50.
    TituloEmDolar() {
        fixtures::add_currency(*connection, {.codigo_indice = 2, .descricao = "Dólar", .cifra = "US$",
                                             .cotacoes = {{kHoje - 20, 5.0}, {kHoje - 2, 5.5}}});
        connection->execute("UPDATE VESKA.CONFIG_VESKA SET MOEDA_NACIONAL = 1, MOEDA_ESTRANGEIRA1 = 2");
        chave = titulo({.numero_titulo = "USD-1", .data_vencimento = kHoje + 10, .codigo_indice = 2});
    }
    // Records a payment dated ten days ago, with the same gross and net value. Currency 1 is the
    // real and 2 the dollar; a cotacao of 0 stands for a payment without its own quotation. The
    // key is one above the highest in the table, starting at 1 when it is empty.
    void paga(double valor, int moeda, double cotacao) {
        connection->execute("INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
                            " DATA_PAGAMENTO, VALOR_BRUTO, VALOR_LIQUIDO, ESTORNO, MOEDA_PAGAMENTO, VALOR_COTACAO)"
                            " SELECT NVL(MAX(SEQUENCIAL_PAGAMENTO_TITULO), 0) + 1, :1, :2, :3, :3, 0, :4, :5"
                            " FROM VESKA_FIN.PAGAMENTO_TITULO",
                            {Variant::FromInt64(chave), Variant::FromDate(kHoje - 10), Variant(valor), Variant(moeda),
                             Variant(cotacao)});
    }
    // Takes the call with its placeholders, :1 being the title and :2 today, and returns the bare
    // number. It hides the base class's funcao, which takes a day and returns text.
    double funcao(const std::string& chamada) {
        return connection->query("SELECT VESKA_FIN.PKG_TITULO_PAGAR." + chamada + " FROM DUAL",
                                 {Variant::FromInt64(chave), Variant::FromDate(kHoje)})
            .at(0)
            .at(0)
            .AsFloat();
    }
};

TEST_F(TituloEmDolar, OpeningItsDetailLeavesTheListsReaisFigureInReais) {
    abre_lista();
    ASSERT_TRUE(localiza("USD-1"));
    TField* reais = lista->Q_TituloPagar->FieldByName("VALOR_ATUALIZADO");
    EXPECT_EQ(reais->AsString(), "5.500,00");
    no_detalhe("USD-1", [&](TF_Titulo_Pagar_Detalhe& d) {
        aba_modalidade(d);
        // The same field is read again while the modality tab is open: 1000 dollars at 5,50 must
        // still read 5.500,00 and not turn into the title's own 1.000,00.
        EXPECT_EQ(reais->AsString(), "5.500,00");
        d.PageControl1->SetActivePage(d.TabSheet3);
        EXPECT_EQ(d.DBTextAtualizado->Text(), "5.500,00");
    });
    ASSERT_TRUE(localiza("USD-1"));
    EXPECT_EQ(reais->AsString(), "5.500,00");
    EXPECT_EQ(lista->Q_TituloPagar->FieldByName("VALOR_ATUALIZADO_DOLAR")->AsString(), "1.000,00");
}

// A payment in reais counts the dollars it bought at its own quotation (else at the quotation
// of its day), a payment in dollars as it is.
TEST_F(TituloEmDolar, PaymentsInReaisAndInDollarsCountAsTheDollarsTheyPaid) {
    struct Pagamento {
        double valor;
        int moeda;
        double cotacao;
    };
    struct Caso {
        const char* nome;
        std::vector<Pagamento> pagamentos;
        double pago_dolares;
    };
    // Each half comes to 500 dollars: 2600 / 5.2, 2750 / 5.5, or 2500 / 5,00 when the payment has
    // no quotation and its day's is used.
    for (const Caso& c : {Caso{"metade em dólares", {{500, 2, 0}}, 500},
                          Caso{"metade em reais à cotação do pagamento", {{2600, 1, 5.2}}, 500},
                          Caso{"metade em reais sem cotação: a do dia", {{2500, 1, 0}}, 500},
                          Caso{"inteiro em dólares", {{1000, 2, 0}}, 1000},
                          Caso{"inteiro em reais", {{2600, 1, 5.2}, {2750, 1, 5.5}}, 1000},
                          Caso{"metade em cada moeda", {{500, 2, 0}, {2750, 1, 5.5}}, 1000}}) {
        SCOPED_TRACE(c.nome);
        // The cases share one title, so the payments of the previous case have to go first or they
        // would add up.
        connection->execute("DELETE FROM VESKA_FIN.PAGAMENTO_TITULO");
        for (const Pagamento& p : c.pagamentos) paga(p.valor, p.moeda, p.cotacao);
        EXPECT_NEAR(funcao("VALOR_LIQUIDADO(:1, :2, 2)"), c.pago_dolares, 0.005);
        EXPECT_NEAR(funcao("VALOR_PAGO(:1)"), c.pago_dolares, 0.005);
        EXPECT_NEAR(funcao("VALOR_ABERTO(:1, :2)"), 1000 - c.pago_dolares, 0.005);
        abre_lista();
        ASSERT_TRUE(localiza("USD-1"));
        TQuery& q = *lista->Q_TituloPagar;
        EXPECT_EQ(q.FieldByName("VALOR_LIQUIDO_DOLAR")->AsString(), FormatFloat(",0.00", c.pago_dolares));
        EXPECT_EQ(q.FieldByName("VALOR_ATUALIZADO_DOLAR")->AsString(), FormatFloat(",0.00", 1000 - c.pago_dolares));
        // What is still owed is converted at today's quotation, whatever the payments used: 500
        // dollars left give 2.750,00, and a title paid in full gives 0,00.
        EXPECT_EQ(q.FieldByName("VALOR_ATUALIZADO")->AsString(), FormatFloat(",0.00", (1000 - c.pago_dolares) * 5.5));
    }
}

}  // namespace
