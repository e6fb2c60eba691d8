// HSBC's remittance as the host runs it: `veska remessa hsbc` calls the plug-in's export
// ex_gera_pagamento_eletronico_hsbc on its send screen; the file written, given back to
// `veska retorno hsbc`, is refused as a remittance; answered by the simulated bank, it is read
// back by the plug-in's ex_processar_retorno_hsbc.
#include <map>

#include "host/PluginSession.h"
#include "host/ReturnScreen.h"
#include "host/SimulatedBank.h"
#include "host/StoredPackages.h"
#include "platform/core/DateTime.h"
#include "tests/e2e/remessa_cli_fixture.h"

namespace {

using ui::Containing;

// The last argument is the layout's name on the command line; 399 is the code that opens every
// record checked below.
class HsbcExport : public e2e_test::RemessaCli {
protected:
    HsbcExport() : RemessaCli(399, "HSBC Bank Brasil", "hsbc") {}
    std::string out;
};

TEST_F(HsbcExport, CommandWritesTheBankFileAndRecordsTheBatch) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    fixtures::add_title_item(*c, lote, fixtures::add_title(*c, {.fornecedor = fornecedor, .valor = 10.50,
                                                               .codigo_banco_modalidade = 399,
                                                               .modalidade_pagamento = "03"}));

    // The dialog is scripted before the run, since the command meets it while it is running.
    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_EQ(run({"remessa", "hsbc", "--lote", std::to_string(lote)}, out), 0) << out;
    const std::string bytes = only_file();
    // A record is 240 characters plus CR LF, so record i starts at i * 242 counting from 0, and
    // the six make 1452 bytes. The offsets below rely on this size, hence the ASSERT.
    ASSERT_EQ(bytes.size(), 6u * 242);  // headers, A and B numbered alike, trailers
    // Record 1 is the batch header; the 03 after "C01" is the modality given to the title above.
    EXPECT_EQ(bytes.substr(242, 17), "39900011C0103020 ");
    EXPECT_EQ(bytes.substr(2 * 242, 14) + bytes.substr(3 * 242, 14), "3990001300001A" "3990001300001B");
    // The batch trailer counts 4 records, its header, A, B and itself, and sums the amounts in
    // cents: 10.50 is written as 1050.
    EXPECT_EQ(bytes.substr(4 * 242, 41), "39900015         000004   000000000001050");
    EXPECT_EQ(batch_situation(lote), "E");

    // `only_file` has already read the folder's one file, so the iterator's first entry is the
    // remittance.
    const std::filesystem::path file = std::filesystem::directory_iterator(pasta())->path();
    person.expect_dialog("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!", mtWarning, mrOk);
    EXPECT_EQ(run({"retorno", "hsbc", file.string()}, out), host::kExitStopped) << out;
    person.verify();
}

// A small batch generated, answered by the simulated bank (the consistency file with one
// refusal, then the payments' confirmation) and read back: each answer's rows name the items
// and the transfer they answer.
TEST_F(HsbcExport, TheBanksAnswersReadBackAsTheItemsSent) {
    const int64_t lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = 46013});
    // Adds a title of 100 with the given modality, fills in the extra columns that modality needs
    // before the item joins the batch, and returns the item's number with the title's keys. The
    // number finds the row in the bank's answer; the keys are what that row must point to.
    auto titulo = [&](const std::string& kind, const std::vector<std::pair<std::string, Variant>>& colunas) {
        const fixtures::TitleKeys k = fixtures::add_title(
            *c, {.fornecedor = fornecedor, .valor = 100, .codigo_banco_modalidade = 399, .modalidade_pagamento = kind});
        if (!colunas.empty()) fixtures::set_modality(*c, k, colunas);
        return std::pair{fixtures::add_title_item(*c, lote, k), k};
    };
    const auto [doc, doc_k] = titulo("03", {});
    const auto [inss, inss_k] =
        titulo("34", {{"ID_PARAMETRO_PAGAMENTO_INSS", Variant::FromInt64(fixtures::add_gps_code(*c, "2100"))}});
    // The slip's bar code is given in parts, and its document value equals the title's 100.
    const auto [boleto, boleto_k] =
        titulo("31", {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                      {"VALOR_DOCUMENTO", Variant(100.0)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")}});
    // The transfer goes to a second account at the same bank, 399, created without remittance
    // parameters of its own.
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 399, .numero_conta = "11223", .parametros = false});
    const int64_t transferencia = fixtures::add_transfer(
        *c, lote, {.conta_destino = destino, .valor = 250, .modalidade_pagamento = "01", .finalidade_doc = "50"});

    person.expect_dialog(Containing(" gerado !"), mtInformation, mrOk);
    ASSERT_EQ(run({"remessa", "hsbc", "--lote", std::to_string(lote)}, out), 0) << out;
    person.verify();
    // The answers are written outside this folder, so the remittance stays the one file in it.
    const std::filesystem::path remessa = std::filesystem::directory_iterator(pasta())->path();

    host::SimulatedBank bank(remessa);
    // The refusal is keyed by the item's number as text and has to be set before the answers are
    // written.
    bank.refuse(std::to_string(doc), "AG");
    // A fixed moment keeps the answers' time stamps from depending on the day the test runs.
    const TDateTime agora = EncodeDate(2025, 12, 19) + EncodeTime(8, 0, 0, 0);
    const auto consistencia = dir.path() / "consistencia.RET";
    const auto pagamento = dir.path() / "pagamento.RET";
    bank.write_scheduling_confirmation(consistencia, agora);
    bank.write_payment_confirmation(pagamento, agora);

    host::StoredPackages packages(*c);
    // What the reader left in the host's table: per item number, its situation, TIPO, key and modality.
    auto le = [&](const std::filesystem::path& file, std::string& caption, bool& processa) {
        // The screen is created before the session and read after it is closed, so the rows come
        // from the host's own table and not from the plug-in's memory.
        host::ReturnScreen screen(file.string());
        host::PluginSession session(*c, "brevant", {});
        session.call<void(TF_Processar_Retorno**)>("ex_processar_retorno_hsbc", &screen.screen_ref);
        session.close();
        // Keying by item number makes the comparison independent of the order in which the rows
        // were read.
        std::map<std::string, std::string> rows;
        TRetornoTable& q = *screen.screen().Q_Retorno;
        for (q.First(); !q.Eof(); q.Next())
            rows[q.FieldByName("NUMERO_PAGAMENTO")->AsString()] =
                q.FieldByName("SITUACAO")->AsString() + " " + q.FieldByName("TIPO")->AsString() + " " +
                q.FieldByName("NUMERO_TITULO")->AsString() + " " + q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString() +
                " " + q.FieldByName("IR1")->AsString();
        // The caption tells which of the two answers was recognised, and the button's state
        // whether it can be processed.
        caption = screen.screen().Label8->Caption;
        processa = screen.screen().b_processa->Enabled();
        return rows;
    };
    // Joins the fields in the same order and with the same blanks as `le`: item keys 5 and 7 with
    // code BD give "OK D 5 7 BD".
    auto linha = [](const std::string& situacao, const char* tipo, int64_t titulo, int64_t modalidade,
                    const char* ir1) {
        return situacao + " " + tipo + " " + std::to_string(titulo) + " " + std::to_string(modalidade) + " " + ir1;
    };
    std::string caption;
    bool processa = false;
    // All four items are answered, the refused one with its AG. A title's row is type D with both
    // of its keys; the transfer's is type T, with its own number in place of the title's and 0 as
    // modality.
    EXPECT_EQ(le(consistencia, caption, processa),
              (std::map<std::string, std::string>{
                  {std::to_string(doc), linha("REJEITADO", "D", doc_k.sequencial_titulo_pagar, doc_k.id_titulo_pagar_modalidade, "AG")},
                  {std::to_string(inss), linha("OK", "D", inss_k.sequencial_titulo_pagar, inss_k.id_titulo_pagar_modalidade, "BD")},
                  {std::to_string(boleto), linha("OK", "D", boleto_k.sequencial_titulo_pagar, boleto_k.id_titulo_pagar_modalidade, "BD")},
                  {std::to_string(transferencia), linha("OK", "T", transferencia, 0, "BD")},
              }));
    EXPECT_EQ(caption, "Consistência de Arquivo");
    EXPECT_TRUE(processa);  // a rejection to process
    // The refused item has no row in the second answer, and the other three change from BD to 00
    // while their keys stay the same.
    EXPECT_EQ(le(pagamento, caption, processa),
              (std::map<std::string, std::string>{
                  {std::to_string(inss), linha("OK", "D", inss_k.sequencial_titulo_pagar, inss_k.id_titulo_pagar_modalidade, "00")},
                  {std::to_string(boleto), linha("OK", "D", boleto_k.sequencial_titulo_pagar, boleto_k.id_titulo_pagar_modalidade, "00")},
                  {std::to_string(transferencia), linha("OK", "T", transferencia, 0, "00")},
              }));
    EXPECT_EQ(caption, "Confirmação de Pagamentos");
    EXPECT_TRUE(processa);
}

}  // namespace
