#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/cnab240_rows.h"
#include "remittance/generation_frame.h"
#include "bankfile/format.h"
#include "remittance/layouts/cnab240_barcode.h"
#include "remittance/layouts/cnab240_generic.h"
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

int64_t inteiro_de(const std::string& s) { return StrToInt64(Trim(s)); }


using generic::Modalidade;
using generic::Segmentos;
using generic::Versao;

// The item's kind as two digits, and its entry in the kind table (nullptr: not listed).
std::string kind_of(FieldCache& a) { return codigo_modalidade(texto(a, "MODALIDADE_PAGAMENTO")); }

// The checks of one item that this layout needs on top of the frame's.
void valida_item(RemittanceRun& Run, FieldCache& a) {
    const double titulo = numero(a, "SEQUENCIAL_TITULO_PAGAR");
    const double fornecedor = numero(a, "CODIGO_FORNECEDOR");
    auto loga = [&](const std::string& m) { GravaLogRemessa(titulo, fornecedor, m); };
    const std::string kind = kind_of(a);
    const Modalidade* m = generic::modalidade(kind);
    const bool credito = m != nullptr && m->segmentos == Segmentos::AB;
    const bool boleto = m != nullptr && m->segmentos == Segmentos::J;

    if ((credito || boleto) && vazio(a, "CODIGO_BANCO_FORNECEDOR")) loga("Código banco fornecedor incorreto!");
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
        (texto(a, "TIPO_DOCUMENTO") == "01" || texto(a, "TIPO_DOCUMENTO") == "03") &&
        !numero_titulo_numerico(texto(a, "NUMERO_TITULO")))
        loga("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    TQuery& p = *Run.Envio.Q_Parametro;
    if (vazio(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR") || vazio(p, "DENSIDADE_GRAVACAO_PAGFOR"))
        loga("Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos "
             "corretamente no Cadastro do Banco " + texto(p, "CODIGO_BANCO"));
}

// The paying company and account, as both headers carry them.
Values& empresa(Values& v, TQuery& p) {
    return conta_empresa(v, p).set("CODIGO_BANCO", CompletaZerosEsquerda(texto(p, "CODIGO_BANCO"), 3));
}

// The layout version of a batch by its payment kind; empty for a kind the layout has none for.
std::string versao_lote(const Modalidade* m, TQuery& p, TQuery& a) {
    if (m != nullptr) {
        switch (m->versao) {
            case Versao::Credito:
                return inteiro_de(texto(p, "CODIGO_BANCO")) == 41
                           ? CompletaZerosEsquerda(texto(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), 3)
                           : "045";
            case Versao::Boleto: return "040";
            case Versao::Tributo: return "012";
        }
    }
    // The item last read decides, as the layout has no version of its own for this kind.
    if (!a.IsEmpty() && numero(a, "PAGAMENTO_FGTS") == 1) return "012";
    return "";
}

// The detail records of the current Q_Arquivo row, in the order its kind writes them; none for a
// kind the layout writes nothing for.
class MontaItem {
public:
    // `banco` is the paying bank's code as every record carries it (the same for the whole run).
    MontaItem(RemittanceRun& Run, FieldCache& arquivo, const QueryColumns& colunas, const std::string& banco)
        : Pg(*Run.Envio.Q_Pagamento), Ar(arquivo), cols_(colunas), banco_(banco),
          pagamento_(data(Pg, "DATA_PAGAMENTO")) {}

    std::vector<Registro> monta(const Modalidade* m) {
        std::vector<Registro> r;
        if (m == nullptr) return r;
        const Ajustes aj = ajustes_do_item(kRegra, Ar, pagamento());
        switch (m->segmentos) {
            case Segmentos::AB:
                r.push_back(segmento_a(m->codigo));
                r.push_back(segmento_b(aj));
                break;
            case Segmentos::J:
                r.push_back(segmento_j(aj));
                r.push_back(segmento_j52());
                break;
            case Segmentos::O:
                r.push_back(segmento_o());
                if (numero(Ar, "PAGAMENTO_FGTS") == 1) r.push_back(GravaSegmentoW());
                break;
            case Segmentos::N: r.push_back(segmento_n(m->codigo)); break;
            case Segmentos::Nenhum: break;
        }
        return r;
    }

private:
    const std::string& banco() const { return banco_; }
    std::string seu_numero() {
        return texto(Ar, "TIPO") + std::to_string(Ar.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt());
    }
    TDateTime pagamento() const { return pagamento_; }

    Registro segmento_a(std::string_view kind) {
        const std::string digito = Trim(texto(Ar, "DIGITO_CONTA_CORRENTE"));
        const std::string tipo_conta = texto(Ar, "TIPO_CONTA_TITULO_PAGAR");
        std::string conta_ted;
        if (kind == "41" || kind == "43") conta_ted = tipo_conta == "02" || tipo_conta == "12" ? "PP" : "CC";
        Values v;
        v.set("CODIGO_BANCO", banco())
            .set("DIGITO_AGENCIA_FORNECEDOR", caractere(texto(Ar, "DIGITO_AGENCIA_FORNECEDOR"), 0))
            .set("DIGITO_CONTA_CORRENTE_1", caractere(digito, 0))
            .set("DIGITO_CONTA_CORRENTE_2", caractere(digito, 1))
            .set("SEU_NUMERO", seu_numero())
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", dinheiro(Ar, "VALOR_BRUTO"))
            .set("TIPO_CONTA_FAVORECIDO", conta_ted);
        return {&cnab::kSegmentA, std::move(v), &cols_};
    }

    Registro segmento_b(const Ajustes& aj) {
        const std::string cep = CEPComZeros(texto(Ar, "CEP_FORNECEDOR"));
        Values v;
        v.set("CODIGO_BANCO", banco())
            .set("TIPO_INSCRICAO_FAVORECIDO", inscricao(texto(Ar, "TIPO_PESSOA_FAVORECIDO")))
            .set("CEP_FORNECEDOR", cep)
            .set("COMPLEMENTO_CEP_FORNECEDOR", cep.size() > 5 ? cep.substr(5, 3) : std::string())
            .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"))
            .set("VALOR_DOCUMENTO", dinheiro(Ar, "VALOR_BRUTO"))
            .set("VALOR_ABATIMENTO", dinheiro(Ar, "ABATIMENTO"))
            .set("VALOR_DESCONTO", aj.desconto);
        return {&cnab::kSegmentB, std::move(v), &cols_};
    }

    Registro segmento_j(const Ajustes& aj) {
        remittance::SlipParts slip;
        slip.CODIGO_BANCO_FORNECEDOR = texto(Ar, "CODIGO_BANCO_FORNECEDOR");
        slip.DIGITO_CODIGO_BARRA = texto(Ar, "DIGITO_CODIGO_BARRA");
        slip.FATOR_VENCIMENTO = texto(Ar, "FATOR_VENCIMENTO");
        slip.CAMPO_LIVRE = texto(Ar, "CAMPO_LIVRE");
        slip.VALOR_DOCUMENTO = dinheiro(Ar, "VALOR_DOCUMENTO");
        slip.VALOR_BRUTO = dinheiro(Ar, "VALOR_BRUTO");
        slip.DATA_VENCIMENTO_ORIGINAL = data(Ar, "DATA_VENCIMENTO_ORIGINAL");
        const Currency bruto = dinheiro(Ar, "VALOR_BRUTO");
        Values v;
        v.set("CODIGO_BANCO", banco())
            .set("CODIGO_BARRAS", remittance::segment_j_bar_code(slip))
            .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_ORIGINAL"))
            .set("VALOR_TITULO", bruto - aj.acrescimo + aj.desconto)
            .set("VALOR_DESCONTO", aj.desconto)
            .set("VALOR_ACRESCIMO", aj.acrescimo)
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto)
            .set("SEU_NUMERO", seu_numero());
        return {&cnab::kSegmentJ, std::move(v), &cols_};
    }

    Registro segmento_j52() {
        Values v;
        inscricoes_j52(v, Ar).set("CODIGO_BANCO", banco());
        return {&cnab::kSegmentJ52, std::move(v), &cols_};
    }

    Registro segmento_o() {
        Values v;
        v.set("CODIGO_BANCO", banco())
            .set("CODIGO_BARRAS", texto(Ar, "CODIGO_BARRA_BOLETO"))
            .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_BOLETO"))
            .set_date("DATA_PAGAMENTO", data(Ar, "DATA_PAGAMENTO_BOLETO"))
            .set("VALOR_PAGAMENTO", dinheiro(Ar, "VALOR_BRUTO"))
            .set("SEU_NUMERO", seu_numero());
        return {&cnab::kSegmentO, std::move(v), &cols_};
    }

    // FGTS paid with the Conectividade Social seal: the seal follows its segment O.
    Registro GravaSegmentoW() {
        Values v;
        v.set("CODIGO_BANCO", texto(Pg, "CODIGO_BANCO"));
        return {&cnab::kSegmentW, std::move(v), &cols_};
    }

    Registro segmento_n(std::string_view kind) {
        Values v;
        v.set("CODIGO_BANCO", banco())
            .set("SEU_NUMERO", seu_numero())
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", dinheiro(Ar, "VALOR_BRUTO"))
            .set("MODALIDADE_PAGAMENTO", std::string(kind))
            .set("VALOR_PRINCIPAL", dinheiro(Ar, "VALOR_BRUTO"));
        const Currency juros = dinheiro(Ar, "VALOR_MORA") + dinheiro(Ar, "VALOR_OUTRAS_ENTIDADES");
        if (kind == "16") {
            v.set("VALOR_MULTA", dinheiro(Ar, "MULTA"))
                .set("VALOR_JUROS", juros)
                .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"));
            return {&cnab::kSegmentNDarf, std::move(v), &cols_};
        }
        if (kind == "17") return {&cnab::kSegmentNGps, std::move(v), &cols_};
        v.set("PERCENTUAL_RECEITA",
              percentual_receita(dinheiro(Ar, "VALOR_BRUTO"), dinheiro(Ar, "VALOR_RECEITA_BRUTA_ACUMULADA")))
            .set("VALOR_MULTA", dinheiro(Ar, "MULTA"))
            .set("VALOR_JUROS", juros);
        return {&cnab::kSegmentNSimples, std::move(v), &cols_};
    }

    TQuery& Pg;
    FieldCache& Ar;
    const QueryColumns& cols_;  // the fields marked column() in the records
    const std::string& banco_;
    const TDateTime pagamento_;
};

// Items of one batch share its service type and kind, as Q_Lote pairs them.
std::string chave_lote(FieldCache& a) { return Trim(texto(a, "FINALIDADE_DOC")) + "/" + kind_of(a); }

// The detail records an item of that kind takes in its batch.
int64_t registros_do_item(const Modalidade& m, FieldCache& a) {
    switch (m.segmentos) {
        case Segmentos::AB:
        case Segmentos::J: return 2;
        case Segmentos::O: return numero(a, "PAGAMENTO_FGTS") == 1 ? 2 : 1;
        case Segmentos::N: return 1;
        case Segmentos::Nenhum: break;
    }
    return 0;
}

// After the layout's checks: what would keep the item from being written. A DARF Simples without
// the gross revenue has no share of it; and a batch's record numbers have five digits, so the
// item that would pass them is refused. An item of no service type belongs to no batch. The
// values themselves are tried when the file is rendered in memory (escreve_item).
class ChecaItem {
public:
    void operator()(RemittanceRun& Run, TQuery& arquivo) {
        if (!campos_ || &campos_->query() != &arquivo) campos_.emplace(arquivo);
        FieldCache& a = *campos_;
        valida_item(Run, a);
        if (vazio(a, "FINALIDADE_DOC")) return;
        const std::string kind = kind_of(a);
        const Modalidade* m = generic::modalidade(kind);
        if (m == nullptr) return;
        auto loga = [&](const std::string& msg) {
            GravaLogRemessa(numero(a, "SEQUENCIAL_TITULO_PAGAR"), numero(a, "CODIGO_FORNECEDOR"), msg);
        };
        if (kind == "18" && dinheiro(a, "VALOR_RECEITA_BRUTA_ACUMULADA") == Currency()) {
            loga("DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!");
            return;
        }
        const int64_t n = registros_do_item(*m, a);
        if (n == 0) return;
        if (auto recusa = espaco_.refuse(chave_lote(a), kind, n)) loga(*recusa);
    }

private:
    cnab::BatchRoom espaco_;
    std::optional<FieldCache> campos_;  // Q_Arquivo's, for the whole check pass
};

struct Escritor : RunDatasets {
    RecordWriter& W;
    FieldCache campos{Ar};     // Q_Arquivo stays open on its statement while the file is written
    QueryColumns colunas{Ar};  // the fields marked column() in the records

    std::string banco() { return CompletaZerosEsquerda(texto(Pr, "CODIGO_BANCO"), 3); }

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

    void header_lote(const std::string& kind, const Modalidade* m) {
        Values v;
        empresa(v, Pr)
            .set("FINALIDADE_DOC", texto(Lt, "FINALIDADE_DOC"))
            .set("MODALIDADE_PAGAMENTO", kind)
            .set("VERSAO_LEIAUTE_LOTE", versao_lote(m, Pr, Ar))
            .set("CODIGO_CONVENIO_PAGAMENTO", texto(Pr, "CODIGO_CONVENIO_PAGAMENTO"))
            .set("ENDERECO_EMPRESA", texto(Pr, "ENDERECO"))
            .set("CIDADE_EMPRESA", texto(Pr, "CIDADE"))
            .set("CEP_EMPRESA", texto(Pr, "CEP"))
            .set("COMPLEMENTO_CEP_EMPRESA", texto(Pr, "COMPLEMENTO_CEP"))
            .set("UF_EMPRESA", texto(Pr, "UF"))
            .set("INDICATIVO_FORMA_PAGAMENTO", m != nullptr && m->versao == Versao::Credito ? "01" : "");
        W.write(cnab::kBatchHeader, v);
    }

    void escreve() {
        const BatchItems itens(Ar, BatchItems::NullFinality::ItemsWithout);
        const std::string codigo_banco = banco();
        remittance::for_each_batch(Run.Envio, [&] { header_arquivo(); }, [&] {
            const std::string kind = codigo_modalidade(texto(Lt, "MODALIDADE_PAGAMENTO"));
            const Modalidade* m = generic::modalidade(kind);
            header_lote(kind, m);
            itens.for_each(Lt, [&] {
                // The builder outlives its records: they read their column fields through it.
                MontaItem montador(Run, campos, colunas, codigo_banco);
                std::vector<Registro> registros;
                if (monta_item(Ar, [&] { registros = montador.monta(m); })) escreve_item(W, Ar, registros);
            });
            W.write(cnab::kBatchTrailer, Values().set("CODIGO_BANCO", banco()));
        });
        W.write(cnab::kFileTrailer, Values().set("CODIGO_BANCO", banco()));
    }
};

}  // namespace

namespace remittance::generic {

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    remittance::GeneratorParts pecas;
    pecas.Programa = kPrograma;
    pecas.ValidaDocumento = false;
    auto checa = std::make_shared<ChecaItem>();
    pecas.ValidaItem = [checa](RemittanceRun& Run, TQuery& a) { (*checa)(Run, a); };
    // The file check compares the batch's total with what was written, so an item of a kind
    // this layout cannot write is never left out unnoticed.
    pecas.ValorTotalPagar = [](TQuery& a) { return a.IsEmpty() ? 0.0 : numero(a, "VALOR_TOTAL"); };
    pecas.TotalGerado = 1;
    // The frame renders the file in memory before the refusal step: an item's value that the
    // layout refuses is a rejection, and any other failure (the company's own header values, an
    // I/O error) ends the run with its message, nothing under the final name, the batch as it was.
    pecas.Escreve = [](RemittanceRun& Run, RecordWriter& W) { Escritor{{Run}, W}.escreve(); };
    remittance::generate_remittance(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha, pecas);
}

}  // namespace remittance::generic
