// The clerk's road of a bank's answers in the page of `veska ui`, for Santander and Real: the
// menu's bank field still holds another bank, the file chosen is read by its own bank's reader
// (the field follows the file's header); the scheduling confirmation processed leaves both
// payments waiting and says so; the payment confirmation, one paid and one refused, records
// each on its item.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "demo_in_the_browser.h"
#include "headless_chromium.h"
#include "host/SimulatedBank.h"
#include "host/demo/DemoData.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "tests/fixtures/payment_batch.h"
#include "veska_ui_runner.h"

namespace veska_ui_retorno_test {

struct Bank {
    int codigo;
    const char* leiaute;  // the remittance's layout and the return reader's name
};

class ReturnsInThePage : public DemoInThePage<::testing::TestWithParam<Bank>> {
protected:
    // A folder of each test and bank: the shards of a parallel run never share one.
    ReturnsInThePage() : DemoInThePage("veska-ui-retorno-" + std::string(GetParam().leiaute) + "-" + test_name()) {}

    // Two credits of the company's account at the bank, sent by `veska remessa` in the bank's
    // layout; the remittance file.
    std::filesystem::path sent_batch() {
        const std::string pasta = dir + "/remessa/";
        std::filesystem::create_directories(pasta);
        int64_t lote = 0;
        {
            auto c = database();
            // The bank as the clearing house's registry has it, its layout's operations named.
            fixtures::registered_bank(*c, GetParam().codigo);
            c->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240', REMESSA_PAGAMENTO_ELETRONICO = :1,"
                       " RETORNO_PAGAMENTO_ELETRONICO = :2 WHERE CODIGO_BANCO = :3",
                       {Variant(std::string("ex_gera_pagamento_eletronico_") + GetParam().leiaute),
                        Variant(std::string("ex_processar_retorno_") + GetParam().leiaute), Variant(GetParam().codigo)});
            c->execute("UPDATE VESKA_FIN.BANCO SET CODIGO_ISPB = '60746948' WHERE CODIGO_BANCO = 237");
            const int64_t conta = fixtures::add_account(*c, {.codigo_banco = GetParam().codigo, .diretorio_remessa = pasta});
            const int64_t fornecedor = fixtures::add_supplier(*c, {});
            const TDateTime pagamento = host::demo::demo_payment_date(Date());
            lote = fixtures::add_batch(*c, {.conta = conta, .data_pagamento = pagamento});
            for (const char* numero : {"1001", "1002"})
                itens.push_back(fixtures::add_title_item(
                    *c, lote,
                    fixtures::add_title(*c, {.fornecedor = fornecedor, .numero_titulo = numero, .valor = 100.00,
                                             .data_vencimento = pagamento + 5, .data_vencimento_original = pagamento + 5,
                                             .codigo_banco_modalidade = GetParam().codigo, .modalidade_pagamento = "01",
                                             .razao_social_favorecido = "Fornecedor Exemplo SA",
                                             .tipo_pessoa_favorecido = "J", .cnpj_cpf_favorecido = "04.252.011/0001-10"})));
        }
        const std::string command = veska + " remessa " + GetParam().leiaute + " --lote " + std::to_string(lote) +
                                    " --yes --db " + dir + "/veska.db > " + dir + "/remessa.out 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::filesystem::path file;
        for (const auto& e : std::filesystem::directory_iterator(pasta)) file = e.path();
        return file;
    }

    // The seu número the remittance gave the item.
    static std::string seu_numero(const host::SimulatedBank& bank, int64_t item) {
        for (const host::BankBatch& b : bank.batches())
            for (const host::BankPayment& p : b.payments) {
                std::string digits;
                for (char ch : p.seu_numero)
                    if (ch >= '0' && ch <= '9') digits += ch;
                if (!digits.empty() && std::stoll(digits) == item) return p.seu_numero;
            }
        ADD_FAILURE() << "item " << item << " not in the remittance";
        return {};
    }

    // The items' answers as recorded, "-" for none.
    std::string retorno() const {
        std::string r;
        auto c = database();
        for (int64_t item : itens)
            r += c->query("SELECT NVL(RETORNO, '-') FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1",
                          {Variant::FromInt64(item)})[0][0].AsString();
        return r;
    }

    std::vector<int64_t> itens;
};

TEST_P(ReturnsInThePage, TheFilesOwnReaderReadsItAndTheSchedulingWaitsForThePayment) {
    const std::filesystem::path remessa = sent_batch();
    ASSERT_FALSE(remessa.empty()) << "no remittance written";
    const host::SimulatedBank bank(remessa);
    const std::string agendamento = std::string(GetParam().leiaute) + "_agendamento.RET",
                      pagamento = std::string(GetParam().leiaute) + "_pagamento.RET";
    bank.write_scheduling_confirmation(dir + "/" + agendamento, Now());
    bank.write_answer(dir + "/" + pagamento, Now(), true,
                      {{seu_numero(bank, itens[0]), "00"}, {seu_numero(bank, itens[1]), "01"}});
    ASSERT_EQ(retorno(), "--");

    const std::string screen = form("F_Processar_Retorno");
    const std::string rows = grid_texts(control("F_Processar_Retorno", "DBGrid1"));
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(menu("E_Banco")) + ")"));
        // The field holds another bank, as an earlier reading left it.
        retype(b, menu("E_Banco"), "237");
        auto read = [&](const std::string& file) {
            ASSERT_NO_FATAL_FAILURE(choose_return_file(b, file));
            ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(screen) + ")"))
                << "the return screen did not open; the page says " << dialog_text(b);
            EXPECT_EQ(value_of(b, menu("E_Banco")), std::to_string(GetParam().codigo));
            ASSERT_TRUE(b.wait_for(rows + ".split('|').length === 2")) << text_of(b, rows);
        };
        auto process = [&](const std::string& said) {
            b.click(control("F_Processar_Retorno", "b_processa"));
            answer(b, said, "OK");
        };
        auto close = [&] {
            b.click(screen + " .caption .close");
            ASSERT_TRUE(b.wait_for("!document.querySelector(" + quoted(screen) + ")"));
        };

        read(agendamento);
        EXPECT_EQ(text_of(b, rows).find("REJEITADO"), std::string::npos) << text_of(b, rows);
        b.screenshot(binary_dir() + "/display-retorno-agendamento-" + GetParam().leiaute + ".png");
        process("0 pagamento(s) aceito(s) e 0 rejeitado(s) registrados nos itens da remessa. "
                "2 agendamento(s) confirmado(s) aguardam a confirmação do pagamento.");
        close();
        EXPECT_EQ(retorno(), "--") << "a scheduling is no answer";

        read(pagamento);
        process("1 pagamento(s) aceito(s) e 1 rejeitado(s)");
        b.screenshot(binary_dir() + "/display-retorno-pagamento-" + GetParam().leiaute + ".png");
        close();
        EXPECT_EQ(retorno(), "OR");
    }
    EXPECT_EQ(ui.interrupt(), 0);
}

// A scheduling confirmation that refuses every payment is processed from the menu: both refusals
// recorded.
TEST_P(ReturnsInThePage, AFileThatRefusesEveryPaymentIsProcessed) {
    const std::filesystem::path remessa = sent_batch();
    ASSERT_FALSE(remessa.empty()) << "no remittance written";
    const host::SimulatedBank bank(remessa);
    const std::string recusas = std::string(GetParam().leiaute) + "_recusas.RET";
    bank.write_answer(dir + "/" + recusas, Now(), false,
                      {{seu_numero(bank, itens[0]), "AG"}, {seu_numero(bank, itens[1]), "AG"}});
    const std::string screen = form("F_Processar_Retorno");
    VeskaUi ui(veska, dir + "/veska.db", dir);
    {
        HeadlessChromium b;
        b.open(ui.url());
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(menu("B_Ler_Retorno")) + ")"));
        ASSERT_NO_FATAL_FAILURE(choose_return_file(b, recusas));
        ASSERT_TRUE(b.wait_for("document.querySelector(" + quoted(screen) + ")")) << dialog_text(b);
        const std::string rows = grid_texts(control("F_Processar_Retorno", "DBGrid1"));
        ASSERT_TRUE(b.wait_for(rows + ".split('|').filter(r => r.includes('REJEITADO')).length === 2")) << text_of(b, rows);
        b.click(control("F_Processar_Retorno", "b_processa"));
        answer(b, "0 pagamento(s) aceito(s) e 2 rejeitado(s)", "OK");
    }
    EXPECT_EQ(ui.interrupt(), 0);
    EXPECT_EQ(retorno(), "RR");
}

INSTANTIATE_TEST_SUITE_P(Banks, ReturnsInThePage, ::testing::Values(Bank{33, "santander"}, Bank{356, "real"}),
                         [](const ::testing::TestParamInfo<Bank>& i) { return std::string(i.param.leiaute); });

}  // namespace veska_ui_retorno_test
