#pragma once
// What the CNAB 240 bank generators read alike from the host's rows: an item's kind and the
// batch it belongs to, the checks of both, the company's address in the batch header, the
// payment's total for the file check, and a slip's bar-code parts as stored.
#include <string>

#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "bankfile/render.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/support_routines.h"
#include "remittance/layouts/cnab240_barcode.h"

namespace remittance {

// The rejection log of the item that `a` is on: a call of it logs one message under the item's
// title and supplier (GravaLogRemessa).
inline auto loga_do_item(TQuery& a) {
    return [&a](const std::string& mensagem) {
        GravaLogRemessa(numero(a, "SEQUENCIAL_TITULO_PAGAR"), numero(a, "CODIGO_FORNECEDOR"), mensagem);
    };
}

// A transfer between the company's own accounts (TIPO "T"), which the item query routes as a TED
// to another bank ("018") and as a credit at the paying bank ("000"), whatever kind it carries.
inline bool transferencia(TQuery& a) { return texto(a, "TIPO") == "T"; }

// How a rejection names the item beyond its title: a transfer has none (its log row's title is
// 0), so the text begins with the transfer's document and item number.
inline std::string item_recusado(TQuery& a) {
    if (!transferencia(a)) return {};
    return "Transferência " + ::Trim(texto(a, "NUMERO_TITULO")) + " (item " +
           ::Trim(texto(a, "SEQUENCIAL_ITEM_PAGAMENTO")) + "): ";
}

// A credit whose layout carries the receiving bank's ISPB: without one in the bank registry (or
// without the bank's row) the payment cannot reach its bank, so it is a `loga` of the rejection.
template <class Loga>
void recusa_sem_ispb(TQuery& a, Loga&& loga) {
    if (!vazio(a, "CODIGO_ISPB")) return;
    loga(item_recusado(a) + "O banco " + ::Trim(texto(a, "CODIGO_BANCO_FORNECEDOR")) +
         " não tem código ISPB no cadastro de bancos: o pagamento não pode ser gravado!");
}

// The item's payment kind, two digits.
inline std::string kind_of(TQuery& a) { return codigo_modalidade(texto(a, "MODALIDADE_PAGAMENTO")); }

// Items of one batch share its service type and kind, as Q_Lote pairs them.
inline std::string chave_lote(TQuery& a) { return ::Trim(texto(a, "FINALIDADE_DOC")) + "/" + kind_of(a); }

// An item without its service type belongs to no batch of the file (the batches are the
// payment's pairs of service type and kind): its rejection, a `loga` of the message. False then.
template <class Loga>
bool checa_servico(TQuery& a, Loga&& loga) {
    if (!vazio(a, "FINALIDADE_DOC")) return true;
    loga("\"Tipo de Serviço\" inválido ou não preenchido!");
    return false;
}

// The checks of an item's kind and batch that the Itaú and Santander layouts make after the
// frame's, in their order, each a `loga` of its message: a title without its kind; any item
// without its service type (a transfer without it belongs to no batch of the file either); a
// bill payment (13, 19, 28) of a title without its digitable line. True when the item has both
// a kind and a service type, so that the layout's own checks can follow.
template <class Loga>
bool checa_modalidade_e_servico(TQuery& a, Loga&& loga) {
    const bool de_titulo = texto(a, "TIPO") == "D";
    const bool sem_modalidade = vazio(a, "MODALIDADE_PAGAMENTO");
    if (de_titulo && sem_modalidade) loga("Modalidade/Lançamento de pagamento inválida ou não preenchida!");
    const bool com_servico = checa_servico(a, loga);
    if (de_titulo && um_de(::Trim(texto(a, "MODALIDADE_PAGAMENTO")), {"13", "19", "28"}) &&
        vazio(a, "LINHA_DIGITAVEL_BOLETO"))
        loga("\"Pagamento\" obriga que seja informado a linha digitável do boleto!");
    return !sem_modalidade && com_servico;
}

// A tax's amounts into the fields of its record that carry them, so that they add up to the amount
// paid: VALOR_PRINCIPAL, VALOR_MULTA, the interest in VALOR_JUROS or VALOR_MORA, the other entities
// in VALOR_OUTRAS_ENTIDADES where the record has that field (a GPS, whose fine and interest are
// then its VALOR_ATUALIZACAO), beside the interest otherwise.
inline bankfile::Values& parcelas_n(bankfile::Values& v, const bankfile::RecordDef& rec, const ParcelasTributo& p) {
    auto valor = [&](std::string_view campo) {
        const bankfile::Field* f = rec.find(campo);
        return f != nullptr && f->src == bankfile::Src::Value ? f : nullptr;
    };
    const bool com_outras = valor("VALOR_OUTRAS_ENTIDADES") != nullptr;
    const Currency juros = com_outras ? p.juros : p.juros + p.outras;
    v.set("VALOR_PRINCIPAL", p.principal);
    if (com_outras) v.set("VALOR_OUTRAS_ENTIDADES", p.outras);
    bool separados = valor("VALOR_MULTA") != nullptr;
    if (separados) v.set("VALOR_MULTA", p.multa);
    for (const char* campo : {"VALOR_JUROS", "VALOR_MORA"})
        if (valor(campo) != nullptr) {
            v.set(campo, juros);
            separados = true;
        }
    if (!separados && valor("VALOR_ATUALIZACAO") != nullptr) v.set("VALOR_ATUALIZACAO", p.multa + juros);
    return v;
}

// The company's address from the account's row, as the batch headers carry it.
inline bankfile::Values& endereco_empresa(bankfile::Values& v, TQuery& p) {
    return v.set("ENDERECO_EMPRESA", texto(p, "ENDERECO"))
        .set("CIDADE_EMPRESA", texto(p, "CIDADE"))
        .set("CEP_EMPRESA", texto(p, "CEP"))
        .set("COMPLEMENTO_CEP_EMPRESA", texto(p, "COMPLEMENTO_CEP"))
        .set("UF_EMPRESA", texto(p, "UF"));
}

// The payment's total, VALOR_TOTAL of its first item row: what the file check compares with the
// gross values written.
inline double valor_total_pagar(TQuery& a) { return a.IsEmpty() ? 0.0 : numero(a, "VALOR_TOTAL"); }

// Whether a credit's title number (kind 01, document type 01 or 03) is one the bank takes: its
// first ten characters, less their first "-" and their first "/", read as a number.
inline bool numero_titulo_numerico(const std::string& numero_titulo) {
    std::string n = numero_titulo.substr(0, 10);
    for (char sinal : {'-', '/'}) {
        const size_t p = n.find(sinal);
        if (p != std::string::npos) n.erase(p, 1);
    }
    double ignorado = 0;
    return TryStrToFloat(n, ignorado);
}

// A slip's bar-code parts as the item stores them; the gross value and the due date that rebuild
// a bar code stored without value are the layout's to choose.
inline SlipParts partes_do_boleto(TQuery& a) {
    SlipParts slip;
    slip.CODIGO_BANCO_FORNECEDOR = texto(a, "CODIGO_BANCO_FORNECEDOR");
    slip.DIGITO_CODIGO_BARRA = texto(a, "DIGITO_CODIGO_BARRA");
    slip.FATOR_VENCIMENTO = texto(a, "FATOR_VENCIMENTO");
    slip.CAMPO_LIVRE = texto(a, "CAMPO_LIVRE");
    slip.VALOR_DOCUMENTO = dinheiro(a, "VALOR_DOCUMENTO");
    return slip;
}

// Segment J-52's parties, each by its kind of registration: the payer and the payee, and the
// slip's drawer unless the record has none (a PIX QR code's).
template <class Q>
bankfile::Values& inscricoes_j52(bankfile::Values& v, Q& a, bool com_sacador = true) {
    v.set("TIPO_INSCRICAO_PAGADOR", inscricao(texto(a, "TIPO_PESSOA_PAGADOR"), texto(a, "CNPJ_CPF_PAGADOR")))
        .set("TIPO_INSCRICAO_FAVORECIDO", inscricao_favorecido(a));
    if (com_sacador)
        v.set("TIPO_INSCRICAO_SACADOR", inscricao(texto(a, "TIPO_PESSOA_SACADOR"), texto(a, "CNPJ_CPF_SACADOR")));
    return v;
}

}  // namespace remittance
