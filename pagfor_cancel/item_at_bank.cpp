/*
 * Reads an item's present state in the database with le_item and turns it, in pergunta_remocao,
 * into the question to put before a removal, or an empty text when none is needed.
 */
#include "pagfor_cancel/item_at_bank.h"

#include "platform/core/SysUtils.h"
#include "platform/db/DBTables.h"

namespace pagfor_cancel {

namespace {

// The left join keeps an item without a matching title, so it still counts as existing, with an
// empty NUMERO_TITULO.
constexpr const char* kItem =
    "SELECT /*PRG#6802*/ P.SITUACAO, NVL(P.NOME_ARQUIVO, TO_CHAR(P.SEQUENCIAL_PAGAMENTO)) ARQUIVO, I.RETORNO,\r\n"
    "       T.NUMERO_TITULO\r\n"
    "  FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I\r\n"
    "  JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO\r\n"
    "  LEFT JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE I.SEQUENCIAL_ITEM_PAGAMENTO = :item";

}  // namespace

ItemNoBanco le_item(const Variant& item) {
    TQuery q(nullptr);
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(kItem);
    q.ParamByName("item")->SetValue(item);
    q.Open();
    ItemNoBanco e;
    // An item no longer stored leaves existe false, for which pergunta_remocao returns no
    // question.
    if (q.IsEmpty()) return e;
    e.existe = true;
    e.situacao = Trim(q.FieldByName("SITUACAO")->AsString());
    e.arquivo = Trim(q.FieldByName("ARQUIVO")->AsString());
    e.retorno = Trim(q.FieldByName("RETORNO")->AsString());
    e.numero_titulo = q.FieldByName("NUMERO_TITULO")->AsString();
    return e;
}

std::string pergunta_remocao(const ItemNoBanco& e) {
    if (!e.existe || e.situacao != "E" || e.retorno == "R") return {};
    // Here the batch is 'E' and the answer is not 'R'; an answer other than 'O' or 'F', the empty
    // one included, gets the question below.
    if (e.retorno == "O" || e.retorno == "F")
        return "O banco já aceitou o pagamento do título " + e.numero_titulo + " na remessa " + e.arquivo +
               "; cancele-o também no banco. Remover assim mesmo?";
    return "O arquivo " + e.arquivo + " com o título " + e.numero_titulo +
           " já foi enviado ao banco; cancele o pagamento também no banco. Remover assim mesmo?";
}

}  // namespace pagfor_cancel
