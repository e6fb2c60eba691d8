/*
 * Matches each row of a return's result table with the payment it answers in the database and
 * compares that payment's company with the session's. The database is only read. The walk moves
 * the table's own cursor, so the row the person was on is kept and set again at the end.
 */
#include "host/ReturnCompany.h"

#include <string>

#include "host/SessionCompany.h"
#include "host/StoredPackages.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"

namespace host {

void check_return_company(db::Connection& c, TF_Processar_Retorno& F, int64_t company) {
    TRetornoTable& q = *F.Q_Retorno;
    if (!q.Active()) return;
    // 0 or less when no row is current; the cursor is then left where the walk ends.
    const int at = q.RecNo();
    for (q.First(); !q.Eof(); q.Next()) {
        // A transfer's row (TIPO "T", or a row of no modality) names the transfer's key as
        // NUMERO_TITULO; a title's row its modality.
        const int64_t modalidade = static_cast<int64_t>(q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsFloat());
        const bool transferencia = Trim(q.FieldByName("TIPO")->AsString()) == "T" || modalidade <= 0;
        int64_t numero = 0;
        // For a transfer this number is the key searched below. For a title it only goes into the
        // message, since the search is by modality.
        TryStrToInt64(only_digits(q.FieldByName(transferencia ? "NUMERO_TITULO" : "NUMERO_PAGAMENTO")->AsString()), numero);
        // Both queries give the company first and then the number to tell the person (batch or
        // title), so the lines below read either result alike.
        const auto rows =
            transferencia
                ? c.query("SELECT P.CODIGO_EMPRESA, P.SEQUENCIAL_PAGAMENTO FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA R"
                          "  JOIN VESKA_FIN.PAGAMENTO_ELETRONICO P ON P.SEQUENCIAL_PAGAMENTO = R.SEQUENCIAL_PAGAMENTO"
                          " WHERE R.ID_ITEM_PAGAMENTO_TRANSF = :1",
                          {Variant::FromInt64(numero)})
                : c.query("SELECT T.CODIGO_EMPRESA, T.NUMERO_TITULO FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M"
                          "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
                          " WHERE M.ID_TITULO_PAGAR_MODALIDADE = :1",
                          {Variant::FromInt64(modalidade)});
        if (rows.empty()) continue;
        const std::string what =
            transferencia ? "A transferência " + IntToStr(numero) + " do retorno (lote " + rows[0][1].AsString() + ")"
                          : "O título " + rows[0][1].AsString() + " do retorno (item " + IntToStr(numero) + ")";
        check_session_company(c, what, rows[0][0].AsInt64(), company);
    }
    // Not reached when the check throws: the cursor then stays on the row that failed it.
    if (at > 0) q.SetRecNo(at);
}

}  // namespace host
