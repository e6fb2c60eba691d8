/*
 * Looks up the payment item that a bank's answer refers to and words the result for the person. A
 * lookup goes by item number and modality, or by modality alone when the number is missing, and
 * gives nothing when no item of a sent batch fits. An item already taken out of its batch is
 * described from the cancellation history instead.
 */
#include "host/ItemAnswers.h"

#include <cmath>

#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host {

namespace {

// The inner join keeps only items whose batch has SITUACAO 'E'. The left joins keep an item whose
// title or modality row is gone, with those columns null.
constexpr const char* kItemColumns =
    "SELECT I.SEQUENCIAL_ITEM_PAGAMENTO, I.RETORNO, T.NUMERO_TITULO, M.VALOR, T.DATA_BAIXA"
    "  FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
    "  JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = I.SEQUENCIAL_PAGAMENTO AND P.SITUACAO = 'E'"
    "  LEFT JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
    "  LEFT JOIN VESKA_FIN.TITULO_PAGAR_MODALIDADE M ON M.ID_TITULO_PAGAR_MODALIDADE = I.ID_TITULO_PAGAR_MODALIDADE";

}  // namespace

std::optional<AnsweredItem> item_answered(db::Connection& c, int64_t item, int64_t modalidade) {
    // With a number, an item already answered is found too. Without one, only items with a null
    // RETORNO qualify, and the descending order puts the newest batch's item in rows[0].
    const auto rows =
        item > 0 ? c.query(std::string(kItemColumns) +
                               " WHERE I.SEQUENCIAL_ITEM_PAGAMENTO = :1 AND I.ID_TITULO_PAGAR_MODALIDADE = :2",
                           {Variant::FromInt64(item), Variant::FromInt64(modalidade)})
                 : c.query(std::string(kItemColumns) +
                               " WHERE I.ID_TITULO_PAGAR_MODALIDADE = :1 AND I.RETORNO IS NULL"
                               " ORDER BY I.SEQUENCIAL_PAGAMENTO DESC, I.SEQUENCIAL_ITEM_PAGAMENTO DESC",
                           {Variant::FromInt64(modalidade)});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows[0];
    return AnsweredItem{r[0].AsInt64(), Trim(r[1].AsString()), r[2].AsString(), r[3].AsFloat(), !r[4].IsNullOrEmpty()};
}

std::string answer_text(const std::string& retorno) {
    if (retorno == "O") return "aceito";
    if (retorno == "R") return "rejeitado";
    if (retorno == "F") return "finalizado";
    return retorno.empty() ? "sem resposta" : retorno;
}

std::string reais(double valor) { return FormatFloat("#,##0.00", valor, TFormatSettings{}); }

// Each amount is rounded to whole cents before comparing, so 0.1 + 0.2 and 0.3 are both 30 and
// count as equal.
bool different_amounts(double a, double b) { return std::llround(a * 100) != std::llround(b * 100); }

std::string removed_item_note(db::Connection& c, int64_t item, const std::string& feito, double valor) {
    // An item can have several history rows; the highest history key comes first and is the one
    // used. The batch is named by its file, or by its number when there is no file name.
    const auto rows = c.query(
        "SELECT H.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, NVL(P.NOME_ARQUIVO, TO_CHAR(H.SEQUENCIAL_PAGAMENTO))"
        "  FROM VESKA_FIN.HISTORICO_CANCELAMENTO_PAGFOR H"
        "  LEFT JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR"
        "  LEFT JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = H.SEQUENCIAL_PAGAMENTO"
        " WHERE H.SEQUENCIAL_ITEM_PAGAMENTO = :1 ORDER BY H.ID_HISTORICO_CANC_PAGFOR DESC",
        {Variant::FromInt64(item)});
    if (rows.empty()) return "o banco " + feito + " o item " + IntToStr(item) + ", retirado da remessa";
    const auto& r = rows[0];
    const std::string titulo = r[1].IsNullOrEmpty() ? "de chave " + r[0].AsString() + " (excluído)" : r[1].AsString();
    return "o banco " + feito + " o título " + titulo + (valor > 0 ? " (" + reais(valor) + ")" : std::string()) +
           ", retirado da remessa " + r[2].AsString();
}

}  // namespace host
