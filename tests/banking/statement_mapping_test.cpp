// The mapping of a bank's statement lines to bank histories, worked from the bank detail's tab
// "Extrato Bancário": a new mapping's defaults, the refusals of the description and of the
// history codes, the search of histories of one kind, and a mapping added to a bank being
// inserted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banking/U_Banco_Detalhe_Extrato_Bancario.h"
#include "banking_session.h"
#include "forms/C_PesquisaGlobal.h"

namespace {

// The tests share bank 341 and three histories: 10 and 11 of kind 'C', 20 of kind 'D'. That mix
// lets a test tell a code refused for its kind from one that does not exist, and tell which
// histories a search of one kind offers. A change to these rows changes the codes and descriptions
// that the tests expect.
class StatementMapping : public BankingSession {
protected:
    void SetUp() override {
        BankingSession::SetUp();
        fixtures::add_bank(*connection, {.codigo_banco = 341});
        fixtures::add_history(*connection, 10, "Tarifa estornada", 'C');
        fixtures::add_history(*connection, 11, "Crédito de cobrança", 'C');
        fixtures::add_history(*connection, 20, "Tarifa bancária", 'D');
    }

    // The mapping dialog opened with `button` of the tab on the detail of bank 341, or of the
    // bank being inserted when `novo`.
    void with_mapping(bool novo, const std::function<void(TF_Banco_Detalhe&)>& on_detail) {
        // The list is placed on bank 341 even when `novo` is true; the flag only decides which
        // button opens the detail. A failed ASSERT here leaves just this lambda, so the detail is
        // then not opened.
        with_bank_list([&](TF_Banco& list) {
            ASSERT_TRUE(list.Q_Banco->Locate("CODIGO_BANCO", Variant(341)));
            detail(list, novo ? *list.B_Novo : *list.B_Altera, [&](TF_Banco_Detalhe& d) {
                d.PageControl1->SetActivePage(d.ts_ExtratoBancario);
                on_detail(d);
                // The detail is modal, so a body that leaves it open has it closed here through
                // B_Sair. A body that has already closed it has set ModalResult, and the click is
                // skipped.
                if (d.ModalResult() == mrNone) ui::click(*d.B_Sair);
            });
        });
    }

    // Joins the columns of a row with "|" in the order of the SELECT, and an empty column leaves
    // nothing between two bars. A mapping without a credit code therefore reads
    // "341|TARIFA||20|1|1". The bar is left out only while the line is still empty, which works
    // because the bank code in front is filled.
    std::vector<std::string> stored_mappings() {
        std::vector<std::string> out;
        for (const auto& row : connection->query(
                 "SELECT CODIGO_BANCO, HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO, CODIGO_HISTORICO_BANCARIO_DEB,"
                 " FORMA_BUSCA_HIST_BANCARIO, ATUALIZA_EXTRATO FROM VESKA_FIN.HISTORICO_CONCILIACAO_EXTRATO"
                 " ORDER BY ID_HISTOR_CONCILIACAO_EXTRATO")) {
            std::string line;
            for (const Variant& v : row) line += (line.empty() ? "" : "|") + v.AsString();
            out.push_back(line);
        }
        return out;
    }

    // The cast is to a reference, so another kind of form throws std::bad_cast instead of giving a
    // null pointer.
    static TF_Banco_Detalhe_Extrato_Bancario& of(TForm& f) { return dynamic_cast<TF_Banco_Detalhe_Extrato_Bancario&>(f); }
};

TEST_F(StatementMapping, ANewMappingIsCheckedFieldByFieldAndStoredInCapitals) {
    with_mapping(false, [&](TF_Banco_Detalhe& d) {
        // The handler is registered before the click on b_adiciona further down, because that
        // click opens the dialog and the handler works it while it is open.
        person.expect_modal("F_Banco_Detalhe_Extrato_Bancario", [&](TForm& f) {
            auto& m = of(f);
            EXPECT_EQ(m.Caption, "Banco Extrato Bancário");
            EXPECT_EQ(m.rgFormaBusca->ItemIndex(), 0);  // "Texto Exato"
            EXPECT_TRUE(m.DBCheckBox1->Checked());      // "Atualiza Extrato"
            EXPECT_EQ(m.ActiveControl(), m.DBEdit1);

            person.expect_dialog("Campo descrição precisa ser preenchido.", mtInformation, mrOk);
            ui::click(*m.B_Grava);
            EXPECT_TRUE(m.Visible());
            ui::type_text(f, "tarifa");

            struct Refusal {
                std::string typed;
                std::string message;
            };
            // History 20 exists but is of kind 'D', and 99 does not exist, so the credit field has
            // to give two different messages.
            for (const Refusal& r : {Refusal{"20", "Histórico Bancário não é do tipo 'Crédito'."},
                                     Refusal{"99", "Histórico Bancário Inexistente."}}) {
                SCOPED_TRACE(r.typed);
                // The four backspaces clear what the round before left in the field; on the empty
                // field of the first round they have nothing to delete.
                type_into(f, *m.DBEdit2, std::string(4, '\b') + r.typed);
                person.expect_dialog(r.message, mtInformation, mrOk);
                // Moving the focus away is what makes the dialog check the code, so the expected
                // message has to be registered before this line.
                m.DBEdit3->SetFocus();
                EXPECT_EQ(m.ActiveControl(), m.DBEdit2);  // the focus stays on the code
            }
            // The refused 99 is still in the field, hence two backspaces before 10. Going on to
            // DBEdit3 then checks 10, which passes, while 11 is a credit history and is refused on
            // the debit side.
            type_into(f, *m.DBEdit2, "\b\b10");
            type_into(f, *m.DBEdit3, "11");
            person.expect_dialog("Histórico Bancário não é do tipo 'Débito'.", mtInformation, mrOk);
            m.DBCheckBox1->SetFocus();
            type_into(f, *m.DBEdit3, "\b\b20");
            m.DBCheckBox1->SetFocus();
            EXPECT_EQ(m.edtDescCredito->Text(), "Tarifa estornada");
            EXPECT_EQ(m.edtDescDebito->Text(), "Tarifa bancária");

            // Clearing a code clears its description; a side may stay empty.
            type_into(f, *m.DBEdit2, "\b\b");
            m.DBCheckBox1->SetFocus();
            EXPECT_EQ(m.edtDescCredito->Text(), "");
            m.rgFormaBusca->SetItemIndex(1);
            ui::click(*m.B_Grava);
        });
        // The click returns after the dialog has closed, so the detail's query can be checked
        // right below for the new row.
        ui::click(*d.b_adiciona);
        EXPECT_EQ(d.Q_HistConcBanco->RecordCount(), 1);
        EXPECT_EQ(d.Q_HistConcBanco->FieldByName("DESC_HIST_DEB")->AsString(), "Tarifa bancária");
    });
    // "tarifa" was typed in small letters and is stored in capitals. The credit code was cleared,
    // the debit code is 20, the first 1 is the chosen search form and the last 1 the box left
    // checked.
    EXPECT_EQ(stored_mappings(), (std::vector<std::string>{"341|TARIFA||20|1|1"}));
}

TEST_F(StatementMapping, TheHistorySearchOffersOnlyHistoriesOfTheFieldsKind) {
    with_mapping(false, [&](TF_Banco_Detalhe& d) {
        person.expect_modal("F_Banco_Detalhe_Extrato_Bancario", [&](TForm& f) {
            auto& m = of(f);
            ui::type_text(f, "CRED COBRANCA");
            person.expect_modal("F_PesquisaGlobal", [](TForm& s) {
                auto& search = dynamic_cast<TF_PesquisaGlobal&>(s);
                std::vector<int> offered;
                // Field 1 of the search holds the history code. The loop leaves the query at its
                // end, so Locate has to move it to 11 before B_OK takes the current row.
                for (search.Query->First(); !search.Query->Eof(); search.Query->Next())
                    offered.push_back(search.Query->Fields[1]->AsInteger());
                EXPECT_EQ(offered, (std::vector<int>{11, 10}));  // by description
                ASSERT_TRUE(search.Query->Locate(search.Query->Fields[1]->FieldName, Variant(11)));
                ui::click(*search.B_OK);
            });
            m.DBEdit2->SetFocus();
            // F3 searches for the field that has the focus, so DBEdit2 is focused first. The debit
            // side is searched through its button instead, and 20 is the only history it offers.
            ui::press_key(f, VK_F3);
            EXPECT_EQ(m.edtDescCredito->Text(), "Crédito de cobrança");
            person.expect_modal("F_PesquisaGlobal", [](TForm& s) {
                auto& search = dynamic_cast<TF_PesquisaGlobal&>(s);
                EXPECT_EQ(search.Query->RecordCount(), 1);
                ui::click(*search.B_OK);
            });
            ui::click(*m.b_bancoDeb);
            EXPECT_EQ(m.edtDescDebito->Text(), "Tarifa bancária");
            ui::click(*m.B_Grava);
        });
        ui::click(*d.b_adiciona);

        person.expect_modal("F_Banco_Detalhe_Extrato_Bancario", [&](TForm& f) {
            auto& m = of(f);
            EXPECT_EQ(m.edtDescCredito->Text(), "Crédito de cobrança");
            m.DBCheckBox1->SetFocus();
            // The box starts checked, so one click clears it and the last stored value turns from
            // 1 into 0. A single line is expected afterwards, since a modified mapping replaces
            // its row and adds none.
            ui::click(*m.DBCheckBox1);
            ui::click(*m.B_Grava);
        });
        ui::click(*d.b_modifica);
        EXPECT_EQ(stored_mappings(), (std::vector<std::string>{"341|CRED COBRANCA|11|20|0|0"}));

        person.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
        ui::click(*d.b_exclui);
        EXPECT_TRUE(d.Q_HistConcBanco->IsEmpty());
    });
    EXPECT_TRUE(stored_mappings().empty());
}

TEST_F(StatementMapping, AMappingAddedWhileTheBankIsBeingInsertedStoresTheBankFirst) {
    with_mapping(true, [&](TF_Banco_Detalhe& d) {
        d.DBEdit1->SetFocus();
        ui::type_text(d, "756");
        type_into(d, *d.DBEdit_Nome, "Sicoob");
        person.expect_modal("F_Banco_Detalhe_Extrato_Bancario", [&](TForm& f) {
            // The mapping dialog is still open here and the bank can already be read from the
            // database, so b_adiciona stores the bank before it opens the dialog.
            EXPECT_EQ(bank_value(756, "NOME").AsString(), "Sicoob");
            ui::type_text(f, "PIX RECEBIDO");
            ui::click(*of(f).B_Grava);
        });
        ui::click(*d.b_adiciona);
        // The bank was being inserted until the click. Once stored, it is left in edit state, so
        // the user can go on changing the same record.
        EXPECT_EQ(d.MainTable->State(), dsEdit);
    });
    EXPECT_EQ(stored_mappings(), (std::vector<std::string>{"756|PIX RECEBIDO|||0|1"}));
}

}  // namespace
