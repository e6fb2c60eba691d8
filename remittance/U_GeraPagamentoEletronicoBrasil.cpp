#include "remittance/U_GeraPagamentoEletronicoBrasil.h"

#include <algorithm>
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
#include "bankfile/layouts/cnab240_base.h"
#include "remittance/layouts/brasil_cnab240.h"
#include "routines/Rotinas.h"

namespace remittance::brasil {

namespace {

// The layout carries no program tag of its own.
const char* const kPrograma = "";
constexpr RegraValores kRegra = RegraValores::A;

// A DOC/TED through clearing "018" (TED) of less than this, in both its document value and its
// gross value, goes as a DOC ("700").
const Currency kMinimoTed = Currency::FromDouble(5000.00);

// The records of the current Q_Arquivo row, in the order its kind writes them.
class MontaItem {
public:
    MontaItem(const RunDatasets& d, const Modalidade& m) : Pg(d.Pg), Pr(d.Pr), Ar(d.Ar), m_(m), cols_(d.Ar) {}

    Item monta(int64_t /*sequencia*/) {
        Item item;
        item.registros = registros();
        return item;
    }

private:
    std::vector<Registro> registros() {
        bruto_ = dinheiro(Ar, "VALOR_BRUTO");
        aj_ = ajustes_do_item(kRegra, Ar, pagamento());
        switch (m_.forma) {
            case Forma::AB: return {segmento_a(), segmento_b()};
            case Forma::J: return {segmento_j(), segmento_j52()};
            case Forma::O:
                if (numero(Ar, "PAGAMENTO_FGTS") == 1) return {segmento_o(), GravaSegmentoW()};
                return {segmento_o()};
            case Forma::N: return {segmento_n()};
        }
        return {};
    }

    TDateTime pagamento() { return data(Pg, "DATA_PAGAMENTO"); }
    TDateTime vencimento() { return data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"); }
    // The bare item number: the return file finds the item by it.
    std::string seu_numero() { return std::to_string(Ar.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt()); }
    Registro registro(const RecordDef* rec, Values v) const { return {rec, std::move(v), &cols_}; }

    // In this order: a payee at Banco do Brasil, or a title's cheque, salary card or savings
    // credit, takes none (a transfer to another bank comes as a TED from the item query); a TED below the minimum in both its values goes as a DOC; otherwise the item's own
    // (a code longer than its field is refused, never cut). The field zero-fills a code to its
    // three digits and drops the zeros beyond them, so "0018" and "18" are the TED's "018" too.
    std::string compensacao() {
        if (numero(Ar, "CODIGO_BANCO_FORNECEDOR") == 1) return "000";
        if (!transferencia(Ar) && um_de(std::string(m_.codigo), {"02", "04", "05"})) return "000";
        const std::string codigo = texto(Ar, "CODIGO_COMPENSACAO");
        const std::string aparado = ::Trim(codigo);
        if (aparado.substr(std::min(aparado.find_first_not_of('0'), aparado.size())) == "18")
            return dinheiro(Ar, "VALOR_DOCUMENTO") >= kMinimoTed || bruto_ >= kMinimoTed ? "018" : "700";
        return codigo;
    }

    Registro segmento_a() {
        Values v;
        v.set("CODIGO_COMPENSACAO", compensacao())
            .set("SEU_NUMERO", seu_numero())
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto_);
        return registro(m_.registro, std::move(v));
    }

    Registro segmento_b() {
        const std::string cep = CEPComZeros(texto(Ar, "CEP_FORNECEDOR"));
        Values v;
        v.set("TIPO_INSCRICAO_FAVORECIDO", inscricao_favorecido(Ar))
            .set("CEP_FORNECEDOR", cep)
            .set("COMPLEMENTO_CEP_FORNECEDOR", cep.size() > 5 ? cep.substr(5, 3) : std::string())
            .set_date("DATA_VENCIMENTO", vencimento())
            .set("VALOR_DOCUMENTO", bruto_)
            .set("VALOR_ABATIMENTO", dinheiro(Ar, "ABATIMENTO"))
            .set("VALOR_DESCONTO", aj_.desconto);
        return registro(&kSegmentB, std::move(v));
    }

    // A slip stored without its value gets its bar code rebuilt from the due date, the gross
    // value and the free field.
    Registro segmento_j() {
        SlipParts slip = partes_do_boleto(Ar);
        slip.VALOR_BRUTO = bruto_;
        slip.DATA_VENCIMENTO_ORIGINAL = vencimento();
        Values v;
        v.set("CODIGO_BARRAS", segment_j_bar_code(slip))
            .set_date("DATA_VENCIMENTO", vencimento())
            .set("VALOR_TITULO", bruto_ - aj_.acrescimo + aj_.desconto)
            .set("VALOR_DESCONTO", aj_.desconto)
            .set("VALOR_ACRESCIMO", aj_.acrescimo)
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto_)
            .set("SEU_NUMERO", seu_numero());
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
        v.set("CODIGO_BARRAS", texto(Ar, "CODIGO_BARRA_BOLETO"))
            .set_date("DATA_VENCIMENTO", vencimento())
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto_)
            .set("SEU_NUMERO", seu_numero());
        return registro(&kSegmentO, std::move(v));
    }

    // FGTS paid with the Conectividade Social seal: the seal follows its segment O.
    Registro GravaSegmentoW() {
        Values v;
        v.set("ID_CONTRIBUINTE", SoAlfanumerico(texto(Ar, "ID_CONTRIBUINTE")));
        return registro(&kSegmentW, std::move(v));
    }

    // The tax's own form after the part every form shares; the tax code at 133-134 is the kind.
    Registro segmento_n() {
        Values v;
        v.set("SEU_NUMERO", seu_numero())
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto_);
        if (m_.tributo != Tributo::Darj) v.set("MODALIDADE_PAGAMENTO", std::string(m_.codigo));
        switch (m_.tributo) {
            case Tributo::Darf:
            case Tributo::Darj:
            case Tributo::Gare: v.set_date("DATA_VENCIMENTO", vencimento()); break;
            case Tributo::DarfSimples: {
                const Currency receita = dinheiro(Ar, "VALOR_RECEITA_BRUTA_ACUMULADA");
                v.set("PERCENTUAL_RECEITA", percentual_receita(bruto_, receita));
                break;
            }
            case Tributo::Gps:
            case Tributo::Nenhum: break;
        }
        if (m_.tributo != Tributo::Nenhum) parcelas_n(v, *m_.registro, parcelas_tributo(kRegra, Ar));
        return registro(m_.registro, std::move(v));
    }

    TQuery& Pg;
    TQuery& Pr;
    TQuery& Ar;
    const Modalidade& m_;
    QueryColumns cols_;  // the fields marked column() in the records
    Currency bruto_;
    Ajustes aj_;
};

// The layout's own checks of one item, after the frame's, in their order; then whether the item
// can be written at all: a payment is never left out of the file unnoticed, so an item of no
// service type (which belongs to no batch), of a kind the layout has no records for, a DARF
// Simples without its gross revenue (no share of it) and an item past its batch's room are
// refused here, with the reason, before anything is written.
class ChecaItem {
public:
    void operator()(RemittanceRun& /*Run*/, TQuery& a) {
        const auto loga = loga_do_item(a);
        // A blank kind is logged by the frame, with this layout's message.
        if (vazio(a, "MODALIDADE_PAGAMENTO")) return;
        const std::string kind = kind_of(a);
        const std::string servico = ::Trim(texto(a, "FINALIDADE_DOC"));
        if (texto(a, "TIPO") == "D") {
            if (kind == "04" && servico != "30")
                loga("Modalidade (cartão salário) deve ser utilizada apenas com o seviço (pagamento de salários)!");
            if (kind == "05" && servico == "20")
                loga("Modalidade (credito em conta poupança) não deve ser utilizada com o seviço (pagamento de fornecedor)!");
            if ((kind == "30" || kind == "31") && servico != "98")
                loga("Modalidade (pagamento título BB/Outros) deve ser utilizada com o seviço (pagamento diversos)!");
            if ((kind == "30" || kind == "31") && servico == "98" && vazio(a, "CAMPO_LIVRE"))
                loga("Na Modalidade (pagamento título BB/Outros) deve ser informado os dados do Boleto (Campo Livre)!");
        }
        if (!checa_servico(a, loga)) return;
        const Modalidade* m = modalidade(kind);
        if (m == nullptr) return;  // refused by its kind before
        recusa_credito_sem_conta(a, um_de(kind, {"01", "03", "05"}), loga);
        if (m->tributo == Tributo::DarfSimples && dinheiro(a, "VALOR_RECEITA_BRUTA_ACUMULADA") == Currency()) {
            loga("DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!");
            return;
        }
        const int64_t registros = registros_por_item(m->forma) + (m->forma == Forma::O && numero(a, "PAGAMENTO_FGTS") == 1);
        if (auto recusa = espaco_.refuse(chave_lote(a), kind, registros)) loga(*recusa);
    }

private:
    bankfile::cnab240::BatchRoom espaco_;
};

struct Escritor : RunDatasets {
    RecordWriter& W;

    // The paying company, its agreement and its account, 18-102 of both headers.
    Values empresa() {
        Values v;
        conta_empresa(v, Pr).set("CODIGO_CONVENIO_PAGAMENTO", texto(Pr, "CODIGO_CONVENIO_PAGAMENTO"));
        return v;
    }

    void header_arquivo() {
        W.write(kFileHeader, empresa()
                                 .set_date("DATA_GERACAO", Date())
                                 .set_date("HORA_GERACAO", Now())
                                 .set("NUMERO_PAGAMENTO", texto(Pg, "NUMERO_PAGAMENTO")));
    }

    void header_lote(const std::string& /*kind*/, const Modalidade& m) {
        Values v = empresa();
        v.set("FINALIDADE_DOC", ::Trim(texto(Lt, "FINALIDADE_DOC"))).set("MODALIDADE_PAGAMENTO", std::string(m.codigo));
        W.write(kBatchHeader, endereco_empresa(v, Pr));
    }

    static constexpr Cnab240Arquivo kArquivo{&kFileTrailer, BatchItems::NullFinality::ItemsWithout};
    static constexpr const auto& kTabela = kModalidades;
    using Montador = MontaItem;
    const RecordDef& trailer_lote(const Modalidade& m) { return *m.trailer; }
};

}  // namespace

// The form of segment N a tax kind writes.
const RecordDef* registro_n(const Modalidade& m) { return m.tributo != Tributo::Nenhum ? m.registro : nullptr; }

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    // The suppliers' documents are never checked for this bank.
    gera<ChecaItem>(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
                    {.Programa = kPrograma, .ValidaDocumento = false, .TemRegistros = na_tabela<kModalidades>,
                     .Leiaute = "Banco do Brasil", .RegistroTributo = registro_tributo<kModalidades, registro_n>},
                    escreve_cnab240<Escritor>);
}

}  // namespace remittance::brasil
