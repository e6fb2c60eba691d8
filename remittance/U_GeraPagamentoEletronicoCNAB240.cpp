#include "remittance/U_GeraPagamentoEletronicoCNAB240.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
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
#include "remittance/generator_entry.h"
#include "bankfile/format.h"
#include "remittance/layouts/cnab240_barcode.h"
#include "remittance/layouts/cnab240_generic.h"
#include "bankfile/layouts/cnab240_base.h"
#include "routines/Rotinas.h"

namespace {

using namespace remittance;
using remittance::RemittanceRun;
using bankfile::RecordValues;
using bankfile::RecordWriter;
using bankfile::Values;
namespace cnab = bankfile::cnab240;

const char* const kPrograma = "/*PRG #7863*/";
constexpr RegraValores kRegra = RegraValores::A;

int64_t inteiro_de(const std::string& s) { return StrToInt64(Trim(s)); }


using remittance::cnab240::Modalidade;
using remittance::cnab240::Segmentos;
using remittance::cnab240::Versao;

// The item's kind as two digits, into `out`.
void kind_of(FieldCache& a, std::string& out) {
    std::string room;
    const std::string_view t = aparado(vista(a.FieldByName("MODALIDADE_PAGAMENTO"), room));
    out.assign(t.size() == 1 ? "0" : "").append(t);
}

// What the bank's registry lacks for this layout, as each item's check tells it; empty: nothing.
// The account's row stays as it is for the whole run.
std::string falta_no_cadastro(TQuery& p) {
    if (vazio(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR") || vazio(p, "DENSIDADE_GRAVACAO_PAGFOR"))
        return "Os campos \"Versão Layout Arquivo\" e \"Densidade Gravação Remessa\" não estão preenchidos "
               "corretamente no Cadastro do Banco " + texto(p, "CODIGO_BANCO");
    return {};
}

// The columns the layout's own item checks read, each field found by its name once for the whole
// check pass (Q_Arquivo stays open on its statement), and only when a check first reads it: a
// column no item's checks read is never asked for.
class CamposValidaItem {
public:
    explicit CamposValidaItem(FieldCache& a) : a_(a) {}

    TField* titulo() { return campo(titulo_, "SEQUENCIAL_TITULO_PAGAR"); }
    TField* fornecedor() { return campo(fornecedor_, "CODIGO_FORNECEDOR"); }
    TField* banco() { return campo(banco_, "CODIGO_BANCO_FORNECEDOR"); }
    TField* agencia() { return campo(agencia_, "CODIGO_AGENCIA_FORNECEDOR"); }
    TField* digito_agencia() { return campo(digito_agencia_, "DIGITO_AGENCIA_FORNECEDOR"); }
    TField* conta() { return campo(conta_, "CONTA_CORRENTE"); }
    TField* digito_conta() { return campo(digito_conta_, "DIGITO_CONTA_CORRENTE"); }
    TField* carteira() { return campo(carteira_, "CARTEIRA"); }
    TField* campo_livre() { return campo(campo_livre_, "CAMPO_LIVRE"); }
    TField* nosso_numero() { return campo(nosso_numero_, "NOSSO_NUMERO"); }
    TField* digito_codigo_barra() { return campo(digito_codigo_barra_, "DIGITO_CODIGO_BARRA"); }
    TField* codigo_indice() { return campo(codigo_indice_, "CODIGO_INDICE"); }
    TField* fator_vencimento() { return campo(fator_vencimento_, "FATOR_VENCIMENTO"); }
    TField* tipo() { return campo(tipo_, "TIPO"); }
    TField* tipo_documento() { return campo(tipo_documento_, "TIPO_DOCUMENTO"); }
    TField* numero_titulo() { return campo(numero_titulo_, "NUMERO_TITULO"); }

private:
    TField* campo(TField*& f, const char* nome) {
        if (f == nullptr) f = a_.FieldByName(nome);
        return f;
    }
    FieldCache& a_;
    TField *titulo_ = nullptr, *fornecedor_ = nullptr, *banco_ = nullptr, *agencia_ = nullptr,
           *digito_agencia_ = nullptr, *conta_ = nullptr, *digito_conta_ = nullptr, *carteira_ = nullptr,
           *campo_livre_ = nullptr, *nosso_numero_ = nullptr, *digito_codigo_barra_ = nullptr,
           *codigo_indice_ = nullptr, *fator_vencimento_ = nullptr, *tipo_ = nullptr, *tipo_documento_ = nullptr,
           *numero_titulo_ = nullptr;
};

// Whether the item's kind (two digits) is `codigo`, told by its two characters.
bool de_modalidade(const std::string& kind, const char (&codigo)[3]) {
    return kind.size() == 2 && kind[0] == codigo[0] && kind[1] == codigo[1];
}

// The checks of one item that this layout needs on top of the frame's; `kind` is the item's.
void valida_item(CamposValidaItem& c, const std::string& kind, const std::string& cadastro) {
    // The title and supplier are read as the frame read them for this row before (so they read).
    auto loga = [&](const std::string& m) { GravaLogRemessa(c.titulo()->AsFloat(), c.fornecedor()->AsFloat(), m); };
    const Modalidade* m = remittance::cnab240::modalidade(kind);
    const bool credito = m != nullptr && m->segmentos == Segmentos::AB;
    const bool boleto = m != nullptr && m->segmentos == Segmentos::J;

    if ((credito || boleto) && vazio(c.banco())) loga("Código banco fornecedor incorreto!");
    if (credito && (vazio(c.agencia()) || vazio(c.digito_agencia()) || vazio(c.conta()) || vazio(c.digito_conta())))
        loga("Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!");
    if (de_modalidade(kind, "31")) {
        const std::string banco = c.banco()->AsString();
        int64_t codigo = 0;
        const bool bradesco = TryStrToInt64(Trim(banco), codigo) && codigo == 237;
        if (bradesco && vazio(c.carteira()))
            loga("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
        const bool curto = banco != "237" ? Trim(c.campo_livre()->AsString()).size() <= 4
                                          : Trim(c.nosso_numero()->AsString()).size() <= 4;
        if (curto || vazio(c.digito_codigo_barra()) || vazio(c.codigo_indice()))
            loga("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
        if (vazio(c.fator_vencimento()))
            loga("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
    if (de_modalidade(kind, "01")) {
        std::string room;
        if (vista(c.tipo(), room) == "D" &&
            (c.tipo_documento()->AsString() == "01" || c.tipo_documento()->AsString() == "03") &&
            !numero_titulo_numerico(c.numero_titulo()->AsString()))
            loga("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    }
    if (!cadastro.empty()) loga(cadastro);
}

// The paying company and account, as both headers carry them.
Values& empresa(Values& v, TQuery& p) {
    return conta_empresa(v, p).set("CODIGO_BANCO", CompletaZerosEsquerda(texto(p, "CODIGO_BANCO"), 3));
}

// The layout version of a batch by its payment kind (a kind outside the table was refused before).
std::string versao_lote(const Modalidade* m, TQuery& p) {
    if (m == nullptr) return "";
    switch (m->versao) {
        case Versao::Credito:
            return inteiro_de(texto(p, "CODIGO_BANCO")) == 41 ? CompletaZerosEsquerda(texto(p, "VERSAO_LEIAUTE_ARQUIVO_PAGFOR"), 3)
                                                              : "045";
        case Versao::Boleto: return "040";
        case Versao::Tributo: return "012";
    }
    return "";
}

using Slot = RecordValues::Slot;

// The detail records of the current Q_Arquivo row, in the order its kind writes them; none for a
// kind the layout has no records for (its items were refused before). Each record's values are kept for the whole file, their
// fields found once: an item only puts its values into them.
class MontaItem {
public:
    // `banco` is the paying bank's code as every record carries it (the same for the whole run).
    MontaItem(RemittanceRun& Run, FieldCache& arquivo, const std::string& banco)
        : Pg(*Run.Envio.Q_Pagamento), Ar(arquivo), pagamento_(data(Pg, "DATA_PAGAMENTO")) {
        for (RecordValues* r : {&a_.v, &b_.v, &j_.v, &j52_.v, &o_.v, &w_.v, &n_darf_.v, &n_gps_.v, &n_simples_.v})
            r->set(r->slot("CODIGO_BANCO"), banco);
        a_.v.set_date(a_.data_pagamento, pagamento_);
        j_.v.set_date(j_.data_pagamento, pagamento_);
        for (SegmentoN* n : std::initializer_list<SegmentoN*>{&n_darf_, &n_gps_, &n_simples_}) n->v.set_date(n->data_pagamento, pagamento_);
        w_.v.set(w_.banco, texto(Pg, "CODIGO_BANCO"));
    }

    // The records of the item, in their order (each stays valid until the next item).
    std::span<RecordValues* const> monta(const Modalidade* m) {
        size_t n = 0;
        if (m == nullptr) return {};
        // TIPO once for the item: its rules and its records' SEU_NUMERO both read it.
        tipo_ = vista(Ar.FieldByName("TIPO"), tipo_room_);
        const Ajustes aj = ajustes_do_item(kRegra, titulo_, tipo_, pagamento_, lidos_);
        bruto_.reset();
        switch (m->segmentos) {
            case Segmentos::AB:
                registros_[n++] = &segmento_a(m->codigo);
                registros_[n++] = &segmento_b(aj);
                break;
            case Segmentos::J:
                registros_[n++] = &segmento_j(aj);
                registros_[n++] = &segmento_j52();
                break;
            case Segmentos::O:
                registros_[n++] = &segmento_o();
                // FGTS paid with the Conectividade Social seal: the seal follows its segment O.
                if (numero(Ar, "PAGAMENTO_FGTS") == 1) registros_[n++] = &w_.v;
                break;
            case Segmentos::N: registros_[n++] = &segmento_n(m->codigo); break;
        }
        return {registros_.data(), n};
    }

private:
    // The item's columns that the amount rules read too, read once per item: a title's come with
    // the rules' reading, a transfer's are read where a record first needs them.
    Currency bruto() {
        if (lidos_) return lidos_->VALOR_BRUTO;
        if (!bruto_) bruto_ = dinheiro(Ar, "VALOR_BRUTO");
        return *bruto_;
    }
    Currency abatimento() { return lidos_ ? lidos_->ABATIMENTO : dinheiro(Ar, "ABATIMENTO"); }
    // A tax's principal, fine, interest and other entities, from the title's columns read.
    ParcelasTributo parcelas() {
        const Currency outras = dinheiro(Ar, "VALOR_OUTRAS_ENTIDADES");
        return lidos_ ? parcelas_tributo(kRegra, *lidos_, outras) : ParcelasTributo{bruto() - outras, {}, {}, outras};
    }
    TDateTime vencimento_original() {
        return lidos_ ? lidos_->DATA_VENCIMENTO_ORIGINAL : data(Ar, "DATA_VENCIMENTO_ORIGINAL");
    }

    // TIPO and SEQUENCIAL_ITEM_PAGAMENTO ("D12345").
    void seu_numero(std::string& out) {
        out.assign(tipo_);
        char digitos[24];
        const auto [fim, erro] = std::to_chars(digitos, digitos + sizeof digitos,
                                               Ar.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt());
        (void)erro;  // 24 characters hold any 64-bit number
        out.append(digitos, fim);
    }

    struct SegmentoA {
        RecordValues v{cnab::kSegmentA};
        Slot digito_agencia = v.slot("DIGITO_AGENCIA_FORNECEDOR"), digito_conta_1 = v.slot("DIGITO_CONTA_CORRENTE_1"),
             digito_conta_2 = v.slot("DIGITO_CONTA_CORRENTE_2"), seu_numero = v.slot("SEU_NUMERO"),
             data_pagamento = v.slot("DATA_PAGAMENTO"), valor = v.slot("VALOR_PAGAMENTO"),
             tipo_conta = v.slot("TIPO_CONTA_FAVORECIDO");
    } a_;
    RecordValues& segmento_a(std::string_view kind) {
        RecordValues& v = a_.v;
        std::string room;
        const std::string_view digito = aparado(vista(Ar.FieldByName("DIGITO_CONTA_CORRENTE"), room));
        v.set(a_.digito_conta_1, digito.substr(0, 1)).set(a_.digito_conta_2, digito.substr(std::min<size_t>(1, digito.size()), 1));
        v.set(a_.digito_agencia, vista(Ar.FieldByName("DIGITO_AGENCIA_FORNECEDOR"), room).substr(0, 1));
        std::string_view conta_ted;
        if (kind == "41" || kind == "43") {
            const std::string_view tipo_conta = vista(Ar.FieldByName("TIPO_CONTA_TITULO_PAGAR"), room);
            conta_ted = tipo_conta == "02" || tipo_conta == "12" ? "PP" : "CC";
        }
        v.set(a_.tipo_conta, conta_ted);
        seu_numero(v.text(a_.seu_numero));
        v.set(a_.valor, bruto());
        return v;
    }

    struct SegmentoB {
        RecordValues v{cnab::kSegmentB};
        Slot inscricao = v.slot("TIPO_INSCRICAO_FAVORECIDO"), cep = v.slot("CEP_FORNECEDOR"),
             complemento = v.slot("COMPLEMENTO_CEP_FORNECEDOR"), vencimento = v.slot("DATA_VENCIMENTO"),
             documento = v.slot("VALOR_DOCUMENTO"), abatimento = v.slot("VALOR_ABATIMENTO"),
             desconto = v.slot("VALOR_DESCONTO");
    } b_;
    RecordValues& segmento_b(const Ajustes& aj) {
        RecordValues& v = b_.v;
        std::string room;
        std::string& cep = v.text(b_.cep);
        cep_com_zeros(vista(Ar.FieldByName("CEP_FORNECEDOR"), room), cep);
        v.set(b_.complemento, cep.size() > 5 ? std::string_view(cep).substr(5, 3) : std::string_view());
        std::string documento;
        v.set(b_.inscricao, inscricao_de(vista(Ar.FieldByName("TIPO_PESSOA_FAVORECIDO"), room),
                                         vista(Ar.FieldByName("CNPJ_FAVORECIDO"), documento)))
            .set_date(b_.vencimento, data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"))
            .set(b_.documento, bruto())
            .set(b_.abatimento, abatimento())
            .set(b_.desconto, aj.desconto);
        return v;
    }

    struct SegmentoJ {
        RecordValues v{cnab::kSegmentJ};
        Slot barras = v.slot("CODIGO_BARRAS"), vencimento = v.slot("DATA_VENCIMENTO"), titulo = v.slot("VALOR_TITULO"),
             desconto = v.slot("VALOR_DESCONTO"), acrescimo = v.slot("VALOR_ACRESCIMO"),
             data_pagamento = v.slot("DATA_PAGAMENTO"), valor = v.slot("VALOR_PAGAMENTO"),
             seu_numero = v.slot("SEU_NUMERO");
    } j_;
    RecordValues& segmento_j(const Ajustes& aj) {
        remittance::SlipParts slip;
        slip.CODIGO_BANCO_FORNECEDOR = texto(Ar, "CODIGO_BANCO_FORNECEDOR");
        slip.DIGITO_CODIGO_BARRA = texto(Ar, "DIGITO_CODIGO_BARRA");
        slip.FATOR_VENCIMENTO = texto(Ar, "FATOR_VENCIMENTO");
        slip.CAMPO_LIVRE = texto(Ar, "CAMPO_LIVRE");
        slip.VALOR_DOCUMENTO = dinheiro(Ar, "VALOR_DOCUMENTO");
        const Currency bruto = this->bruto();
        slip.VALOR_BRUTO = bruto;
        slip.DATA_VENCIMENTO_ORIGINAL = vencimento_original();
        RecordValues& v = j_.v;
        v.set(j_.barras, remittance::segment_j_bar_code(slip))
            .set_date(j_.vencimento, slip.DATA_VENCIMENTO_ORIGINAL)
            .set(j_.titulo, bruto - aj.acrescimo + aj.desconto)
            .set(j_.desconto, aj.desconto)
            .set(j_.acrescimo, aj.acrescimo)
            .set(j_.valor, bruto);
        seu_numero(v.text(j_.seu_numero));
        return v;
    }

    struct SegmentoJ52 {
        RecordValues v{cnab::kSegmentJ52};
        Slot pagador = v.slot("TIPO_INSCRICAO_PAGADOR"), favorecido = v.slot("TIPO_INSCRICAO_FAVORECIDO"),
             sacador = v.slot("TIPO_INSCRICAO_SACADOR");
    } j52_;
    RecordValues& segmento_j52() {
        RecordValues& v = j52_.v;
        std::string tipo, documento;
        auto de = [&](const char* pessoa, const char* doc) {
            return inscricao_de(vista(Ar.FieldByName(pessoa), tipo), vista(Ar.FieldByName(doc), documento));
        };
        v.set(j52_.pagador, de("TIPO_PESSOA_PAGADOR", "CNPJ_CPF_PAGADOR"))
            .set(j52_.favorecido, de("TIPO_PESSOA_FAVORECIDO", "CNPJ_FAVORECIDO"))
            .set(j52_.sacador, de("TIPO_PESSOA_SACADOR", "CNPJ_CPF_SACADOR"));
        return v;
    }

    struct SegmentoO {
        RecordValues v{cnab::kSegmentO};
        Slot barras = v.slot("CODIGO_BARRAS"), vencimento = v.slot("DATA_VENCIMENTO"),
             data_pagamento = v.slot("DATA_PAGAMENTO"), valor = v.slot("VALOR_PAGAMENTO"),
             seu_numero = v.slot("SEU_NUMERO");
    } o_;
    RecordValues& segmento_o() {
        RecordValues& v = o_.v;
        std::string room;
        v.set(o_.barras, vista(Ar.FieldByName("CODIGO_BARRA_BOLETO"), room))
            .set_date(o_.vencimento, data(Ar, "DATA_VENCIMENTO_BOLETO"))
            .set_date(o_.data_pagamento, data(Ar, "DATA_PAGAMENTO_BOLETO"))
            .set(o_.valor, bruto());
        seu_numero(v.text(o_.seu_numero));
        return v;
    }

    // The seal's record carries only the bank, as the batch's account stores it.
    struct SegmentoW {
        RecordValues v{cnab::kSegmentW};
        Slot banco = v.slot("CODIGO_BANCO");
    } w_;

    struct SegmentoN {
        explicit SegmentoN(const bankfile::RecordDef& rec) : v(rec) {}
        RecordValues v;
        Slot seu_numero = v.slot("SEU_NUMERO"), data_pagamento = v.slot("DATA_PAGAMENTO"),
             valor = v.slot("VALOR_PAGAMENTO"), modalidade = v.slot("MODALIDADE_PAGAMENTO"),
             principal = v.slot("VALOR_PRINCIPAL");
    };
    struct SegmentoNComJuros : SegmentoN {
        using SegmentoN::SegmentoN;
        Slot multa = v.slot("VALOR_MULTA"), juros = v.slot("VALOR_JUROS");
    };
    struct SegmentoNDarf : SegmentoNComJuros {
        SegmentoNDarf() : SegmentoNComJuros(cnab::kSegmentNDarf) {}
        Slot vencimento = v.slot("DATA_VENCIMENTO");
    } n_darf_;
    struct SegmentoNGps : SegmentoN {
        SegmentoNGps() : SegmentoN(cnab::kSegmentNGps) {}
        Slot atualizacao = v.slot("VALOR_ATUALIZACAO");
    } n_gps_;
    struct SegmentoNSimples : SegmentoNComJuros {
        SegmentoNSimples() : SegmentoNComJuros(cnab::kSegmentNSimples) {}
        Slot percentual = v.slot("PERCENTUAL_RECEITA");
    } n_simples_;
    RecordValues& segmento_n(std::string_view kind) {
        SegmentoN& n = kind == "16" ? n_darf_ : kind == "17" ? n_gps_ : static_cast<SegmentoN&>(n_simples_);
        RecordValues& v = n.v;
        seu_numero(v.text(n.seu_numero));
        const ParcelasTributo p = parcelas();
        v.set(n.valor, bruto())
            .set(n.modalidade, kind)
            .set(n.principal, p.principal);
        if (kind == "16") {
            v.set(n_darf_.multa, p.multa)
                .set(n_darf_.juros, p.juros + p.outras)
                .set_date(n_darf_.vencimento, data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"));
            return v;
        }
        if (kind == "17") {
            v.set(n_gps_.atualizacao, p.multa + p.juros);
            return v;
        }
        v.set(n_simples_.percentual,
              percentual_receita(bruto(), dinheiro(Ar, "VALOR_RECEITA_BRUTA_ACUMULADA")))
            .set(n_simples_.multa, p.multa)
            .set(n_simples_.juros, p.juros + p.outras);
        return v;
    }

    TQuery& Pg;
    FieldCache& Ar;
    ColunasTitulo titulo_{Ar};  // a title's columns that its amount rules read
    std::string_view tipo_;     // the current item's TIPO (in place, or in tipo_room_)
    std::string tipo_room_;
    const TDateTime pagamento_;
    std::optional<ValoresTitulo> lidos_;  // the current item's, when a title's
    std::optional<Currency> bruto_;       // a transfer's VALOR_BRUTO once read
    std::array<RecordValues*, 2> registros_{};
};

// The detail records an item of that kind takes in its batch.
int64_t registros_do_item(const Modalidade& m, FieldCache& a) {
    switch (m.segmentos) {
        case Segmentos::AB:
        case Segmentos::J: return 2;
        case Segmentos::O: return numero(a, "PAGAMENTO_FGTS") == 1 ? 2 : 1;
        case Segmentos::N: return 1;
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
        if (!campos_ || &campos_->query() != &arquivo) {
            campos_.emplace(arquivo);
            valida_.emplace(*campos_);
        }
        if (!cadastro_) cadastro_ = falta_no_cadastro(*Run.Envio.Q_Parametro);
        FieldCache& a = *campos_;
        kind_of(a, kind_);
        valida_item(*valida_, kind_, *cadastro_);
        // Items of one batch share its service type and kind, as Q_Lote pairs them: the key of
        // an item's batch is its service type, "/" and its kind.
        std::string room;
        lote_.assign(aparado(vista(a.FieldByName("FINALIDADE_DOC"), room)));
        auto loga = [&](const std::string& msg) {
            GravaLogRemessa(numero(a, "SEQUENCIAL_TITULO_PAGAR"), numero(a, "CODIGO_FORNECEDOR"), msg);
        };
        // One that would be left out of the file is refused.
        if (lote_.empty()) {
            loga("\"Tipo de Serviço\" inválido ou não preenchido!");
            return;
        }
        const Modalidade* m = remittance::cnab240::modalidade(kind_);
        if (m == nullptr) return;
        if (kind_ == "18" && dinheiro(a, "VALOR_RECEITA_BRUTA_ACUMULADA") == Currency()) {
            loga("DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!");
            return;
        }
        const int64_t n = registros_do_item(*m, a);
        if (n == 0) return;
        lote_.append("/").append(kind_);
        if (auto recusa = espaco_.refuse(lote_, kind_, n)) loga(*recusa);
    }

private:
    cnab::BatchRoom espaco_;
    std::optional<FieldCache> campos_;       // Q_Arquivo's, for the whole check pass
    std::optional<CamposValidaItem> valida_; // the fields of the layout's own checks, of campos_
    std::optional<std::string> cadastro_;    // what the bank's registry lacks, read once
    std::string kind_, lote_;                // the item's kind and batch, their room reused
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
            .set("VERSAO_LEIAUTE_LOTE", versao_lote(m, Pr))
            .set("CODIGO_CONVENIO_PAGAMENTO", bankfile::cnab240::convenio_lote(texto(Pr, "CODIGO_CONVENIO_PAGAMENTO")))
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
        MontaItem montador(Run, campos, codigo_banco);
        remittance::for_each_batch(Run.Envio, [&] { header_arquivo(); }, [&] {
            const std::string kind = codigo_modalidade(texto(Lt, "MODALIDADE_PAGAMENTO"));
            const Modalidade* m = remittance::cnab240::modalidade(kind);
            header_lote(kind, m);
            itens.for_each(Lt, [&] {
                std::span<RecordValues* const> registros;
                if (monta_item(Ar, [&] { registros = montador.monta(m); })) escreve_item(W, Ar, registros, &colunas);
            });
            W.write(cnab::kBatchTrailer, Values().set("CODIGO_BANCO", banco()));
        });
        W.write(cnab::kFileTrailer, Values().set("CODIGO_BANCO", banco()));
    }
};

}  // namespace

namespace remittance::cnab240 {

// The form of segment N a tax kind writes.
const bankfile::RecordDef* registro_n(const remittance::cnab240::Modalidade& m) {
    if (m.segmentos != Segmentos::N) return nullptr;
    return m.codigo == "16" ? &cnab::kSegmentNDarf : m.codigo == "17" ? &cnab::kSegmentNGps : &cnab::kSegmentNSimples;
}

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    gera<ChecaItem>(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
                    {.Programa = kPrograma, .ValidaDocumento = false,
                     .TemRegistros = na_tabela<remittance::cnab240::kModalidades>, .Leiaute = "CNAB 240 genérico",
                     .RegistroTributo = registro_tributo<remittance::cnab240::kModalidades, registro_n>},
                    escreve_com<Escritor>);
}

}  // namespace remittance::cnab240
