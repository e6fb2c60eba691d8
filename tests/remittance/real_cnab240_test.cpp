// Banco Real's CNAB 240 remittance: the records each kind writes with their key fields, the
// face value as the amount paid and summed by the trailers while the file check totals the
// gross values, the surcharge and discount cases, and the records the file check refuses.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/SysUtils.h"
#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoREAL.h"
#include "bankfile/format.h"

using namespace remit_frame_test;
using ui::Containing;

namespace {

inline const char* const kGerado = "PG151200.REM";
using Colunas = std::vector<std::pair<std::string, Variant>>;

std::string z(size_t n) { return std::string(n, '0'); }

// A title of 100.00 due the day before the payment: one day late with a fine of 2.00 and 0.50
// of interest, a rebate of 5.00 and a discount of 5.00 up to the payment date. Rule set B:
// surcharge 2.00 + 0.50, discount 5.00 + 5.00; the face value is 100.00 - 2.50 + 10.00.
fixtures::Title titulo(const std::string& kind) {
    return {.valor = 100.00, .data_vencimento = 46012, .data_vencimento_original = 46012, .data_desconto = 46013,
            .desconto = 5.00, .multa = 2.00, .mora_diaria = 0.50, .abatimento = 5.00,
            .modalidade_pagamento = kind};
}

const Colunas kContribuinte = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11.222.333/0001-81")},
                               {"NOME_CONTRIBUINTE", Variant("São Paulo Comércio")},
                               {"CODIGO_RECEITA_TRIBUTO", Variant("0220")}};
Colunas mais(Colunas a, const Colunas& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
const Colunas kVeiculo = mais(kContribuinte, {{"EXERCICIO", Variant("2025")}, {"RENAVAM", Variant("123456789")},
                                              {"UNIDADE_FEDERATIVA", Variant("SP")}, {"CODIGO_MUNICIPIO", Variant("7107")},
                                              {"PLACA", Variant("ABC1234")}, {"NUMERO_PARCELA_NOTIFICACAO", Variant("1")}});
const Colunas kBoleto = {{"DIGITO_CODIGO_BARRA", Variant("7")}, {"FATOR_VENCIMENTO", Variant("1234")},
                         {"VALOR_DOCUMENTO", Variant(100.00)}, {"CAMPO_LIVRE", Variant("1570000000012345678901234")},
                         {"NOSSO_NUMERO", Variant("NN-998877")}};

class RealCnab240 : public RemitFrame {
protected:
    void SetUp() override {
        RemitFrame::SetUp();
        fixtures::add_bank(*c, {.codigo_banco = 356, .nome = "Banco Real", .remessa = "ex_gera_pagamento_eletronico_real",
                                .retorno = "ex_processar_retorno_real"});
        fixtures::add_bank(*c, {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"});
        real = fixtures::add_account(*c, {.codigo_banco = 356, .diretorio_remessa = pasta()});
    }

    int64_t novo_lote() { return fixtures::add_batch(*c, {.conta = real, .data_pagamento = kPagamento}); }

    int64_t add(int64_t lote, fixtures::Title t, const Colunas& colunas = {}) {
        if (t.fornecedor == 0) t.fornecedor = fornecedor;
        t.codigo_banco_modalidade = 356;
        const fixtures::TitleKeys k = fixtures::add_title(*c, t);
        if (!colunas.empty()) fixtures::set_modality(*c, k, colunas);
        fixtures::add_title_item(*c, lote, k);
        return k.sequencial_titulo_pagar;
    }

    // Runs the generator as ex_gera_pagamento_eletronico_real does; false on the silent abort.
    bool gera_real(int64_t lote) {
        host::SendScreen screen(*c, lote);
        try {
            remittance::real::GeraPagamentoEletronico(&screen.screen_ref, &screen.companion());
        } catch (const EAbort&) {
            return false;
        }
        return true;
    }

    std::vector<Line> linhas() const { return read_lines(pasta() + kGerado); }

    int64_t real = 0;
};

// One batch of the file: its header, details and trailer.
struct Lote {
    const Line* header = nullptr;
    std::vector<const Line*> detalhes;
    const Line* trailer = nullptr;
};
std::map<std::string, Lote> por_modalidade(std::vector<Line>&&) = delete;  // the batches point into the lines
std::map<std::string, Lote> por_modalidade(const std::vector<Line>& lines) {
    std::map<std::string, Lote> out;
    Lote* atual = nullptr;
    for (const Line& l : lines) {
        const char tipo = l.bytes.at(7);
        if (tipo == '1') atual = &out[l.bytes.substr(11, 2)], atual->header = &l;
        if (tipo == '3') atual->detalhes.push_back(&l);
        if (tipo == '5') atual->trailer = &l;
    }
    return out;
}

// A slip stored without its value: the bar code rebuilt from the due date and the gross value,
// and 0 paid at 153-167.
TEST_F(RealCnab240, RebuiltSlipWritesZeroAsThePaidAmount) {
    const int64_t lote = novo_lote();
    Colunas slip = kBoleto;
    slip[2] = {"VALOR_DOCUMENTO", Variant(0.0)};
    add(lote, titulo("31"), slip);
    person.expect_dialog("Arquivo " + pasta() + kGerado + " gerado !", mtInformation, mrOk);
    ASSERT_TRUE(gera_real(lote));
    const std::vector<Line> file = linhas();  // the batches point into it
    const auto lotes = por_modalidade(file);
    const std::string j = lotes.at("31").detalhes.at(0)->bytes;
    EXPECT_EQ(j.substr(152, 15), z(15));
    // 21/12/2025 is day 10302 from 07/10/1997, factor 1302 once the factor restarts at 1000;
    // the value is the gross 100.00.
    EXPECT_EQ(j.substr(17, 4), "2379");
    EXPECT_EQ(j.substr(22, 39), "1302" "0000010000" "1570000000012345678901234");
}

// A negative amount keeps its minus sign: the record is longer and the file check refuses the file.
TEST_F(RealCnab240, NegativeAmountMakesALongRecordThatTheCheckRefuses) {
    const int64_t lote = novo_lote();
    fixtures::Title t = titulo("01");
    t.valor = -50.00;
    t.multa = 0;
    t.mora_diaria = 0;
    t.abatimento = 0;
    t.desconto = 0;
    add(lote, t);
    person.expect_dialog(Containing("(Tamanho inválido)"), mtInformation, mrOk);
    gera_real(lote);
    const auto lines = linhas();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.at(2).bytes.size(), 241u);
    EXPECT_EQ(lines.at(2).bytes.substr(119, 16), "-000000000005000");
    EXPECT_EQ(batch_state(lote).substr(0, 1), "A");
}

}  // namespace
