// A payable title from entry to the bank files, as its users take it: the title is entered in
// the payable-title list of the loaded plug-in (ex_titulo_pagar), three payment modalities are
// added to it through the modality editor by a person typing, leaving fields and choosing from
// lists (a credit paid by Banco Real, a slip of Itaú read from its typeable line, a PIX key
// paid by Bradesco), and each is then sent in a payment batch of its bank by the host's
// send-to-bank screen and written by that bank's generator.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "host/PluginSession.h"
#include "host/SchemaInstaller.h"
#include "host/SendScreen.h"
#include "host/StoredPackages.h"
#include "host/demo/DemoData.h"
#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/fixtures/bar_code_types.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/fixtures/payables.h"
#include "tests/host/host_fixture.h"

namespace {

// A slip of bank 341 without a value (the amount is the modality's), due-date factor 1500, as
// its typeable line is printed; and its bar code.
constexpr const char* kLinhaItau = "34191.57007 00000.012344 56789.012343 1 15000000000000";
constexpr const char* kCodigoItau = "34191150000000000001570000000012345678901234";

struct Banco {
    int codigo;
    const char* nome;
    const char* remessa;  // the generator the host calls
};
const Banco kReal{356, "Banco Real", "ex_gera_pagamento_eletronico_real"};
const Banco kItau{341, "Banco Itau", "ex_gera_pagamento_eletronico_itau"};
const Banco kBradesco{237, "Banco Bradesco", "ex_gera_pagamento_eletronico_bradescocnab240"};

class ModalitiesEnteredAndSent : public ::testing::Test {
protected:
    void SetUp() override {
        c = db::Connection::open(":memory:");
        host::install_schema(*c);
        packages = std::make_unique<host::StoredPackages>(*c);
        fixtures::add_currency(*c, {});
        fixtures::add_payables_company(*c, {});
        fixtures::add_species(*c, {.codigo = "DUP", .usuarios = {"VESKA"}});
        fixtures::add_employee(*c, "VESKA", 1);
        fornecedor = fixtures::add_supplier(*c, {});
        fixtures::add_bank(*c, {.codigo_banco = 1, .nome = "Banco do Brasil", .remessa = "", .retorno = "",
                                .codigo_ispb = "00000000"});
        for (const Banco& b : {kReal, kItau, kBradesco}) {
            fixtures::add_bank(*c, {.codigo_banco = b.codigo, .nome = b.nome, .remessa = b.remessa});
            const std::filesystem::path pasta = dir.path() / std::to_string(b.codigo);
            std::filesystem::create_directory(pasta);
            conta[b.codigo] = fixtures::add_account(*c, {.codigo_banco = b.codigo, .diretorio_remessa = pasta.string() + "/"});
        }
        fixtures::add_bar_code_type(*c, {.codigo_banco = 341});
    }

    // The title's modalities as stored, by their paying bank.
    std::map<int, fixtures::TitleKeys> modalidades() {
        std::map<int, fixtures::TitleKeys> out;
        for (const auto& r : c->query("SELECT M.CODIGO_BANCO_MODALIDADE, M.SEQUENCIAL_TITULO_PAGAR,"
                                      " M.ID_TITULO_PAGAR_MODALIDADE FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M"))
            out[r.at(0).AsInteger()] = {r.at(1).AsInt64(), r.at(2).AsInt64(), fornecedor};
        return out;
    }
    std::string coluna(const fixtures::TitleKeys& k, const std::string& nome) {
        return c->query("SELECT " + nome + " FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE WHERE ID_TITULO_PAGAR_MODALIDADE = :1",
                        {Variant::FromInt64(k.id_titulo_pagar_modalidade)})
            .at(0)
            .at(0)
            .AsString();
    }

    // The modality sent alone in a batch of its bank's account, as the host's send-to-bank
    // screen hands it to the bank's generator; the records of the file written.
    std::vector<std::string> envia(const Banco& b, const fixtures::TitleKeys& k) {
        const int64_t lote =
            fixtures::add_batch(*c, {.conta = conta.at(b.codigo), .data_pagamento = host::demo::demo_payment_date(Date())});
        fixtures::add_title_item(*c, lote, k);
        person.expect_dialog(ui::Containing(" gerado !"), mtInformation, mrOk);
        {
            host::SendScreen screen(*c, lote);
            host::PluginSession session(*c, "brevant", {});
            session.call<void(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha**)>(
                b.remessa, &screen.screen_ref, &screen.companion_ref);
            session.close();
        }
        person.verify();
        EXPECT_EQ(c->query("SELECT SITUACAO FROM VESKA_FIN.PAGAMENTO_ELETRONICO WHERE SEQUENCIAL_PAGAMENTO = :1",
                           {Variant::FromInt64(lote)})
                      .at(0)
                      .at(0)
                      .AsString(),
                  "E");
        std::vector<std::string> records;
        for (const auto& e : std::filesystem::directory_iterator(dir.path() / std::to_string(b.codigo))) {
            std::ifstream in(e.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            for (size_t start = 0; start < bytes.size();) {
                const size_t end = bytes.find("\r\n", start);
                records.push_back(bytes.substr(start, end - start));
                start = end == std::string::npos ? bytes.size() : end + 2;
            }
        }
        return records;
    }
    // The detail record of a segment (position 14).
    static std::string segmento(const std::vector<std::string>& records, char s) {
        for (const std::string& r : records)
            if (r.size() == 240 && r[7] == '3' && r[13] == s) return r;
        ADD_FAILURE() << "no segment " << s;
        return std::string(240, ' ');
    }
    static std::string at(const std::string& r, int pos, int len) { return r.substr(pos - 1, len); }

    host_test::ScratchDir dir;
    std::shared_ptr<db::Connection> c;
    std::unique_ptr<host::StoredPackages> packages;
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
    fixtures::ModalityEditorPerson editor{person};
    std::map<int, int64_t> conta;
    int64_t fornecedor = 0;
};

TEST_F(ModalitiesEnteredAndSent, ACreditASlipAndAPixKeyReachTheirBanksFiles) {
    const std::string vencimento = FormatDateTime("dd/mm/yyyy", Date() + 30);
    person.expect_modal("F_Titulo_Pagar", [&](TForm& lista) {
        person.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& detalhe) {
            fixtures::Hands titulo(detalhe);
            titulo.type("DBEdit2", IntToStr(fornecedor)).leave();
            titulo.type("DBEdit1", "E2E-MOD-1").leave();
            titulo.type("DBDateEdit2", vencimento).leave();
            titulo.type("DBEdit7", "1000,00").leave();

            // A credit by TED in an account at Banco do Brasil, paid by Banco Real.
            editor.add(detalhe, [](fixtures::ModalityEditorHands& e) {
                e.bank(356).value("300,00").kind("DOC / TED");
                e.type("dbeCodBancoFornReal", "1").leave();
                e.type("dbAgFornReal", "4321").leave();
                e.type("dbDigAgFornReal", "0").leave();
                e.type("dbCcFornReal", "123456").leave();
                e.type("dbDigCcFornReal", "7").leave();
                e.choose_option("rgCamaraCompensacaoReal", "TED");
            });
            // Itaú's slip, its typeable line typed as printed.
            editor.add(detalhe, [](fixtures::ModalityEditorHands& e) {
                e.bank(341).value("500,00").kind("PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS");
                e.type("dbtCodBancoFornItau", "341").leave();
                e.choose_option("rgTipoLayoutItau", "Linha Digitável");
                e.type("edtCodBarItau", kLinhaItau).leave();
            });
            // A PIX transfer to a CPF key, paid by Bradesco.
            editor.add(detalhe, [](fixtures::ModalityEditorHands& e) {
                e.bank(237).kind("Pix Transferência").tab("TabPix");
                e.choose_option("cxDBRG_tipo_chave_pix", "CPF/CNPJ");
                e.type("DBM_chave_pix", "12345678909").leave();
            });
            // The first row reopened through "Modifica" shows what was typed, and is saved again.
            editor.change(detalhe, [](fixtures::ModalityEditorHands& e) {
                EXPECT_EQ(e.text("DBText2"), "Banco Real");
                EXPECT_EQ(e.text("dbCcFornReal"), "123456");
                EXPECT_EQ(e.column("MODALIDADE_PAGAMENTO"), "03");
            });
            titulo.click("B_Grava");
        });
        fixtures::Hands(lista).click("B_Novo");
        lista.Close();
    });
    {
        host::PluginSession session(*c, "brevant", {});
        session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, true);
        session.close();
    }
    person.verify();

    const auto titulos = c->query("SELECT NUMERO_TITULO, VALOR FROM VESKA_FIN.TITULO_PAGAR");
    ASSERT_EQ(titulos.size(), 1u);
    EXPECT_EQ(titulos[0][0].AsString(), "E2E-MOD-1");
    EXPECT_EQ(titulos[0][1].AsString(), "1000");
    std::map<int, fixtures::TitleKeys> m = modalidades();
    ASSERT_EQ(m.size(), 3u);
    // What was typed and chosen is in the rows: the amounts (the last row took what was left),
    // the TED, the slip's parts cut from its line, the key and its type.
    EXPECT_EQ(coluna(m[356], "VALOR"), "300");
    EXPECT_EQ(coluna(m[356], "CODIGO_COMPENSACAO"), "018");
    EXPECT_EQ(coluna(m[341], "VALOR"), "500");
    EXPECT_EQ(coluna(m[341], "FATOR_VENCIMENTO"), "1500");
    EXPECT_EQ(coluna(m[341], "CAMPO_LIVRE"), "1570000000012345678901234");
    EXPECT_EQ(coluna(m[237], "VALOR"), "200");
    EXPECT_EQ(coluna(m[237], "TIPO_CHAVE"), "03");
    EXPECT_EQ(coluna(m[237], "CHAVE_PIX"), "12345678909");

    // The credit: Real's segment A sends it by TED to the payee's bank, branch and account and
    // pays 300,00.
    const std::vector<std::string> real = envia(kReal, m[356]);
    ASSERT_FALSE(real.empty());
    EXPECT_EQ(at(real[0], 1, 3), "356");
    const std::string a = segmento(real, 'A');
    EXPECT_EQ(at(a, 18, 3), "018");
    EXPECT_EQ(at(a, 21, 3), "001");
    EXPECT_EQ(at(a, 24, 6), "043210");
    EXPECT_EQ(at(a, 30, 13), "0000001234567");
    EXPECT_EQ(at(a, 120, 15), "000000000030000");

    // The slip: Itaú's segment J carries its bar code and pays 500,00.
    const std::vector<std::string> itau = envia(kItau, m[341]);
    const std::string j = segmento(itau, 'J');
    EXPECT_EQ(at(j, 18, 44), kCodigoItau);
    EXPECT_EQ(at(j, 153, 15), "000000000050000");

    // The key: Bradesco's PIX transfer goes by the PIX clearing, its segment B holds the key's
    // type and the key.
    const std::vector<std::string> bradesco = envia(kBradesco, m[237]);
    EXPECT_EQ(at(segmento(bradesco, 'A'), 18, 3), "009");
    const std::string b = segmento(bradesco, 'B');
    EXPECT_EQ(at(b, 15, 3), "03 ");
    EXPECT_EQ(TrimRight(at(b, 128, 99)), "12345678909");
    EXPECT_EQ(at(segmento(bradesco, 'A'), 120, 15), "000000000020000");
}

// A company paid by a transfer chosen on Itaú's page: its CNPJ is stored with the person type
// of a company, and Itaú's segment B names it with the inscription type of a CNPJ.
TEST_F(ModalitiesEnteredAndSent, ACompanyPayeeGoesOutAsACompany) {
    const std::string vencimento = FormatDateTime("dd/mm/yyyy", Date() + 30);
    person.expect_modal("F_Titulo_Pagar", [&](TForm& lista) {
        person.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& detalhe) {
            fixtures::Hands titulo(detalhe);
            titulo.type("DBEdit2", IntToStr(fornecedor)).leave();
            titulo.type("DBEdit1", "E2E-MOD-PJ").leave();
            titulo.type("DBDateEdit2", vencimento).leave();
            titulo.type("DBEdit7", "800,00").leave();
            editor.add(detalhe, [](fixtures::ModalityEditorHands& e) {
                e.bank(341).value("800,00").kind("TED - OUTRO TITULAR");
                e.type("dbeCodBancoFornItau", "1").leave();
                e.type("dbAgFornItau", "4321").leave();
                e.type("dbDigAgFornItau", "0").leave();
                e.type("dbCcFornItau", "123456").leave();
                e.type("dbDigCcFornItau", "7").leave();
            });
            titulo.click("B_Grava");
        });
        fixtures::Hands(lista).click("B_Novo");
        lista.Close();
    });
    {
        host::PluginSession session(*c, "brevant", {});
        session.call<void(void*, bool)>("ex_titulo_pagar", nullptr, true);
        session.close();
    }
    person.verify();

    std::map<int, fixtures::TitleKeys> m = modalidades();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(coluna(m[341], "TIPO_PESSOA_FAVORECIDO"), "J");
    EXPECT_EQ(coluna(m[341], "CNPJ_CPF_FAVORECIDO"), "04.252.011/0001-10");
    const std::string b = segmento(envia(kItau, m[341]), 'B');
    EXPECT_EQ(at(b, 18, 1), "2");
    EXPECT_EQ(at(b, 19, 14), "04252011000110");
}

}  // namespace
