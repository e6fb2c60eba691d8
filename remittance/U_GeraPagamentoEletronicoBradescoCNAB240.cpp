/*
 * Builds a payment file in the CNAB 240 form, where items are grouped in batches and an item
 * becomes one or more segments. ChecaItem logs what is wrong with an item and reserves its room in
 * the batch; escreve_cnab240 uses Escritor for the headers and MontaItem for the segments.
 * MontaItem chooses the segments by the form in the kind's table row and first stores the kind and
 * the amount adjustments that they read. All parts work on shared cursors: Pg for the payment, Lt
 * for the batch and Ar for the item, so they depend on the row each one stands on.
 */
#include "remittance/U_GeraPagamentoEletronicoBradescoCNAB240.h"

#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "bankfile/format.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/cnab240_rows.h"
#include "remittance/cnab240_writer.h"
#include "remittance/generation_frame.h"
#include "remittance/generator_entry.h"
#include "remittance/layouts/bradesco_cnab240.h"
#include "remittance/layouts/cnab240_barcode.h"
#include "routines/Rotinas.h"

namespace remittance::bradesco_cnab240 {

namespace {

const char* const kPrograma = "/*PRG #7863*/";
// Used both for an item's surcharge and discount and for the parcels of a tax, which therefore
// follow one rule set.
constexpr RegraValores kRegra = RegraValores::A;


// The supplier's bank as a number (0 when it is none).
int64_t banco_fornecedor(TQuery& a) {
    // Read as a number, so "237", " 237 " and "0237" are the same bank; empty text or letters give
    // 0 instead of an exception.
    int64_t codigo = 0;
    return TryStrToInt64(::Trim(texto(a, "CODIGO_BANCO_FORNECEDOR")), codigo) ? codigo : 0;
}

// The records of the current Q_Arquivo row, in the order its kind writes them.
class MontaItem {
public:
    // Keeps references, not copies. The kind is fixed here, so one instance serves items of a
    // single kind, while Ar may move between calls to monta.
    MontaItem(const RunDatasets& d, const Modalidade& m) : Pg(d.Pg), Lt(d.Lt), Ar(d.Ar), cols_(d.Ar), m_(m) {}

    // The sequence is ignored because no value set in this class depends on it.
    Item monta(int64_t /*sequencia*/) {
        Item item;
        item.registros = registros(m_);
        return item;
    }

private:
    std::vector<Registro> registros(const Modalidade& m) {
        // Both are set before any segment is built: segment A reads kind_, and B and J read aj_.
        // Set later, the segments would carry the previous item's values.
        kind_ = std::string(m.codigo);
        aj_ = ajustes_do_item(kRegra, Ar, pagamento());
        switch (m.forma) {
            // An item of this form adds no record; ChecaItem lets it through without reserving
            // room.
            case Forma::Nada: return {};
            // The elements of a braced list are evaluated and kept from left to right, so the
            // order here is the order of the records.
            case Forma::Credito: return {segmento_a(kSegmentA), segmento_b()};
            case Forma::Pix:
                return {segmento_a(kSegmentAPix), segmento_b_pix(kSegmentBPix), segmento_j(kSegmentJPix),
                        segmento_j52_pix(kSegmentJ52Pix)};
            // Differs from plain PIX in the B and J52 records; A and J are the same.
            case Forma::PixQrCode:
                return {segmento_a(kSegmentAPix), segmento_b_pix(kSegmentBPixQrCode), segmento_j(kSegmentJPix),
                        segmento_j52_pix(kSegmentJ52PixQrCode)};
            case Forma::Boleto: return {segmento_j(kSegmentJ), segmento_j52()};
            case Forma::Conta: {
                // One record, or two when the FGTS flag is 1. ChecaItem passes the same flag to
                // registros_do_item, so a change here must be matched in that count.
                std::vector<Registro> r{segmento_o()};
                if (numero(Ar, "PAGAMENTO_FGTS") == 1) r.push_back(GravaSegmentoW());
                return r;
            }
            case Forma::Tributo: return {segmento_n(m.tributo)};
        }
        return {};
    }

    // TIPO "D" and item 4512 give "D4512". Segments A, J, O and N all take it from here, so an
    // item bears one number in each of them.
    std::string seu_numero() {
        return texto(Ar, "TIPO") + std::to_string(Ar.FieldByName("SEQUENCIAL_ITEM_PAGAMENTO")->AsLargeInt());
    }
    // The date of the whole payment, shared by its items; segment O uses the item's own date
    // instead.
    TDateTime pagamento() { return data(Pg, "DATA_PAGAMENTO"); }
    Currency bruto() { return dinheiro(Ar, "VALOR_BRUTO"); }

    Registro segmento_a(const bankfile::RecordDef& rec) {
        const std::string digito = ::Trim(texto(Ar, "DIGITO_CONTA_CORRENTE"));
        const std::string finalidade = texto(Ar, "FINALIDADE_DOC");
        const bool doc = kind_ == "03";
        const bool ted = um_de(kind_, {"41", "43", "44"});
        const std::string tipo_conta = texto(Ar, "TIPO_CONTA_TITULO_PAGAR");
        Values v;
        v.set("CODIGO_COMPENSACAO", std::string(compensacao(banco_fornecedor(Ar), kind_, transferencia(Ar))))
            .set("SEU_NUMERO", seu_numero())
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto());
        // Compares addresses, so rec must be the table's own object and not a copy. PIX stops
        // here, without the account digits, purpose and account type set below.
        if (&rec == &kSegmentAPix) return {&rec, std::move(v), &cols_};
        // An account digit of two characters is split over two fields: "12" puts "1" in the first
        // and "2" in the second.
        v.set("DIGITO_AGENCIA_FORNECEDOR", caractere(texto(Ar, "DIGITO_AGENCIA_FORNECEDOR"), 0))
            .set("DIGITO_CONTA_CORRENTE_1", caractere(digito, 0))
            .set("DIGITO_CONTA_CORRENTE_2", caractere(digito, 1));
        // One column feeds two fields of different width: a purpose "1" goes out as "01" for kind
        // 03 and as "00001" for kinds 41, 43 and 44.
        if (doc) v.set("FINALIDADE_DOC", CompletaZerosEsquerda(finalidade, 2));
        if (ted) v.set("FINALIDADE_TED", CompletaZerosEsquerda(finalidade, 5));
        // Types "02" and "12" give "PP"; any other, an empty one included, gives "CC". Other kinds
        // leave the field unset.
        if (doc || ted) v.set("TIPO_CONTA_FAVORECIDO", tipo_conta == "02" || tipo_conta == "12" ? "PP" : "CC");
        return {&rec, std::move(v), &cols_};
    }

    Registro segmento_b() {
        // The complement is the three characters after the fifth: "01310100" gives "100". The size
        // test keeps substr from throwing on a shorter text.
        const std::string cep = CEPComZeros(texto(Ar, "CEP_FORNECEDOR"));
        Values v;
        // The gross value goes out unadjusted as the document value, with rebate and discount in
        // their own fields; segment J works the title's value back instead.
        v.set("TIPO_INSCRICAO_FAVORECIDO", inscricao_favorecido(Ar))
            .set("CEP_FORNECEDOR", cep)
            .set("COMPLEMENTO_CEP_FORNECEDOR", cep.size() > 5 ? cep.substr(5, 3) : std::string())
            .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"))
            .set("VALOR_DOCUMENTO", bruto())
            .set("VALOR_ABATIMENTO", dinheiro(Ar, "ABATIMENTO"))
            .set("VALOR_DESCONTO", aj_.desconto);
        return {&kSegmentB, std::move(v), &cols_};
    }

    // The two PIX forms differ in the record passed in, not in the values set here.
    Registro segmento_b_pix(const bankfile::RecordDef& rec) {
        Values v;
        v.set("TIPO_INSCRICAO_FAVORECIDO", inscricao_favorecido(Ar));
        return {&rec, std::move(v), &cols_};
    }

    // A slip's bar code from its stored parts, or rebuilt from the due date and the gross value
    // when it was entered without a value; a PIX item's J has none (44 zeros).
    Registro segmento_j(const bankfile::RecordDef& rec) {
        std::string barras(44, '0');
        // Again a test by address: just the slip's own J gets a real bar code.
        if (&rec == &kSegmentJ) {
            SlipParts slip = partes_do_boleto(Ar);
            slip.VALOR_BRUTO = bruto();
            slip.DATA_VENCIMENTO_ORIGINAL = data(Ar, "DATA_VENCIMENTO_ORIGINAL");
            barras = segment_j_bar_code(slip);
        }
        Values v;
        // The title's value is worked back from what is paid: 1020.00 with 20.00 surcharge and no
        // discount gives 1000.00. Title value less discount plus surcharge thus equals the
        // payment.
        v.set("CODIGO_BARRAS", barras)
            .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_ORIGINAL"))
            .set("VALOR_TITULO", bruto() - aj_.acrescimo + aj_.desconto)
            .set("VALOR_DESCONTO", aj_.desconto)
            .set("VALOR_ACRESCIMO", aj_.acrescimo)
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto())
            .set("SEU_NUMERO", seu_numero());
        return {&rec, std::move(v), &cols_};
    }

    // The defaults serve the slip; the PIX variant passes its own record and turns com_sacador
    // off.
    Registro segmento_j52(const bankfile::RecordDef& rec = kSegmentJ52, bool com_sacador = true) {
        Values v;
        inscricoes_j52(v, Ar, com_sacador);
        return {&rec, std::move(v), &cols_};
    }
    Registro segmento_j52_pix(const bankfile::RecordDef& rec) { return segmento_j52(rec, false); }

    Registro segmento_o() {
        Values v;
        // The bar code is taken as stored, with nothing rebuilt, and both dates come from the
        // item's own bill columns.
        v.set("CODIGO_BARRAS", texto(Ar, "CODIGO_BARRA_BOLETO"))
            .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_BOLETO"))
            .set_date("DATA_PAGAMENTO", data(Ar, "DATA_PAGAMENTO_BOLETO"))
            .set("VALOR_PAGAMENTO", bruto())
            .set("SEU_NUMERO", seu_numero());
        return {&kSegmentO, std::move(v), &cols_};
    }

    // FGTS paid with the Conectividade Social seal: its tax data and seal follow its segment O.
    Registro GravaSegmentoW() {
        Values v;
        // Punctuation is dropped, so the field receives letters and digits alone.
        v.set("ID_CONTRIBUINTE", SoAlfanumerico(texto(Ar, "ID_CONTRIBUINTE")));
        return {&kSegmentW, std::move(v), &cols_};
    }

    Registro segmento_n(Tributo tributo) {
        // Copy counts from 1, so this is the first two characters; a shorter text comes back
        // whole.
        const std::string codigo = Copy(texto(Lt, "MODALIDADE_PAGAMENTO"), 1, 2);  // the tax is the batch's kind
        Values v;
        v.set("SEU_NUMERO", seu_numero())
            .set_date("DATA_PAGAMENTO", pagamento())
            .set("VALOR_PAGAMENTO", bruto());
        // Adds the tax's parcels and then moves v into the record, so it must be the last step of
        // a case, after the case's own fields are set, and run once.
        auto n = [&](const bankfile::RecordDef& rec) -> Registro {
            parcelas_n(v, rec, parcelas_tributo(kRegra, Ar));
            return {&rec, std::move(v), &cols_};
        };
        switch (tributo) {
            case Tributo::Darf:
                v.set("MODALIDADE_PAGAMENTO", codigo).set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"));
                return n(kSegmentNDarf);
            case Tributo::Gps:
                v.set("MODALIDADE_PAGAMENTO", codigo);
                return n(kSegmentNGps);
            // The share is worked out from the payment and the accumulated revenue; ChecaItem
            // refuses an item whose revenue is zero, for which there is no share.
            case Tributo::DarfSimples: {
                const Currency receita = dinheiro(Ar, "VALOR_RECEITA_BRUTA_ACUMULADA");
                v.set("MODALIDADE_PAGAMENTO", codigo).set("PERCENTUAL_RECEITA", percentual_receita(bruto(), receita));
                return n(kSegmentNSimples);
            }
            // The one tax whose kind code is padded to two places; the others above write it as
            // read.
            case Tributo::Gare:
                v.set("MODALIDADE_PAGAMENTO", CompletaZerosEsquerda(codigo, 2))
                    .set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"));
                return n(kSegmentNGare);
            // Leaves the switch for the DARJ record below, which gets a due date but no kind code.
            case Tributo::Darj:
            case Tributo::Nenhum: break;
        }
        v.set_date("DATA_VENCIMENTO", data(Ar, "DATA_VENCIMENTO_SEM_FORMATO"));
        return n(kSegmentNDarj);
    }

    TQuery& Pg;
    TQuery& Lt;
    TQuery& Ar;
    // The records returned by monta are given the address of this member, so the MontaItem must
    // stay alive and in place until they are written.
    QueryColumns cols_;  // the fields marked column() in the records
    const Modalidade& m_;
    std::string kind_;
    Ajustes aj_;
};

// The layout's own checks, in the bank's order, after the frame's.
void valida_item(TQuery& a) {
    const auto loga = loga_do_item(a);
    const std::string kind = kind_of(a);
    // A comparison of numbers, so a code stored with leading zeros counts as well.
    const bool no_bradesco = banco_fornecedor(a) == 237;
    const bool doc_ted = um_de(kind, {"03", "41", "43", "44"});
    // Both flags are true when something is missing: either the number or its digit is enough.
    const bool agencia = vazio(a, "CODIGO_AGENCIA_FORNECEDOR") || vazio(a, "DIGITO_AGENCIA_FORNECEDOR");
    const bool conta = vazio(a, "CONTA_CORRENTE") || vazio(a, "DIGITO_CONTA_CORRENTE");
    const char* const kAgenciaConta =
        "Verifique a Agencia, dígito da Agência, Conta corrente e dígito da Conta_Corrente!";

    if ((doc_ted || kind == "31") && vazio(a, "CODIGO_BANCO_FORNECEDOR")) loga("Código banco fornecedor incorreto!");
    if (kind == "31" && no_bradesco && (agencia || conta)) loga(kAgenciaConta);
    if (kind == "02" && agencia) loga("Verifique a Agencia e dígito da Agência!");
    if (um_de(kind, {"01", "05"}) && (agencia || conta)) loga(kAgenciaConta);
    // Tests the agency's number by itself instead of the flag agencia, because these kinds do not
    // require the agency's digit.
    if (doc_ted && (vazio(a, "CODIGO_AGENCIA_FORNECEDOR") || conta))
        loga("Verifique a Agencia, Conta corrente e dígito da Conta_Corrente!");
    if (kind == "31" && no_bradesco && vazio(a, "CARTEIRA"))
        loga("O campo \"carteira\" não pode ser zero, para títulos com modalidade pagamento 31!");
    if (kind == "31" && no_bradesco && vazio(a, "NOSSO_NUMERO"))
        loga("O campo \"Nosso Número\" não pode ser zero, para títulos com modalidade pagamento 31!");
    // The title number must be numeric just for a title ("D") of kind 01 with document type 01 or
    // 03; other items may have any number.
    if (texto(a, "TIPO") == "D" && kind == "01" &&
        (texto(a, "TIPO_DOCUMENTO") == "01" || texto(a, "TIPO_DOCUMENTO") == "03") &&
        !numero_titulo_numerico(texto(a, "NUMERO_TITULO")))
        loga("Para a modalidade de pagamento 01 e tipo de documento 01 ou 03, este número de título não é válido!");
    if (kind == "31") {
        const bool curto = texto(a, "CODIGO_BANCO_FORNECEDOR") != "237" ? ::Trim(texto(a, "CAMPO_LIVRE")).size() <= 4
                                                                       : ::Trim(texto(a, "NOSSO_NUMERO")).size() <= 4;
        if (curto || vazio(a, "DIGITO_CODIGO_BARRA") || vazio(a, "CODIGO_INDICE"))
            loga("A leitura do código de barras ou o preenchimento da linha digitável não ficou correto!");
        if (vazio(a, "FATOR_VENCIMENTO"))
            loga("O campo \"Fator Vencimento\" não pode ser zero, para títulos com modalidade pagamento 31!");
    }
}

// After the layout's checks, whether the item can be written at all: a payment is never left
// out of the file unnoticed, so an item of no service type (it belongs to no batch), a DARF
// Simples without its gross revenue (no share of it) and an item past its batch's room are
// refused here with the reason. An item of a kind that writes nothing is not: its batch is
// written empty and the file check refuses the file for the total it misses.
class ChecaItem {
public:
    void operator()(RemittanceRun& /*Run*/, TQuery& a) {
        // Logs without stopping, so an item with bad account data still goes through the tests
        // below and can gather further reasons.
        valida_item(a);
        const auto loga = loga_do_item(a);
        if (vazio(a, "MODALIDADE_PAGAMENTO")) return;  // the frame's check has logged it
        // This column is the service type that header_lote writes from the batch's row, hence the
        // wording of the message.
        if (vazio(a, "FINALIDADE_DOC")) {
            loga("\"Tipo de Serviço\" inválido ou não preenchido!");
            return;
        }
        const std::string kind = kind_of(a);
        const Modalidade& m = modalidade(kind);
        if (m.tributo == Tributo::DarfSimples && dinheiro(a, "VALOR_RECEITA_BRUTA_ACUMULADA") == Currency()) {
            loga("DARF Simples sem a receita bruta acumulada: o percentual da receita não pode ser calculado!");
            return;
        }
        // The number of records the item will take, which must agree with what MontaItem builds: a
        // bill of Forma::Conta takes 2 with FGTS and 1 without.
        const int64_t n = registros_do_item(m.forma, numero(a, "PAGAMENTO_FGTS") == 1);
        if (n == 0) return;
        // The room is kept per batch key, and a returned text is the reason for refusing the item.
        if (auto recusa = espaco_.refuse(chave_lote(a), kind, n)) loga(*recusa);
    }

private:
    // Carries over from item to item, so the same ChecaItem must see all items of a run; a fresh
    // one for each would count every item alone.
    bankfile::cnab240::BatchRoom espaco_;
};

// Supplies what escreve_cnab240 looks up by name: the two headers, kArquivo, kTabela and Montador.
// Renaming one of them breaks the template that uses it.
struct Escritor : RunDatasets {
    RecordWriter& W;

    // Builds new values on each call, so what a batch header changes does not reach the file
    // header or another batch.
    Values empresa() {
        Values v;
        conta_empresa(v, Pr)
            .set("CODIGO_CONVENIO_PAGAMENTO", texto(Pr, "CODIGO_CONVENIO_PAGAMENTO"));
        return v;
    }

    void header_arquivo() {
        // The agreement code goes out here as stored; the PIX mark is written when the payment's
        // flag is 1 and left empty otherwise.
        W.write(kFileHeader, empresa()
                                 .set_date("DATA_GERACAO", Date())
                                 .set_date("HORA_GERACAO", Now())
                                 .set("NUMERO_PAGAMENTO", texto(Pg, "NUMERO_PAGAMENTO"))
                                 .set("REMESSA_PIX", numero(Pg, "REMESSA_PIX") == 1 ? "PIX" : ""));
    }


    void header_lote(const std::string& kind, const Modalidade& m) {
        // Starts from the company's values and sets the agreement code anew in nine places:
        // "00001234567" becomes "001234567". Purpose and kind describe the batch, so the purpose
        // is read from Lt and not from an item.
        Values v = empresa();
        // Nine places: a longer code loses its extra leading zeros, and its field refuses the rest.
        v.set("CODIGO_CONVENIO_PAGAMENTO", bankfile::without_extra_zeros(texto(Pr, "CODIGO_CONVENIO_PAGAMENTO"), 9))
         .set("FINALIDADE_DOC", texto(Lt, "FINALIDADE_DOC"))
         .set("MODALIDADE_PAGAMENTO", kind)
         .set("VERSAO_LEIAUTE_LOTE", std::string(m.versao));
        W.write(kBatchHeader, endereco_empresa(v, Pr));
    }

    static constexpr Cnab240Arquivo kArquivo{
        .trailer = &kFileTrailer, .sem_finalidade = BatchItems::NullFinality::ItemsWithout, .trailer_lote = &kBatchTrailer};
    // The same table that the entry function gives the frame; with two different ones a kind could
    // be accepted by the checks and have no form to write.
    static constexpr const auto& kTabela = kModalidades;
    using Montador = MontaItem;
};

}  // namespace

// The form of segment N a tax kind writes.
const bankfile::RecordDef* registro_n(const Modalidade& m) {
    // Mirrors the choice of record in MontaItem::segmento_n, so a new tax or a changed record has
    // to be entered in both switches.
    switch (m.tributo) {
        case Tributo::Darf: return &kSegmentNDarf;
        case Tributo::Gps: return &kSegmentNGps;
        case Tributo::DarfSimples: return &kSegmentNSimples;
        case Tributo::Darj: return &kSegmentNDarj;
        case Tributo::Gare: return &kSegmentNGare;
        case Tributo::Nenhum: break;
    }
    // Reached for a kind that is no tax: the caller gets a null pointer and has no segment N to
    // look at.
    return nullptr;
}

void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha) {
    // The suppliers' documents are never checked here, whatever validar_cnpj_cpf holds.
    gera<ChecaItem>(F_Enviar_Pagamento_Banco, F_Enviar_Pagamento_Banco_Senha,
                    {.Programa = kPrograma, .ValidaDocumento = false, .TemRegistros = na_tabela<kModalidades>,
                     .Leiaute = "Bradesco CNAB 240", .RegistroTributo = registro_tributo<kModalidades, registro_n>},
                    escreve_cnab240<Escritor>);
}

}  // namespace remittance::bradesco_cnab240
