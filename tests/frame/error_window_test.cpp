// The error window: what an unhandled error of a screen shows, the copy of its texts, the
// accounting-inconsistency branch, and that the handler itself never fails (it falls back to
// the original message).
#include <gtest/gtest.h>

#include <string>

#include "FrameSession.h"
#include "forms/C_PesquisaGlobal.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "frame/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Clipboard.h"

namespace {

// Attaches in SetUp because DBSync does two things these tests rely on: it installs the exception
// handler that opens the window, and it gives Database1 the connection that the translation query
// runs on.
class ErrorWindow : public FrameSession {
protected:
    void SetUp() override {
        FrameSession::SetUp();
        attach();
    }

    // An error escaping an event handler of one of the library's screens: the event comes
    // from the host's message loop, not from inside an export.
    void raise_in_event(const std::function<void()>& body) {
        // Makes the library's context current for the dispatch, since here no run_export does it.
        // An error thrown by the body then goes to the handler of the library's own application
        // object instead of reaching the test.
        core::ContextScope scope(frame::library_context());
        ui::dispatch(F_PesquisaGlobal, body);
    }

    // The person reads the error window, then closes it with its button.
    void expect_error_window(const std::string& shown, std::function<void(TF_Erro&)> also = {}) {
        // The script runs later, when the window opens, and by then this helper has returned; that
        // is why both arguments are captured by value.
        person.expect_modal("F_Erro", [shown, also](TForm& form) {
            // The cast is to a reference, so a form of another class throws instead of giving a
            // null pointer.
            auto& janela = dynamic_cast<TF_Erro&>(form);
            // The memo's own text is the message as shown; only its lines end in CR LF.
            EXPECT_EQ(janela.Memo1->Text(), shown);
            EXPECT_EQ(janela.Memo1->Lines.Text(), shown + "\r\n");
            if (also) also(janela);
            // The click closes the window and lets the modal call return, so it comes after the
            // other checks.
            janela.SpeedButton1->Click();
        });
    }

    // Counts the table itself, so the tests see what was really deleted and not what the package
    // object reports.
    long inconsistency_rows() {
        return static_cast<long>(
            connection->query("select count(*) from veska_fis.inconsistencia_contabilizacao")[0][0].AsInt64());
    }

    // Row i is dated 1 + i March 2026 with key "CH" + i and document "DOC" + i, so two rows give
    // CH0 on the 1st and CH1 on the 2nd. The count must stay within the 31 days of the month.
    void keep_inconsistencies(int count) {
        for (int i = 0; i < count; ++i)
            packages->keep_inconsistency({1, EncodeDate(2026, 3, 1 + i), "CH" + IntToStr(i), "NFE",
                                          "DOC" + IntToStr(i), "Conta contábil não informada"});
    }
};

TEST_F(ErrorWindow, ShowsTheDatabasesTextAndCopiesBothTexts) {
    // The window opens and closes inside raise_in_event, so its script has to be registered first.
    expect_error_window("Saldo insuficiente", [](TF_Erro& janela) {
        EXPECT_EQ(janela.Caption, "Mensagem");
        janela.Copiarinformaestcnicas1->Click();
    });
    raise_in_event([] { throw EDatabaseError("ORA-20001: Saldo insuficiente"); });
    // The clipboard holds both versions: the shown one without the "ORA-20001: " prefix and the
    // technical one with it.
    EXPECT_EQ(Clipboard()->AsText(),
              "****** Mensagem Exibida ******\r\nSaldo insuficiente\r\n\r\n"
              "****** Mensagem Técnica ******\r\nORA-20001: Saldo insuficiente\r\n");
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-20001: Saldo insuficiente");
}

// The accounting branch looks for CTB_ONLINE with exact case. In lower case the error takes the
// normal path, which strips the prefix and opens the error window.
TEST_F(ErrorWindow, TheTagInLowerCaseIsTranslatedLikeAnyOtherError) {
    expect_error_window("falha ctb_online no lançamento");
    raise_in_event([] { throw EDatabaseError("ORA-20002: falha ctb_online no lançamento"); });
    EXPECT_EQ(packages->kept_inconsistencies().size(), 0u);
}

TEST_F(ErrorWindow, TheSilentAbortShowsNothing) {
    raise_in_event([] { Abort(); });  // the script expects no window at all
}

TEST_F(ErrorWindow, WhenTranslatingFailsTheOriginalMessageIsShown) {
    // Without a handle the translation raises inside the handler. The handler then shows the
    // message as it was thrown, prefix included.
    DataModule_Library->Database1->SetHandle(nullptr);  // the translation query cannot run
    expect_error_window("ORA-20001: Saldo insuficiente");
    raise_in_event([] { throw EDatabaseError("ORA-20001: Saldo insuficiente"); });
}

TEST_F(ErrorWindow, AccountingErrorShowsTheInconsistenciesAndClearsThem) {
    keep_inconsistencies(2);
    person.expect_modal("F_ProcessarContabilizacaoInconsistencia", [](TForm& form) {
        auto& janela = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia&>(form);
        EXPECT_EQ(janela.Caption, "Inconsistências Contábeis");
        // Both kept rows must be readable while the window is open; they are cleared only after it
        // closes.
        EXPECT_EQ(janela.Q_Inconsistencia->RecordCount(), 2);
        EXPECT_EQ(janela.Q_Inconsistencia->FieldByName("CHAVE")->AsString(), "CH0");
        TcxGridDBTableView& grade = *janela.cxGrid1DBTableView1;
        // Stops here on a wrong column count, because the lines below index columns 2 and 3,
        // counted from 0.
        ASSERT_EQ(grade.ColumnCount(), 6);
        EXPECT_EQ(grade.Columns(3)->Caption, "Espécie");
        EXPECT_EQ(grade.DisplayText(0, *grade.Columns(2)), "CH0");
        EXPECT_EQ(grade.FooterText(grade.DataController.FooterSummaryItems.at(0)), "Total:2");
        // The period runs from today to today by the server's clock and does not follow the dates
        // of the rows, which are in March 2026.
        const std::string hoje = DateToStr(core::clock::server_now());
        EXPECT_EQ(janela.sPeriodoContabil, hoje + " a " + hoje);
        janela.B_Sair->Click();
    });
    raise_in_event([] { throw EDatabaseError("ORA-20999: CTB_ONLINE lançamento recusado"); });
    EXPECT_EQ(inconsistency_rows(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    // The accounting window takes the place of the error window, so F_Erro must not have opened as
    // well.
    EXPECT_FALSE(F_Erro->Visible());
}

TEST_F(ErrorWindow, AccountingErrorWithoutInconsistenciesShowsNothingAndStillCleansUp) {
    // The attach in SetUp left statements in the trace; clearing them makes sure that a clean-up
    // call found below comes from the handler.
    connection->clear_trace();
    raise_in_event([] { throw EDatabaseError("ORA-20999: CTB_ONLINE lançamento recusado"); });
    bool cleaned = false;
    for (const std::string& statement : connection->trace())
        cleaned = cleaned || UpperCase(statement).find("ZERA_INCONSISTENCIA") != std::string::npos;
    EXPECT_TRUE(cleaned);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(ErrorWindow, AccountingWindowThatFailsStillClearsTheRowsAndShowsTheOriginal) {
    keep_inconsistencies(1);
    // Two windows are scripted in the order they open. The accounting window fails first, then the
    // error window shows the accounting error that started it all, not the ORA-03113 raised on the
    // way.
    person.expect_modal("F_ProcessarContabilizacaoInconsistencia",
                        [](TForm&) { throw EDatabaseError("ORA-03113: end-of-file on channel"); });
    expect_error_window("ORA-20999: CTB_ONLINE lançamento recusado");
    raise_in_event([] { throw EDatabaseError("ORA-20999: CTB_ONLINE lançamento recusado"); });
    // The rows are cleared and the window is freed even though showing it raised.
    EXPECT_EQ(inconsistency_rows(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

}  // namespace
