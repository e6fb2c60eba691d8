// The queue dialogs of the cheque printing screen: adding cheques not printed or printed in a
// period, the refusals, putting back a cheque a run took out, and the payee's change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banking/U_Impressao_Cheque_Adiciona_Dravine.h"
#include "banking/U_Impressao_Cheque_Modifica_Dravine.h"
#include "cheque_print_session.h"

namespace {

// Drives the dialogs that add, change and remove queued cheques, and compares the screen's queue
// with the stored rows. Tests register the answer to a form or message before the click that
// raises it, then read the queue, the work table and the bank movement. The work table holds the
// queue under a session number, while the movement is the cheque's lasting record, so several
// checks confirm that a change reached one and not the other.
class ChequeQueue : public ChequePrintSession {
protected:
    // Opens the adding dialog and runs the test's steps inside it. Steps that leave the form
    // without a modal result are followed by a click on cancel, so the form does not stay open and
    // hold up the test.
    void add_dialog(TF_Impressao_Cheque_Dravine& s, const std::function<void(TF_Impressao_Cheque_Adiciona_Dravine&)>& f) {
        person.expect_modal("F_Impressao_Cheque_Adiciona_Dravine", [f](TForm& form) {
            auto& d = dynamic_cast<TF_Impressao_Cheque_Adiciona_Dravine&>(form);
            f(d);
            if (form.ModalResult() == mrNone) ui::click(*d.b_cancela);
        });
        ui::click(*s.b_adiciona);
    }
    // Reads the payees in the dataset's own order. The walk starts at First and ends at Eof, so it
    // moves the current record of the list.
    static std::vector<std::string> listed(TF_Impressao_Cheque_Adiciona_Dravine& d) {
        std::vector<std::string> out;
        TDataSet* q = d.DS_Lista->DataSet();
        for (q->First(); !q->Eof(); q->Next()) out.push_back(q->FieldByName("NOMINAL")->AsString());
        return out;
    }
    // Counts the cheque's rows without filtering by session, so a duplicate queued under another
    // session would show as well.
    long work_rows(int64_t key) {
        return static_cast<long>(
            connection->query("SELECT COUNT(*) FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :1",
                              {Variant::FromInt64(key)})[0][0].AsInt64());
    }
};

TEST_F(ChequeQueue, ChequesOfTheAccountAreAddedFromEitherListAndAQueuedOneIsRefused) {
    const int64_t ana = cheque({.nominal = "Ana"});
    const int64_t bia = cheque({.nominal = "Bia", .data = 46005, .documento = "10"});
    cheque({.nominal = "Caio", .data = 46006, .documento = "11"});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        // Ana is queued already: neither list offers her.
        add_dialog(s, [&](TF_Impressao_Cheque_Adiciona_Dravine& d) {
            EXPECT_EQ(d.Caption, "Adicionar Cheques");
            EXPECT_EQ(d.AdrockRadioGroup1->ItemIndex(), 0);
            EXPECT_FALSE(d.AdrockDateTimeEdit1->Enabled());
            ui::click(*d.b_executa);
            EXPECT_TRUE(listed(d).empty());

            // The second list works on a period, so choosing it enables the date fields that were
            // disabled for the first.
            ui::dispatch(&d, [&] { d.AdrockRadioGroup1->SetItemIndex(1); });
            EXPECT_TRUE(d.AdrockDateTimeEdit1->Enabled());
            person.expect_dialog("Período inicial e/ou final não pode ficar em branco !", mtError, mrOk);
            ui::click(*d.b_executa);
            // The period runs backwards by one day; the refusal must put the focus on its first
            // date.
            d.AdrockDateTimeEdit1->SetDate(46006);
            d.AdrockDateTimeEdit2->SetDate(46005);
            person.expect_dialog("Período inicial não pode ser maior que o final !", mtError, mrOk);
            ui::click(*d.b_executa);
            EXPECT_EQ(d.ActiveControl(), d.AdrockDateTimeEdit1);
            // A single day is a period.
            d.AdrockDateTimeEdit1->SetDate(46005);
            ui::click(*d.b_executa);
            // Caio is dated one day later, 46006, and stays outside the period 46005 to 46005.
            EXPECT_EQ(listed(d), (std::vector<std::string>{"Bia"}));
            // This button queues the listed cheque and the dialog stays usable; Bia leaves the
            // list at once because she is now queued.
            ui::click(*d.B_Sair);
            EXPECT_TRUE(listed(d).empty());
            // The same row again, from a list read before it was queued.
            d.AdrockDateTimeEdit2->SetDate(46006);
            ui::click(*d.b_executa);
            EXPECT_EQ(listed(d), (std::vector<std::string>{"Caio"}));
            // Queues Caio under this screen's session behind the dialog's back. The list was read
            // earlier and still offers him, so the next click meets an existing row and must be
            // refused.
            connection->execute(
                "INSERT INTO WORK_CHEQUE (DOCUMENTO, NOMINAL, VALOR, IMPRIME, RECIBO, SEQUENCIAL_MOVIMENTO_BANCARIO,"
                " SEQUENCIAL_CONTA_CORRENTE, DATA, SESSAO) SELECT DOCUMENTO, NOMINAL, VALOR, 1, 1,"
                " SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, :1 FROM VESKA_FIN.MOVIMENTO_BANCARIO"
                " WHERE NOMINAL = 'Caio'",
                {Variant(s.Sessao)});
            person.expect_dialog("Este registro já existe !", mtError, mrOk);
            ui::click(*d.B_Sair);
            EXPECT_EQ(d.ActiveControl(), d.DBGrid1);
        });
        // Bia came in through the dialog, Caio through the direct insert; the refused click added
        // no second Caio.
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Ana", "10 Bia", "11 Caio"}));
        EXPECT_EQ(work(bia, "IMPRIME").AsInteger(), 1);
        EXPECT_EQ(work_rows(ana), 1);
    });
}

TEST_F(ChequeQueue, AChequeARunTookOutComesBackWithoutASecondRow) {
    const int64_t ana = cheque({.nominal = "Ana"});
    cheque({.nominal = "Bia"});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        // One number for two cheques: the run takes Ana, the first, and leaves Bia queued.
        numbers(s, 7, 7);
        answers(false);
        ui::click(*s.B_Print);
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Bia"}));
        add_dialog(s, [&](TF_Impressao_Cheque_Adiciona_Dravine& d) {
            ui::click(*d.b_executa);
            EXPECT_EQ(listed(d), (std::vector<std::string>{"Ana"}));
            ui::click(*d.B_Sair);
        });
        // Ana returns with the number 7 that the run gave her queue row, while her movement, read
        // below, still has "-" as document.
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Bia", "7 Ana"}));
    });
    EXPECT_EQ(movement(ana, "DOCUMENTO").AsString(), "-");
}

TEST_F(ChequeQueue, ThePayeeChangesOnlyWithOK) {
    const int64_t ana = cheque({.nominal = "Ana"});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        // Cancel goes first, on the unchanged name, so the same cheque shows that the typed text
        // is dropped and then that OK keeps it.
        for (bool ok : {false, true}) {
            person.expect_modal("F_Impressao_Cheque_Modifica_Dravine", [ok](TForm& f) {
                auto& d = dynamic_cast<TF_Impressao_Cheque_Modifica_Dravine&>(f);
                EXPECT_EQ(d.Caption, "Modificar Cheque");
                // Three backspaces erase the three letters of "Ana" before the new name is typed.
                ui::type_text(d, "\b\b\bAna Maria");
                ui::click(*(ok ? d.B_OK : d.B_Cancela));
            });
            ui::dispatch(&s, [&] { s.DBGrid1->OnDblClick(s.DBGrid1); });
            EXPECT_EQ(work(ana, "NOMINAL").AsString(), ok ? "Ana Maria" : "Ana") << ok;
        }
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Ana Maria"}));
    });
    // Only the queue's row takes the new payee; the bank movement keeps the old one.
    EXPECT_EQ(movement(ana, "NOMINAL").AsString(), "Ana");
}

}  // namespace

namespace {

// Two treasurers at once: each opening's queue is its own; the other's opening, removal and
// closing never bring back or take away a cheque of this one.
TEST_F(ChequeQueue, ATreasurersQueueIsHisOwnWhateverAnotherOpensRemovesOrCloses) {
    cheque({.nominal = "Ana"});
    cheque({.nominal = "Bia"});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        // The removal acts on the current record, so the test stops here if Bia cannot be found.
        ASSERT_TRUE(s.TB_Work_Cheque->Locate("NOMINAL", Variant("Bia")));
        person.expect_dialog("Deseja excluir o registro ?", mtConfirmation, mrYes);
        ui::click(*s.b_exclui);
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Ana"}));

        // The colleague opens the screen, takes Ana out of his own queue and closes it.
        TF_Impressao_Cheque_Dravine* outra = nullptr;
        frame::application()->CreateForm(outra);
        // Shown without being modal, so both screens are open at once, each with its own queue.
        outra->Show();
        choose_account(*outra);
        // Bia is still offered here, although the first screen has removed her from its own queue.
        EXPECT_EQ(queue(*outra), (std::vector<std::string>{"- Ana", "- Bia"}));
        ASSERT_TRUE(outra->TB_Work_Cheque->Locate("NOMINAL", Variant("Ana")));
        person.expect_dialog("Deseja excluir o registro ?", mtConfirmation, mrYes);
        ui::click(*outra->b_exclui);
        // The queue is refreshed before comparing, so the check does not rest on what the grid
        // held before the colleague's removal.
        s.AtualizaFila();
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Ana"}));
        outra->Free();
        // The global form pointer is set to the screen that remains before that screen is
        // refreshed again.
        F_Impressao_Cheque_Dravine = &s;
        s.AtualizaFila();
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Ana"}));
    });
}

}  // namespace
