// The tax-collection codes through the editor: the INSS code of each bank's tax page (typed,
// searched, F3), the Unibanco searches over the built-in GPS list, and the FGTS check boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// The INSS code controls of each bank: code edit, search button, description control.
struct InssControls {
    int bank;
    const char* edit;
    const char* button;
    const char* description;
};
const InssControls kInss[] = {
    {41, "edtBanrisulTributoCodPagamento", "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
    {637, "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento"},
    {756, "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25"},
    {341, "dbtCodigoPagamentoItau", "psqCodigoPagamentoItau", "lblCodigoPagamentoItau"},
    {237, "dbtCodigoPagamentoBradesco", "psqCodigoPagamentoBradesco", "DBText22"},
};

constexpr const char* kUnknownCode = "Atenção! \r\nCódigo de Pagamento não localizado!";

class TaxCodesTest : public ModalityEditorTest {
protected:
    TaxCodesTest() {
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (409, 'Unibanco', 'UNB', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (637, 'Sofisa', 'SOFISA', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (756, 'Sicoob', 'SICOOB', 'CNAB 240');
        )");
        cnpj_ = fixtures::add_gps_code(*connection, "2100", "Empresas em Geral CNPJ");
        cei_ = fixtures::add_gps_code(*connection, "2208", "Empresas em Geral CEI");
        app_->CreateForm(F_PesquisaGlobal);
    }
    ~TaxCodesTest() override { F_PesquisaGlobal = nullptr; }

    // A new row of `bank` and `kind`, played by `person`.
    void row(int bank, const char* kind, std::function<void(Editor&)> person) {
        nova_row(bank, kind, nullptr, person);
    }

    // The text a description control shows (a data-aware label or a read-only edit).
    static std::string shown(Editor& e, const char* name) {
        if (auto* text = dynamic_cast<TDBText*>(e.FindComponent(name))) return text->Text();
        return e.Control<TDBEdit>(name)->Text();
    }

    // The search dialog answered with the row whose column `column` (0-based) is `value`;
    // `look` sees the dialog first.
    void choose(int column, const char* value, std::function<void(TF_PesquisaGlobal&)> look = {}) {
        script_.expect_modal("F_PesquisaGlobal", [=](TForm& f) {
            auto& search = dynamic_cast<TF_PesquisaGlobal&>(f);
            if (look) look(search);
            ASSERT_TRUE(search.Query->Locate(search.Query->Fields[column]->FieldName, Variant(value)));
            ui::click(*search.B_OK);
        });
    }
    void cancel() {
        script_.expect_modal("F_PesquisaGlobal",
                             [](TForm& f) { ui::click(*dynamic_cast<TF_PesquisaGlobal&>(f).B_Cancela); });
    }


    int64_t cnpj_ = 0, cei_ = 0;
};

TEST_F(TaxCodesTest, LeavingTheInssCodeFillsOrEmptiesTheParameterOnEveryBanksPage) {
    struct Case {
        const char* name;
        const char* typed;  // nullptr: emptied
        bool message;
        const char* id;     // ID_PARAMETRO_PAGAMENTO_INSS after, from the stale "99"
        const char* description;
    };
    const std::string cnpj = std::to_string(cnpj_);
    const Case cases[] = {
        {"empty: nothing changes", nullptr, false, "99", "Antiga"},
        {"0: nothing changes", "0", false, "99", "Antiga"},
        {"a code that exists", "2100", false, cnpj.c_str(), "Empresas em Geral CNPJ"},
        {"the code is a number: leading zeros find it", "02100", false, cnpj.c_str(), "Empresas em Geral CNPJ"},
        {"an unknown code: the message, both emptied", "4006", true, "", ""},
    };
    // Bank 237's tax page is the one of its "CNAB 240" layout; 341 pays electronically, so its
    // code edit lets the person go on.
    connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    connection->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'ITAU', LEIAUTE_PAGFOR = 'CNAB 240'"
                        " WHERE CODIGO_BANCO = 341");
    for (const InssControls& bank : kInss) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(bank.bank) + ": " + c.name);
            editor().leiaute_pagfor = bank.bank == 237 ? "CNAB 240" : "";
            // A new tax row ("16") of the bank that still names an earlier parameter.
            nova_row(
                bank.bank, "16",
                [](TDataSet& d) {
                    d.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->SetAsInteger(99);
                    d.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->SetAsString("Antiga");
                },
                [&](Editor& e) {
                    fixtures::ModalityEditorHands h(e);
                    h.bank(bank.bank).bring_up(bank.edit);
                    if (c.message) script_.expect_dialog(kUnknownCode, mtError, mrOk);
                    h.type(bank.edit, c.typed ? c.typed : "\b").leave();
                    EXPECT_NE(h.focused(), bank.edit);
                    EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), c.id);
                    EXPECT_EQ(col(e, "DESCRICAO_PARAMETRO_PAG_INSS"), c.description);
                    EXPECT_EQ(shown(e, bank.description), c.description);
                    // The code stays as typed, also when unknown.
                    if (c.typed) {
                        EXPECT_EQ(e.MainTable->FieldByName("CODIGO_PARAMETRO_PAG_INSS")->AsInteger(), std::stoi(c.typed));
                    }
                });
        }
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TaxCodesTest, APersonTypesTheCodeOnTheSicoobTaxPageAndLeavesIt) {
    modalidade(1, 756, "16");
    altera(1, [&](Editor& e) {
        auto* edit = e.Control<TDBEdit>("Edt_CodigoPagamentoSicoob");
        ASSERT_TRUE(edit->Reachable());
        auto* next = e.Control<TWinControl>("DBEdit189");
        connection->clear_trace();
        edit->SetFocus();
        ui::type_text(e, "2208");
        next->SetFocus();
        EXPECT_EQ(col(e, "CODIGO_PARAMETRO_PAG_INSS"), "2208");
        EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), std::to_string(cei_));
        EXPECT_EQ(shown(e, "DBText25"), "Empresas em Geral CEI");
        // The typed code reaches the lookup as a bound number.
        const std::string lookup =
            "SELECT /*PRG #6018 */ ID_PARAMETRO_PAGAMENTO_INSS, DESCRICAO   FROM VESKA_RH.PARAMETRO_PAGAMENTO_INSS "
            " WHERE CODIGO = :CODIGO_PARAMETRO_PAG_INSS";
        const std::vector<std::string> trace = connection->trace();
        EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [&](const std::string& t) { return Trim(t) == lookup; }));

        // An unknown code: the message, and the focus goes on with the code as typed.
        edit->SetFocus();
        edit->SelectAll();
        ui::type_text(e, "4006");
        script_.expect_dialog(kUnknownCode, mtError, mrOk);
        next->SetFocus();
        EXPECT_TRUE(next->Focused());
        EXPECT_EQ(col(e, "CODIGO_PARAMETRO_PAG_INSS"), "4006");
        EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), "");
        EXPECT_EQ(shown(e, "DBText25"), "");
    });
    EXPECT_TRUE(errors.empty());
}

// A database error in the lookup is passed over without a message: the id and description
// stay as they were.
TEST_F(TaxCodesTest, ADatabaseErrorInTheInssLookupChangesNothingAndShowsNothing) {
    nova_row(
        41, "16",
        [](TDataSet& d) {
            d.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->SetAsInteger(99);
            d.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->SetAsString("Antiga");
        },
        [&](Editor& e) {
            fixtures::ModalityEditorHands h(e);
            h.bank(41).bring_up("edtBanrisulTributoCodPagamento");
            connection->execute("DROP TABLE VESKA_RH.PARAMETRO_PAGAMENTO_INSS");
            h.type("edtBanrisulTributoCodPagamento", "2100").leave();
            EXPECT_NE(h.focused(), "edtBanrisulTributoCodPagamento");
            EXPECT_EQ(col(e, "CODIGO_PARAMETRO_PAG_INSS"), "2100");
            EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), "99");
            EXPECT_EQ(col(e, "DESCRICAO_PARAMETRO_PAG_INSS"), "Antiga");
        });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// Each search of the tax pages, opened by its button and by F3 in its edit: answered, it
// writes its column with the focus in the edit (the INSS code then runs the exit, which fills
// the id and the description); cancelled, nothing changes. The INSS search is filtered by the
// word the person types; the Unibanco searches show the whole GPS list. F3 opens nothing while
// the button is hidden, nor, for the INSS code, while it is disabled.
TEST_F(TaxCodesTest, EachTaxSearchWritesItsColumnAndACancelChangesNothing) {
    struct Case {
        int bank;
        const char* kind;
        const char* edit;
        const char* button;
        const char* column;
        const char* answer;
        std::string written;
        std::function<void(TF_PesquisaGlobal&)> look;
        std::function<void(Editor&)> filled;  // the rest the answer fills
        bool f3_needs_enabled;
    };
    const auto inss_list = [](TF_PesquisaGlobal& search) {
        EXPECT_TRUE(search.WordSearch);
        EXPECT_EQ(search.Query->Fields[0]->FieldName, "Código");
        EXPECT_EQ(search.Query->Fields[1]->FieldName, "Descrição");
        EXPECT_EQ(search.Query->RecordCount(), 2);
        // The description is found whatever its letter case or the word's.
        fixtures::Hands words(search);
        words.type("Word_Search", "geral").click("B_Pesquisa");
        EXPECT_EQ(search.Query->RecordCount(), 2);
        words.type("Word_Search", "Em Geral cei").click("B_Pesquisa");
        EXPECT_EQ(search.Query->RecordCount(), 1);
        words.type("Word_Search", "CEI").click("B_Pesquisa");
        EXPECT_EQ(search.Query->RecordCount(), 1);
    };
    const auto gps_list = [](TF_PesquisaGlobal& search) {
        EXPECT_FALSE(search.WordSearch);
        EXPECT_EQ(search.Query->RecordCount(), 76);
        EXPECT_EQ(search.Query->Fields[2]->FieldName, "Tipo documento");
    };
    // Bank 237's tax page is the one of its "CNAB 240" layout; 341 pays electronically.
    connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    connection->execute("UPDATE VESKA_FIN.BANCO SET REMESSA_PAGAMENTO_ELETRONICO = 'ITAU', LEIAUTE_PAGFOR = 'CNAB 240'"
                        " WHERE CODIGO_BANCO = 341");
    std::vector<Case> cases;
    // The INSS code shows on the tax kind ("16") of each bank.
    for (const InssControls& bank : kInss)
        cases.push_back({bank.bank, "16", bank.edit, bank.button, "CODIGO_PARAMETRO_PAG_INSS", "2208", "2208",
                         inss_list,
                         [&, description = bank.description](Editor& e) {
                             EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), std::to_string(cei_));
                             EXPECT_EQ(shown(e, description), "Empresas em Geral CEI");
                         },
                         true});
    cases.push_back({409, "07", "dbeTipoDocUnb", "psqTipoDocUnb", "TIPO_DOCUMENTO", "2658", "6", gps_list, {}, false});
    cases.push_back(
        {409, "07", "dbeCodReceitaUnb", "psqCodPagGPSUnb", "CODIGO_RECEITA_TRIBUTO", "2658", "2658", gps_list, {}, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        editor().leiaute_pagfor = c.bank == 237 ? "CNAB 240" : "";
        row(c.bank, c.kind, [&](Editor& e) {
            fixtures::ModalityEditorHands h(e);
            h.bank(c.bank).bring_up(c.button);
            choose(0, c.answer, c.look);
            h.click(c.button);
            script_.verify();
            EXPECT_EQ(col(e, c.column), c.written);
            EXPECT_EQ(h.focused(), c.edit);
            if (c.filled) c.filled(e);

            cancel();
            h.focus(c.edit).press(VK_F3);
            script_.verify();
            EXPECT_EQ(col(e, c.column), c.written);
            if (c.filled) c.filled(e);

            // The script would see any dialog these open.
            auto* button = e.Control<TControl>(c.button);
            if (c.f3_needs_enabled) {
                button->SetEnabled(false);
                h.press(VK_F3);
                button->SetEnabled(true);
            }
            button->SetVisible(false);
            h.press(VK_F3);
        });
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The Unibanco kinds other than "07" hide the GPS code's search: F3 in its edit opens nothing.
TEST_F(TaxCodesTest, F3OpensNoGpsSearchOnAUnibancoKindThatHidesIt) {
    row(409, "07", [&](Editor& e) {
        fixtures::ModalityEditorHands h(e);
        h.bank(409).kind("Tributo - GPS (Guia da Previdência Social)");
        EXPECT_TRUE(e.Control<TControl>("psqCodPagGPSUnb")->Visible());
        h.kind("Tributo - DARF Normal");
        EXPECT_EQ(col(e, "MODALIDADE_PAGAMENTO"), "06");
        EXPECT_FALSE(e.Control<TControl>("psqCodPagGPSUnb")->Visible());
        h.bring_up("dbeCodReceitaUnb").focus("dbeCodReceitaUnb").press(VK_F3);  // the script fails on a search
        EXPECT_EQ(col(e, "CODIGO_RECEITA_TRIBUTO"), "");
    });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The person brings up the page of the box and clicks it: on a new row ticking it makes the
// contributor a CNPJ; a row being changed keeps its type. The rows start as a contributor of
// type 1 with the box the other way round (a new row from the caller's defaults, a changed one
// as stored).
TEST_F(TaxCodesTest, TickingFgtsOnANewRowMakesTheContributorACnpjAnEditedRowKeepsItsType) {
    connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
                        " VALUES (356, 'Banco Real', 'REAL', 'CNAB 240')");
    struct Box {
        int bank;
        const char* name;
        // The field rules that the box reruns make every new row of banks 41, 637 and 756
        // a contributor of type 2, whatever the box.
        bool rules_set_type_on_new_rows;
    };
    const Box boxes[] = {{756, "CkBPgtoFGTSSicoob", true}, {637, "cxDBCheckBox1", true},
                         {41, "cxDBCheckBox2", true},      {356, "ckPagFGTSReal", false},
                         {1, "ckPagFGTSBB", false}};
    struct Case {
        const char* name;
        bool new_row;
        bool tick;
        const char* fgts;
        const char* contributor;  // TIPO_CONTRIBUINTE after, from 1; nullptr: as the rules set it
    };
    const Case cases[] = {
        {"ticked on a new row", true, true, "1", "2"},
        {"unticked on a new row", true, false, "0", nullptr},
        {"ticked on an edited row", false, true, "1", "1"},
        {"unticked on an edited row", false, false, "0", "1"},
    };
    int id = 0;
    for (const Box& b : boxes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(b.name) + ": " + c.name);
            const char* before = c.tick ? "0" : "1";
            auto person = [&](Editor& e) {
                fixtures::ModalityEditorHands h(e);
                h.bring_up(b.name);
                EXPECT_EQ(h.text(b.name), "Pagamento de FGTS");
                EXPECT_EQ(e.Control<TDBCheckBox>(b.name)->Checked(), !c.tick);
                h.click(b.name);
                EXPECT_EQ(e.Control<TDBCheckBox>(b.name)->Checked(), c.tick);
                EXPECT_EQ(col(e, "PAGAMENTO_FGTS"), c.fgts);
                EXPECT_EQ(col(e, "TIPO_CONTRIBUINTE"),
                          c.contributor ? c.contributor : b.rules_set_type_on_new_rows ? "2" : "1");
            };
            if (c.new_row) {
                nova_row(
                    b.bank, "11",
                    [&](TDataSet& d) {
                        d.FieldByName("TIPO_CONTRIBUINTE")->SetAsInteger(1);
                        d.FieldByName("PAGAMENTO_FGTS")->SetAsString(before);
                    },
                    person);
            } else {
                modalidade(++id, b.bank, "11", ", TIPO_CONTRIBUINTE, PAGAMENTO_FGTS", std::string(", 1, '") + before + "'");
                TQuery* q = modalidades();
                q->Close();
                q->Open();
                altera(id, person);
            }
        }
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The box reruns the field rules: on bank 1's collection kind the FGTS panel of the tax page
// follows the clicks on it.
TEST_F(TaxCodesTest, TheFgtsBoxRerunsTheFieldRules) {
    row(1, "11", [&](Editor& e) {
        fixtures::ModalityEditorHands h(e);
        h.bring_up("ckPagFGTSBB").click("ckPagFGTSBB");
        EXPECT_EQ(col(e, "PAGAMENTO_FGTS"), "1");
        EXPECT_TRUE(e.Control<TPanel>("pnlFGTSBB")->Visible());
        h.click("ckPagFGTSBB");
        EXPECT_EQ(col(e, "PAGAMENTO_FGTS"), "0");
        EXPECT_FALSE(e.Control<TPanel>("pnlFGTSBB")->Visible());
    });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

}  // namespace
