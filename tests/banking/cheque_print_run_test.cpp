// A print run as one unit: nothing is numbered before the printer port took the cheques, a
// cheque that cannot be printed whole (no amount, words that do not fit, a layout without a page)
// stops the run before the job opens, copies that fail after the cheques went out leave the
// cheques recorded, and a number the account used once is never given again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "banking/U_Impressao_Cheque_Adiciona_Dravine.h"
#include "banking/U_Impressao_Cheque_Dravine_Numero.h"
#include "banking/cheque_text.h"
#include "cheque_print_session.h"
#include "platform/core/Exceptions.h"

namespace {

// A port that takes the first `takes` prints and fails from then on.
class FailingPort : public textprint::PortSink {
public:
    explicit FailingPort(int takes) : takes_(takes) {}
    std::string send(const textprint::PortOutput& output) override {
        if (static_cast<int>(taken.size()) >= takes_)
            throw EInOutError("Não foi possível gravar na porta /dev/lp0: No space left on device");
        taken.push_back(output);
        return "/dev/lp0";
    }
    std::vector<textprint::PortOutput> taken;

private:
    int takes_;
};

class ChequeRun : public ChequePrintSession {
protected:
    // What the run left: the movements' numbers, the queue, and an open transaction.
    void expect_nothing_recorded(TF_Impressao_Cheque_Dravine& s, const std::vector<int64_t>& keys) {
        for (int64_t k : keys) {
            EXPECT_EQ(movement(k, "DOCUMENTO").AsString(), "-") << k;
            EXPECT_EQ(work(k, "DOCUMENTO").AsString(), "-") << k;
            EXPECT_EQ(work(k, "IMPRIME").AsInteger(), 1) << k;
        }
        EXPECT_EQ(queue(s).size(), keys.size());
        EXPECT_FALSE(connection->in_transaction());
    }
};

TEST_F(ChequeRun, APortThatFailsNumbersNothingAndNamesTheCheques) {
    FailingPort failing(0);
    textprint::PortSinkScope scope(failing);
    const std::vector<int64_t> keys = {cheque({.nominal = "Ana", .valor = "1234,5"}), cheque({.nominal = "Bia"})};
    std::string erro;
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        numbers(s, 101, 102);
        person.expect_dialog("Deseja imprimir o(s) cheque(s) ?", mtConfirmation, mrYes).expect_print_dialog(true);
        expect_error_window(&erro);
        ui::click(*s.B_Print);
        expect_nothing_recorded(s, keys);
        EXPECT_TRUE(s.clausula_in_movimento.empty());
        EXPECT_EQ(s.AdrockSpinEdit3->Text(), "101");
    });
    EXPECT_NE(erro.find("A impressora não recebeu os cheques"), std::string::npos) << erro;
    EXPECT_NE(erro.find("/dev/lp0"), std::string::npos) << erro;
    EXPECT_NE(erro.find("o cheque de Ana de 1.234,50 (movimento " + std::to_string(keys[0]) + ")"), std::string::npos)
        << erro;
    EXPECT_NE(erro.find("Bia"), std::string::npos) << erro;
    EXPECT_TRUE(failing.taken.empty());
}

// Two treasurers past the question at once: what the other run printed or numbered meanwhile
// refuses this run, naming it, before its printer takes anything.
TEST_F(ChequeRun, ARunWhoseChequesAnotherSessionTookMeanwhileIsRefusedBeforeThePrinter) {
    struct Caso {
        const char* what;
        std::function<void(int64_t ana, int64_t bia)> other;
        std::string told;
    };
    const Caso casos[] = {
        {"printed one of them",
         [this](int64_t, int64_t bia) {
             connection->execute("UPDATE VESKA_FIN.MOVIMENTO_BANCARIO SET DOCUMENTO = '201'"
                                 " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :1",
                                 {Variant::FromInt64(bia)});
         },
         "Outro usuário já imprimiu ou numerou o cheque de Bia"},
        {"used the number",
         [this](int64_t, int64_t) { cheque({.nominal = "Cia", .documento = "102"}); },
         "O cheque número 102 já foi usado nesta conta"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.what);
        connection->execute("DELETE FROM VESKA_FIN.MOVIMENTO_BANCARIO");
        const int64_t ana = cheque({.nominal = "Ana"}), bia = cheque({.nominal = "Bia"});
        with_screen([&](TF_Impressao_Cheque_Dravine& s) {
            choose_account(s);
            numbers(s, 101, 102);
            person
                .expect_dialog("Deseja imprimir o(s) cheque(s) ?", mtConfirmation, mrYes, [&] { c.other(ana, bia); })
                .expect_print_dialog(true)
                .expect_dialog(ui::Containing(c.told), mtError, mrOk);
            ui::click(*s.B_Print);
            EXPECT_EQ(work(ana, "DOCUMENTO").AsString(), "-");
            EXPECT_EQ(work(ana, "IMPRIME").AsInteger(), 1);
        });
        EXPECT_EQ(movement(ana, "DOCUMENTO").AsString(), "-");
        EXPECT_TRUE(port.sent.empty());
        EXPECT_FALSE(connection->in_transaction());
    }
}

TEST_F(ChequeRun, ADeclinedPrinterDialogNumbersNothing) {
    const std::vector<int64_t> keys = {cheque({.nominal = "Ana"})};
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        numbers(s, 101, 101);
        person.expect_dialog("Deseja imprimir o(s) cheque(s) ?", mtConfirmation, mrYes)
            .expect_print_dialog(false)
            .expect_dialog("A impressão dos cheques foi cancelada: nenhum cheque foi numerado.", mtInformation, mrOk);
        ui::click(*s.B_Print);
        expect_nothing_recorded(s, keys);
    });
    EXPECT_TRUE(port.sent.empty());
}

TEST_F(ChequeRun, CopiesThatFailAfterTheChequesLeaveTheChequesRecordedAndSaySo) {
    FailingPort cheques_only(1);
    textprint::PortSinkScope scope(cheques_only);
    const std::vector<int64_t> keys = {cheque({.nominal = "Ana"}), cheque({.nominal = "Bia"})};
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        numbers(s, 101, 102);
        person.expect_dialog("Deseja imprimir o(s) cheque(s) ?", mtConfirmation, mrYes)
            .expect_print_dialog(true)
            .expect_dialog("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?", mtConfirmation, mrNo)
            .expect_dialog("Deseja imprimir a(s) cópia(s) de cheque(s) ?", mtConfirmation, mrYes);
        person.expect_modal("F_Impressao_Cheque_Dravine_Numero", [](TForm& f) {
            auto& d = dynamic_cast<TF_Impressao_Cheque_Dravine_Numero&>(f);
            EXPECT_EQ(d.Label1->Caption, "Cópia");
            EXPECT_EQ(d.Label1->FocusControl, d.AdrockSpinEdit1);
            ui::click(*d.B_OK);
        });
        person.expect_dialog(ui::Containing("Os cheques foram impressos e registrados, mas a impressão da(s) "
                                            "cópia(s) falhou: Não foi possível gravar na porta /dev/lp0"),
                             mtError, mrOk);
        person.expect_dialog("Deseja imprimir a relação de cheques emitidos ?", mtConfirmation, mrNo);
        ui::click(*s.B_Print);
        EXPECT_TRUE(queue(s).empty());
        EXPECT_EQ(s.AdrockSpinEdit3->Text(), "103");
        for (int64_t k : keys) EXPECT_EQ(work(k, "IMPRIME").AsInteger(), 0) << k;
    });
    ASSERT_EQ(cheques_only.taken.size(), 1u);
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(movement(keys[i], "DOCUMENTO").AsString(), std::to_string(101 + i));
}

TEST_F(ChequeRun, ANumberIsNeverUsedTwiceForTheAccount) {
    const int64_t ana = cheque({.nominal = "Ana"});
    const int64_t bia = cheque({.nominal = "Bia"});
    const int64_t cia = cheque({.nominal = "Cia"});
    // Another account's number 103 takes nothing from this one.
    const int64_t outra = fixtures::add_account(*connection, {.codigo_banco = 341, .numero_conta = "11111"});
    cheque({.nominal = "Outra", .documento = "103", .conta = outra});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        numbers(s, 101, 101);
        answers(true);
        ui::click(*s.B_Print);
        // The next form in the printer is proposed, in the same screen.
        EXPECT_EQ(s.AdrockSpinEdit3->Text(), "102");

        // A run that would reach a number a movement of the account carries is refused, naming it.
        numbers(s, 100, 102);
        person.expect_dialog("O cheque número 101 já foi usado nesta conta pelo movimento " + std::to_string(ana) +
                                 " (Ana, 19/12/2025). Informe um número inicial que nenhum cheque da conta tenha.",
                             mtError, mrOk);
        ui::click(*s.B_Print);
        EXPECT_EQ(s.ActiveControl(), s.AdrockSpinEdit3);
        EXPECT_EQ(queue(s), (std::vector<std::string>{"- Bia", "- Cia"}));

        numbers(s, 102, 103);
        answers(true);
        ui::click(*s.B_Print);
        EXPECT_EQ(s.AdrockSpinEdit3->Text(), "104");
    });
    EXPECT_EQ(movement(ana, "DOCUMENTO").AsString(), "101");
    EXPECT_EQ(movement(bia, "DOCUMENTO").AsString(), "102");
    EXPECT_EQ(movement(cia, "DOCUMENTO").AsString(), "103");
    // A new screen proposes the number after the greatest printed.
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        EXPECT_EQ(s.AdrockSpinEdit3->Text(), "104");
    });
}

TEST_F(ChequeRun, AChequeThatCannotBePrintedWholeStopsTheRunBeforeTheJob) {
    connection->execute("INSERT INTO VESKA_FIN.PARAMETROS (CODIGO_EMPRESA, IMPRIMIR_VALOR_EXTENSO) VALUES (2, 1)");
    fixtures::add_company(*connection, {.codigo_empresa = 2, .razao_social = "Outra", .cidade = "Londrina"});
    struct Case {
        Cheque cheque;
        std::string why;
    };
    const std::vector<Case> cases = {
        {{.nominal = "Zero", .valor = "0"}, "o valor de um cheque deve ser maior que zero"},
        {{.nominal = "Negativo", .valor = "-5"}, "o valor de um cheque deve ser maior que zero"},
        {{.nominal = "Grande", .valor = "77777777,77"}, "o valor por extenso não cabe nas duas linhas do cheque"},
        // 109 characters of words: the last walked position holds no closing parenthesis.
        {{.nominal = "Dezessete", .valor = "17777777,77"}, "o valor por extenso não cabe nas duas linhas do cheque"},
        // With the figures in front of the words the walk ends at the same position.
        {{.nominal = "Figuras", .valor = "17777777,77", .empresa = 2},
         "o valor por extenso não cabe nas duas linhas do cheque"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cheque.nominal);
        connection->execute("DELETE FROM VESKA_FIN.MOVIMENTO_BANCARIO");
        const int64_t pequeno = cheque({.nominal = "Aa Pequeno", .valor = "10"});
        const int64_t key = cheque(c.cheque);
        with_screen([&](TF_Impressao_Cheque_Dravine& s) {
            choose_account(s);
            numbers(s, 101, 102);
            person.expect_dialog("Deseja imprimir o(s) cheque(s) ?", mtConfirmation, mrYes)
                .expect_dialog("Não é possível imprimir o cheque de " + c.cheque.nominal + " de " +
                                   banking::cheque_amount(Currency::FromString(c.cheque.valor)) + " (movimento " +
                                   std::to_string(key) + "): " + c.why +
                                   ". Nenhum cheque foi impresso nem numerado.",
                               mtError, mrOk);
            ui::click(*s.B_Print);
            expect_nothing_recorded(s, {pequeno, key});
        });
        EXPECT_TRUE(port.sent.empty());
    }
    // 104 characters: the words end on the second line, closed and with their cents.
    connection->execute("DELETE FROM VESKA_FIN.MOVIMENTO_BANCARIO");
    const int64_t limite = cheque({.nominal = "Limite", .valor = "3777777,77"});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        numbers(s, 101, 101);
        answers(true);
        ui::click(*s.B_Print);
    });
    ASSERT_EQ(port.sent.size(), 1u);
    const std::string page = port.sent[0].bytes;
    EXPECT_NE(page.find("  E SETENTA E SETE REAIS E SETENTA E SETE CENTAVOS****)\r\n"), std::string::npos) << page;
    EXPECT_EQ(movement(limite, "DOCUMENTO").AsString(), "101");
}

TEST_F(ChequeRun, ALayoutWithoutAPageIsRefusedNamingIt) {
    for (auto [largura, por_folha, coluna] : {std::tuple{0, 3, "LARGURA"}, {80, 0, "QUANTIDADE_CHEQUES"}}) {
        SCOPED_TRACE(coluna);
        Layout l;
        l.largura = largura;
        l.por_folha = por_folha;
        layout(l);
        const int64_t key = cheque({});
        with_screen([&, coluna = coluna](TF_Impressao_Cheque_Dravine& s) {
            choose_account(s);
            numbers(s, 101, 101);
            person.expect_dialog("Deseja imprimir o(s) cheque(s) ?", mtConfirmation, mrYes)
                .expect_dialog("O layout de cheque do banco 341 - Banco Teste não pode ser impresso: " +
                                   std::string(coluna) + " é 0. Complete o layout no cadastro do banco.",
                               mtError, mrOk);
            ui::click(*s.B_Print);
            expect_nothing_recorded(s, {key});
        });
        EXPECT_TRUE(port.sent.empty());
        connection->execute("DELETE FROM VESKA_FIN.MOVIMENTO_BANCARIO");
    }
}

TEST_F(ChequeRun, TheQueueTheAddListAndTheTotalShowMoneyAsTheChequeDoes) {
    cheque({.nominal = "Ana", .valor = "1234,5"});
    cheque({.nominal = "Bia", .valor = "1000000"});
    with_screen([&](TF_Impressao_Cheque_Dravine& s) {
        choose_account(s);
        s.TB_Work_Cheque->First();
        EXPECT_EQ(s.TB_Work_Cheque->FieldByName("VALOR")->AsString(), "1.234,50");
        EXPECT_EQ(s.DBEdit1->Text(), "1.001.234,50");
        // Ana out of the queue, and listed again to be added.
        person.expect_dialog("Deseja excluir o registro ?", mtConfirmation, mrYes);
        ui::click(*s.b_exclui);
        EXPECT_EQ(s.DBEdit1->Text(), "1.000.000,00");
        person.expect_modal("F_Impressao_Cheque_Adiciona_Dravine", [](TForm& f) {
            auto& d = dynamic_cast<TF_Impressao_Cheque_Adiciona_Dravine&>(f);
            ui::click(*d.b_executa);
            ASSERT_FALSE(d.DS_Lista->DataSet()->IsEmpty());
            EXPECT_EQ(d.DS_Lista->DataSet()->FieldByName("VALOR")->AsString(), "1.234,50");
            ui::click(*d.b_cancela);
        });
        ui::click(*s.b_adiciona);
    });
}

}  // namespace
