#include "remittance/U_GeraPagamentoEletronicoSantander.h"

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
#include "remittance/cnab240_writer.h"
#include "remittance/credit_account.h"
#include "remittance/generation_frame.h"
#include "remittance/generator_entry.h"
#include "bankfile/format.h"
#include "bankfile/layouts/cnab240_base.h"
#include "remittance/layouts/santander_cnab240.h"
#include "routines/Rotinas.h"

namespace remittance::santander {

namespace {

const char* const kPrograma = "/*PRG #7990*/";
constexpr RegraValores kRegra = RegraValores::B;

// What one item writes and what it adds to the counts.
// The records of the current Q_Arquivo row, in the order its kind writes them.
class MontaItem {
public:
    MontaItem(const RunDatasets& d, const Modalidade& m) : Pg(d.Pg), Pr(d.Pr), Ar(d.Ar), m_(m), cols_(d.Ar) {}

    Item monta(int64_t /*sequencia*/) {
        Item item;
        item.bruto = dinheiro(Ar, "VALOR_BRUTO");
        bruto_ = item.bruto;
        aj_ = ajustes_do_item(kRegra, Ar, pagamento());
        F_ = bruto_ - aj_.acrescimo + aj_.desconto;
        switch (m_.forma) {
            case Forma::AB: item.registros = {segmento_a(), GravaSegmentoB()}; break;
            case Forma::I: item.registros = {segmento_i()}; break;
            case Forma::J: item.registros = {segmento_j(), segmento_j52()}; break;
            case Forma::N: item.registros = {segmento_n(), GravaSegmentoB()}; break;
            case Forma::O: item.registros = {segmento_o()}; break;
        }
        return item;
    }

private:
    TDateTime pagamento() { return data(Pg, "DATA_PAGAMENTO"); }
    TDateTime vencimento() { return data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"); }
    // The bare item number: the return file finds the item by it.
    std::string seu_numero() { return std::to_string(Ar.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt()); }
    std::string identificacao() { return texto(Pr, "IDENTIFICACAO_EMPRESA"); }
    Registro registro(const RecordDef* rec, Values v) const { return {rec, std::move(v), &cols_}; }
    // A tax's record with its principal, fine, interest and other entities adding up to what it pays.
    Registro tributo(const RecordDef& rec, Values v) {
        parcelas_n(v, rec, parcelas_tributo(kRegra, Ar));
        return registro(&rec, std::move(v));
    }

    Registro segmento_a() {
        const std::string digito = ::Trim(texto(Ar, "DIGITO_CONTA_CORRENTE"));
        Values v;
        v.set("DIGITO_CONTA_CORRENTE_1", caractere(digito, 0))
            .set("DIGITO_CONTA_CORRENTE_2", caractere(digito, 1))
            .set("SEU_NUMERO", seu_numero())
            .set_date("DATA_PAGAMENTO", data(Ar, "DATA_PAGAMENTO_SEM_FORMATO"))
            .set("VALOR_PAGAMENTO", bruto_);
        return registro(&kSegmentA, std::move(v));
    }

    // The payee's document and address, the due date, the face value and the item's own stored
    // abatement, discount, interest and fine; after every A and every N.
    Registro GravaSegmentoB() {
        Values v;
        v.set("TIPO_INSCRICAO_FAVORECIDO", inscricao_favorecido(Ar))
            .set("CEP_FORNECEDOR", CEPComZeros(texto(Ar, "CEP_FORNECEDOR")))
            .set_date("DATA_VENCIMENTO", vencimento())
            .set("VALOR_DOCUMENTO", F_)
            .set("HORA_GERACAO", FormatDateTime("hhnn", Now()));
        return registro(&kSegmentB, std::move(v));
    }

    Registro segmento_i() {
        Values v;
        v.set("RAZAO_SOCIAL_EMPRESA", texto(Pr, "RAZAO_SOCIAL_EMPRESA"))
            .set("VALOR_TITULO", F_)
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("SEU_NUMERO", seu_numero())
            .set("IDENTIFICACAO_EMPRESA", identificacao());
        return registro(&kSegmentI, std::move(v));
    }

    Registro segmento_j() {
        Values v;
        v.set_date("DATA_VENCIMENTO", vencimento())
            .set("VALOR_TITULO", F_)
            .set("VALOR_DESCONTO", aj_.desconto)
            .set("VALOR_ACRESCIMO", aj_.acrescimo)
            .set_date("DATA_PAGAMENTO", data(Ar, "DATA_PAGAMENTO_SEM_FORMATO"))
            .set("VALOR_PAGAMENTO", bruto_)
            .set("VALOR_TITULO_2", F_)
            .set("SEU_NUMERO", seu_numero())
            .set("IDENTIFICACAO_EMPRESA", identificacao());
        return registro(&kSegmentJ, std::move(v));
    }

    // The payer, the payee and the drawer of the slip; the account's bank in front.
    Registro segmento_j52() {
        Values v;
        inscricoes_j52(v, Ar).set("CODIGO_BANCO", texto(Pr, "CODIGO_BANCO"));
        return registro(&kSegmentJ52, std::move(v));
    }

    Registro segmento_o() {
        Values v;
        v.set_date("DATA_VENCIMENTO", vencimento())
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto_)
            .set("SEU_NUMERO", seu_numero())
            .set("IDENTIFICACAO_EMPRESA", identificacao());
        return registro(&kSegmentO, std::move(v));
    }

    // The tax's own form after the part every form shares; its code at 133-134 is the kind.
    Registro segmento_n() {
        Values v;
        v.set("SEU_NUMERO", seu_numero())
            .set("IDENTIFICACAO_EMPRESA", identificacao())
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto_)
            .set("MODALIDADE_PAGAMENTO", std::string(m_.codigo));
        switch (m_.tributo) {
            case Tributo::Gps: return tributo(kSegmentNGps, std::move(v));
            case Tributo::Darf:
                v.set_date("DATA_VENCIMENTO", vencimento());
                return tributo(kSegmentNDarf, std::move(v));
            case Tributo::DarfSimples: {
                const Currency receita = dinheiro(Ar, "VALOR_RECEITA_BRUTA_ACUMULADA");
                v.set("PERCENTUAL_RECEITA", percentual_receita(F_, receita));
                return tributo(kSegmentNSimples, std::move(v));
            }
            case Tributo::Gare:
                v.set_date("DATA_VENCIMENTO", vencimento());
                return tributo(kSegmentNGare, std::move(v));
            case Tributo::Veiculo:
            case Tributo::Nenhum: break;
        }
        // Licensing and DPVAT are paid whole ("5"); licensing is marked at 163.
        if (m_.codigo != "25") v.set("NUMERO_PARCELA_NOTIFICACAO", "5");
        if (m_.codigo == "26") v.set("LICENCIAMENTO", "1");
        return registro(&kSegmentNVeiculo, std::move(v));
    }

    TQuery& Pg;
    TQuery& Pr;
    TQuery& Ar;
    const Modalidade& m_;
    QueryColumns cols_;  // the fields marked column() in the records
    Currency bruto_, F_;
    Ajustes aj_;
};

// The layout's own checks of one item, after the frame's, then whether the item can be written
// at all: a payment is never left out of the file unnoticed, so an item of a kind the layout has
// no records for, a DARF Simples without its gross revenue (no share of it) and an item past its
// batch's room are refused here, with the reason, before anything is written.
class ChecaItem {
public:
    void operator()(RemittanceRun& /*Run*/, TQuery& a) {
        const auto loga = loga_do_item(a);
        if (!checa_modalidade_e_servico(a, loga)) return;
        const std::string kind = kind_of(a);
        const Modalidade* m = modalidade(kind);
        if (m == nullptr) return;  // refused by its kind before
        recusa_credito_sem_conta(a, um_de(kind, {"01", "03", "05"}), loga);
        if (m->tributo == Tributo::DarfSimples && dinheiro(a, "VALOR_RECEITA_BRUTA_ACUMULADA") == Currency()) {
            loga("DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!");
            return;
        }
        if (auto recusa = espaco_.refuse(chave_lote(a), kind, registros_por_item(m->forma))) loga(*recusa);
    }

private:
    bankfile::cnab240::BatchRoom espaco_;
};

// The agreement code of the headers: the bank's code (3 places), the agency (5) and the company's
// identification zero-filled to 12, made again from the account's parts as the send screen reads
// them, whose query cuts each part to its places. A part longer than its places loses only its
// extra leading zeros; one longer still ends the run, naming it, instead of sending another
// company's agreement.
std::string codigo_convenio(TQuery& Pr) {
    auto parte = [&](const char* coluna, const char* nome, int n) {
        const std::string valor = texto(Pr, coluna);
        const std::string sem_zeros = bankfile::without_extra_zeros(valor, n);
        if (Length(sem_zeros) > n)
            throw Exception("o código de convênio do Santander não pode ser montado: " + std::string(nome) + " '" +
                            valor + "' tem mais de " + std::to_string(n) + " posições");
        return sem_zeros;
    };
    return parte("CODIGO_BANCO", "o código do banco", 3) + parte("CODIGO_AGENCIA", "a agência", 5) +
           CompletaZerosEsquerda(parte("IDENTIFICACAO_EMPRESA", "a identificação da empresa", 12), 12);
}

struct Escritor : RunDatasets {
    RecordWriter& W;

    // The paying company, its agreement and its account, 18-102 of both headers.
    Values empresa() {
        Values v;
        v.set("TIPO_INSCRICAO_EMPRESA", static_cast<int64_t>(numero(Pr, "TIPO_INSCRICAO_EMPRESA")))
            .set("CNPJ_EMPRESA", texto(Pr, "CNPJ_EMPRESA"))
            .set("CODIGO_CONVENIO_SANTANDER", codigo_convenio(Pr))
            .set("CODIGO_AGENCIA", texto(Pr, "CODIGO_AGENCIA"))
            .set("DIGITO_AGENCIA", caractere(texto(Pr, "DIGITO_AGENCIA"), 0))
            .set("NUMERO_CONTA", texto(Pr, "NUMERO_CONTA"))
            .set("DIGITO_CONTA_1", caractere(texto(Pr, "DIGITO_CONTA"), 0))
            .set("RAZAO_SOCIAL_EMPRESA", texto(Pr, "RAZAO_SOCIAL_EMPRESA"));
        return v;
    }

    void header_arquivo() {
        W.write(kFileHeader, empresa()
                                 .set_date("DATA_GERACAO", Date())
                                 .set_date("HORA_GERACAO", Now())
                                 .set("NUMERO_PAGAMENTO", texto(Pg, "NUMERO_PAGAMENTO")));
    }

    // The batch header of the current Q_Lote row, with its kind's layout version.
    void GravaHeaderLote(const std::string& /*kind*/, const Modalidade& m) {
        Values v = empresa();
        v.set("FINALIDADE_DOC", ::Trim(texto(Lt, "FINALIDADE_DOC")))
            .set("MODALIDADE_PAGAMENTO", std::string(m.codigo))
            .set("VERSAO_LEIAUTE_LOTE", std::string(m.versao));
        W.write(kBatchHeader, endereco_empresa(v, Pr));
    }

    static constexpr Cnab240Arquivo kArquivo{
        .trailer = &kFileTrailer, .sem_finalidade = BatchItems::NullFinality::None, .trailer_lote = &kBatchTrailer};
    static constexpr const auto& kTabela = kModalidades;
    using Montador = MontaItem;
    void header_lote(const std::string& kind, const Modalidade& m) { GravaHeaderLote(kind, m); }

    // Segment I writes the face value; the trailer still sums the gross value.
    void escrito(const Modalidade& m, const Item& it, const MontaItem& /*monta*/) {
        if (m.forma == Forma::I) W.add_to_total(1, bankfile::cents_of(it.bruto));
    }
};

}  // namespace

// The form of segment N a tax kind writes.
const RecordDef* registro_n(const Modalidade& m) {
    switch (m.tributo) {
        case Tributo::Darf: return &kSegmentNDarf;
        case Tributo::Gps: return &kSegmentNGps;
        case Tributo::DarfSimples: return &kSegmentNSimples;
        case Tributo::Gare: return &kSegmentNGare;
        case Tributo::Veiculo: return &kSegmentNVeiculo;
        case Tributo::Nenhum: break;
    }
    return nullptr;
}

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    // Its checks list the blank kind of every row last, after its own.
    gera<ChecaItem>(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
                    {.Programa = kPrograma, .ModalidadeAposValidaItem = true, .TemRegistros = na_tabela<kModalidades>,
                     .Leiaute = "Santander", .RegistroTributo = registro_tributo<kModalidades, registro_n>,
                     .Extensao = ".TXT", .Gerado = " gerado!"},
                    escreve_cnab240<Escritor>);
}

}  // namespace remittance::santander
