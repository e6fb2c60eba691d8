#pragma once
// The statement pieces that the cost tab, its editor and the rules before a cost row is stored
// share. Each takes its values as parameters: :codigo_empenho, :codigo_empresa (the title's
// company), :codigo_objeto_custo; the connected user is the database's USER.
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/SysUtils.h"

namespace payables::costs {

// An amount of the distribution as the screens write money: "1.250,00".
inline std::string dinheiro(Currency valor) { return FormatFloat("#,##0.00", valor.ToDouble()); }

// The companies whose accounts the title's company uses: itself, or its head when it is a branch.
#define BREVANT_CUSTO_EMPRESA_OU_MATRIZ(coluna)                                                   \
    "(" coluna " = :codigo_empresa OR " coluna " IN (SELECT FI.CODIGO_EMPRESA FROM VESKA_FIS.FILIAL FI" \
    " WHERE FI.CODIGO_EMPRESA_FILIAL = :codigo_empresa))"

// The cost objects that the connected user may charge.
inline constexpr const char* kObjetosDoUsuario =
    "SELECT OCF.CODIGO_OBJETO_CUSTO FROM VESKA_GER.OBJETO_CUSTO_FUNCIONARIO OCF\r\n"
    "  JOIN VESKA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\r\n"
    " WHERE FU.USERNAME = USER";

// The commitments a title's row may carry under the unified chart: active, financial, of a group
// of expenses or non-operating, whose ledger account (CONTA equal to the code) belongs to the
// company or its head, is visible to the financial module and sums no other account. E is the
// commitment, C its account.
inline constexpr const char* kEmpenhosPlanoUnificado =
    "  FROM VESKA_GER.EMPENHO E\r\n"
    "  JOIN VESKA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\r\n"
    "  JOIN VESKA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO\r\n"
    " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\r\n"
    "   AND " BREVANT_CUSTO_EMPRESA_OU_MATRIZ("C.CODIGO_EMPRESA") "\r\n"
    "   AND NVL(C.VISIVEL_FINANCEIRO, 0) = 1\r\n"
    "   AND VESKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0\r\n";

// Without the unified chart: active, financial, of a group of expenses or non-operating, and
// carrying in the title's company at least one of the user's cost objects.
inline constexpr const char* kEmpenhosDoUsuario =
    "  FROM VESKA_GER.EMPENHO E\r\n"
    "  JOIN VESKA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\r\n"
    " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')\r\n"
    "   AND EXISTS (SELECT 1 FROM VESKA_GER.EMPENHO_CONTA EC\r\n"
    "                WHERE EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO AND EC.CODIGO_EMPRESA = :codigo_empresa\r\n"
    "                  AND EC.CODIGO_OBJETO_CUSTO IN (SELECT OCF.CODIGO_OBJETO_CUSTO\r\n"
    "                                                   FROM VESKA_GER.OBJETO_CUSTO_FUNCIONARIO OCF\r\n"
    "                                                   JOIN VESKA_RH.FUNCIONARIO FU\r\n"
    "                                                     ON FU.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO\r\n"
    "                                                  WHERE FU.USERNAME = USER))\r\n";

// The ledger account of a commitment (Q_ContaContabil): one row per account whose CONTA is the
// commitment's code in the company or its head, with its cost-centre flag, the number of cost
// objects tied to it and, when there is exactly one, that object and its description.
inline constexpr const char* kContaContabil =
    "SELECT /*PRG #4046*/ E.CODIGO_EMPENHO, NVL(C.POSSUI_CENTRO_CUSTO, 0) POSSUI_CENTRO_CUSTO,\r\n"
    "       (SELECT COUNT(*) FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
    "         WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) POSSUI_OBJETO_CUSTO,\r\n"
    "       CASE WHEN (SELECT COUNT(*) FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
    "                   WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) = 1\r\n"
    "            THEN (SELECT MAX(CO.CODIGO_OBJETO_CUSTO) FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
    "                   WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) END CODIGO_OBJETO_CUSTO,\r\n"
    "       C.CODIGO_CONTA_CONTABIL, C.CONTA,\r\n"
    "       CASE WHEN (SELECT COUNT(*) FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
    "                   WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) = 1\r\n"
    "            THEN (SELECT MAX(O.DESCRICAO) FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
    "                    LEFT OUTER JOIN VESKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO\r\n"
    "                   WHERE CO.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) END DESCRICAO\r\n"
    "  FROM VESKA_FIS.CONTA_CONTABIL C\r\n"
    "  JOIN VESKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CONTA\r\n"
    " WHERE C.CONTA = :codigo_empenho\r\n"
    "   AND " BREVANT_CUSTO_EMPRESA_OU_MATRIZ("C.CODIGO_EMPRESA");

}  // namespace payables::costs
