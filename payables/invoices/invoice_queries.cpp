/*
 * Composes the text of three SELECT statements and runs none of them; the callers bind the
 * parameters and open the queries. The invoice statement is a union of three branches assembled
 * from shared fragments, which read the invoice under the alias N and its category under CAT. A
 * branch that uses them must define both aliases, and a column added to one branch must be added
 * to the others at the same position. The other two statements stand alone.
 */
#include "payables/invoices/invoice_queries.h"

namespace payables {

namespace {

// What every source shows of the invoice N: its identity, dates and category.
const char* const kNota =
    "N.SEQUENCIAL_NOTA_ENTRADA, N.NUMERO_NOTA NOTA_ENTRADA, N.ESPECIE, N.SERIE, N.DATA_ENTRADA, N.DATA_EMISSAO,\n"
    "       CASE WHEN CAT.CODIGO_CATEGORIA_NOTA_ENTRADA IS NOT NULL\n"
    "            THEN CAT.CODIGO_CATEGORIA_NOTA_ENTRADA || ' - ' || CAT.DESCRICAO END DESC_CATEGORIA,\n"
    "       CAST(N.VALOR_TOTAL AS FLOAT) VALOR_TOTAL";

// A left join, so an invoice without a category stays in the list with a null description. The
// description columns in kNota depend on this fragment being in the same branch.
const char* const kCategoria =
    "  LEFT JOIN VESKA_MAT.CATEGORIA_NOTA_ENTRADA CAT\n"
    "         ON CAT.CODIGO_CATEGORIA_NOTA_ENTRADA = N.CODIGO_CATEGORIA_NOTA_ENTRADA\n";

// The joined order numbers are cut at 250 characters, so a long list may end in the middle of a
// number.
const char* const kOrdensCompra =
    "SUBSTR(VESKA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(N.SEQUENCIAL_NOTA_ENTRADA), 1, 250) ORDEM_COMPRA";

// A title paid as a form of payment of a settlement lists the settlement's invoices only.
const char* const kForaDeAcerto =
    "   AND NOT EXISTS (SELECT 1 FROM VESKA_PEC.ACERTO_FORMA_PAGAMENTO FP\n"
    "                    WHERE FP.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR)\n";

}  // namespace

// The branches are kept apart by their conditions, since UNION ALL drops no duplicates. The first
// serves only invoices without any row in VENCIMENTOS_NOTA, the second reads that table, and both
// return nothing when the title is a settlement's form of payment, leaving the third. The closing
// ORDER BY goes by position, 5 being DATA_ENTRADA and 2 NOTA_ENTRADA, so inserting a column into
// kNota before them changes the order.
std::string notas_entrada_sql() {
    // The names of the first branch name the whole result, which is why the later ones leave
    // theirs out. The advance differs by branch: the title's own value if its origin is 'A', the
    // sum paid on the invoice by titles of that origin, or the settlement's advance. In the
    // second, payments of 300 and 200 give 500, and no payment gives 0 through NVL.
    return std::string("SELECT /*PRG #4044*/ ") + kNota + ",\n"
           "       CAST(N.VALOR_TOTAL AS FLOAT) VALOR_PAGO,\n"
           "       CAST(CASE WHEN T.ORIGEM = 'A' THEN T.VALOR ELSE 0 END AS FLOAT) ADIANTAMENTO,\n"
           "       " + kOrdensCompra + "\n"
           "  FROM VESKA_FIN.TITULO_PAGAR T\n"
           "  JOIN VESKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\n" +
           kCategoria +
           " WHERE T.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
           "   AND NOT EXISTS (SELECT 1 FROM VESKA_MAT.VENCIMENTOS_NOTA V\n"
           "                    WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n" +
           kForaDeAcerto +
           "UNION ALL\n"
           "SELECT " + kNota + ",\n"
           "       CAST(V.VALOR_PAGO AS FLOAT),\n"
           "       CAST((SELECT NVL(SUM(VA.VALOR_PAGO), 0) FROM VESKA_MAT.VENCIMENTOS_NOTA VA\n"
           "               JOIN VESKA_FIN.TITULO_PAGAR A ON A.SEQUENCIAL_TITULO_PAGAR = VA.SEQUENCIAL_TITULO_PAGAR\n"
           "              WHERE VA.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA AND A.ORIGEM = 'A') AS FLOAT),\n"
           "       " + kOrdensCompra + "\n"
           "  FROM VESKA_MAT.VENCIMENTOS_NOTA V\n"
           "  JOIN VESKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA\n" +
           kCategoria +
           " WHERE V.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n" +
           kForaDeAcerto +
           "UNION ALL\n"
           // The settlement's advance stands once beside each of its invoices.
           "SELECT " + kNota + ",\n"
           "       CAST(N.VALOR_TOTAL AS FLOAT),\n"
           "       CAST(NVL(AC.VALOR_ADIANTAMENTO, 0) AS FLOAT),\n"
           "       AC.ID_ORDEM_COMPRA_GADO || ' - ' || TO_CHAR(AC.DATA_ACERTO, 'DD/MM/YYYY')\n"
           "  FROM VESKA_PEC.ACERTO_FORMA_PAGAMENTO FP\n"
           "  JOIN VESKA_PEC.ACERTO AC ON AC.ID_ACERTO = FP.ID_ACERTO\n"
           "  JOIN VESKA_PEC.ACERTO_NOTA_FISCAL ANF ON ANF.ID_ACERTO = AC.ID_ACERTO\n"
           "  JOIN VESKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = ANF.SEQUENCIAL_NOTA_ENTRADA\n" +
           kCategoria +
           " WHERE FP.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR\n"
           " ORDER BY 5, 2";
}

// The supplier comes by a left join, so a settled title whose supplier is not found is still
// listed, with an empty name.
std::string tipo_baixa_sql() {
    return "SELECT /*PRG #4044*/ P.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.DATA_BAIXA, F.RAZAO_SOCIAL,\n"
           "       CAST(P.VALOR_PAGO AS FLOAT) VALOR_PAGO\n"
           "  FROM VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO P\n"
           "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
           "  LEFT JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
           " WHERE P.SEQUENCIAL_TITULO_ADIANTAMENTO = :CHAVE\n"
           " ORDER BY T.DATA_BAIXA, T.NUMERO_TITULO";
}

// The inner GROUP BY folds the rows multiplied by the joins before they are counted: title 10
// reached three times through payment transaction 7 counts 1, and through transactions 7 and 8
// counts 2. Without any match the outer COUNT still returns one row, holding 0. The inner joins
// also filter: the title's supplier code must equal the receipt's customer code, and the
// settlement type must be 'CD'.
std::string titulos_compensados_sql() {
    return "SELECT /*PRG #4044*/ COUNT(*) QTDE_TITULOS_COMPENSADOS\n"
           "  FROM (SELECT TTP.SEQUENCIAL_TITULO_PAGAR, TRP.ID_TRANSACAO_PAGAR\n"
           "          FROM VESKA_FIN.RECEBIMENTO_FATURA RF\n"
           "          JOIN VESKA_FIN.TRANSACAO_RECEBER_PAGAR TRP ON TRP.ID_TRANSACAO_RECEBER = RF.ID_TRANSACAO_LIQUIDACAO\n"
           "          JOIN VESKA_FIN.TRANSACAO_LIQUIDACAO TL ON TL.ID_TRANSACAO_LIQUIDACAO = TRP.ID_TRANSACAO_PAGAR\n"
           "          JOIN VESKA_FIN.TRANSACAO_TITULO_PAGAR TTP ON TTP.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO\n"
           "          JOIN VESKA_FIN.TRANSACAO_TIPO_BAIXA TTB ON TTB.ID_TRANSACAO_LIQUIDACAO = TL.ID_TRANSACAO_LIQUIDACAO\n"
           "          JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = TTP.SEQUENCIAL_TITULO_PAGAR\n"
           "          JOIN VESKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_FORNECEDOR\n"
           "                                  AND C.CODIGO_CLIENTE = RF.CODIGO_CLIENTE\n"
           "          JOIN VESKA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = TTB.CODIGO_TIPO_BAIXA AND B.TIPO = 'CD'\n"
           "          JOIN VESKA_FIN.INDICE I ON I.CODIGO_INDICE = TTB.CODIGO_INDICE\n"
           "         WHERE TTP.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\n"
           "         GROUP BY TTP.SEQUENCIAL_TITULO_PAGAR, TRP.ID_TRANSACAO_PAGAR) X";
}

}  // namespace payables
