#pragma once
// The cheque printing screen on a small data set: company 1 in Curitiba, bank 341 with a cheque
// layout, its agency 1234 and account 98765, the screen opened modally from the plug-in as the
// host opens it, a scripted person working it, and the printer port recorded. Cheque.txt is
// written in a folder of the test's own.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "banking/U_Impressao_Cheque_Dravine.h"
#include "banking_session.h"
#include "platform/textprint/PrinterPort.h"
#include "tests/fixtures/modality_editor_person.h"

class ChequePrintSession : public BankingSession {
protected:
    void SetUp() override {
        BankingSession::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("cheque_print_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        previous_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        fixtures::add_company(*connection, {.codigo_empresa = 1, .cidade = "Curitiba"});
        fixtures::add_bank(*connection, {.codigo_banco = 341, .nome = "Banco Teste"});
        layout({});
        conta = fixtures::add_account(*connection, {.codigo_banco = 341});
    }
    void TearDown() override {
        std::filesystem::current_path(previous_dir_);
        std::filesystem::remove_all(dir_);
        BankingSession::TearDown();
    }

    struct Layout {
        int linhas = 24, largura = 80, por_folha = 3, oitavos = 0;
        int linha_valor = 2, coluna_valor = 50;
        int linha_extenso1 = 4, coluna_extenso1 = 5;
        int linha_extenso2 = 5, coluna_extenso2 = 2;
        int linha_nominal = 7, coluna_nominal = 8;
        int linha_data = 9, coluna_data = 30;
        int linha_ano = 9, coluna_ano = 62;
    };
    void layout(const Layout& l) {
        connection->execute(
            "UPDATE VESKA_FIN.BANCO SET QUANTIDADE_LINHAS = :1, LARGURA = :2, QUANTIDADE_CHEQUES = :3,"
            " IMPRESSAO_OITAVOS = :4, LINHA_VALOR = :5, COLUNA_VALOR = :6, LINHA_EXTENSO1 = :7,"
            " COLUNA_EXTENSO1 = :8, LINHA_EXTENSO2 = :9, COLUNA_EXTENSO2 = :10, LINHA_NOMINAL = :11,"
            " COLUNA_NOMINAL = :12, LINHA_DATA = :13, COLUNA_DATA = :14, LINHA_ANO = :15, COLUNA_ANO = :16"
            " WHERE CODIGO_BANCO = 341",
            {Variant(l.linhas), Variant(l.largura), Variant(l.por_folha), Variant(l.oitavos), Variant(l.linha_valor),
             Variant(l.coluna_valor), Variant(l.linha_extenso1), Variant(l.coluna_extenso1), Variant(l.linha_extenso2),
             Variant(l.coluna_extenso2), Variant(l.linha_nominal), Variant(l.coluna_nominal), Variant(l.linha_data),
             Variant(l.coluna_data), Variant(l.linha_ano), Variant(l.coluna_ano)});
    }

    struct Cheque {
        std::string nominal = "Fornecedor Exemplo";
        std::string valor = "100";
        TDateTime data = 46010;  // 19/12/2025
        std::string documento = "-";
        int64_t conta = 0;       // the fixture's account when 0
        int empresa = 1;
        int empenho = 0;
    };
    int64_t cheque(const Cheque& c) {
        const int64_t key = ++last_movement_;
        connection->execute(
            "INSERT INTO VESKA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE,"
            " CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, NOMINAL, VALOR, IMPRIME_RECIBO, CODIGO_EMPRESA, CODIGO_EMPENHO)"
            " VALUES (:1, :2, 'CHE', :3, :4, :5, :6, 1, :7, :8)",
            {Variant::FromInt64(key), Variant::FromInt64(c.conta ? c.conta : conta), Variant(c.documento),
             Variant::FromDate(c.data), Variant(c.nominal), Variant(Currency::FromString(c.valor).ToDouble()),
             Variant(c.empresa), c.empenho ? Variant(c.empenho) : Variant::Null()});
        return key;
    }
    // A title of species `especie` (of the usual supplier unless told) paid by the movement with `liquido`.
    void pays(int64_t movimento, const std::string& especie, const std::string& numero, const std::string& banco,
              const std::string& liquido, int64_t fornecedor = 0) {
        if (especies_.find(especie) == especies_.end()) {
            especies_[especie] = static_cast<int64_t>(especies_.size() + 1);
            connection->execute("INSERT INTO VESKA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE)"
                                " VALUES (:1, :2)",
                                {Variant::FromInt64(especies_[especie]), Variant(especie)});
        }
        if (fornecedor_ == 0) fornecedor_ = fixtures::add_supplier(*connection, {.razao_social = "Fornecedor Exemplo SA"});
        const fixtures::TitleKeys t =
            fixtures::add_title(*connection, {.fornecedor = fornecedor ? fornecedor : fornecedor_, .numero_titulo = numero});
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = :1, SEQUENCIAL_ESPECIE_TITULO = :2"
                            " WHERE SEQUENCIAL_TITULO_PAGAR = :3",
                            {Variant(banco), Variant::FromInt64(especies_[especie]),
                             Variant::FromInt64(t.sequencial_titulo_pagar)});
        connection->execute(
            "INSERT INTO VESKA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR,"
            " VALOR_BRUTO, VALOR_LIQUIDO, SEQUENCIAL_MOVIMENTO_BANCARIO) VALUES (:1, :2, :3, :3, :4)",
            {Variant::FromInt64(++last_payment_), Variant::FromInt64(t.sequencial_titulo_pagar),
             Variant(Currency::FromString(liquido).ToDouble()), Variant::FromInt64(movimento)});
    }

    // Opens the screen modally as the export does, lets `actions` work it, and closes it.
    void with_screen(const std::function<void(TF_Impressao_Cheque_Dravine&)>& actions) {
        person.expect_modal("F_Impressao_Cheque_Dravine", [actions](TForm& form) {
            auto& screen = dynamic_cast<TF_Impressao_Cheque_Dravine&>(form);
            actions(screen);
            if (form.ModalResult() == mrNone) ui::click(*screen.B_Sair);
        });
        frame::run_export([] {
            frame::application()->CreateForm(F_Impressao_Cheque_Dravine);
            struct Release {
                ~Release() { FreeAndNil(F_Impressao_Cheque_Dravine); }
            } release;
            F_Impressao_Cheque_Dravine->ShowModal();
        });
        EXPECT_EQ(F_Impressao_Cheque_Dravine, nullptr);
    }

    // The person clicks into the field, types over what it shows, key by key, and leaves it
    // with Tab (its exit handler runs as an event).
    static void leave(TF_Impressao_Cheque_Dravine& s, TEdit& field, const std::string& text) {
        fixtures::Hands(s).type(field.Name, text).leave();
    }
    // Bank 341, agency 1234 and account 98765 chosen, and the queue shown.
    void choose_account(TF_Impressao_Cheque_Dravine& s) {
        leave(s, *s.AdrockSpinEdit1, "341");
        leave(s, *s.Edit1, "1234");
        leave(s, *s.AdrockSpinEdit2, "98765");
        ui::click(*s.b_executa);
    }
    // The first and last forms typed into "Inicial" and "Final".
    static void numbers(TF_Impressao_Cheque_Dravine& s, int first, int last) {
        leave(s, *s.AdrockSpinEdit3, std::to_string(first));
        leave(s, *s.AdrockSpinEdit4, std::to_string(last));
    }
    // The print run's questions, answered in order: cheques, back sides, copies, the list (whose
    // preview the caller expects).
    void answers(bool cheques, bool versos = false, bool copias = false, bool relacao = false) {
        person.expect_dialog("Deseja imprimir o(s) cheque(s) ?", mtConfirmation, cheques ? mrYes : mrNo);
        if (cheques) person.expect_print_dialog(true);
        person.expect_dialog("Deseja imprimir o(s) verso(s) do(s) cheque(s) ?", mtConfirmation, versos ? mrYes : mrNo);
        if (versos) person.expect_print_dialog(true);
        person.expect_dialog("Deseja imprimir a(s) cópia(s) de cheque(s) ?", mtConfirmation, copias ? mrYes : mrNo);
        person.expect_dialog("Deseja imprimir a relação de cheques emitidos ?", mtConfirmation, relacao ? mrYes : mrNo);
    }

    // What the queue shows: DOCUMENTO and NOMINAL of each row.
    static std::vector<std::string> queue(TF_Impressao_Cheque_Dravine& s) {
        std::vector<std::string> out;
        TDataSet* t = s.TB_Work_Cheque;
        for (t->First(); !t->Eof(); t->Next())
            out.push_back(t->FieldByName("DOCUMENTO")->AsString() + " " + t->FieldByName("NOMINAL")->AsString());
        return out;
    }
    Variant movement(int64_t key, const std::string& column) {
        return connection->query("SELECT " + column + " FROM VESKA_FIN.MOVIMENTO_BANCARIO"
                                 " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :1",
                                 {Variant::FromInt64(key)})[0][0];
    }
    Variant work(int64_t key, const std::string& column) {
        auto rows = connection->query("SELECT " + column + " FROM WORK_CHEQUE WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :1",
                                      {Variant::FromInt64(key)});
        return rows.empty() ? Variant::Null() : rows[0][0];
    }

    int64_t conta = 0;
    textprint::RecordingPortSink port;
    textprint::PortSinkScope port_scope{port};

private:
    std::filesystem::path dir_, previous_dir_;
    int64_t last_movement_ = 0, last_payment_ = 0, fornecedor_ = 0;
    std::map<std::string, int64_t> especies_;
};
