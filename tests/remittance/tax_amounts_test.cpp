// A tax's segment N adds up to what it pays, in every CNAB 240 layout whose records take it: the
// principal is the amount paid less the fine, the interest and the other entities written beside
// it, and a fine or interest is declared only for a title paid late. Each field is read at its
// place in the file's bytes and compared with the figure worked out by hand.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "remit_frame_fixture.h"
#include "remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoBrasil.h"
#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"
#include "remittance/U_GeraPagamentoEletronicoItau.h"
#include "remittance/U_GeraPagamentoEletronicoReal.h"
#include "remittance/U_GeraPagamentoEletronicoSantander.h"

namespace tax_amounts_test {

using namespace remit_frame_test;

namespace {

using Gerador = void (*)(TF_Enviar_Pagamento_Banco**, TF_Enviar_Pagamento_Banco_Senha*);

// The amounts of one payment, in cents.
struct Parcelas {
    int64_t principal, multa, juros, outras;
};

// What each form writes where: a figure of Parcelas (or a sum of them) at a place.
enum class Figura { Principal, PrincipalEOutras, Multa, Juros, JurosEOutras, Outras, MultaEJuros, Pago };
struct Campo {
    Figura figura;
    size_t inicio, largura;
};
using Campos = std::map<std::string, std::vector<Campo>>;
// The CNAB 240 segment N of the base, the amount paid at 96-110.
const Campos kCampos = {
    {"16", {{Figura::Pago, 96, 15}, {Figura::Principal, 160, 15}, {Figura::Multa, 175, 15}, {Figura::JurosEOutras, 190, 15}}},
    {"18", {{Figura::Pago, 96, 15}, {Figura::Principal, 165, 15}, {Figura::Multa, 180, 15}, {Figura::JurosEOutras, 195, 15}}},
    {"17", {{Figura::Pago, 96, 15}, {Figura::Principal, 141, 15}, {Figura::Outras, 156, 15}, {Figura::MultaEJuros, 171, 15}}},
    {"22", {{Figura::Pago, 96, 15}, {Figura::Principal, 187, 15}, {Figura::JurosEOutras, 202, 14}, {Figura::Multa, 216, 14}}},
};
// Itaú's own segment N: no field for other entities, which stay in the principal.
const Campos kCamposItau = {
    {"16", {{Figura::PrincipalEOutras, 64, 14}, {Figura::MultaEJuros, 92, 14}, {Figura::Pago, 106, 14}}},
    {"17", {{Figura::PrincipalEOutras, 44, 14}, {Figura::MultaEJuros, 58, 14}, {Figura::Pago, 86, 14}}},
    {"18", {{Figura::PrincipalEOutras, 64, 14}, {Figura::Multa, 78, 14}, {Figura::Juros, 92, 14}, {Figura::Pago, 106, 14}}},
    {"22", {{Figura::PrincipalEOutras, 83, 14}, {Figura::Juros, 97, 14}, {Figura::Multa, 111, 14}, {Figura::Pago, 125, 14}}},
};

struct Leiaute {
    const char* nome;
    fixtures::Bank banco;
    Gerador gerador;
    std::vector<std::string> tributos;  // the kinds of tax its segment N takes
    const char* extensao = ".REM";
    const char* gerado = " gerado !";
    const Campos* campos = &kCampos;
    size_t seu = 18;  // where SEU_NUMERO starts
};
void PrintTo(const Leiaute& l, std::ostream* os) { *os << l.nome; }

const Leiaute kLeiautes[] = {
    {"cnab240", {.codigo_banco = 748, .nome = "Banco Generico", .remessa = "ex_gera_pagamento_eletronico_cnab240"},
     &remittance::cnab240::GeraPagamentoEletronico, {"16", "17", "18"}},
    {"bradescocnab240",
     {.codigo_banco = 237, .nome = "Banco Bradesco", .remessa = "ex_gera_pagamento_eletronico_bradescocnab240"},
     &remittance::bradesco_cnab240::GeraPagamentoEletronico, {"16", "17", "18", "22"}},
    {"brasil", {.codigo_banco = 1, .nome = "Banco do Brasil", .remessa = "ex_gera_pagamento_eletronico_brasil"},
     &remittance::brasil::GeraPagamentoEletronico, {"16", "17", "18", "22"}},
    {"real", {.codigo_banco = 356, .nome = "Banco Real", .remessa = "ex_gera_pagamento_eletronico_real"},
     &remittance::real::GeraPagamentoEletronico, {"16", "17", "18", "22"}},
    {"santander",
     {.codigo_banco = 33, .nome = "Banco Santander", .remessa = "ex_gera_pagamento_eletronico_santander"},
     &remittance::santander::GeraPagamentoEletronico, {"16", "17", "18", "22"}, ".TXT", " gerado!"},
    {"itau", {.codigo_banco = 341, .nome = "Banco Itau", .remessa = "ex_gera_pagamento_eletronico_itau"},
     &remittance::itau::GeraPagamentoEletronico, {"16", "17", "18", "22"}, ".REM", " gerado !", &kCamposItau, 196},
};

int64_t figura(const Parcelas& p, Figura f) {
    switch (f) {
        case Figura::Principal: return p.principal;
        case Figura::PrincipalEOutras: return p.principal + p.outras;
        case Figura::Juros: return p.juros;
        case Figura::Pago: return p.principal + p.multa + p.juros + p.outras;
        case Figura::Multa: return p.multa;
        case Figura::JurosEOutras: return p.juros + p.outras;
        case Figura::Outras: return p.outras;
        case Figura::MultaEJuros: return p.multa + p.juros;
    }
    return -1;
}

std::string centavos(int64_t v, size_t largura) {
    const std::string d = std::to_string(v);
    return std::string(largura - d.size(), '0') + d;
}

// Every title a tax of 1.000,00 with a fine of 20,00 and 0,25 a day of interest on record.
struct Caso {
    const char* nome;
    double pago;
    TDateTime vencimento;
    double outras;
    Parcelas parcelas;
};
const Caso kCasos[] = {
    // Paid on its due date: the fine on record is not charged.
    {"no vencimento", 1000.00, kPagamento, 0, {100000, 0, 0, 0}},
    // Ten days late (due Friday 12/12, paid Monday 22/12): the fine and 2,50 of interest.
    {"com multa e juros", 1022.50, 46003, 0, {100000, 2000, 250, 0}},
    {"com outras entidades", 1015.00, kPagamento, 15.00, {100000, 0, 0, 1500}},
};

class TaxAmounts : public BancoRemessa, public ::testing::WithParamInterface<Leiaute> {
protected:
    TaxAmounts() : BancoRemessa(GetParam().banco, GetParam().gerador, outro(GetParam())) {}
    // The registry's second bank, another than the layout's own.
    static fixtures::Bank outro(const Leiaute& l) {
        if (l.banco.codigo_banco == 237) return {.codigo_banco = 341, .nome = "Banco Itau"};
        return {.codigo_banco = 237, .nome = "Banco Bradesco", .codigo_ispb = "60746948"};
    }
};

TEST_P(TaxAmounts, PrincipalFineInterestAndOtherEntitiesAddUpToTheAmountPaid) {
    const Leiaute& l = GetParam();
    const int64_t lote = novo_lote();
    struct Item {
        std::string kind;
        const Caso* caso;
    };
    std::map<int64_t, Item> itens;
    for (const std::string& kind : l.tributos)
        for (const Caso& k : kCasos) {
            fixtures::Title t{.valor = k.pago, .data_vencimento = k.vencimento, .data_vencimento_original = k.vencimento,
                              .multa = 20.00, .mora_diaria = 0.25};
            t.modalidade_pagamento = kind;
            t.finalidade_doc = "01";
            const Colunas colunas = {{"TIPO_CONTRIBUINTE", Variant("2")}, {"ID_CONTRIBUINTE", Variant("11222333000181")},
                                     {"NOME_CONTRIBUINTE", Variant("Empresa Pagadora")},
                                     {"CODIGO_RECEITA_TRIBUTO", Variant(kind == "17" ? "2100" : "0220")},
                                     {"EXERCICIO", Variant(kind == "17" || kind == "22" ? "112025" : "30112025")},
                                     {"VALOR_RECEITA_BRUTA_ACUMULADA", Variant(400000.00)},
                                     {"VALOR_OUTRAS_ENTIDADES", Variant(k.outras)}};
            itens[add(lote, t, colunas).item] = {kind, &k};
        }
    person.expect_dialog("Arquivo " + pasta() + "PG151200" + l.extensao + l.gerado, mtInformation, mrOk);
    ASSERT_TRUE(gera_banco(lote)) << ::testing::PrintToString(log_rows());

    size_t vistos = 0;
    for (const Line& linha : linhas(std::string("PG151200") + l.extensao)) {
        const std::string& r = linha.bytes;
        if (r.size() < 240 || r[7] != '3' || r[13] != 'N') continue;
        std::string seu = r.substr(l.seu - 1, 20);
        seu.erase(seu.find_last_not_of(' ') + 1);
        if (!seu.empty() && seu[0] == 'D') seu.erase(0, 1);
        const Item& it = itens.at(std::stoll(seu));
        SCOPED_TRACE(it.kind + " " + it.caso->nome);
        ++vistos;
        const Parcelas& p = it.caso->parcelas;
        EXPECT_EQ(p.principal + p.multa + p.juros + p.outras, static_cast<int64_t>(it.caso->pago * 100 + 0.5));
        for (const Campo& c : l.campos->at(it.kind))
            EXPECT_EQ(r.substr(c.inicio - 1, c.largura), centavos(figura(p, c.figura), c.largura)) << "at " << c.inicio;
    }
    EXPECT_EQ(vistos, itens.size());
}

// A tax whose record carries the revenue code and the contributor is never sent with zeros for
// them: a DARF without either, and a GPS without its contributor, are refused naming the title
// and the field, and no file is written.
TEST_P(TaxAmounts, ATaxWithoutItsRevenueCodeOrContributorIsRefusedByName) {
    const int64_t lote = novo_lote();
    fixtures::Title darf{.valor = 100.00};
    darf.modalidade_pagamento = "16";
    darf.finalidade_doc = "01";
    fixtures::Title gps = darf;
    gps.modalidade_pagamento = "17";
    const int64_t sem_nada = add(lote, darf).titulo.sequencial_titulo_pagar;
    const int64_t sem_contribuinte =
        add(lote, gps, {{"CODIGO_RECEITA_TRIBUTO", Variant("2100")}, {"EXERCICIO", Variant("112025")}})
            .titulo.sequencial_titulo_pagar;
    person.expect_preview().expect_dialog("Envio do arquivo cancelado !", mtInformation, mrOk);
    EXPECT_FALSE(gera_banco(lote));
    const std::string receita = " Tributo sem o código da receita (CODIGO_RECEITA_TRIBUTO): o pagamento não pode ser gravado!";
    const std::string contribuinte =
        " Tributo sem o CNPJ/CPF do contribuinte (ID_CONTRIBUINTE): o pagamento não pode ser gravado!";
    EXPECT_EQ(log_as_written(), (std::vector<std::string>{std::to_string(sem_nada) + receita,
                                                          std::to_string(sem_nada) + contribuinte,
                                                          std::to_string(sem_contribuinte) + contribuinte}));
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(batch_state(lote), "A - 0");
}

INSTANTIATE_TEST_SUITE_P(Layouts, TaxAmounts, ::testing::ValuesIn(kLeiautes),
                         [](const ::testing::TestParamInfo<Leiaute>& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace tax_amounts_test
