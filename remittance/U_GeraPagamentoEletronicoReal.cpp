#include "remittance/U_GeraPagamentoEletronicoReal.h"

#include <string>
#include <vector>

#include "platform/core/Currency.h"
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
#include "remittance/layouts/cnab240_barcode.h"
#include "remittance/layouts/real_cnab240.h"
#include "routines/Rotinas.h"

namespace remittance::real {

namespace {

// The layout carries no program tag of its own.
const char* const kPrograma = "";
constexpr RegraValores kRegra = RegraValores::B;


// The records of the current Q_Arquivo row, in the order its kind writes them.
class MontaItem {
public:
    MontaItem(const RunDatasets& d, const Modalidade& m) : Pg(d.Pg), Lt(d.Lt), Ar(d.Ar), cols_(d.Ar), m_(m) {}

    Item monta(int64_t /*sequencia*/) {
        const Modalidade& m = m_;
        Item item;
        item.bruto = dinheiro(Ar, "VALOR_BRUTO");
        aj_ = ajustes_do_item(kRegra, Ar, data(Pg, "DATA_PAGAMENTO"));
        face_ = item.bruto - aj_.acrescimo + aj_.desconto;
        bruto_ = item.bruto;
        switch (m.forma) {
            case Forma::AB: item.registros = {segmento_a(), segmento_b()}; break;
            case Forma::J: item.registros = {segmento_j()}; break;
            case Forma::O:
                item.registros = {segmento_o()};
                if (numero(Ar, "PAGAMENTO_FGTS") == 1) item.registros.push_back(GravaSegmentoW());
                break;
            case Forma::N: item.registros = {segmento_n(m)}; break;
        }
        return item;
    }

private:
    std::string seu_numero() { return std::to_string(Ar.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt()); }
    TDateTime vencimento() { return data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"); }

    Registro segmento_a() {
        const std::string digito = ::Trim(texto(Ar, "DIGITO_CONTA_CORRENTE"));
        Values v;
        v.set("DIGITO_AGENCIA_FORNECEDOR", caractere(texto(Ar, "DIGITO_AGENCIA_FORNECEDOR"), 0))
            .set("DIGITO_CONTA_CORRENTE_1", caractere(digito, 0))
            .set("DIGITO_CONTA_CORRENTE_2", caractere(digito, 1))
            .set("SEU_NUMERO", seu_numero())
            .set_date("DATA_VENCIMENTO", vencimento())
            .set("VALOR_PAGAMENTO", bruto_);
        return {&kSegmentA, std::move(v), &cols_};
    }

    Registro segmento_b() {
        const std::string cep = CEPComZeros(texto(Ar, "CEP_FORNECEDOR"));
        Values v;
        v.set("TIPO_INSCRICAO_FAVORECIDO", inscricao_favorecido(Ar))
            .set("CEP_FORNECEDOR", cep)
            .set("COMPLEMENTO_CEP_FORNECEDOR", cep.size() > 5 ? cep.substr(5, 3) : std::string())
            .set("VALOR_ABATIMENTO", dinheiro(Ar, "ABATIMENTO"))
            .set("VALOR_DESCONTO", aj_.desconto)
            .set("VALOR_MULTA", dinheiro(Ar, "MULTA"));
        return {&kSegmentB, std::move(v), &cols_};
    }

    // A slip stored without its value gets its bar code rebuilt from the due date, the gross
    // value and the free field. Every slip pays what the batch approved, VALOR_BRUTO.
    Registro segmento_j() {
        SlipParts slip = partes_do_boleto(Ar);
        slip.VALOR_BRUTO = dinheiro(Ar, "VALOR_BRUTO");
        slip.DATA_VENCIMENTO_ORIGINAL = vencimento();
        Values v;
        v.set("CODIGO_BARRAS", segment_j_bar_code(slip))
            .set_date("DATA_VENCIMENTO", vencimento())
            .set("VALOR_TITULO", face_)
            .set("VALOR_DESCONTO", aj_.desconto)
            .set("VALOR_ACRESCIMO", aj_.acrescimo)
            .set_date("DATA_PAGAMENTO", data(Pg, "DATA_PAGAMENTO"))
            .set("VALOR_PAGAMENTO", bruto_)
            .set("SEU_NUMERO", seu_numero());
        return {&kSegmentJ, std::move(v), &cols_};
    }

    Registro segmento_o() {
        Values v;
        v.set("CODIGO_BARRAS", texto(Ar, "CODIGO_BARRA_BOLETO"))
            .set_date("DATA_VENCIMENTO", vencimento())
            .set_date("DATA_PAGAMENTO", data(Pg, "DATA_PAGAMENTO"))
            .set("VALOR_PAGAMENTO", bruto_)
            .set("SEU_NUMERO", seu_numero());
        return {&kSegmentO, std::move(v), &cols_};
    }

    // FGTS paid with the Conectividade Social seal: the seal follows its segment O.
    Registro GravaSegmentoW() {
        Values v;
        v.set("ID_CONTRIBUINTE", SoAlfanumerico(texto(Ar, "ID_CONTRIBUINTE")));
        return {&kSegmentW, std::move(v), &cols_};
    }

    Registro segmento_n(const Modalidade& m) {
        Values v;
        v.set("SEU_NUMERO", seu_numero())
            .set_date("DATA_PAGAMENTO", data(Pg, "DATA_PAGAMENTO"))
            .set("VALOR_PAGAMENTO", bruto_);
        if (m.tributo == Tributo::SemTributo) return {&kSegmentNSemTributo, std::move(v), &cols_};
        // The tax code is the batch's kind.
        v.set("MODALIDADE_PAGAMENTO", Copy(texto(Lt, "MODALIDADE_PAGAMENTO"), 1, 2));
        switch (m.tributo) {
            case Tributo::Darf:
                v.set_date("DATA_VENCIMENTO", vencimento());
                return tributo(kSegmentNDarf, std::move(v));
            case Tributo::Gps: return tributo(kSegmentNGps, std::move(v));
            case Tributo::DarfSimples: {
                const Currency receita = dinheiro(Ar, "VALOR_RECEITA_BRUTA_ACUMULADA");
                v.set("PERCENTUAL_RECEITA", percentual_receita(face_, receita));
                return tributo(kSegmentNSimples, std::move(v));
            }
            case Tributo::Gare:
                v.set_date("DATA_VENCIMENTO", vencimento());
                return tributo(kSegmentNGare, std::move(v));
            case Tributo::Veiculo:
            case Tributo::Nenhum:
            case Tributo::SemTributo: break;
        }
        v.set("LICENCIAMENTO", m.codigo == "26" ? "1" : "");
        return {&kSegmentNVeiculo, std::move(v), &cols_};
    }

    // A tax's record with its principal, fine, interest and other entities adding up to what it pays.
    Registro tributo(const bankfile::RecordDef& rec, Values v) {
        parcelas_n(v, rec, parcelas_tributo(kRegra, Ar));
        return {&rec, std::move(v), &cols_};
    }

    TQuery& Pg;
    TQuery& Lt;
    TQuery& Ar;
    QueryColumns cols_;  // the fields marked column() in the records
    const Modalidade& m_;
    Currency face_;   // the document's face value: VALOR_BRUTO - surcharge + discount
    Currency bruto_;  // what the item pays: VALOR_BRUTO
    Ajustes aj_;
};

// The detail records an item of that kind takes in its batch.
int64_t registros_do_item(const Modalidade& m, TQuery& a) {
    if (m.forma == Forma::AB) return 2;
    if (m.forma == Forma::O && numero(a, "PAGAMENTO_FGTS") == 1) return 2;
    return 1;
}

// The layout's own check, after the frame's, then whether the item can be written at all: a
// payment is never left out of the file unnoticed, so an item of no service type (which
// belongs to no batch), a DARF Simples without its gross revenue (no share of it) and an item
// past its batch's room are refused here, with the reason, before anything is written.
class ChecaItem {
public:
    void operator()(RemittanceRun& /*Run*/, TQuery& a) {
        const auto loga = loga_do_item(a);
        // A blank kind is logged by the frame, with this generator's message.
        const bool sem_modalidade = vazio(a, "MODALIDADE_PAGAMENTO");
        const bool com_servico = checa_servico(a, loga);
        if (sem_modalidade || !com_servico) return;
        const std::string kind = kind_of(a);
        // The batch header writes the kind as a number (its version depends on it).
        if (int numero_kind = 0; !TryStrToInt(kind, numero_kind)) {
            loga("Modalidade de pagamento \"" + kind + "\" inválida: não é um número!");
            return;
        }
        recusa_credito_sem_conta(a, um_de(kind, {"01", "03", "05", "41", "43"}), loga);
        const Modalidade& m = modalidade(kind);
        if (m.tributo == Tributo::DarfSimples && dinheiro(a, "VALOR_RECEITA_BRUTA_ACUMULADA") == Currency()) {
            loga("DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!");
            return;
        }
        if (auto recusa = espaco_.refuse(chave_lote(a), kind, registros_do_item(m, a))) loga(*recusa);
    }

private:
    bankfile::cnab240::BatchRoom espaco_;
};

struct Escritor : RunDatasets {
    RecordWriter& W;

    Values empresa() {
        Values v;
        conta_empresa(v, Pr)
            .set("AGENCIA_CONVENIO", texto(Pr, "CODIGO_AGENCIA"))
            .set("CONTA_CONVENIO", texto(Pr, "NUMERO_CONTA"));
        return v;
    }

    void header_arquivo() {
        W.write(kFileHeader, empresa()
                                 .set_date("DATA_GERACAO", Date())
                                 .set_date("HORA_GERACAO", Now())
                                 .set("NUMERO_PAGAMENTO", texto(Pg, "NUMERO_PAGAMENTO")));
    }

    void header_lote(const std::string& kind, const Modalidade& /*m*/) {
        Values v = empresa();
        v.set("FINALIDADE_DOC", texto(Lt, "FINALIDADE_DOC"))
         .set("MODALIDADE_PAGAMENTO", kind)
         .set("VERSAO_LEIAUTE_LOTE", std::string(versao_lote(StrToInt(kind))));
        W.write(kBatchHeader, endereco_empresa(v, Pr));
    }

    static constexpr Cnab240Arquivo kArquivo{
        .trailer = &kFileTrailer, .sem_finalidade = BatchItems::NullFinality::None, .trailer_lote = &kBatchTrailer};
    static constexpr const auto& kTabela = kModalidades;
    using Montador = MontaItem;
};

}  // namespace

// The form of segment N a tax kind writes (kind 19's carries no tax data).
const bankfile::RecordDef* registro_n(const Modalidade& m) {
    switch (m.tributo) {
        case Tributo::Darf: return &kSegmentNDarf;
        case Tributo::Gps: return &kSegmentNGps;
        case Tributo::DarfSimples: return &kSegmentNSimples;
        case Tributo::Gare: return &kSegmentNGare;
        case Tributo::Veiculo: return &kSegmentNVeiculo;
        case Tributo::SemTributo:
        case Tributo::Nenhum: break;
    }
    return nullptr;
}

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    gera<ChecaItem>(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
                    {.Programa = kPrograma,
                     .MensagemSemModalidade = "Modalidade/Lançamento de pagamento inválida ou não preenchida!",
                     .TemRegistros = na_tabela<kModalidades>, .Leiaute = "Banco Real",
                     .RegistroTributo = registro_tributo<kModalidades, registro_n>},
                    escreve_cnab240<Escritor>);
}

}  // namespace remittance::real
