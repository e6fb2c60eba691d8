#include "remittance/U_GeraPagamentoEletronicoItau.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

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
#include "bankfile/errors.h"
#include "bankfile/format.h"
#include "bankfile/render.h"
#include "bankfile/layouts/cnab240_base.h"
#include "remittance/layouts/itau_cnab240.h"
#include "routines/Rotinas.h"

namespace remittance::itau {

namespace {

const char* const kPrograma = "/*PRG #7990*/";
constexpr RegraValores kRegra = RegraValores::B;


// The item number, the company's own reference of the payment: the return finds it by it.
std::string seu_numero(TQuery& a) { return std::to_string(a.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt()); }


// The records of the current Q_Arquivo row, in the order its kind writes them.
class MontaItem {
public:
    MontaItem(const RunDatasets& d, const Modalidade& m) : Pg(d.Pg), Ar(d.Ar), m_(m), kind_(m.codigo) {}

    // The surcharges the tax's N record writes, which its batch trailer sums.
    Currency acrescimos_n() const { return acrescimos_n_; }

    Item monta(int64_t /*sequencia*/) {
        Item item;
        item.bruto = dinheiro(Ar, "VALOR_BRUTO");
        item.ajustes = ajustes_do_item(kRegra, Ar, pagamento());
        // Every kind pays VALOR_BRUTO, the amount approved. A slip's or bill's nominal value is
        // that amount less the surcharge plus the discount, so that nominal + surcharge -
        // discount is what is paid; a tax's principal is set by its form (segmento_n).
        const bool credito = m_.forma == Forma::Credito || m_.forma == Forma::PixTransferencia ||
                             m_.forma == Forma::PixQrCode;
        bruto_ = item.bruto;
        P_ = credito ? item.bruto : item.bruto - item.ajustes.acrescimo + item.ajustes.desconto;
        aj_ = item.ajustes;
        switch (m_.forma) {
            case Forma::Credito:
            case Forma::PixTransferencia:
                item.registros = {segmento_a(), GravaSegmentoB()};
                break;
            case Forma::PixQrCode:
                item.registros = {segmento_a(), GravaSegmentoB(), segmento_j(), segmento_j52()};
                break;
            case Forma::Boleto:
                item.registros = {segmento_j(), segmento_j52(), GravaSegmentoB()};
                break;
            case Forma::Concessionaria:
                item.registros = {segmento_o()};
                break;
            case Forma::Tributo:
                item.registros = {segmento_n(), segmento_b_tributo()};
                break;
        }
        return item;
    }

private:
    TDateTime pagamento() { return data(Pg, "DATA_PAGAMENTO"); }
    // A record of the item: its column fields read the item's row.
    Registro registro(const RecordDef* rec, Values v) const { return {rec, std::move(v), &cols_}; }

    Registro segmento_a() {
        Values v;
        const RecordDef* rec = &kSegmentAPix;
        if (m_.forma != Forma::PixTransferencia) {
            const bool itau = Ar.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsInteger() == 341;
            const std::string digito = ::Trim(texto(Ar, "DIGITO_CONTA_CORRENTE"));
            if (itau && um_de(kind_, {"02", "10"})) {
                rec = &kSegmentAItauSemConta;
            } else if (itau) {
                rec = &kSegmentAItau;
                v.set("DIGITO_CONTA_CORRENTE", digito);
            } else {
                rec = &kSegmentAOutroBanco;
                v.set("DIGITO_CONTA_CORRENTE", digito.size() >= 2 ? digito : " " + digito);
            }
        }
        if (m_.forma == Forma::PixTransferencia || m_.forma == Forma::PixQrCode)
            v.set("CODIGO_ISPB", texto(Ar, "CODIGO_ISPB")).set("IDENTIFICACAO_PIX", "04");
        v.set("SEU_NUMERO", seu_numero(Ar))
            .set_date("DATA_PAGAMENTO", data(Ar, "DATA_PAGAMENTO_SEM_FORMATO"))
            .set("VALOR_PAGAMENTO", bruto_);
        return registro(rec, std::move(v));
    }

    Values& endereco(Values& v) {
        return v.set("CEP_FORNECEDOR", CEPComZeros(texto(Ar, "CEP_FORNECEDOR")));
    }

    // The payee's document and address, and the PIX key of a transfer or the payee's e-mail.
    Registro GravaSegmentoB() {
        Values v;
        v.set("TIPO_INSCRICAO_FAVORECIDO", inscricao_favorecido(Ar));
        endereco(v);
        if (m_.forma == Forma::PixTransferencia) {
            v.set("TIPO_CHAVE", texto(Ar, "TIPO_CHAVE"));
            return registro(&kSegmentBPix, std::move(v));
        }
        return registro(&kSegmentB, std::move(v));
    }

    Registro segmento_b_tributo() {
        Values v;
        endereco(v);
        if (m_.tributo != Tributo::Gare) return registro(&kSegmentBTributo, std::move(v));
        v.set("VALOR_ACRESCIMO", aj_.acrescimo);
        return registro(&kSegmentBGare, std::move(v));
    }

    Registro segmento_j() {
        Values v;
        const RecordDef* rec = &kSegmentJPix;
        // A slip's bar code from its own stored parts, its due-date factor included.
        if (m_.forma == Forma::Boleto) rec = &kSegmentJ;
        v.set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"))
            .set("VALOR_TITULO", P_)
            .set("VALOR_DESCONTO", aj_.desconto)
            // The surcharge the rule set gave, which the nominal value took off the amount paid.
            .set("VALOR_ACRESCIMO", aj_.acrescimo)
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto_)
            .set("SEU_NUMERO", seu_numero(Ar));
        return registro(rec, std::move(v));
    }

    Registro segmento_j52() {
        const bool pix = m_.forma == Forma::PixQrCode;
        Values v;
        inscricoes_j52(v, Ar, !pix);
        return registro(pix ? &kSegmentJ52Pix : &kSegmentJ52, std::move(v));
    }

    Registro segmento_o() {
        Values v;
        v.set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"))
            .set("VALOR_PREVISTO", P_)
            .set("VALOR_PAGAMENTO", bruto_)
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("SEU_NUMERO", seu_numero(Ar));
        return registro(&kSegmentO, std::move(v));
    }

    Registro segmento_n() {
        Values v;
        v.set("IDENTIFICACAO_TRIBUTO", std::string(m_.identificacao))
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_ARRECADADO", bruto_)
            .set("SEU_NUMERO", seu_numero(Ar));
        // A tax's principal is what the amounts its form writes leave of the total, so that
        // principal + surcharges - discount is the total in every form, also where the form has
        // no field for the discount.
        acrescimos_n_ = aj_.acrescimo;
        if (m_.tributo == Tributo::Gps) {
            v.set("VALOR_PRINCIPAL", bruto_ - aj_.acrescimo).set("VALOR_ACRESCIMO", aj_.acrescimo);
            return registro(&kSegmentNGps, std::move(v));
        }
        v.set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"));
        // The fine and interest charged (none on time); these forms have no field for other
        // entities, which stay in the principal.
        const ParcelasTributo p = parcelas_tributo(kRegra, Ar);
        const Currency principal = p.principal + p.outras;
        switch (m_.tributo) {
            case Tributo::Darf:
                v.set("VALOR_PRINCIPAL", bruto_ - aj_.acrescimo).set("VALOR_ACRESCIMO", aj_.acrescimo);
                return registro(&kSegmentNDarf, std::move(v));
            case Tributo::DarfSimples:
                acrescimos_n_ = p.multa + p.juros;
                v.set("PERCENTUAL_RECEITA",
                      percentual_receita(principal, dinheiro(Ar, "VALOR_RECEITA_BRUTA_ACUMULADA")))
                    .set("VALOR_PRINCIPAL", principal)
                    .set("VALOR_MULTA", p.multa)
                    .set("VALOR_MORA", p.juros);
                return registro(&kSegmentNDarfSimples, std::move(v));
            case Tributo::Gare:
                acrescimos_n_ = p.multa + p.juros;
                v.set("VALOR_PRINCIPAL", principal).set("VALOR_MULTA", p.multa).set("VALOR_MORA", p.juros);
                return registro(&kSegmentNGare, std::move(v));
            default:
                acrescimos_n_ = Currency();  // the vehicle forms have no surcharge field
                v.set("VALOR_TRIBUTO", bruto_ + aj_.desconto).set("VALOR_DESCONTO", aj_.desconto);
                return registro(&kSegmentNVeiculo, std::move(v));
        }
    }

    TQuery& Pg;
    TQuery& Ar;
    QueryColumns cols_{Ar};  // the fields marked column() in the records
    const Modalidade& m_;
    std::string kind_;
    Currency bruto_;  // the amount paid
    Currency P_;      // a slip's or bill's nominal value
    Ajustes aj_;
    Currency acrescimos_n_;
};

// Items of one batch share its service type and kind, as Q_Lote pairs them.
std::string chave_lote(TQuery& a) {
    return ::Trim(texto(a, "FINALIDADE_DOC")) + "/" + ::Trim(texto(a, "MODALIDADE_PAGAMENTO"));
}

// The layout's own checks of one item, after the frame's, then whether the item can be written
// at all: a payment is never left out of the file unnoticed, so an item the layout cannot
// write is refused here, with its reason, before anything is written.
class ChecaItem {
public:
    void operator()(RemittanceRun& /*Run*/, TQuery& a) {
        const double titulo = numero(a, "SEQUENCIAL_TITULO_PAGAR");
        const double fornecedor = numero(a, "CODIGO_FORNECEDOR");
        auto loga = [&](const std::string& m) { GravaLogRemessa(titulo, fornecedor, m); };
        if (!checa_modalidade_e_servico(a, loga)) return;
        const std::string kind = codigo_modalidade(texto(a, "MODALIDADE_PAGAMENTO"));
        const Modalidade* m = modalidade(kind);
        if (m == nullptr) return;  // refused by its kind before
        if (m->tributo == Tributo::DarfSimples && dinheiro(a, "VALOR_RECEITA_BRUTA_ACUMULADA") == Currency()) {
            loga("DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!");
            return;
        }
        recusa_credito_sem_conta(a, um_de(kind, {"01", "03", "05", "06", "07", "41", "43"}), loga);
        // Its values are tried when the file is rendered in memory (escreve_item).
        if (auto recusa = espaco_.refuse(chave_lote(a), kind, registros_por_item(m->forma))) loga(*recusa);
    }

private:
    bankfile::cnab240::BatchRoom espaco_;
};

struct Escritor : RunDatasets {
    RecordWriter& W;

    Values empresa() {
        Values v;
        v.set("TIPO_INSCRICAO_EMPRESA", std::to_string(StrToInt(::Trim(texto(Pr, "TIPO_INSCRICAO_EMPRESA")))))
            .set("CNPJ_EMPRESA", texto(Pr, "CNPJ_EMPRESA"))
            .set("CODIGO_AGENCIA", texto(Pr, "CODIGO_AGENCIA"))
            .set("NUMERO_CONTA", texto(Pr, "NUMERO_CONTA"))
            .set("DIGITO_CONTA", texto(Pr, "DIGITO_CONTA"))
            .set("RAZAO_SOCIAL_EMPRESA", texto(Pr, "RAZAO_SOCIAL_EMPRESA"));
        return v;
    }

    void header_arquivo() {
        W.write(kFileHeader, empresa().set_date("DATA_GERACAO", Date()).set_date("HORA_GERACAO", Now()));
    }

    void header_lote(const std::string& kind, const Modalidade& /*m*/) {
        Values v = empresa();
        v.set("FINALIDADE_DOC", ::Trim(texto(Lt, "FINALIDADE_DOC")))
         .set("MODALIDADE_PAGAMENTO", kind);
        W.write(kBatchHeader, endereco_empresa(v, Pr));
    }

    static constexpr Cnab240Arquivo kArquivo{&kFileTrailer, BatchItems::NullFinality::None};
    static constexpr const auto& kTabela = kModalidades;
    using Montador = MontaItem;
    const RecordDef& trailer_lote(const Modalidade& m) { return trailer_de_lote(m); }

    void escrito(const Modalidade& m, const Item& it, const MontaItem& monta) {
        if (m.forma == Forma::Tributo) W.add_to_total(kTotalAcrescimos, bankfile::cents_of(monta.acrescimos_n()));
        if (m.codigo == "25") W.add_to_total(kTotalDescontos, bankfile::cents_of(it.ajustes.desconto));
    }
};

}  // namespace

// The form of segment N a tax kind writes.
const RecordDef* registro_n(const Modalidade& m) {
    switch (m.tributo) {
        case Tributo::Gps: return &kSegmentNGps;
        case Tributo::Darf: return &kSegmentNDarf;
        case Tributo::DarfSimples: return &kSegmentNDarfSimples;
        case Tributo::Gare: return &kSegmentNGare;
        case Tributo::Veiculo: return &kSegmentNVeiculo;
        case Tributo::Nenhum: break;
    }
    return nullptr;
}

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    // Its checks list the blank kind of every row last, after its own; the file check totals
    // what the batch trailers sum: the amounts the records carry.
    gera<ChecaItem>(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
                    {.Programa = kPrograma, .ModalidadeAposValidaItem = true, .TemRegistros = na_tabela<kModalidades>,
                     .Leiaute = "Itaú", .RegistroTributo = registro_tributo<kModalidades, registro_n>,
                     .TotalGerado = kTotalPagamentos},
                    escreve_cnab240<Escritor>);
}

}  // namespace remittance::itau
