// A payment reaches the bank it names in every layout: a transfer between the company's own
// accounts, at the paying bank or at another, and a title's TED beside it, each with the clearing
// code (or the kind, or the ISPB) its layout routes by, read at its place in the file's bytes;
// and where that cannot be worked out the item is refused by name.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoBradesco.h"
#include "remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoBrasil.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoCitiBank.h"
#include "remittance/U_GeraPagamentoEletronicoHSBC.h"
#include "remittance/U_GeraPagamentoEletronicoItau.h"
#include "remittance/U_GeraPagamentoEletronicoReal.h"
#include "remittance/U_GeraPagamentoEletronicoSafra.h"
#include "remittance/U_GeraPagamentoEletronicoSantander.h"
#include "remittance/U_GeraPagamentoEletronicoUnibanco.h"

namespace transfer_routing_test {

using namespace remit_frame_test;

namespace {

using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

// The four payments of the table, in this order.
enum Pagamento { MesmoBanco, TedOutroBanco, DocOutroBanco, TituloTed };

struct Leiaute {
    const char* nome;
    fixtures::Bank banco;
    Gerador gerador;
    fixtures::Bank outro;  // the bank of the other account and of the title's payee
    // The kinds the transfers carry (at the paying bank, TED and DOC to the other bank) and the
    // title's TED kind with its clearing code as the bank's page stores it.
    std::array<const char*, 3> transferencias;
    const char* titulo_ted;
    const char* compensacao_titulo;
    // Where the routing is read: the first segment A of a CNAB 240 file, else the detail line
    // of that index; and the field's place.
    bool segmento_a;
    size_t linha;
    size_t inicio, largura;
    std::array<const char*, 4> esperado;
    const char* extensao = ".REM";
    const char* gerado = " gerado !";
};

void PrintTo(const Leiaute& l, std::ostream* os) { *os << l.nome; }

const fixtures::Bank kBradesco{.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"};
const fixtures::Bank kItau{.codigo_banco = 341, .nome = "Banco Itau", .codigo_ispb = "60701190"};

const Leiaute kLeiautes[] = {
    {"cnab240", {.codigo_banco = 748, .nome = "Banco Generico", .remessa = "ex_gera_pagamento_eletronico_cnab240"},
     &remittance::cnab240::GeraPagamentoEletronico, kBradesco, {"01", "41", "03"}, "41", "018", true, 0, 18, 3,
     {"000", "018", "018", "018"}},
    {"bradescocnab240",
     {.codigo_banco = 237, .nome = "Banco Bradesco", .remessa = "ex_gera_pagamento_eletronico_bradescocnab240"},
     &remittance::bradesco_cnab240::GeraPagamentoEletronico, kItau, {"01", "01", "03"}, "41", "018", true, 0, 18, 3,
     {"000", "018", "018", "018"}},
    // Banco do Brasil sends a TED below 5.000,00 as a DOC: these pay more.
    {"brasil", {.codigo_banco = 1, .nome = "Banco do Brasil", .remessa = "ex_gera_pagamento_eletronico_brasil", .codigo_ispb = "00000000"},
     &remittance::brasil::GeraPagamentoEletronico, kBradesco, {"01", "03", "05"}, "03", "018", true, 0, 18, 3,
     {"000", "018", "018", "018"}},
    {"hsbc", {.codigo_banco = 399, .nome = "HSBC Bank Brasil", .remessa = "ex_gera_pagamento_eletronico_hsbc"},
     &remittance::hsbc::GeraPagamentoEletronico, kBradesco, {"01", "03", "03"}, "03", "018", true, 0, 18, 3,
     {"000", "018", "018", "018"}},
    // Itaú names the bank beside "000" and routes by the batch's kind.
    {"itau", {.codigo_banco = 341, .nome = "Banco Itau"}, &remittance::itau::GeraPagamentoEletronico, kBradesco,
     {"01", "41", "03"}, "41", "018", true, 0, 18, 6, {"000341", "000237", "000237", "000237"}},
    {"real", {.codigo_banco = 356, .nome = "Banco Real", .remessa = "ex_gera_pagamento_eletronico_real"},
     &remittance::real::GeraPagamentoEletronico, kBradesco, {"01", "03", "03"}, "03", "018", true, 0, 18, 3,
     {"000", "018", "018", "018"}},
    {"santander",
     {.codigo_banco = 33, .nome = "Banco Santander", .remessa = "ex_gera_pagamento_eletronico_santander"},
     &remittance::santander::GeraPagamentoEletronico, kBradesco, {"01", "03", "03"}, "03", "018", true, 0, 18, 3,
     {"000", "018", "018", "018"}, ".TXT", " gerado!"},
    // Safra routes by the receiving bank's ISPB.
    {"safra",
     {.codigo_banco = 422, .nome = "Banco Safra", .leiaute_pagfor = "CNAB 400",
      .remessa = "ex_gera_pagamento_eletronico_safra", .retorno = "", .codigo_ispb = "58160789"},
     &remittance::safra::GeraPagamentoEletronico, kBradesco, {"CC", "TED", "DOC"}, "TED", "", false, 1, 209, 8,
     {"58160789", "60746948", "60746948", "60746948"}},
    // Citibank by the payment's kind.
    {"citibank",
     {.codigo_banco = 745, .nome = "Citibank", .leiaute_pagfor = "CNAB 600",
      .remessa = "ex_gera_pagamento_eletronico_citibank", .retorno = ""},
     &remittance::citibank::GeraPagamentoEletronico, kBradesco, {"072", "083", "071"}, "083", "", false, 0, 23, 3,
     {"072", "083", "071", "083"}},
    // Pag-For names the receiving bank; its kind routes.
    {"bradesco",
     {.codigo_banco = 237, .nome = "Banco Bradesco", .leiaute_pagfor = "CNAB 500",
      .remessa = "ex_gera_pagamento_eletronico_bradesco", .retorno = ""},
     &remittance::bradesco::GeraPagamentoEletronico, kItau, {"01", "07", "03"}, "07", "", false, 1, 96, 3,
     {"237", "341", "341", "341"}},
    // Unibanco by its compensation digit, "7" a TED.
    {"unibanco",
     {.codigo_banco = 409, .nome = "Unibanco", .leiaute_pagfor = "CNAB 320",
      .remessa = "ex_gera_pagamento_eletronico_unibanco", .retorno = ""},
     &remittance::unibanco::GeraPagamentoEletronico, kBradesco, {"02", "01", "01"}, "01", "7", false, 1, 53, 1,
     {"7", "7", "7", "7"}},
};

class TransferRouting : public BancoRemessa, public ::testing::WithParamInterface<Leiaute> {
protected:
    TransferRouting() : BancoRemessa(GetParam().banco, GetParam().gerador, GetParam().outro) {}

    // An account of the company at that bank, to receive a transfer.
    int64_t conta_em(int banco) {
        return fixtures::add_account(*c, {.codigo_banco = banco, .codigo_agencia = "4321", .numero_conta = "55667",
                                          .digito_conta = "8", .parametros = false});
    }
    int64_t transferencia(int64_t lote, int banco, const char* kind) {
        return fixtures::add_transfer(*c, lote, {.conta_destino = conta_em(banco), .valor = 6000.00,
                                                 .modalidade_pagamento = kind});
    }
    void titulo_ted(int64_t lote) {
        fixtures::Title t{.valor = 6000.00};
        t.modalidade_pagamento = GetParam().titulo_ted;
        t.finalidade_doc = "01";
        t.codigo_banco_fornecedor = GetParam().outro.codigo_banco;
        t.digito_conta_fornecedor = "1";
        Colunas colunas;
        if (*GetParam().compensacao_titulo != '\0')
            colunas.push_back({"CODIGO_COMPENSACAO", Variant(GetParam().compensacao_titulo)});
        add(lote, t, colunas);
    }

    // The routing field of the one payment of the file just written.
    std::string roteamento() {
        const std::vector<std::string> nomes = files();
        if (nomes.empty()) return "(sem arquivo)";
        const std::vector<Line> file = linhas(nomes.back());
        const Leiaute& l = GetParam();
        for (size_t i = 0; i < file.size(); ++i) {
            const std::string& bytes = file[i].bytes;
            const bool e_esta = l.segmento_a ? bytes.size() > 14 && bytes[7] == '3' && bytes[13] == 'A' : i == l.linha;
            if (e_esta) return bytes.substr(l.inicio - 1, l.largura);
        }
        return "(sem detalhe)";
    }
};

TEST_P(TransferRouting, EachPaymentCarriesTheRoutingOfItsBank) {
    const Leiaute& l = GetParam();
    const char* const casos[] = {"transferência no banco pagador", "TED entre contas a outro banco",
                                 "transferência de outra modalidade a outro banco", "TED de um título"};
    for (int caso = MesmoBanco; caso <= TituloTed; ++caso) {
        SCOPED_TRACE(casos[caso]);
        const int64_t lote = novo_lote();
        if (caso == MesmoBanco) transferencia(lote, l.banco.codigo_banco, l.transferencias[0]);
        if (caso == TedOutroBanco) transferencia(lote, l.outro.codigo_banco, l.transferencias[1]);
        if (caso == DocOutroBanco) transferencia(lote, l.outro.codigo_banco, l.transferencias[2]);
        if (caso == TituloTed) titulo_ted(lote);
        const std::string nome = "PG15120" + std::to_string(caso) + l.extensao;
        person.expect_dialog("Arquivo " + pasta() + nome + l.gerado, mtInformation, mrOk);
        EXPECT_TRUE(gera_banco(lote)) << ::testing::PrintToString(log_rows());
        EXPECT_EQ(roteamento(), l.esperado[caso]);
        person.verify();
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, TransferRouting, ::testing::ValuesIn(kLeiautes),
                         [](const ::testing::TestParamInfo<Leiaute>& i) { return std::string(i.param.nome); });

// Safra routes a credit by its bank's ISPB: a transfer to a bank whose registry row has none, a
// title paid to a bank without a row, are each refused by name, never sent as "00000000".
class SafraIspb : public BancoRemessa {
protected:
    SafraIspb() : BancoRemessa(kLeiautes[7].banco, kLeiautes[7].gerador, {.codigo_banco = 41, .nome = "Banrisul", .codigo_ispb = ""}) {}
};

TEST_F(SafraIspb, ACreditWhoseBankHasNoIspbIsRefusedByName) {
    const int64_t lote = novo_lote();
    const int64_t destino = fixtures::add_account(*c, {.codigo_banco = 41, .parametros = false});
    const int64_t item = fixtures::add_transfer(*c, lote, {.conta_destino = destino, .modalidade_pagamento = "TED"});
    fixtures::Title t{.valor = 80.00};
    t.modalidade_pagamento = "TED";
    t.finalidade_doc = "01";
    t.codigo_banco_fornecedor = 260;  // no row in the registry
    t.digito_conta_fornecedor = "1";
    const int64_t titulo = add(lote, t).titulo.sequencial_titulo_pagar;
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    EXPECT_EQ(log_rows(),
              (std::vector<std::string>{
                  "0 Transferência TRANSF-01/ENTRE CONTAS (item " + std::to_string(item) +
                      "): O banco 41 não tem código ISPB no cadastro de bancos: o pagamento não pode ser gravado!",
                  std::to_string(titulo) +
                      " O banco 260 não tem código ISPB no cadastro de bancos: o pagamento não pode ser gravado!"}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

}  // namespace

}  // namespace transfer_routing_test
