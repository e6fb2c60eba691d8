// "&Processa Retorno" over the weeks: a file processed twice, files processed out of order, an
// item the ERP finalized, an amount paid other than the amount sent, a title settled otherwise,
// the bank's answer to an item taken out of its batch, and the item of a modality that a new
// batch carries beside an old one. Each recorded once, and what was not recorded named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ReturnProcessing.h"
#include "platform/core/Variant.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"

namespace return_answers_test {

class ReturnAnswers : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::add_bank(*c, {.codigo_banco = 341});
        fixtures::add_company(*c, {});
        conta = fixtures::add_account(*c, {.parametros = false});
        fornecedor = fixtures::add_supplier(*c, {});
    }
    int64_t sent_batch(const std::string& arquivo = "PG201201") {
        return fixtures::add_batch(*c, {.conta = conta, .situacao = "E", .nome_arquivo = arquivo});
    }
    fixtures::TitleKeys title(const std::string& numero, double valor = 1250) {
        return fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = numero, .valor = valor});
    }
    int64_t item(int64_t lote, const fixtures::TitleKeys& t, const std::string& retorno = "") {
        const int64_t i = fixtures::add_title_item(*c, lote, t);
        c->execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = :1 WHERE SEQUENCIAL_ITEM_PAGAMENTO = :2",
                   {fixtures::text_or_null(retorno), Variant::FromInt64(i)});
        return i;
    }
    std::string retorno(int64_t i) {
        return c->query("SELECT NVL(RETORNO, '-') FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1",
                        {Variant::FromInt64(i)})[0][0]
            .AsString();
    }

    // A row as a reader leaves it: "OK" paid (or scheduled), "REJEITADO", "REMOVIDO".
    struct Row {
        int64_t item;  // 0: the reader gave no number
        const fixtures::TitleKeys* t;
        std::string situacao;
        double pago = 0;  // VALOR_PAGAMENTO; 0 leaves it empty
        bool agendamento = false;
        std::string ir1 = "00";
    };
    // Processes a file of those rows on a screen of its own; the message the person reads.
    std::string process(const std::vector<Row>& file, host::ReturnTally* tally = nullptr) {
        TF_Processar_Retorno screen(nullptr);
        TRetornoTable& q = *screen.Q_Retorno;
        q.Open();
        q.Delete();
        for (const Row& r : file) {
            q.Append();
            q.FieldByName("NUMERO_PAGAMENTO")->SetAsString(std::to_string(r.item));
            q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->SetAsFloat(static_cast<double>(r.t->id_titulo_pagar_modalidade));
            q.FieldByName("NUMERO_TITULO")->SetAsString(std::to_string(r.t->sequencial_titulo_pagar));
            q.FieldByName("TIPO")->SetAsString("D");
            q.FieldByName("SITUACAO")->SetAsString(r.situacao);
            q.FieldByName("IR1")->SetAsString(r.ir1);
            q.FieldByName("AGENDAMENTO")->SetAsInteger(r.agendamento ? 1 : 0);
            if (r.pago) q.FieldByName("VALOR_PAGAMENTO")->SetAsFloat(r.pago);
            if (r.ir1 == "00" && !r.agendamento) q.FieldByName("DATA_PAGAMENTO")->SetAsDateTime(46013);  // paid
            q.Post();
        }
        const host::ReturnTally t = host::record_return(*c, screen);
        if (tally) *tally = t;
        return host::tally_message(t);
    }
    static std::string counts(int aceitos, int rejeitados) {
        return "Retorno processado: " + std::to_string(aceitos) + " pagamento(s) aceito(s) e " +
               std::to_string(rejeitados) + " rejeitado(s) registrados nos itens da remessa.";
    }

    host_test::ScratchDir dir;
    std::shared_ptr<db::Connection> c = host_test::schema_database();
    int64_t conta = 0, fornecedor = 0;
};

// Last week's file read again after a title refused there was paid: nothing counted twice,
// nothing written over, each row named with both answers.
TEST_F(ReturnAnswers, TheSameFileProcessedAgainRecordsAndCountsNothingTwice) {
    const int64_t lote = sent_batch();
    const auto a = title("NF 1041"), b = title("NF 2002");
    const int64_t ia = item(lote, a), ib = item(lote, b);
    const std::vector<Row> semana = {{ia, &a, "OK", 1250}, {ib, &b, "REJEITADO", 0, false, "AG"}};
    EXPECT_EQ(process(semana), counts(1, 1));
    EXPECT_EQ(retorno(ia) + retorno(ib), "OR");
    // The refused payment is paid this week.
    EXPECT_EQ(process({{ib, &b, "OK", 1250}}),
              counts(1, 0) + " Atenção: título NF 2002 (item " + std::to_string(ib) + ") pago, antes rejeitado.");
    EXPECT_EQ(process(semana),
              counts(0, 0) + " Atenção: título NF 1041 (item " + std::to_string(ia) + ") já registrado (aceito); título NF 2002 (item " +
                  std::to_string(ib) + "): o banco respondeu rejeitado, o item já está aceito; nada alterado.");
    EXPECT_EQ(retorno(ia) + retorno(ib), "OO");
}

// Files processed out of order, and an item the ERP finalized: a scheduling read after the
// answer does not make the item wait again, and 'F' and 'O' are never written over.
TEST_F(ReturnAnswers, AnAnsweredOrFinalizedItemIsNeverWrittenOverNorTakenForWaiting) {
    const int64_t lote = sent_batch();
    struct Case {
        const char* antes;
        Row row;
        const char* aviso;  // after "título NF 1041 (item N)"
    };
    const auto t = title("NF 1041");
    const std::vector<Case> cases = {
        {"R", {0, &t, "OK", 0, true, "BD"}, ": agendamento lido, o item já está rejeitado; nada alterado"},
        {"O", {0, &t, "OK", 0, true, "BD"}, ": agendamento lido, o item já está aceito; nada alterado"},
        {"F", {0, &t, "REJEITADO", 0, false, "AG"}, ": o banco respondeu rejeitado, o item já está finalizado; nada alterado"},
        {"F", {0, &t, "OK", 1250}, ": o banco respondeu aceito, o item já está finalizado; nada alterado"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.antes) + " " + k.row.situacao);
        c->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        const int64_t i = item(lote, t, k.antes);
        Row row = k.row;
        row.item = i;
        host::ReturnTally tally;
        EXPECT_EQ(process({row}, &tally),
                  counts(0, 0) + " Atenção: título NF 1041 (item " + std::to_string(i) + ")" + k.aviso + ".");
        EXPECT_EQ(tally.agendados, 0);
        EXPECT_EQ(retorno(i), k.antes);
    }
}

// A credit paid short, a slip paid with its late fee, a title settled by cheque since the send:
// recorded as the bank paid, and named with both amounts.
TEST_F(ReturnAnswers, AnotherAmountPaidAndATitleSettledOtherwiseAreNamed) {
    const int64_t lote = sent_batch();
    const auto curto = title("NF 1041"), multa = title("NF 3301", 4120.50), exato = title("NF 5005"),
               liquidado = title("NF 7007");
    c->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET DATA_BAIXA = 46012 WHERE SEQUENCIAL_TITULO_PAGAR = :1",
               {Variant::FromInt64(liquidado.sequencial_titulo_pagar)});
    const int64_t i1 = item(lote, curto), i2 = item(lote, multa), i3 = item(lote, exato), i4 = item(lote, liquidado);
    EXPECT_EQ(process({{i1, &curto, "OK", 1000}, {i2, &multa, "OK", 4203.91}, {i3, &exato, "OK", 1250},
                       {i4, &liquidado, "OK", 1250}}),
              counts(4, 0) +
                  " Atenção: NF 1041: enviado 1.250,00, pago 1.000,00; NF 3301: enviado 4.120,50, pago 4.203,91; o título "
                  "NF 7007 já estava liquidado; o banco pagou 1.250,00.");
    EXPECT_EQ(retorno(i1) + retorno(i2) + retorno(i3) + retorno(i4), "OOOO");
}

// The bank's answer to an item the cancellation took out of its batch is named from the history,
// the title by its number, or by its key once the title was deleted.
TEST_F(ReturnAnswers, TheBanksAnswerToARemovedItemIsNamedFromTheHistory) {
    const int64_t lote = sent_batch("PG181200");
    const auto t = title("NF 1041"), apagado = title("NF 9009");
    for (const auto* k : {&t, &apagado})
        c->execute("INSERT INTO VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR (ID_HISTORICO_CANC_PAGFOR, SEQUENCIAL_TITULO_PAGAR,"
                   " SEQUENCIAL_PAGAMENTO, ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_ITEM_PAGAMENTO)"
                   " VALUES (VESKA_FIN.SQ_HISTORICO_CANC_PAGFOR.NEXTVAL, :1, :2, :3, :4)",
                   {Variant::FromInt64(k->sequencial_titulo_pagar), Variant::FromInt64(lote),
                    Variant::FromInt64(k->id_titulo_pagar_modalidade), Variant::FromInt64(k->sequencial_titulo_pagar + 500)});
    c->execute("DELETE FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
               {Variant::FromInt64(apagado.sequencial_titulo_pagar)});
    const int64_t item_t = t.sequencial_titulo_pagar + 500, item_apagado = apagado.sequencial_titulo_pagar + 500;
    EXPECT_EQ(process({{item_t, &t, "REMOVIDO", 1250}, {item_apagado, &apagado, "REMOVIDO", 0, false, "AG"},
                       {item_t, &t, "REMOVIDO", 1250, true, "BD"}}),
              counts(0, 0) + " Atenção: o banco pagou o título NF 1041 (1.250,00), retirado da remessa PG181200; o banco "
                             "recusou o título de chave " +
                  std::to_string(apagado.sequencial_titulo_pagar) +
                  " (excluído), retirado da remessa PG181200; o banco agendou o título NF 1041 (1.250,00), retirado da "
                  "remessa PG181200.");
}

// A reader that finds the item by its modality alone: the one waiting in a sent batch, the
// newest, whatever an older item of the modality holds.
TEST_F(ReturnAnswers, ByItsModalityTheItemWaitingInASentBatchIsAnswered) {
    const auto t = title("NF 1041");
    for (const char* antigo : {"R", "O", ""}) {
        SCOPED_TRACE(antigo);
        c->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");
        const int64_t velho = item(sent_batch("PG101201"), t, antigo);
        if (std::string(antigo).empty())
            c->execute("DELETE FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO");  // taken out of its batch
        const int64_t novo = item(sent_batch("PG181201"), t);
        fixtures::add_title_item(*c, fixtures::add_batch(*c, {.conta = conta}), t);  // a batch not yet sent
        EXPECT_EQ(process({{0, &t, "OK", 1250}}), counts(1, 0));
        EXPECT_EQ(retorno(novo), "O");
        if (*antigo) {
            EXPECT_EQ(retorno(velho), antigo);
        }
    }
}

}  // namespace return_answers_test
