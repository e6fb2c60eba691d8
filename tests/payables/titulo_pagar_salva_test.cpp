/*
 * Opens the title detail from the list, works its edits and buttons as a user would, and checks
 * what is stored, what is dropped and what the list shows afterwards. The detail is modal, so each
 * test queues a handler with expect_modal and then clicks the list's button; the handler runs
 * inside that click and the checks after it see the closed form. List and detail work on one
 * dataset, t, so its state, pending updates and fields are checked beside the rows read back by
 * SQL. Questions raised on the way must be queued before the click as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "payables_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "tests/fixtures/modality_editor_person.h"

namespace {

class TituloPagarSalva : public PayablesTest {
protected:
    TituloPagarSalva() {
        abre_lista();
        d = lista->Detalhe;
        t = lista->Q_TituloPagar;
    }
    // Tests index the result by the order of the SELECT: 1 is the value, 3 the origin, 4 the
    // invoice. A null column reads as an empty text, and a title that is not stored gives an empty
    // vector.
    std::vector<std::string> linha(int64_t k) {
        auto r = connection->query(
            "SELECT NUMERO_TITULO, VALOR, DESPESAS, ORIGEM, SEQUENCIAL_NOTA_ENTRADA FROM VESKA_FIN.TITULO_PAGAR"
            " WHERE SEQUENCIAL_TITULO_PAGAR = :1",
            {Variant::FromInt64(k)});
        std::vector<std::string> out;
        if (!r.empty())
            for (const Variant& v : r[0]) out.push_back(v.AsString());
        return out;
    }
    // Counts the traced statements that update a title or commit. The trace also holds what ran
    // earlier in the test, so a caller compares a count taken before with one taken after.
    int escritas() {
        const auto trace = connection->trace();
        return static_cast<int>(std::count_if(trace.begin(), trace.end(), [](const std::string& s) {
            return s.find("UPDATE /*PRG #4043*/ VESKA_FIN.TITULO_PAGAR") != std::string::npos ||
                   s.find("COMMIT") != std::string::npos;
        }));
    }
    // Types into an edit and leaves it for the next one, as a person does.
    static void digita(TWinControl& edit, const std::string& texto, TWinControl& proximo) {
        // Moving the focus on is what makes the edit take its text over and run its exit handling;
        // SetText alone would leave that out. The cast throws if the control is not an edit.
        edit.SetFocus();
        dynamic_cast<TCustomEdit&>(edit).SetText(texto);
        proximo.SetFocus();
    }
    TF_Titulo_Pagar_Detalhe* d = nullptr;
    TQuery* t = nullptr;
};

TEST_F(TituloPagarSalva, ANewTitleEnteredFieldByFieldIsSavedAndACancelledEditChangesNothing) {
    const std::string codigo = IntToStr(fornecedor);
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        // Leaving the supplier's code looks up the name, which a post requires.
        digita(*x.DBEdit2, codigo, *x.DBEdit1);
        EXPECT_EQ(t->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString(), "Fornecedor Exemplo SA");
        // The dollar sign typed in the number is turned into a dot when the edit is left, so NF.9
        // is what gets stored.
        digita(*x.DBEdit1, "NF$9", *x.DBDateEdit2);
        EXPECT_EQ(t->FieldByName("NUMERO_TITULO")->AsString(), "NF.9");
        // Leaving the original due date copies it into the due date, so the user need not type it
        // twice.
        digita(*x.DBDateEdit2, "18/01/2026", *x.DBDateEdit3);
        EXPECT_EQ(x.DBDateEdit3->Text(), "18/01/2026");
        x.DBDateEdit3->SetFocus();
        x.DBEdit7->SetFocus();
        // The value's edit still has the focus when the save is clicked, so the save must take in
        // its text first: 1500 is expected in the stored row.
        x.DBEdit7->SetText("1500,00");
        ui::click(*x.B_Grava);
    });
    ui::click(*lista->B_Novo);
    const int64_t k = t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();
    EXPECT_EQ(linha(k), (std::vector<std::string>{"NF.9", "1500", "0", "D", ""}));
    EXPECT_FALSE(t->UpdatesPending());
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());

    script_.expect_modal("F_Titulo_Pagar_Detalhe", [](TForm& form) {
        auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        x.DBEdit14->SetText("30,00");
        ui::click(*x.B_Sair);
    });
    // The changed charge makes leaving ask first. Answering no has to undo it both in the table
    // and in the dataset that the list shows.
    script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
    ui::click(*lista->B_Altera);
    EXPECT_EQ(linha(k), (std::vector<std::string>{"NF.9", "1500", "0", "D", ""}));
    EXPECT_EQ(t->FieldByName("DESPESAS")->AsFloat(), 0);
}

// Money is stored as its column holds it: a value typed with a third decimal and a fine derived
// from its percentage are stored at two decimals, half away from zero, so the list's search by
// the value shown finds the title.
TEST_F(TituloPagarSalva, AValueTypedOrDerivedIsStoredAtItsColumnsScaleAndFoundByIt) {
    const int64_t k = titulo({.numero_titulo = "R1", .valor = 1000.25, .data_vencimento = kHoje + 9});
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("R1"));
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        fixtures::Hands h(form);
        // 100,005 lies exactly between two cents and must be stored as 100.01, away from zero. A
        // binary double cannot hold it exactly, so plain truncation or careless rounding would
        // give 100.00.
        h.type("DBEdit14", "100,005").leave();  // DESPESAS
        h.type("dbMultaPerc", "2").leave();  // JUROS_MULTA: 2% of 1000,25 is a fine of 20,005
        // Until the save, the field keeps the derived fine with its third decimal: 0.02 x 1000.25
        // = 20.005. Only the stored row is expected at 20.01.
        EXPECT_DOUBLE_EQ(t->FieldByName("MULTA")->AsFloat(), 20.005);
        h.click("B_Grava");
    });
    ui::click(*lista->B_Altera);
    const auto r = connection->query("SELECT DESPESAS, VALOR, MULTA FROM VESKA_FIN.TITULO_PAGAR"
                                     " WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                                     {Variant::FromInt64(k)});
    EXPECT_EQ(r.at(0).at(0).AsFloat(), 100.01);
    EXPECT_EQ(r.at(0).at(1).AsFloat(), 1000.25);
    EXPECT_EQ(r.at(0).at(2).AsFloat(), 20.01);
    EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR WHERE DESPESAS = :1", {Variant(100.01)})
                  .at(0)
                  .at(0)
                  .AsInteger(),
              1);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TituloPagarSalva, ATitleOpenedOnlyToBeLookedAtIsNeverWritten) {
    // The approval is given both in the title's situation and in its history, and the detail then
    // opens locked.
    const int64_t k = titulo({.numero_titulo = "V1", .data_vencimento = kHoje + 9, .situacao_aprovacao = "A"});
    fixtures::add_approval(*connection, k, "A");
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("V1"));
    const auto antes = linha(k);
    const int escritas_antes = escritas();
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [](TForm& form) {
        auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        EXPECT_FALSE(x.AtivaOuDesativa);
        EXPECT_FALSE(x.DBEdit7->Enabled());
        EXPECT_TRUE(x.RG_Origem->Properties.ReadOnly);
        // Saving is clicked on purpose in the locked form: it must close without an update, a
        // commit or an open transaction.
        ui::click(*x.B_Grava);
    });
    ui::click(*lista->B_Altera);
    EXPECT_EQ(linha(k), antes);
    EXPECT_EQ(escritas(), escritas_antes);
    EXPECT_EQ(t->State(), dsBrowse);
    EXPECT_FALSE(t->UpdatesPending());
    EXPECT_FALSE(connection->in_transaction());
}

TEST_F(TituloPagarSalva, LeavingTheInvoiceOriginDropsTheInvoiceLinksOnlyWhenSaved) {
    connection->execute("INSERT INTO VESKA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, VALOR_TOTAL)"
                        " VALUES (5, 1, 1000)");
    const int64_t k = titulo({.numero_titulo = "M1", .data_vencimento = kHoje + 9, .origem = "M"});
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = 5");
    connection->execute("INSERT INTO VESKA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR)"
                        " VALUES (5, :1)",
                        {Variant::FromInt64(k)});
    auto vencimentos = [&] {
        return connection->query("SELECT COUNT(*) FROM VESKA_MAT.VENCIMENTOS_NOTA").at(0).at(0).AsInteger();
    };
    ui::click(*lista->B_Pesquisa);
    // The cancelled run comes first because the saved one removes the invoice link for good, and
    // both need it at the start.
    for (bool grava : {false, true}) {
        SCOPED_TRACE(grava ? "saved" : "cancelled");
        ASSERT_TRUE(localiza("M1"));
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [grava](TForm& form) {
            auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
            x.RG_Origem->SetItemIndex(3);  // "Outras Despesas": the choice clicks, as a person's would
            ui::click(grava ? *x.B_Grava : *x.B_Sair);
        });
        // Changing the origin asks about the invoices in both runs, and yes alone must delete
        // nothing yet. Only the cancelled run gets the second question, whose no keeps the link
        // row, origin M and invoice 5.
        script_.expect_dialog("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?", mrYes);
        if (!grava) script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
        ui::click(*lista->B_Altera);
        EXPECT_EQ(vencimentos(), grava ? 0 : 1);
        EXPECT_EQ(linha(k)[3], grava ? "D" : "M");
        EXPECT_EQ(linha(k)[4], grava ? "" : "5");
    }
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TituloPagarSalva, ReloadingATitleReadsTheStoredRowAndLeavesNoKeyListRow) {
    const int64_t k = titulo({.numero_titulo = "R1", .valor = 1000.25, .data_vencimento = kHoje + 9});
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("R1"));
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        // The stored value changes behind the open form, so 777 in the dataset can only come from
        // a fresh read.
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET VALOR = 777 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                            {Variant::FromInt64(k)});
        x.RecarregaTitulo();
        EXPECT_EQ(t->FieldByName("VALOR")->AsFloat(), 777);
        // The reload puts the row back in edit state but leaves the value's edit disabled.
        EXPECT_EQ(t->State(), dsEdit);
        EXPECT_FALSE(x.DBEdit7->Enabled());
        x.Close();
    });
    ui::click(*lista->B_Altera);
    // The reload may pass its key through this table; a row left behind could slip into a later
    // selection that uses the same key.
    EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA.CLAUSULA_IN").at(0).at(0).AsInteger(), 0);
    EXPECT_EQ(linha(k)[1], "777");
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(TituloPagarSalva, AFailedSaveReachesTheErrorWindowAndKeepsTheRowInEdit) {
    const int64_t k = titulo({.numero_titulo = "F1", .data_vencimento = kHoje + 9});
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("F1"));
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        // The row vanishes while the form is open, so the update finds nothing to change and the
        // save fails.
        connection->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1", {Variant::FromInt64(k)});
        x.DBEdit14->SetText("5,00");
        ui::click(*x.B_Grava);
        // One failure gives one entry in the error window. The typed 5,00 and the edit state must
        // survive it, so the user does not lose the entry.
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_EQ(t->State(), dsEdit);
        EXPECT_EQ(t->FieldByName("DESPESAS")->AsFloat(), 5);
        EXPECT_TRUE(x.Visible());
        // The failed change is still pending, so leaving asks whether to save it; no lets the form
        // close.
        ui::click(*x.B_Sair);
    });
    script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mrNo);
    ui::click(*lista->B_Altera);
    EXPECT_FALSE(connection->in_transaction());
}

TEST_F(TituloPagarSalva, ANewTitleWithoutOriginShowsAsAnInvoiceTitle) {
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        t->FieldByName("ORIGEM")->Clear();
        // Shown a second time, now with the origin empty, so that the form has to fill it in: it
        // falls back to M and locks the supplier.
        x.FormShow(&x);
        EXPECT_EQ(t->FieldByName("ORIGEM")->AsString(), "M");
        EXPECT_FALSE(x.DBEdit2->Enabled());  // an invoice title's supplier comes from the invoice
        // The new row is cancelled before the form closes. No save question is queued in this
        // test, so none may appear.
        x.Cancela();
        x.Close();
    });
    ui::click(*lista->B_Novo);
}

TEST_F(TituloPagarSalva, AfterInstalmentsTheListShowsTheOpenTitlesWithoutSearch) {
    titulo({.numero_titulo = "I1", .data_vencimento = kHoje + 9});
    // I2 is settled and I1 is open. The filters first show settled titles matching I2, the
    // opposite of what the list must show at the end.
    titulo({.numero_titulo = "I2", .data_vencimento = kHoje + 9, .data_baixa = kHoje - 1});
    lista->CheckBox2->SetChecked(true);
    lista->CheckBox1->SetChecked(false);
    lista->Word_Search->SetText("I2");
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("I2"));
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [](TForm& form) {
        auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        x.gerou_parcela = 1;  // as the instalment generator leaves it
        x.Close();
    });
    // The click handler reacts to gerou_parcela once the detail has closed: it resets both
    // filters, empties the search text and searches again, which brings I1 in and drops I2.
    lista->B_AlteraClick(lista->B_Altera);
    EXPECT_TRUE(lista->CheckBox1->Checked());
    EXPECT_FALSE(lista->CheckBox2->Checked());
    EXPECT_TRUE(lista->Word_Search->Text().empty());
    EXPECT_TRUE(localiza("I1"));
    EXPECT_FALSE(localiza("I2"));
}

// The list's currency, situation and updated amount come from its statement's joins and
// functions: a new title saved in the detail shows them in its row at once, not only after the
// next search.
TEST_F(TituloPagarSalva, ANewTitleSavedShowsItsCurrencySituationAndAmountInTheList) {
    // A stored title is loaded first, so the new one joins a list that already holds the result of
    // a search.
    titulo({.numero_titulo = "T0", .data_vencimento = kHoje + 5});
    ui::click(*lista->B_Pesquisa);
    ASSERT_TRUE(localiza("T0"));
    const std::string codigo = IntToStr(fornecedor);
    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        auto& x = static_cast<TF_Titulo_Pagar_Detalhe&>(form);
        digita(*x.DBEdit2, codigo, *x.DBEdit1);
        digita(*x.DBEdit1, "NF10", *x.DBDateEdit2);
        digita(*x.DBDateEdit2, "18/01/2026", *x.DBDateEdit3);
        x.DBDateEdit3->SetFocus();
        x.DBEdit7->SetFocus();
        x.DBEdit7->SetText("1500,00");
        ui::click(*x.B_Grava);
    });
    ui::click(*lista->B_Novo);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(t->FieldByName("NUMERO_TITULO")->AsString(), "NF10");
    // No search runs between the save and these checks, so the joined and computed columns must
    // have been read again for this one row.
    EXPECT_EQ(t->FieldByName("CIFRA")->AsString(), "R$");
    EXPECT_EQ(t->FieldByName("SITUACAO")->AsString(), "Pendente");
    EXPECT_EQ(t->FieldByName("VALOR_ATUALIZADO")->AsString(), "1.500,00");
    EXPECT_EQ(t->FieldByName("RETORNO")->AsString(), "0");  // the PagFor column: in no batch
    // Filling in the computed columns must not mark the row as changed, or the list would hold an
    // update the user never made.
    EXPECT_FALSE(t->UpdatesPending());
    EXPECT_EQ(t->State(), dsBrowse);
}

}  // namespace
