#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"

#include <cmath>
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/generation_frame.h"
#include "bankfile/format.h"
#include "remittance/layouts/cnab240_barcode.h"
#include "bankfile/layouts/cnab240_base.h"
#include "routines/Rotinas.h"

namespace {

using namespace remittance;
using remittance::RemittanceRun;
using bankfile::RecordWriter;
using bankfile::Values;
namespace cnab = bankfile::cnab240;

const char* const kPrograma = "/*PRG #7863*/";
constexpr RegraValores kRegra = RegraValores::A;

// The digits of a text, in order (the unit's own name for the shared routine).
std::string SoNumero(const std::string& Texto) { return ApenasNumeros(Texto); }

int64_t inteiro_de(const std::string& s) { return StrToInt64(Trim(s)); }

std::string caractere(const std::string& s, size_t i) { return i < s.size() ? s.substr(i, 1) : std::string(); }

// The checks of one item that this layout needs on top of the frame's.
void valida_item(RemittanceRun& Run, TQuery& a) {
    const double titulo = numero(a, "SEQUENCIAL_TITULO_PAGAR");
    const double fornecedor = numero(a, "CODIGO_FORNECEDOR");
    auto loga = [&](const std::string& m) { GravaLogRemessa(titulo, fornecedor, m); };
    const std::string kind = codigo_modalidade(texto(a, "MODALIDADE_PAGAMENTO"));
    const bool credito = um_de(kind, {"01", "03", "05", "41", "43"});

    if ((credito || kind == "30" || kind == "31") && vazio(a, "CODIGO_BANCO_FORNECEDOR"))
        loga("Código banco fornecedor incorreto!");
    if (kind == "02" && (vazio(a, "CODIGO_AGENCIA_FORNECEDOR") || vazio(a, "DIGITO_AGENCIA_FORNECEDOR")))
        loga("Verifique a Agencia e dígito da Agência!");
    if (credito && (vazio(a, "CODIGO_AGENCIA_FORNECEDOR") || vazio(a, "DIGITO_AGENCIA_FORNECEDOR") ||
                    vazio(a, "CONTA_CORRENTE") || vazio(a, "DIGITO_CONTA_CORRENTE")))
        loga("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    if (kind == "31") {
        const std::string banco = texto(a, "CODIGO_BANCO_FORNECEDOR");
        int64_t codigo = 0;
        const bool bradesco = TryStrToInt64(Trim(banco), codigo) && codigo == 237;
        if (bradesco && vazio(a, "CARTEIRA"))
            loga("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
        const bool curto = banco != "237" ? Trim(texto(a, "CAMPO_LIVRE")).size() <= 4
                                          : Trim(texto(a, "NOSSO_NUMERO")).size() <= 4;
        if (curto || vazio(a, "DIGITO_CODIGO_BARRA") || vazio(a, "CODIGO_INDICE"))
            loga("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
        if (vazio(a, "FATOR_VENCIMENTO"))
            loga("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
    if (texto(a, "TIPO") == "D" && kind == "01" &&
        (texto(a, "TIPO_DOCUMENTO") == "01" || texto(a, "TIPO_DOCUMENTO") == "03")) {
        std::string n = texto(a, "NUMERO_TITULO").substr(0, 10);
        for (char sinal : {'-', '/'}) {
            const size_t p = n.find(sinal);
            if (p != std::string::npos) n.erase(p, 1);
        }
        double ignorado = 0;
        if (!TryStrToFloat(n, ignorado))
            loga("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    }
    TQuery& p = *Run.Envio.Q_Parametro;
    if (vazio(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR") || vazio(p, "DENSIDADE_GRAVACAO_PAGFOR"))
        loga("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos "
             "corretamente no Cadastro do Banco " + texto(p, "CODIGO_BANCO"));
}

// The detail records an item takes in its batch; 0 for an item this layout leaves out (a kind
// without segments, or no finality, which puts it in no batch).
int64_t registros_do_item(TQuery& a) {
    if (Trim(texto(a, "FINALIDADE_DOC")).empty()) return 0;
    const std::string kind = codigo_modalidade(texto(a, "MODALIDADE_PAGAMENTO"));
    if (um_de(kind, {"01", "03", "05", "41", "43", "30", "31"})) return 2;
    if (kind == "11") return numero(a, "PAGAMENTO_FGTS") == 1 ? 2 : 1;
    if (um_de(kind, {"16", "17", "18"})) return 1;
    return 0;
}

// A batch's record numbers have five digits: the item that would pass them is refused.
void conta_registros(cnab::BatchRoom& espaco, TQuery& a) {
    const int64_t n = registros_do_item(a);
    if (n == 0) return;
    const std::string kind = codigo_modalidade(texto(a, "MODALIDADE_PAGAMENTO"));
    if (auto recusa = espaco.refuse(Trim(texto(a, "FINALIDADE_DOC")) + "/" + kind, kind, n))
        GravaLogRemessa(numero(a, "SEQUENCIAL_TITULO_PAGAR"), numero(a, "CODIGO_FORNECEDOR"), *recusa);
}

// The paying company and account, as both headers carry them.
Values& empresa(Values& v, TQuery& p) {
    const std::string digito = texto(p, "DIGITO_CONTA");
    return v.set("CODIGO_BANCO", CompletaZerosEsquerda(texto(p, "CODIGO_BANCO"), 3))
        .set("TIPO_INSCRICAO_EMPRESA", static_cast<int64_t>(numero(p, "TIPO_INSCRICAO_EMPRESA")))
        .set("CNPJ_EMPRESA", SoNumero(texto(p, "CNPJ_EMPRESA")).substr(0, 14))
        .set("CODIGO_AGENCIA", texto(p, "CODIGO_AGENCIA"))
        .set("DIGITO_AGENCIA", caractere(texto(p, "DIGITO_AGENCIA"), 0))
        .set("NUMERO_CONTA", texto(p, "NUMERO_CONTA"))
        .set("DIGITO_CONTA_1", caractere(digito, 0))
        .set("DIGITO_CONTA_2", caractere(digito, 1))
        .set("RAZAO_SOCIAL_EMPRESA", texto(p, "RAZAO_SOCIAL_EMPRESA"));
}

// The layout version of a batch by its payment kind; empty for a kind the layout has none for.
std::string versao_lote(const std::string& kind, TQuery& p, TQuery& a) {
    if (um_de(kind, {"01", "02", "03", "05", "41", "43", "44", "45", "47"}))
        return inteiro_de(texto(p, "CODIGO_BANCO")) == 41
                   ? CompletaZerosEsquerda(texto(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), 3)
                   : "045";
    if (kind == "30" || kind == "31") return "040";
    if (um_de(kind, {"11", "16", "17", "18", "21", "22", "23", "24"})) return "012";
    // The item last read decides, as the layout has no version of its own for this kind.
    if (!a.IsEmpty() && numero(a, "PAGAMENTO_FGTS") == 1) return "012";
    return "";
}

struct Escritor {
    RemittanceRun& Run;
    RecordWriter& W;
    TQuery& Pg = *Run.Envio.Q_Pagamento;
    TQuery& Pr = *Run.Envio.Q_Parametro;
    TQuery& Lt = *Run.Envio.Q_Lote;
    TQuery& Ar = *Run.Envio.Q_Arquivo;

    std::string banco() { return CompletaZerosEsquerda(texto(Pr, "CODIGO_BANCO"), 3); }
    std::string seu_numero() {
        return texto(Ar, "TIPO") + std::to_string(Ar.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt());
    }
    TDateTime pagamento() { return data(Pg, "DATA_PAGAMENTO"); }

    void header_arquivo() {
        Values v;
        empresa(v, Pr)
            .set("CODIGO_CONVENIO_PAGAMENTO", texto(Pr, "CODIGO_CONVENIO_PAGAMENTO"))
            .set("NOME_BANCO", texto(Pr, "BANCO"))
            .set_date("DATA_GERACAO", Date())
            .set_date("HORA_GERACAO", Now())
            .set("NUMERO_PAGAMENTO", texto(Pg, "NUMERO_PAGAMENTO"))
            .set("VERSAO_LEIAUTE_ARQUIVO", texto(Pr, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"))
            .set("DENSIDADE_GRAVACAO", texto(Pr, "DENSIDADE_GRAVACAO_PAGFOR"))
            .set("REMESSA_PIX", numero(Pg, "REMESSA_PIX") == 1 ? "PIX" : "");
        W.write(cnab::kFileHeader, v);
    }

    void header_lote(const std::string& kind) {
        Values v;
        empresa(v, Pr)
            .set("FINALIDADE_DOC", texto(Lt, "FINALIDADE_DOC"))
            .set("MODALIDADE_PAGAMENTO", kind)
            .set("VERSAO_LEIAUTE_LOTE", versao_lote(kind, Pr, Ar))
            .set("CODIGO_CONVENIO_PAGAMENTO", texto(Pr, "CODIGO_CONVENIO_PAGAMENTO"))
            .set("ENDERECO_EMPRESA", texto(Pr, "ENDERECO"))
            .set("CIDADE_EMPRESA", texto(Pr, "CIDADE"))
            .set("CEP_EMPRESA", texto(Pr, "CEP"))
            .set("COMPLEMENTO_CEP_EMPRESA", texto(Pr, "COMPLEMENTO_CEP"))
            .set("UF_EMPRESA", texto(Pr, "UF"))
            .set("INDICATIVO_FORMA_PAGAMENTO",
                 um_de(kind, {"01", "02", "03", "05", "41", "43", "44", "45", "47"}) ? "01" : "");
        W.write(cnab::kBatchHeader, v);
    }

    void abre_itens() {
        Ar.Close();
        Ar.SQL.SetText(Run.Envio.SQL_Arquivo);
        Ar.SQL.Add("WHERE V.MODALIDADE_PAGAMENTO = :MODALIDADE_PAGAMENTO ");
        const bool com_finalidade = !Lt.FieldByName("FINALIDADE_DOC")->IsNull();
        Ar.SQL.Add(com_finalidade ? "  AND V.FINALIDADE_DOC = :FINALIDADE_DOC " : "  AND V.FINALIDADE_DOC is null ");
        Ar.ParamByName("SEQUENCIAL_PAGAMENTO")->SetAsLargeInt(Pg.FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt());
        Ar.ParamByName("DATA_PAGAMENTO")->SetAsDateTime(pagamento());
        Ar.ParamByName("MODALIDADE_PAGAMENTO")->SetAsString(texto(Lt, "MODALIDADE_PAGAMENTO"));
        if (com_finalidade) Ar.ParamByName("FINALIDADE_DOC")->SetAsString(texto(Lt, "FINALIDADE_DOC"));
        Ar.Open();
    }

    void segmentos_a_b(const std::string& kind, const Ajustes& aj) {
        const std::string digito = Trim(texto(Ar, "DIGITO_CONTA_CORRENTE"));
        const std::string tipo_conta = texto(Ar, "TIPO_CONTA_TITULO_PAGAR");
        std::string conta_ted;
        if (kind == "41" || kind == "43") conta_ted = tipo_conta == "02" || tipo_conta == "12" ? "PP" : "CC";
        W.write(cnab::kSegmentA,
                Values()
                    .set("CODIGO_BANCO", banco())
                    .set("CODIGO_COMPENSACAO", texto(Ar, "CODIGO_COMPENSACAO"))
                    .set("CODIGO_BANCO_FORNECEDOR", texto(Ar, "CODIGO_BANCO_FORNECEDOR"))
                    .set("CODIGO_AGENCIA_FORNECEDOR", texto(Ar, "CODIGO_AGENCIA_FORNECEDOR"))
                    .set("DIGITO_AGENCIA_FORNECEDOR", caractere(texto(Ar, "DIGITO_AGENCIA_FORNECEDOR"), 0))
                    .set("CONTA_CORRENTE", texto(Ar, "CONTA_CORRENTE"))
                    .set("DIGITO_CONTA_CORRENTE_1", caractere(digito, 0))
                    .set("DIGITO_CONTA_CORRENTE_2", caractere(digito, 1))
                    .set("RAZAO_SOCIAL_FAVORECIDO", texto(Ar, "RAZAO_SOCIAL_FAVORECIDO"))
                    .set("SEU_NUMERO", seu_numero())
                    .set_date("DATA_PAGAMENTO", pagamento())
                    .set("VALOR_PAGAMENTO", dinheiro(Ar, "VALOR_BRUTO"))
                    .set("COMP_TIPO_SERVICO", texto(Ar, "COMP_TIPO_SERVICO"))
                    .set("FINALIDADE_DOC", texto(Ar, "FINALIDADE_DOC"))
                    .set("TIPO_CONTA_FAVORECIDO", conta_ted));
        const std::string cep = CEPComZeros(texto(Ar, "CEP_FORNECEDOR"));
        W.write(cnab::kSegmentB,
                Values()
                    .set("CODIGO_BANCO", banco())
                    .set("TIPO_INSCRICAO_FAVORECIDO", inscricao(texto(Ar, "TIPO_PESSOA_FAVORECIDO")))
                    .set("CNPJ_FAVORECIDO", SoNumero(texto(Ar, "CNPJ_FAVORECIDO")).substr(0, 14))
                    .set("ENDERECO_FORNECEDOR", texto(Ar, "ENDERECO_FORNECEDOR"))
                    .set("BAIRRO_FORNECEDOR", texto(Ar, "BAIRRO_FORNECEDOR"))
                    .set("CIDADE_FORNECEDOR", texto(Ar, "CIDADE_FORNECEDOR"))
                    .set("CEP_FORNECEDOR", cep)
                    .set("COMPLEMENTO_CEP_FORNECEDOR", cep.size() > 5 ? cep.substr(5, 3) : std::string())
                    .set("UF_FORNECEDOR", texto(Ar, "UF_FORNECEDOR"))
                    .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"))
                    .set("VALOR_DOCUMENTO", dinheiro(Ar, "VALOR_BRUTO"))
                    .set("VALOR_ABATIMENTO", dinheiro(Ar, "ABATIMENTO"))
                    .set("VALOR_DESCONTO", aj.desconto)
                    .set("VALOR_MORA", dinheiro(Ar, "VALOR_MORA")));
    }

    void segmentos_j(const Ajustes& aj) {
        remittance::SlipParts slip;
        slip.CODIGO_BANCO_FORNECEDOR = texto(Ar, "CODIGO_BANCO_FORNECEDOR");
        slip.DIGITO_CODIGO_BARRA = texto(Ar, "DIGITO_CODIGO_BARRA");
        slip.FATOR_VENCIMENTO = texto(Ar, "FATOR_VENCIMENTO");
        slip.CAMPO_LIVRE = texto(Ar, "CAMPO_LIVRE");
        slip.VALOR_DOCUMENTO = dinheiro(Ar, "VALOR_DOCUMENTO");
        slip.VALOR_BRUTO = dinheiro(Ar, "VALOR_BRUTO");
        slip.DATA_VENCIMENTO_ORIGINAL = data(Ar, "DATA_VENCIMENTO_ORIGINAL");
        const Currency bruto = dinheiro(Ar, "VALOR_BRUTO");
        W.write(cnab::kSegmentJ,
                Values()
                    .set("CODIGO_BANCO", banco())
                    .set("CODIGO_BARRAS", remittance::segment_j_bar_code(slip))
                    .set("RAZAO_SOCIAL_FAVORECIDO", texto(Ar, "RAZAO_SOCIAL_FAVORECIDO"))
                    .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_ORIGINAL"))
                    .set("VALOR_TITULO", bruto - aj.acrescimo + aj.desconto)
                    .set("VALOR_DESCONTO", aj.desconto)
                    .set("VALOR_ACRESCIMO", aj.acrescimo)
                    .set_date("DATA_PAGAMENTO", pagamento())
                    .set("VALOR_PAGAMENTO", bruto)
                    .set("SEU_NUMERO", seu_numero())
                    .set("CODIGO_INDICE", texto(Ar, "CODIGO_INDICE")));
        W.write(cnab::kSegmentJ52,
                Values()
                    .set("CODIGO_BANCO", banco())
                    .set("TIPO_INSCRICAO_PAGADOR", inscricao(texto(Ar, "TIPO_PESSOA_PAGADOR")))
                    .set("CNPJ_CPF_PAGADOR", SoNumero(texto(Ar, "CNPJ_CPF_PAGADOR")).substr(0, 15))
                    .set("RAZAO_SOCIAL_PAGADOR", texto(Ar, "RAZAO_SOCIAL_PAGADOR"))
                    .set("TIPO_INSCRICAO_FAVORECIDO", inscricao(texto(Ar, "TIPO_PESSOA_FAVORECIDO")))
                    .set("CNPJ_FAVORECIDO", SoNumero(texto(Ar, "CNPJ_FAVORECIDO")).substr(0, 15))
                    .set("RAZAO_SOCIAL_FAVORECIDO", texto(Ar, "RAZAO_SOCIAL_FAVORECIDO"))
                    .set("TIPO_INSCRICAO_SACADOR", inscricao(texto(Ar, "TIPO_PESSOA_SACADOR")))
                    .set("CNPJ_CPF_SACADOR", SoNumero(texto(Ar, "CNPJ_CPF_SACADOR")).substr(0, 15))
                    .set("RAZAO_SOCIAL_SACADOR", texto(Ar, "RAZAO_SOCIAL_SACADOR")));
    }

    void segmento_o() {
        W.write(cnab::kSegmentO,
                Values()
                    .set("CODIGO_BANCO", banco())
                    .set("CODIGO_BARRAS", texto(Ar, "CODIGO_BARRA_BOLETO").substr(0, 44))
                    .set("RAZAO_SOCIAL_FAVORECIDO", texto(Ar, "RAZAO_SOCIAL_FAVORECIDO"))
                    .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_BOLETO"))
                    .set_date("DATA_PAGAMENTO", data(Ar, "DATA_PAGAMENTO_BOLETO"))
                    .set("VALOR_PAGAMENTO", dinheiro(Ar, "VALOR_BRUTO"))
                    .set("SEU_NUMERO", seu_numero())
                    .set("NOSSO_NUMERO", texto(Ar, "NOSSO_NUMERO").substr(0, 20)));
    }

    // FGTS paid with the Conectividade Social seal: the seal follows its segment O.
    void GravaSegmentoW() {
        W.write(cnab::kSegmentW,
                Values()
                    .set("CODIGO_BANCO", CompletaZerosEsquerda(texto(Pg, "CODIGO_BANCO").substr(0, 3), 3))
                    .set("NUMERO_LACRE_CONECT_SOCIAL", texto(Ar, "NUMERO_LACRE_CONECT_SOCIAL").substr(0, 9))
                    .set("DIGITO_LACRE_CONECT_SOCIAL", texto(Ar, "DIGITO_LACRE_CONECT_SOCIAL").substr(0, 2)));
    }

    void segmento_n(const std::string& kind) {
        Values v;
        v.set("CODIGO_BANCO", banco())
            .set("SEU_NUMERO", seu_numero())
            .set("NOME_CONTRIBUINTE", texto(Ar, "NOME_CONTRIBUINTE"))
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", dinheiro(Ar, "VALOR_BRUTO"))
            .set("CODIGO_RECEITA_TRIBUTO", texto(Ar, "CODIGO_RECEITA_TRIBUTO").substr(0, 6))
            .set("TIPO_CONTRIBUINTE", texto(Ar, "TIPO_CONTRIBUINTE").substr(0, 2))
            .set("ID_CONTRIBUINTE", SoNumero(texto(Ar, "ID_CONTRIBUINTE")).substr(0, 14))
            .set("MODALIDADE_PAGAMENTO", kind);
        const Currency juros = dinheiro(Ar, "VALOR_MORA") + dinheiro(Ar, "VALOR_OUTRAS_ENTIDADES");
        if (kind == "16") {
            v.set("EXERCICIO", texto(Ar, "EXERCICIO").substr(0, 8))
                .set("NUMERO_REFERENCIA_TRIBUTO", texto(Ar, "NUMERO_REFERENCIA_TRIBUTO").substr(0, 17))
                .set("VALOR_PRINCIPAL", dinheiro(Ar, "VALOR_BRUTO"))
                .set("VALOR_MULTA", dinheiro(Ar, "MULTA"))
                .set("VALOR_JUROS", juros)
                .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"));
            W.write(cnab::kSegmentNDarf, v);
        } else if (kind == "17") {
            v.set("EXERCICIO", texto(Ar, "EXERCICIO").substr(0, 6))
                .set("VALOR_PRINCIPAL", dinheiro(Ar, "VALOR_BRUTO"))
                .set("VALOR_OUTRAS_ENTIDADES", dinheiro(Ar, "VALOR_OUTRAS_ENTIDADES"));
            W.write(cnab::kSegmentNGps, v);
        } else {
            const Currency receita = dinheiro(Ar, "VALOR_RECEITA_BRUTA_ACUMULADA");
            v.set("EXERCICIO", texto(Ar, "EXERCICIO").substr(0, 8))
                .set("VALOR_RECEITA_BRUTA_ACUMULADA", receita)
                .set("PERCENTUAL_RECEITA", percentual_receita(dinheiro(Ar, "VALOR_BRUTO"), receita))
                .set("VALOR_PRINCIPAL", dinheiro(Ar, "VALOR_BRUTO"))
                .set("VALOR_MULTA", dinheiro(Ar, "MULTA"))
                .set("VALOR_JUROS", juros);
            W.write(cnab::kSegmentNSimples, v);
        }
    }

    // The detail records of the current item; false for a kind this layout has none for.
    bool detalhes(const std::string& kind) {
        const Ajustes aj = ajustes_do_item(kRegra, Ar, pagamento());
        if (um_de(kind, {"01", "03", "05", "41", "43"})) {
            segmentos_a_b(kind, aj);
        } else if (kind == "30" || kind == "31") {
            segmentos_j(aj);
        } else if (kind == "11") {
            segmento_o();
            if (numero(Ar, "PAGAMENTO_FGTS") == 1) GravaSegmentoW();
        } else if (um_de(kind, {"16", "17", "18"})) {
            segmento_n(kind);
        } else {
            return false;
        }
        return true;
    }

    void escreve() {
        remittance::for_each_batch(Run.Envio, [&] { header_arquivo(); }, [&] {
            const std::string kind = codigo_modalidade(texto(Lt, "MODALIDADE_PAGAMENTO"));
            header_lote(kind);
            abre_itens();
            for (Ar.First(); !Ar.Eof(); Ar.Next()) detalhes(kind);
            W.write(cnab::kBatchTrailer, Values().set("CODIGO_BANCO", banco()));
        });
        W.write(cnab::kFileTrailer, Values().set("CODIGO_BANCO", banco()));
    }
};

}  // namespace

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    if (!F_Enviar_Pagamento_Banco || !*F_Enviar_Pagamento_Banco || !F_Enviar_Pagamento_Banco_Senha)
        throw Exception("GeraPagamentoEletronico: the send screen and its companion are required");
    remittance::GeneratorParts pecas;
    pecas.Programa = kPrograma;
    pecas.ValidaDocumento = false;
    auto espaco = std::make_shared<cnab::BatchRoom>();
    pecas.ValidaItem = [espaco](RemittanceRun& Run, TQuery& a) {
        valida_item(Run, a);
        conta_registros(*espaco, a);
    };
    // The file check compares the batch's total with what was written, so an item of a kind
    // this layout cannot write is never left out unnoticed.
    pecas.ValorTotalPagar = [](TQuery& a) { return a.IsEmpty() ? 0.0 : numero(a, "VALOR_TOTAL"); };
    pecas.TotalGerado = 1;
    pecas.Escreve = [](RemittanceRun& Run, RecordWriter& W) {
        // A failure while writing ends the file where it is; the file check then reports it.
        try {
            Escritor{Run, W}.escreve();
        } catch (const EAbort&) {
            throw;
        } catch (const std::exception&) {
        }
    };
    remittance::generate_remittance(**F_Enviar_Pagamento_Banco, *F_Enviar_Pagamento_Banco_Senha, pecas);
}
