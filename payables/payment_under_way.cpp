/*
 * Looks up the newest electronic-payment item of a modality row or of a title and words the
 * refusal to touch it. The two public lookups differ only in the key column they hand to `le`. An
 * empty result means nothing is under way and lets the action go on.
 */
#include "payables/payment_under_way.h"

#include "payables/screen_parts.h"
#include "payables/temporary_query.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace payables {

namespace {

// `chave` is joined in as a column name, so it must be a literal from this code; the value goes as
// a parameter. NVL keeps unanswered items, because a null RETORNO compared with 'R' would not be
// true.
std::string sql_item(const char* chave, bool com_rejeitados) {
    return std::string(
               "SELECT /*PRG #4044*/ I.SEQUENCIAL_PAGAMENTO, P.SITUACAO, P.NOME_ARQUIVO, I.RETORNO\r\n"
               "  FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I\r\n"
               "  LEFT JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO\r\n"
               " WHERE I.") +
           chave + " = :chave\r\n" + (com_rejeitados ? "" : "   AND NVL(I.RETORNO, ' ') <> 'R'\r\n") +
           " ORDER BY I.SEQUENCIAL_PAGAMENTO DESC, I.SEQUENCIAL_ITEM_PAGAMENTO DESC";
}

std::optional<PagamentoEmCurso> le(const char* chave, const Variant& valor, bool com_rejeitados) {
    auto q = temporaria(nullptr, sql_item(chave, com_rejeitados));
    q->ParamByName("chave")->SetValue(valor);
    q->Open();
    if (q->IsEmpty()) return std::nullopt;
    PagamentoEmCurso p;
    p.lote = q->FieldByName("SEQUENCIAL_PAGAMENTO")->AsString();
    if (Trim(q->FieldByName("SITUACAO")->AsString()) == "E") p.arquivo = Trim(q->FieldByName("NOME_ARQUIVO")->AsString());
    p.retorno = Trim(q->FieldByName("RETORNO")->AsString());
    return p;
}

}  // namespace

std::optional<PagamentoEmCurso> pagamento_da_modalidade(const Variant& id_modalidade, bool com_rejeitados) {
    return le("ID_TITULO_PAGAR_MODALIDADE", id_modalidade, com_rejeitados);
}

std::optional<PagamentoEmCurso> pagamento_do_titulo(const Variant& sequencial_titulo, bool com_rejeitados) {
    return le("SEQUENCIAL_TITULO_PAGAR", sequencial_titulo, com_rejeitados);
}

std::string onde_esta(const PagamentoEmCurso& p, const std::string& acao) {
    if (p.arquivo.empty()) return "o pagamento está no lote " + p.lote + "; retire-o do lote antes de " + acao;
    return "o pagamento está na remessa " + p.arquivo + " (lote " + p.lote + "); retire-o da remessa antes de " + acao;
}

void recusa_pagamento_em_curso(const std::optional<PagamentoEmCurso>& p, const std::string& acao) {
    if (!p) return;
    const std::string texto = onde_esta(*p, acao);
    // Swaps the leading "o" for a capital, so both wordings of onde_esta must keep starting with
    // that one-byte letter.
    recusa("Atenção! O" + texto.substr(1) + ".", mtWarning);
}

}  // namespace payables
