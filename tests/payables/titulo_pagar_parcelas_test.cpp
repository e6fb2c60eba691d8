/*
 * Checks how a payable title is split into instalments. One part tests the numbering alone; the
 * rest drive the list, the detail and the generator dialog together, then read the copies back
 * from the database. The fixture's gera runs one whole pass from a set of choices and leaves
 * behind what the dialog proposed, the last value it showed and the row the list was on. copias
 * turns the created titles into one text line each, which the tests compare whole or cut by
 * position. Every modal and message has to be scripted before the click that raises it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "payables/U_GerarParcelasContasPagar.h"
#include "payables_fixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

// The source number is divided once, and that result then builds each copy from a rising counter.
// A slash before the counter becomes a dash, so "123/1/A" gives "123-2/A", and spaces around the
// parts go: "NF- 7 -B" gives "NF-8/B". With no separator the whole number is the counter and the
// prefix is empty, hence "-501" after "500". A tail without digits is dropped and counting starts
// at 1, so "NF-X" gives "NF-1". An empty counter counts as the first, so "77-" goes on to "77-2".
TEST(NumeroParcela, TheCopiesContinueTheSourceNumber) {
    struct Caso {
        const char* fonte;
        std::vector<std::string> copias;
    } casos[] = {
        {"123-1", {"123-2", "123-3", "123-4"}},
        {"123/1/A", {"123-2/A", "123-3/A"}},
        {"500", {"-501", "-502"}},
        {"NF-X", {"NF-1", "NF-2"}},
        {"NF- 7 -B", {"NF-8/B"}},
        {"77-", {"77-2"}},
        {"A-1-", {"A-2"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fonte);
        const payables::NumeroParcela p = payables::divide_numero_titulo(c.fonte);
        int64_t contador = p.primeiro_contador();
        for (const std::string& esperado : c.copias) EXPECT_EQ(p.numero(contador++), esperado);
    }
}

class TituloPagarParcelas : public PayablesTest {
protected:
    TituloPagarParcelas() { abre_lista(); }

    // The defaults describe a plain run of three instalments, 30 days apart, from the proposed
    // date. A test sets only what differs, and {} takes the defaults as they are.
    struct Escolha {
        std::string parcelas = "3";
        // Item index of the term group. In the cases below, 0 repeats the start date, 1 moves by
        // months and 2 moves by the days in `dias`.
        int prazo = 2;  // "Projeção Dias"
        std::string dias = "30";
        TDateTime inicio = 0;  // 0: as proposed
        bool previsao = false;
        bool limpa_local = false;
        std::function<void(TF_GerarParcelasContasPagar&)> antes{};  // runs just before OK
    };

    // Opens the title in the detail, presses the instalments button, plays the dialog as told,
    // answers its dialogs with `respostas` and closes both screens.
    void gera(const std::string& numero, const Escolha& e, const std::vector<std::string>& mensagens) {
        // Open titles, overdue or not (closing the detail after a run goes back to open ones).
        lista->CheckBox3->SetChecked(true);
        ui::click(*lista->B_Pesquisa);
        // A fatal assertion returns from gera only, so after a title is not found the calling test
        // still runs its own checks.
        ASSERT_TRUE(localiza(numero));
        // The two modal handlers are nested as the screens are: this one runs inside the click on
        // B_Altera at the end, the inner one inside the click on b_parcela. That is why capturing
        // the parameters and locals by reference holds.
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
            auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            script_.expect_modal("F_GerarParcelasContasPagar", [&](TForm& dialogo) {
                auto& g = static_cast<TF_GerarParcelasContasPagar&>(dialogo);
                // Read before anything is typed, since the lines that follow overwrite the
                // proposal.
                proposta = {g.Edit1->Text(), g.Label7->Caption, g.cxDateEdit1->Text()};
                g.Edit1->SetText(e.parcelas);
                g.AdrockRadioGroup1->SetItemIndex(e.prazo);
                if (e.inicio != 0) g.cxDateEdit1->SetDate(e.inicio);
                g.Edit2->SetText(e.dias);
                if (e.previsao) g.cxRadioGroup1->ClickButton(1);
                if (e.limpa_local) g.EditEmpresaLocal->SetText("");
                if (e.antes) e.antes(g);
                // The confirmation is expected on every run, including those that are refused or
                // ask for zero instalments; the messages in `mensagens` come after it.
                script_.expect_dialog("Confirma a criação das parcelas?", mrYes);
                for (const std::string& m : mensagens) script_.expect_dialog(m, mrOk);
                ui::click(*g.B_OK);
                // Read after the run, so it holds the value left by the last instalment rather
                // than the proposed one.
                ultimo_valor = g.Label7->Caption;
                ui::click(*g.B_Sair);
            });
            ui::click(*d.b_parcela);
            // The list's row and state are taken while the detail is still open, because leaving
            // it may change both.
            mostrado = lista->Q_TituloPagar->FieldByName("NUMERO_TITULO")->AsString();
            estado = lista->Q_TituloPagar->State();
            ui::click(*d.B_Sair);
        });
        ui::click(*lista->B_Altera);
    }

    // "number date value origin" of the titles other than the source, by number.
    std::vector<std::string> copias(int64_t fonte) {
        // Each line reads like "123-2 09/02/2024 100,00 D". Tests cut the date and the value out
        // of it by position, so a change of format here must be carried over to them.
        std::vector<std::string> out;
        for (const auto& r : connection->query(
                 "SELECT NUMERO_TITULO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, ORIGEM"
                 " FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR <> :1 ORDER BY SEQUENCIAL_TITULO_PAGAR",
                 {Variant::FromInt64(fonte)})) {
            // Holds for every copy in every test that calls this: the original due date has to
            // equal the due date.
            EXPECT_EQ(r[1].AsString(), r[2].AsString());
            out.push_back(r[0].AsString() + " " + DateToStr(r[1].AsDateTime()) + " " +
                          FormatFloat("0.00", r[3].AsFloat()) + " " + r[4].AsString());
        }
        return out;
    }

    // Number of instalments, value and first date, in that order, as the dialog opened with them.
    std::vector<std::string> proposta;
    std::string ultimo_valor, mostrado;
    TDataSetState estado = dsInactive;
};

const char* const kSucesso = "Parcelas geradas com sucesso !";

// The source is due on 10/01/2024 and the first copy falls one term later: 30 days give 09/02, 30
// more give 10/03 because February 2024 has 29 days, and 30 more give 09/04.
TEST_F(TituloPagarParcelas, ThreeInstalmentsThirtyDaysApartContinueTheNumberAndTheListShowsTheLast) {
    const int64_t k = titulo({.numero_titulo = "123-1", .valor = 100, .data_vencimento = EncodeDate(2024, 1, 10)});
    gera("123-1", {}, {kSucesso});
    EXPECT_EQ(proposta, (std::vector<std::string>{"1", "100,00", "10/01/2024"}));
    EXPECT_EQ(copias(k), (std::vector<std::string>{"123-2 09/02/2024 100,00 D", "123-3 10/03/2024 100,00 D",
                                                   "123-4 09/04/2024 100,00 D"}));
    EXPECT_EQ(mostrado, "123-4");
    // After a run the list stands on the last copy, already in edit.
    EXPECT_EQ(estado, dsEdit);
    auto copia = connection->query(
        "SELECT C.CODIGO_FORNECEDOR, C.SEQUENCIAL_ESPECIE_TITULO, C.CODIGO_EMPRESA, C.DATA_EMISSAO, C.USUARIO_CRIACAO"
        " FROM VESKA_FIN.TITULO_PAGAR C WHERE C.NUMERO_TITULO = '123-3'");
    ASSERT_EQ(copia.size(), 1u);
    EXPECT_EQ(copia[0][0].AsInt64(), fornecedor);
    EXPECT_EQ(copia[0][1].AsInt64(), dup);
    EXPECT_EQ(copia[0][2].AsInteger(), 1);
    EXPECT_EQ(copia[0][3].AsDateTime(), 46000);
    EXPECT_EQ(copia[0][4].AsString(), "VESKA");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// By months, a start on the last day of a month stays on the last day: 31/01 gives 29/02 and then
// 31/03, not 29/03, and 30/04 gives 31/05. The start typed differs from the title's own
// 10/01/2024, so the dates can only come from the dialog.
TEST_F(TituloPagarParcelas, TheDueDatesFollowTheChosenTerm) {
    struct Caso {
        const char* numero;
        int prazo;
        TDateTime inicio;
        std::vector<std::string> datas;
    } casos[] = {
        {"D-1", 1, EncodeDate(2024, 1, 31), {"29/02/2024", "31/03/2024", "30/04/2024"}},
        {"E-1", 1, EncodeDate(2024, 4, 30), {"31/05/2024", "30/06/2024", "31/07/2024"}},
        {"F-1", 0, EncodeDate(2024, 3, 15), {"15/03/2024", "15/03/2024", "15/03/2024"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // copias returns every title but the source, so those of the previous case have to go
        // first.
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR");
        const int64_t k = titulo({.numero_titulo = c.numero, .data_vencimento = EncodeDate(2024, 1, 10)});
        Escolha e;
        e.prazo = c.prazo;
        e.inicio = c.inicio;
        gera(c.numero, e, {kSucesso});
        std::vector<std::string> datas;
        // The number holds no space, so the ten characters after the first space are the date.
        for (const std::string& l : copias(k)) datas.push_back(l.substr(l.find(' ') + 1, 10));
        EXPECT_EQ(datas, c.datas);
    }
}

// The source counts towards the invoice total. With 900, the source and two copies take 750 and
// the last gets the remaining 150. With 700, the remainder would be -50, so the last keeps 250. A
// forecast leaves the invoice out of it, and its copies carry origin P instead of M.
TEST_F(TituloPagarParcelas, TheLastInstalmentOfAnInvoiceTitleTakesAPositiveRemainderUnlessAForecast) {
    struct Caso {
        double nota;
        bool previsao;
        std::vector<std::string> valores;  // value and origin of each copy
        std::string mostrado;              // the instalment value the dialog shows at the end
    } casos[] = {
        {900, false, {"250,00 M", "250,00 M", "150,00 M"}, "150,00"},
        {700, false, {"250,00 M", "250,00 M", "250,00 M"}, "250,00"},
        {900, true, {"250,00 P", "250,00 P", "250,00 P"}, "250,00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.nota) + (c.previsao ? " forecast" : ""));
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR");
        connection->execute("DELETE FROM VESKA_MAT.NOTA_ENTRADA");
        connection->execute("INSERT INTO VESKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, VALOR_TOTAL)"
                            " VALUES (5, 1, :1)",
                            {Variant(c.nota)});
        const int64_t k = titulo({.numero_titulo = "M-1", .valor = 250, .data_vencimento = kHoje + 30, .origem = "M"});
        // No WHERE is needed: the source is the only title at this point.
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 5");
        Escolha e;
        e.previsao = c.previsao;
        gera("M-1", e, {kSucesso});
        std::vector<std::string> valores;
        // The search starts before the space that precedes the origin letter, so it finds the one
        // before the value: "M-2 ... 250,00 M" leaves "250,00 M".
        for (const std::string& l : copias(k)) valores.push_back(l.substr(l.rfind(' ', l.size() - 3) + 1));
        EXPECT_EQ(valores, c.valores);
        EXPECT_EQ(ultimo_valor, c.mostrado);
    }
}

// The cost rows add up to 100 against a title of 90. Each copy keeps the first row at 60 and
// brings the last down to 30, so that its costs match its own value.
TEST_F(TituloPagarParcelas, CostRowsAreCopiedAndTheLastOneAbsorbsTheDifference) {
    const int64_t k = titulo({.numero_titulo = "C-1", .valor = 90, .data_vencimento = kHoje + 30});
    for (double v : {60.0, 40.0})
        connection->execute("INSERT INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
                            " CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (VESKA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :1,"
                            " 7, :2, 'M')",
                            {Variant::FromInt64(k), Variant(v)});
    Escolha e;
    e.parcelas = "2";
    gera("C-1", e, {kSucesso});
    auto r = connection->query(
        "SELECT T.NUMERO_TITULO, C.VALOR, C.CODIGO_OBJETO_CUSTO, C.ORIGEM FROM VESKA_FIN.CUSTO_TITULO_PAGAR C,"
        " VESKA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR"
        " AND T.SEQUENCIAL_TITULO_PAGAR <> :1 ORDER BY C.ID_CUSTO_TITULO_PAGAR",
        {Variant::FromInt64(k)});
    std::vector<std::string> linhas;
    for (const auto& l : r)
        linhas.push_back(l[0].AsString() + " " + FormatFloat("0.00", l[1].AsFloat()) + " " + l[2].AsString() + " " +
                         l[3].AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"C-2 60,00 7 M", "C-2 30,00 7 M", "C-3 60,00 7 M", "C-3 30,00 7 M"}));
}

// Four runs on the same source. The numbering starts again from the source's own number each time,
// so the run of three asks for R-2, which the run of two has already created, and stops there
// without adding R-4.
TEST_F(TituloPagarParcelas, ARefusalStopsTheRunKeepingWhatWasCreatedAndTheListShowsTheSource) {
    const int64_t k = titulo({.numero_titulo = "R-1", .data_vencimento = kHoje + 30});
    // A forecast needs its collection site: nothing is created.
    Escolha sem_local;
    sem_local.previsao = true;
    sem_local.limpa_local = true;
    gera("R-1", sem_local, {"É necessário informar a Empresa Local!  "});
    EXPECT_EQ(copias(k), std::vector<std::string>{});
    EXPECT_EQ(mostrado, "R-1");
    // Two instalments, then a second run of three stops at its first number, already taken.
    Escolha duas;
    duas.parcelas = "2";
    gera("R-1", duas, {kSucesso});
    ASSERT_EQ(copias(k).size(), 2u);
    gera("R-1", {},
         {"Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!"});
    EXPECT_EQ(copias(k).size(), 2u);
    EXPECT_EQ(mostrado, "R-1");
    // None asked: nothing created, and the success is still told.
    Escolha nenhuma;
    nenhuma.parcelas = "0";
    gera("R-1", nenhuma, {kSucesso});
    EXPECT_EQ(copias(k).size(), 2u);
}

}  // namespace

namespace {

// The check comes before the generator opens: only the message is scripted, no generator modal,
// and gerou_parcela stays 0.
TEST_F(TituloPagarParcelas, ATitleWithoutAValueOpensNoGenerator) {
    titulo({.numero_titulo = "V-1", .data_vencimento = kHoje + 30});
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("V-1"));
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        auto& d = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        d.DBEdit7->SetText("");
        script_.expect_dialog("Valor deve ser digitado !", mrOk);
        ui::click(*d.b_parcela);
        EXPECT_EQ(d.gerou_parcela, 0);
        // Drops the cleared value before the detail is closed.
        d.Cancela();
        ui::click(*d.B_Sair);
    });
    ui::click(*lista->B_Altera);
    EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR").at(0).at(0).AsInteger(), 1);
}

// The proposal is read in `antes`, which runs once the forecast option is chosen, when the panel
// with site and issue date is visible. The copy must then carry the typed site 3 and 05/01/2026
// instead of the proposed ones.
TEST_F(TituloPagarParcelas, AForecastProposesTheTitlesSiteAndIssueDateAndTakesWhatIsTyped) {
    const int64_t k = titulo({.numero_titulo = "P-1", .data_vencimento = kHoje + 30});
    std::vector<std::string> proposto;
    Escolha e;
    e.parcelas = "1";
    e.previsao = true;
    e.antes = [&](TF_GerarParcelasContasPagar& g) {
        proposto = {g.EditEmpresaLocal->Text(), g.Label10->Caption, g.cxDateEdit2->Text(),
                    g.Panel2->Visible() ? "visible" : "hidden"};
        g.EditEmpresaLocal->SetText("3");
        // The exit handler is called directly after the text is set; the name expected next is
        // that of site 3.
        g.EditEmpresaLocalExit(g.EditEmpresaLocal);
        EXPECT_EQ(g.Label10->Caption, "Filial Tres Ltda");
        g.cxDateEdit2->SetDate(EncodeDate(2026, 1, 5));
    };
    gera("P-1", e, {kSucesso});
    EXPECT_EQ(proposto, (std::vector<std::string>{"1", "Empresa Pagadora Ltda", "09/12/2025", "visible"}));
    auto r = connection->query("SELECT DATA_EMISSAO, CODIGO_EMPRESA_LOCAL, ORIGEM FROM VESKA_FIN.TITULO_PAGAR"
                               " WHERE SEQUENCIAL_TITULO_PAGAR <> :1",
                               {Variant::FromInt64(k)});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(DateToStr(r[0][0].AsDateTime()), "05/01/2026");
    EXPECT_EQ(r[0][1].AsInteger(), 3);
    EXPECT_EQ(r[0][2].AsString(), "P");
}

}  // namespace
