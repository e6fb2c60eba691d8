// The tax-collection codes through the editor: the INSS code of each bank's tax page (typed,
// searched, F3), the Unibanco searches over the built-in GPS list, and the FGTS check boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "forms/C_PesquisaGlobal.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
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

    static void press(TWinControl* control, Word key) { control->OnKeyDown(control, key, ssNone); }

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
    for (const InssControls& bank : kInss) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(bank.bank) + ": " + c.name);
            row(1, "01", [&](Editor& e) {
                TDataSet& d = *e.MainTable;
                d.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->SetAsInteger(99);
                d.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->SetAsString("Antiga");
                TField* code = d.FieldByName("CODIGO_PARAMETRO_PAG_INSS");
                if (c.typed) code->SetAsString(c.typed);
                else code->Clear();
                if (c.message) script_.expect_dialog(kUnknownCode, mtError, mrOk);
                auto* edit = e.Control<TWinControl>(bank.edit);
                edit->OnExit(edit);
                EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), c.id);
                EXPECT_EQ(col(e, "DESCRICAO_PARAMETRO_PAG_INSS"), c.description);
                EXPECT_EQ(shown(e, bank.description), c.description);
                // The code stays as typed, also when unknown.
                if (c.typed) {
                    EXPECT_EQ(code->AsInteger(), std::stoi(c.typed));
                }
            });
        }
    }
    EXPECT_TRUE(errors.empty());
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
    row(1, "01", [&](Editor& e) {
        TDataSet& d = *e.MainTable;
        d.FieldByName("ID_PARAMETRO_PAGAMENTO_INSS")->SetAsInteger(99);
        d.FieldByName("DESCRICAO_PARAMETRO_PAG_INSS")->SetAsString("Antiga");
        d.FieldByName("CODIGO_PARAMETRO_PAG_INSS")->SetAsInteger(2100);
        connection->execute("DROP TABLE VESKA_RH.PARAMETRO_PAGAMENTO_INSS");
        auto* edit = e.Control<TWinControl>("edtBanrisulTributoCodPagamento");
        edit->OnExit(edit);
        EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), "99");
        EXPECT_EQ(col(e, "DESCRICAO_PARAMETRO_PAG_INSS"), "Antiga");
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaxCodesTest, TheInssSearchFiltersTheDescriptionsAndAChosenCodeRunsTheExit) {
    for (const InssControls& bank : kInss) {
        SCOPED_TRACE(bank.bank);
        row(1, "01", [&](Editor& e) {
            auto* edit = e.Control<TWinControl>(bank.edit);
            auto* button = e.Control<TControl>(bank.button);
            // F3 opens the search while the button is enabled and visible.
            choose(0, "2208", [](TF_PesquisaGlobal& search) {
                EXPECT_TRUE(search.WordSearch);
                EXPECT_EQ(search.Query->Fields[0]->FieldName, "Código");
                EXPECT_EQ(search.Query->Fields[1]->FieldName, "Descrição");
                EXPECT_EQ(search.Query->RecordCount(), 2);
                search.Word_Search->SetText("CEI");
                ui::click(*search.B_Pesquisa);
                EXPECT_EQ(search.Query->RecordCount(), 1);
            });
            press(edit, VK_F3);
            EXPECT_EQ(col(e, "CODIGO_PARAMETRO_PAG_INSS"), "2208");
            EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), std::to_string(cei_));
            EXPECT_EQ(shown(e, bank.description), "Empresas em Geral CEI");

            cancel();
            button->OnClick(button);
            EXPECT_EQ(col(e, "CODIGO_PARAMETRO_PAG_INSS"), "2208");
            EXPECT_EQ(col(e, "ID_PARAMETRO_PAGAMENTO_INSS"), std::to_string(cei_));

            // A disabled or hidden button opens nothing (the script would see the dialog).
            button->SetEnabled(false);
            press(edit, VK_F3);
            button->SetEnabled(true);
            button->SetVisible(false);
            press(edit, VK_F3);
        });
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaxCodesTest, TheUnibancoSearchesWriteTheGpsCodeOrItsIdentificationKind) {
    struct Case {
        const char* edit;
        const char* button;
        const char* column;
        const char* written;
    };
    const Case cases[] = {
        {"dbeTipoDocUnb", "psqTipoDocUnb", "TIPO_DOCUMENTO", "6"},
        {"dbeCodReceitaUnb", "psqCodPagGPSUnb", "CODIGO_RECEITA_TRIBUTO", "2658"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        row(409, "07", [&](Editor& e) {
            auto* edit = e.Control<TWinControl>(c.edit);
            auto* button = e.Control<TControl>(c.button);
            choose(0, "2658", [](TF_PesquisaGlobal& search) {
                // The whole list, without the word search.
                EXPECT_FALSE(search.WordSearch);
                EXPECT_EQ(search.Query->RecordCount(), 76);
                EXPECT_EQ(search.Query->Fields[2]->FieldName, "Tipo documento");
            });
            button->OnClick(button);
            EXPECT_EQ(col(e, c.column), c.written);
            EXPECT_TRUE(edit->Focused());

            cancel();
            press(edit, VK_F3);
            EXPECT_EQ(col(e, c.column), c.written);

            // F3 in a hidden button's edit opens nothing.
            button->SetVisible(false);
            press(edit, VK_F3);
        });
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaxCodesTest, TickingFgtsOnANewRowMakesTheContributorACnpjAnEditedRowKeepsItsType) {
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
            auto person = [&](Editor& e) {
                TDataSet& d = *e.MainTable;
                d.FieldByName("TIPO_CONTRIBUINTE")->SetAsInteger(1);
                d.FieldByName("PAGAMENTO_FGTS")->SetAsString(c.tick ? "0" : "1");
                auto* box = e.Control<TDBCheckBox>(b.name);
                EXPECT_EQ(box->Caption, "Pagamento de FGTS");
                box->SetChecked(c.tick);
                EXPECT_EQ(col(e, "PAGAMENTO_FGTS"), c.fgts);
                EXPECT_EQ(col(e, "TIPO_CONTRIBUINTE"),
                          c.contributor ? c.contributor : b.rules_set_type_on_new_rows ? "2" : "1");
            };
            if (c.new_row) {
                row(b.bank, "11", person);
            } else {
                modalidade(++id, b.bank, "11");
                TQuery* q = modalidades();
                q->Close();
                q->Open();
                altera(id, person);
            }
        }
    }
    EXPECT_TRUE(errors.empty());
}

// The box reruns the field rules: on bank 1's collection kind the FGTS panel of the tax page
// follows it.
TEST_F(TaxCodesTest, TheFgtsBoxRerunsTheFieldRules) {
    row(1, "11", [&](Editor& e) {
        auto* box = e.Control<TDBCheckBox>("ckPagFGTSBB");
        box->SetChecked(true);
        EXPECT_TRUE(e.Control<TPanel>("pnlFGTSBB")->Visible());
        box->SetChecked(false);
        EXPECT_FALSE(e.Control<TPanel>("pnlFGTSBB")->Visible());
    });
    EXPECT_TRUE(errors.empty());
}

}  // namespace
