// The serial bar-code reader of the modality editor, with a pseudo-terminal pair standing in for
// the reader: the station's settings, codes read into the entry of the row's bank and kind, the
// lamps, the "Leitor" button and the port closed while the editor is hidden.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/serial/ComDataPacket.h"
#include "platform/serial/ComPort.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// A 44-digit slip code whose fifth digit, 1, is its check digit. The checking test spoils the code
// by writing 0 there.
constexpr const char* kSantander = "03391247900190242118452984153776020776426565";
// Segment 2, value indicator 6: value 123,45.
constexpr const char* kCollection = "82600000001234501792025031512345678901234567";
constexpr const char* kOpenFailed =
    "Problemas ao abrir conexão com o leitor de CodBar!\r\nVerifique as suas configurações no cadastro de parâmetros "
    "ou no botão \"Leitor\" desta Tela!";

// The test holds the master side of the terminal pair and the editor opens the other side,
// `device_`, as its serial port. Bytes written by `send` reach an edit only while the editor's
// message loop runs, so each is followed by `run_until`. The port's settings come from a database
// row chosen by company and station, which must be inserted before the editor is shown.
class BarCodeReaderTest : public ModalityEditorTest {
protected:
    BarCodeReaderTest() {
        // The station's name comes from the environment, which outlives the test, so the old value
        // is kept to be put back.
        const char* name = getenv("ClientName");
        if (name) saved_client_ = name;
        // The settings are stored under "CAIXA-01", so the tests also show that the station is
        // found whatever the case of its name.
        setenv("ClientName", "caixa-01", 1);
        // `O_NOCTTY` keeps the pair from becoming the test's controlling terminal, and `O_CLOEXEC`
        // keeps it out of child processes. The other side can be opened only after the grant and
        // unlock that follow.
        master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) ADD_FAILURE() << "no pseudo-terminal";
        device_ = ptsname(master_);
        connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (756, 'Sicoob')");
    }
    ~BarCodeReaderTest() override {
        if (master_ >= 0) ::close(master_);
        // A variable that was not set before is removed again, not left as an empty text.
        if (saved_client_) setenv("ClientName", saved_client_->c_str(), 1);
        else unsetenv("ClientName");
    }

    // The reader's settings of a company and station.
    void settings(int company, const std::string& station, const std::string& port, const Variant& rate,
                  const Variant& stop, const std::string& parity, const std::string& flow = "Nenhum") {
        // Data bits are always 8 here. Rate and stop bits come as variants so that a test can
        // store a null or a fraction such as 1.5.
        connection->execute("INSERT INTO VESKA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, PORTA_LEITOR,"
                            " BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR,"
                            " CONTROLE_FLUXO_LEITOR) VALUES (:1, :2, :3, :4, 8, :5, :6, :7)",
                            {Variant(company), Variant(station), Variant(port), rate, stop, Variant(parity),
                             Variant(flow)});
    }
    // A rate of 4800 differs from the port's own 9600, so finding it on the port proves that the
    // row was read.
    void reader_here() { settings(1, "CAIXA-01", device_, Variant(4800), Variant(1), "Nenhum"); }

    void row(int bank, const char* kind, std::function<void(Editor&)> person) {
        nova_row(bank, kind, nullptr, person);
    }

    // What the reader sends, and the editor's loop until `done` holds (a generous bound).
    void send(const std::string& bytes) {
        // A short write fails the test, but the assertion ends only this helper; the caller goes
        // on to its own wait.
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Pending messages are handled before the condition is looked at, and the condition before the
    // time limit, so a code that has just arrived counts even at the last moment. The caller must
    // check the result: false means that 20 seconds passed in vain.
    bool run_until(const std::function<bool()>& done) {
        const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            app_->ProcessMessages();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > bound) return false;
            app_->posted_messages().wait(std::chrono::milliseconds(50));
        }
    }
    static std::string text(Editor& e, const char* name) { return e.Control<TCustomEdit>(name)->Text(); }
    static std::string lamp_label(Editor& e, const char* name) { return e.Control<TLabel>(name)->Caption; }

    int master_ = -1;
    std::string device_;
    std::optional<std::string> saved_client_;
};

TEST_F(BarCodeReaderTest, CodesReadGoToTheEntryOfTheRowsBankAndKindUnchecked) {
    // Both rows name a device that does not exist, so picking either of them by mistake would
    // leave the port closed and fail the first check.
    settings(7, "CAIXA-01", "/dev/veska-no-such-reader", Variant(9600), Variant(1), "Nenhum");  // another company
    settings(1, "CAIXA-02", "/dev/veska-no-such-reader", Variant(9600), Variant(1), "Nenhum");  // another station
    reader_here();
    row(33, "30", [&](Editor& e) {
        // Without an open port each wait below would run to its full limit, so the test stops
        // here.
        ASSERT_TRUE(e.ComPortLeitor->Connected());
        EXPECT_EQ(e.ComPortLeitor->BaudRate, br4800);
        EXPECT_EQ(e.ComPortLeitor->StopBits, sbOneStopBit);
        EXPECT_EQ(e.ComPortLeitor->Parity.Bits, prNone);
        EXPECT_EQ(e.ComPortLeitor->FlowControl.FlowControl(), fcNone);
        EXPECT_EQ(lamp_label(e, "lblCodBarraSantander"), "Leitor CodBar ativado");
        EXPECT_EQ(lamp_label(e, "LblCodBarCtoSicoob"), "Leitor CodBar ativado");  // every lamp watches the port

        // The three blanks before the line end must not reach the edit: the text is compared with
        // the bare code.
        send(std::string(kSantander) + "   \r\n");
        ASSERT_TRUE(run_until([&] { return !text(e, "edtCodBarSantander").empty(); }));
        EXPECT_EQ(text(e, "edtCodBarSantander"), kSantander);
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), "");  // checked only on Enter or when left

        // The kind changes while the editor is open, and the next code goes to the other entry.
        // The target is therefore chosen when a code arrives, not when the editor is shown.
        e.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("11");
        send("  \r\n" + std::string(kCollection) + "\r\n");  // a packet of blanks, then a collection code
        // The blank packet leaves the edit empty, so this wait can end only with the collection
        // code.
        ASSERT_TRUE(run_until([&] { return !text(e, "edtCodBarraSantanderCtaTriComCodigoBarra").empty(); }));
        EXPECT_EQ(text(e, "edtCodBarraSantanderCtaTriComCodigoBarra"), kCollection);

        // A packet of nothing but blanks empties the current kind's entry, while the slip's edit,
        // belonging to the other kind, keeps its code.
        send("\t \r\n");
        ASSERT_TRUE(run_until([&] { return text(e, "edtCodBarraSantanderCtaTriComCodigoBarra").empty(); }));
        EXPECT_EQ(text(e, "edtCodBarSantander"), kSantander);
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BarCodeReaderTest, ReadersEndingWithCrOrLfAloneTooLongRunsAndBadCollectionCodes) {
    reader_here();
    const char* bill_edit = "edtCodBarraSantanderCtaTriComCodigoBarra";
    row(33, "30", [&](Editor& e) {
        // A reader set to send CR alone, then one sending LF alone.
        send(std::string(kSantander) + "\r");
        ASSERT_TRUE(run_until([&] { return text(e, "edtCodBarSantander") == kSantander; }));
        send("123\n");
        // A new code replaces the old text instead of being added to it. The edit is already
        // filled, so the wait is for the exact text and not just for some text.
        ASSERT_TRUE(run_until([&] { return text(e, "edtCodBarSantander") == "123"; }));

        // A run too long for a code: dropped whole, and the person is told; the entry keeps its text.
        script_.expect_dialog(ui::Containing("mais dados do que cabem em um código"), mtWarning, mrOk);
        // This makes 71,680 digits before the line end.
        std::string run(70 * 1024, '3');
        send(run + "\r\n");
        // The count of pending answers falls to zero when the dialog has come up and been
        // answered.
        ASSERT_TRUE(run_until([&] { return script_.pending() == 0; }));
        // The line end closed the dropped run, so this code must arrive whole, with none of the 3s
        // in front of it.
        send("456\r\n");
        ASSERT_TRUE(run_until([&] { return text(e, "edtCodBarSantander") == "456"; }));

        // Collection codes go to the page's edit only when the entry takes them: a letter, a sign
        // or a digit short are refused at once, the row keeping its code.
        e.MainTable->FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("11");
        send(std::string(kCollection) + "\r\n");
        ASSERT_TRUE(run_until([&] { return text(e, bill_edit) == kCollection; }));
        const std::string collection = kCollection;
        // The first two keep the length of 44 but have a character that is no digit; the third has
        // 43 digits. All three get the same message about the number of digits.
        for (const std::string& bad : {collection.substr(0, 4) + "-" + collection.substr(5),
                                       collection.substr(0, 10) + "O" + collection.substr(11), collection.substr(1)}) {
            SCOPED_TRACE(bad);
            script_.expect_dialog("Atenção! Quantidade de dígitos do Código de Barra Incorreta!", mtError, mrOk);
            send(bad + "\r\n");
            ASSERT_TRUE(run_until([&] { return script_.pending() == 0; }));
            // The good code read before the loop is still in the row after each refusal.
            EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), kCollection);
        }
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BarCodeReaderTest, ACodeReadIsCheckedAndTakenWhenThePersonLeavesTheEdit) {
    reader_here();
    std::string wrong = kSantander;
    // The right digit is 1, so the code keeps its length and only the check digit is wrong.
    wrong[4] = '0';
    row(33, "30", [&](Editor& e) {
        fixtures::ModalityEditorHands hands(e);
        // Reading a code does not depend on the focus, but `leave` does: it runs the exit of the
        // edit the person is in.
        hands.focus("edtCodBarSantander");
        send(wrong + "\r\n");
        ASSERT_TRUE(run_until([&] { return !text(e, "edtCodBarSantander").empty(); }));
        script_.expect_dialog(
            "Atenção! Código de Barra Incorreto!\r\nDígito verificador do Código de Barras não confere!", mtError,
            mrOk);
        // The failed check brings the focus back and writes nothing to the row.
        hands.leave();
        EXPECT_EQ(hands.focused(), "edtCodBarSantander");
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), "");

        // The refused code is still in the edit, so the wait is for the new text itself.
        send(std::string(kSantander) + "\r\n");
        ASSERT_TRUE(run_until([&] { return text(e, "edtCodBarSantander") == kSantander; }));
        hands.leave();
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), kSantander);
    });
    // A collection code read into the page's bar-code edit is decomposed when it is left.
    row(33, "11", [&](Editor& e) {
        fixtures::ModalityEditorHands hands(e);
        hands.focus("edtCodBarraSantanderCtaTriComCodigoBarra");
        send("82600000001234501792025031512345678901234567\r\n");
        ASSERT_TRUE(run_until([&] { return !text(e, "edtCodBarraSantanderCtaTriComCodigoBarra").empty(); }));
        EXPECT_EQ(col(e, "LINHA_DIGITAVEL_BLOCO1"), "");  // nothing before the person leaves
        hands.leave();
        EXPECT_EQ(col(e, "CODIGO_BARRA_BOLETO"), "82600000001234501792025031512345678901234567");
        // The block is the code's first 11 digits, 82600000001, and their own check digit.
        // Doubling every other digit from the right and adding the digits of the products gives 2
        // + 3 + 2 + 7 = 14, and 6 is missing to 20.
        EXPECT_EQ(col(e, "LINHA_DIGITAVEL_BLOCO1"), "826000000016");
        // Digits 5 to 15 of the code are 00000012345, the value in cents.
        EXPECT_DOUBLE_EQ(e.MainTable->FieldByName("VALOR_DOCUMENTO")->AsFloat(), 123.45);
    });
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(BarCodeReaderTest, HidingTheEditorClosesThePortAndTheNextShowOpensIt) {
    reader_here();
    row(756, "30", [&](Editor& e) { EXPECT_TRUE(e.ComPortLeitor->Connected()); });
    // `row` has returned, so the editor is hidden here, and the lamp must follow the port.
    EXPECT_FALSE(editor().ComPortLeitor->Connected());
    EXPECT_EQ(editor().Control<TLabel>("LblCodBarSicoob")->Caption, "Leitor CodBar desativado");
    send(std::string(kSantander) + "\r\n");  // read while hidden: nobody takes it
    row(756, "30", [&](Editor& e) {
        EXPECT_TRUE(e.ComPortLeitor->Connected());
        // Messages are handled first so that a code left over from the hidden time would have its
        // chance to show up before the edit is found empty.
        app_->ProcessMessages();
        EXPECT_EQ(text(e, "EdtCodBarraSicoob"), "");
        send("75691125200087831616503966630404633535644739\r\n");
        ASSERT_TRUE(run_until([&] { return !text(e, "EdtCodBarraSicoob").empty(); }));
        EXPECT_EQ(text(e, "EdtCodBarraSicoob"), "75691125200087831616503966630404633535644739");
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BarCodeReaderTest, ABankWithoutAnEntryCannotTakeACode) {
    reader_here();
    // The port opens for any bank; it is only when a code arrives that bank 104 turns out to have
    // no entry for it.
    row(104, "30", [&](Editor& e) {
        ASSERT_TRUE(e.ComPortLeitor->Connected());
        bool asked = false;
        script_.expect_dialog("Atenção!\r\nInforme o Banco da Modalidade para Ler o Codbar!", mtError, mrOk);
        send(std::string(kSantander) + "\r\n");
        ASSERT_TRUE(run_until([&] {
            asked = script_.pending() == 0;
            return asked;
        }));
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BarCodeReaderTest, WithoutSettingsThePortStaysClosedSilently) {
    row(341, "30", [&](Editor& e) {
        // No settings row was inserted and no dialog is expected, so a message about the missing
        // reader would fail the test.
        EXPECT_FALSE(e.ComPortLeitor->Connected());
        // The two lamps differ while the port has never been open: Itaú's has its bare text, the
        // Bradesco one already says that the reader is off.
        EXPECT_EQ(lamp_label(e, "lblCodBarraItau"), "Leitor CodBar");
        EXPECT_EQ(lamp_label(e, "lblCodBarBrd"), "Leitor CodBar desativado");
    });
    EXPECT_TRUE(errors.empty());
}

TEST_F(BarCodeReaderTest, APortThatCannotOpenIsReportedAndTheEditorStillOpens) {
    // Rate 115200 keeps the port's rate; a null stop setting gives two; "par" is not "Par".
    settings(1, "CAIXA-01", "/dev/veska-no-such-reader", Variant(115200), Variant::Null(), "par", "Xon");
    script_.expect_dialog(kOpenFailed, mtError, mrOk);
    // The flag proves that the editor came up after the message; otherwise the checks inside would
    // be skipped unnoticed.
    bool shown = false;
    row(341, "30", [&](Editor& e) {
        shown = true;
        EXPECT_FALSE(e.ComPortLeitor->Connected());
        // The stored 115200 is not taken over, so the port stays at 9600.
        EXPECT_EQ(e.ComPortLeitor->BaudRate, br9600);
        EXPECT_EQ(e.ComPortLeitor->StopBits, sbTwoStopBits);
        // Parity names are compared with their case: "par" matches none and falls back to space
        // parity, as the empty name does in the next test.
        EXPECT_EQ(e.ComPortLeitor->Parity.Bits, prSpace);
        // "Xon" is no known flow control either, but here the port keeps what it had instead of
        // taking a fallback.
        EXPECT_EQ(e.ComPortLeitor->FlowControl.FlowControl(), fcHardware);  // as created
        EXPECT_EQ(e.ComDataPacketLeitor->StopString, "\r\n");
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(errors.empty());
}

TEST_F(BarCodeReaderTest, TheStationsRowSetsThePortAsStored) {
    struct Case {
        Variant rate, stop;
        const char* parity;
        const char* flow;
        TBaudRate baud;
        TStopBits stop_bits;
        TParityBits parity_bits;
        TFlowControl flow_control;
    };
    // The order matters: the last case has no rate and expects the 2400 set by the case before it.
    // Its stop setting of 3 gives two stop bits, as a null does.
    const Case cases[] = {
        {Variant(14400), Variant(2), "Par", "Software", br14400, sbTwoStopBits, prEven, fcSoftware},
        {Variant(38400), Variant(1.5), "Ímpar", "Hardware", br38400, sbOne5StopBits, prOdd, fcHardware},
        {Variant(2400), Variant(1), "Marca", "Nenhum", br2400, sbOneStopBit, prMark, fcNone},
        // No rate: the one of the previous show stays.
        {Variant::Null(), Variant(3), "", "Nenhum", br2400, sbTwoStopBits, prSpace, fcNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parity);
        // The station must have a single row, so the previous case's settings go first.
        connection->execute("DELETE FROM VESKA_PCP.PARAMETRO_BALANCA");
        settings(1, "CAIXA-01", "/dev/veska-no-such-reader", c.rate, c.stop, c.parity, c.flow);
        // The device does not exist, so each show reports the failure. The settings are still on
        // the port, which lets them be checked without a reader that supports them.
        script_.expect_dialog(kOpenFailed, mtError, mrOk);
        row(341, "30", [&](Editor& e) {
            EXPECT_EQ(e.ComPortLeitor->Port, "/dev/veska-no-such-reader");
            EXPECT_EQ(e.ComPortLeitor->BaudRate, c.baud);
            EXPECT_EQ(e.ComPortLeitor->StopBits, c.stop_bits);
            EXPECT_EQ(e.ComPortLeitor->Parity.Bits, c.parity_bits);
            EXPECT_EQ(e.ComPortLeitor->FlowControl.FlowControl(), c.flow_control);
        });
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(BarCodeReaderTest, LeitorWithoutAReaderShowsTheSettingsAndLeavesThePortClosed) {
    row(341, "30", [&](Editor& e) {
        // There is no settings row in this test, so the port's name is set by hand.
        e.ComPortLeitor->Port = "/dev/veska-no-such-reader";
        bool dialog = false;
        script_.expect_modal("ComSetupDialog", [&](TForm& f) {
            dialog = true;
            f.SetModalResult(mrCancel);
        });
        e.B_Leitor->Click();
        EXPECT_TRUE(dialog);
        EXPECT_FALSE(e.ComPortLeitor->Connected());

        // With the reader there, the button opens it.
        e.ComPortLeitor->Port = device_;
        // The setup dialog is cancelled again, and this time the port opens: the button tries the
        // port whatever the dialog's answer, and only the device's presence differs.
        script_.expect_modal("ComSetupDialog", [&](TForm& f) { f.SetModalResult(mrCancel); });
        e.B_Leitor->Click();
        EXPECT_TRUE(e.ComPortLeitor->Connected());
        EXPECT_EQ(lamp_label(e, "lblCodBarraItau"), "Leitor CodBar ativado");
    });
    EXPECT_TRUE(errors.empty());
}

}  // namespace
