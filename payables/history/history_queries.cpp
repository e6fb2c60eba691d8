/*
 * Builds the SQL text of a title's payment history and of its totals, without running it. Small
 * helpers write the repeated joins and SELECTs, and historico_baixa_sql stacks them with UNION ALL
 * under an outer query that adds the open and settled values. The branches are matched by
 * position, so each must give the same 21 columns in the same order. config_moedas_sql picks two
 * foreign payment currencies, and resumo_sql takes two currencies as parameters and totals the
 * payments by currency. The caller binds the parameters, :sequencial in all three statements.
 */
#include "payables/history/history_queries.h"

namespace payables {

namespace {

// The bank data of a movement M (0 for a missing part).
const char* const kBanco =
    "NVL(B.CODIGO_BANCO, 0), NVL(A.CODIGO_AGENCIA, '0'), NVL(CC.NUMERO_CONTA, '0'),\n"
    "       'Aprovado', '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(M.DOCUMENTO, '0')";

// `chave` is SQL text for the movement's key. The left joins keep a row that has no movement or
// account, and the NVLs of the select lists turn the missing parts into 0 or '0'. kBanco reads the
// aliases M, CC, A and B set here.
std::string movimento(const std::string& chave) {
    return "  LEFT JOIN VESKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = " + chave + "\n"
           "  LEFT JOIN VESKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
           "  LEFT JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
           "  LEFT JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n";
}

// An invoice payment of `tabela` (X): the title's species and number, or the return note it
// rebates; the title's currency when it is the first foreign one, else the national.
std::string fatura(const std::string& tabela, const std::string& situacao, const std::string& origem,
                   const std::string& condicao) {
    // `situacao` is quoted here, but `origem` arrives as an SQL expression, so a fixed text must
    // bring its own quotes. `condicao` follows the key test directly and has to start with " AND".
    // With national currency 1 and first foreign 2, a title in 2 shows 2 and a title in 3 shows 1.
    return "SELECT 0, X.DATA_PAGAMENTO, X.CODIGO_TIPO_BAIXA, I.CODIGO_INDICE, I.CIFRA, X.VALOR_BRUTO,\n"
           "       NVL(X.ACRESCIMOS, 0), NVL(X.DESCONTOS, 0), X.VALOR_LIQUIDO, 0, 0, '', '0', '" + situacao + "',\n"
           "       CASE WHEN D.NUMERO_NOTA_SAIDA IS NOT NULL THEN '(DEV-NF: ' || D.NUMERO_NOTA_SAIDA || ')'\n"
           "            ELSE '(' || S.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO END,\n"
           "       '', X.OBSERVACAO, X.USUARIO, X.DATA_CRIACAO, " + origem + ", 0\n"
           "  FROM " + tabela + " X\n"
           "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR\n"
           "  LEFT JOIN VESKA_FIN.ESPECIE_TITULO S ON S.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
           "  LEFT JOIN VESKA_MAT.NOTA_DEVOLUCAO_ABATIMENTO DA ON DA.ID_PAGAMENTO_FATURA = X.ID_PAGAMENTO_FATURA\n"
           "  LEFT JOIN VESKA_MAT.NOTA_DEVOLUCAO D ON D.ID_NOTA_DEVOLUCAO = DA.ID_NOTA_DEVOLUCAO\n"
           "  LEFT JOIN VESKA_FIN.INDICE I ON I.CODIGO_INDICE = CASE WHEN T.CODIGO_INDICE ="
           " (SELECT MAX(MOEDA_ESTRANGEIRA1) FROM VESKA.CONFIG_VESKA) THEN T.CODIGO_INDICE"
           " ELSE (SELECT MAX(MOEDA_NACIONAL) FROM VESKA.CONFIG_VESKA) END\n"
           " WHERE X.SEQUENCIAL_TITULO_PAGAR = :sequencial" + condicao + "\n";
}

// A reversal's row of the movement `chave` (the reversed one, or the one it generated).
std::string estorno(int marca, const std::string& chave, const std::string& data, const std::string& usuario,
                    const std::string& criacao, const std::string& sinal) {
    // E is joined before the movement because `chave` is a column of it. `sinal` goes on the gross
    // and net amounts, not on additions or discounts. A reversed net payment of 100 gives rows of
    // 100 and -100, both 'Aprovado', which cancel out in VALOR_LIQUIDADO.
    return "SELECT " + std::to_string(marca) + ", " + data + ", X.CODIGO_TIPO_BAIXA, I.CODIGO_INDICE, I.CIFRA,\n"
           "       " + sinal + "X.VALOR_BRUTO, NVL(X.ACRESCIMOS, 0), NVL(X.DESCONTOS, 0), " + sinal + "X.VALOR_LIQUIDO, 0,\n"
           "       " + kBanco + ",\n"
           "       '', '', " + usuario + ", " + criacao + ", 'Pagar', 0\n"
           "  FROM VESKA_FIN.ESTORNO_PAGAMENTO_TITULO X\n"
           "  JOIN VESKA_FIN.ESTORNO_PAGAMENTO E ON E.ID_ESTORNO_PAGAMENTO = X.ID_ESTORNO_PAGAMENTO\n" +
           movimento(chave) +
           "  LEFT JOIN VESKA_FIN.INDICE I ON I.CODIGO_INDICE = X.MOEDA_PAGAMENTO\n"
           " WHERE X.SEQUENCIAL_TITULO_PAGAR = :sequencial\n";
}

}  // namespace

std::string historico_baixa_sql() {
    // This branch has to stay first: a union takes its column names from its first SELECT, and the
    // outer query asks for those names. The marker is an SQL comment, without effect if left in
    // place, and text put there falls inside this branch's WHERE.
    const std::string pagamentos =
        "SELECT 0 ESTORNO, pagamento_titulo.DATA_PAGAMENTO DATA, pagamento_titulo.CODIGO_TIPO_BAIXA,\n"
        "       I.CODIGO_INDICE CODIGO_INDICE_PAGAMENTO, I.CIFRA, pagamento_titulo.VALOR_BRUTO,\n"
        "       NVL(pagamento_titulo.ACRESCIMO1, 0) + NVL(pagamento_titulo.ACRESCIMO2, 0) ACRESCIMOS,\n"
        "       NVL(pagamento_titulo.DESCONTO1, 0) + NVL(pagamento_titulo.DESCONTO2, 0) DESCONTOS,\n"
        "       pagamento_titulo.VALOR_LIQUIDO, NVL(pagamento_titulo.VALOR_COTACAO, 0) VALOR_COTACAO,\n"
        "       NVL(B.CODIGO_BANCO, 0) CODIGO_BANCO, NVL(A.CODIGO_AGENCIA, '0') CODIGO_AGENCIA,\n"
        "       NVL(CC.NUMERO_CONTA, '0') NUMERO_CONTA, 'Aprovado' SITUACAO,\n"
        "       '(' || NVL(M.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(M.DOCUMENTO, '0') DOCUMENTO,\n"
        "       CASE WHEN M.SITUACAO = 'C' THEN '*' ELSE '' END CONCILIADO, pagamento_titulo.OBSERVACAO,\n"
        "       pagamento_titulo.USUARIO, pagamento_titulo.DATA_CRIACAO, 'Pagar' ORIGEM, 0 DESCONTO_DIARIO\n"
        "  FROM VESKA_FIN.PAGAMENTO_TITULO pagamento_titulo\n" +
        movimento("pagamento_titulo.SEQUENCIAL_MOVIMENTO_BANCARIO") +
        "  LEFT JOIN VESKA_FIN.INDICE I ON I.CODIGO_INDICE = pagamento_titulo.MOEDA_PAGAMENTO\n"
        " WHERE pagamento_titulo.sequencial_titulo_pagar = :sequencial\n"
        " /*FILTRO*/\n";
    // The amounts as FLOAT, so that they show as amounts whatever type the union hands back.
    std::string colunas;
    // These names must match the aliases of the first branch; a column missing here does not reach
    // the result.
    for (const char* c : {"ESTORNO", "DATA", "CODIGO_TIPO_BAIXA", "CODIGO_INDICE_PAGAMENTO", "CIFRA", "VALOR_BRUTO",
                          "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_COTACAO", "CODIGO_BANCO", "CODIGO_AGENCIA",
                          "NUMERO_CONTA", "SITUACAO", "DOCUMENTO", "CONCILIADO", "OBSERVACAO", "USUARIO",
                          "DATA_CRIACAO", "ORIGEM", "DESCONTO_DIARIO"}) {
        const std::string nome = c;
        // A find result of 0 means a prefix, which takes in VALOR_BRUTO, VALOR_LIQUIDO and
        // VALOR_COTACAO.
        const bool valor = nome.find("VALOR") == 0 || nome == "ACRESCIMOS" || nome == "DESCONTOS" ||
                           nome == "DESCONTO_DIARIO";
        colunas += (valor ? "CAST(H." + nome + " AS FLOAT) " : "H.") + nome + ", ";
    }
    // A foreign title of 1000 with 400 settled and an index value of 5 shows (1000 - 400) * 5 =
    // 3000 open. Approved rows of 300 and 200 beside one of 50 awaiting approval give 500 settled,
    // repeated on each row.
    return "SELECT /*PRG #4044*/ " + colunas + "\n"
           "       CAST(CASE WHEN T.CODIGO_INDICE <> C.MOEDA_NACIONAL\n"
           "            THEN (T.VALOR - ROUND(VESKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE,"
           " T.CODIGO_INDICE), 2))\n"
           "                 * VESKA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE)\n"
           "            ELSE VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(:sequencial) END AS FLOAT) VALOR_ABERTO,\n"
           "       CAST(SUM(CASE WHEN H.SITUACAO = 'Aprovado' THEN H.VALOR_LIQUIDO ELSE 0 END) OVER () AS FLOAT) VALOR_LIQUIDADO\n"
           "  FROM (\n" + pagamentos +
           "UNION ALL\n" +
           fatura("VESKA_FIN.PAGAMENTO_FATURA", "Aprovado",
                  "CASE WHEN NVL(X.ORIGEM_LANCAMENTO, 'LTP') = 'LTR' THEN 'Receber' ELSE 'Pagar' END", "") +
           "UNION ALL\n" +
           fatura("VESKA_GER.PAGAMENTO_FATURA_WF", "Aguardando Aprovação", "'Pagar'", " AND X.SITUACAO = 'P'") +
           "UNION ALL\n" +
           estorno(0, "E.ID_MOVIMENTO_ESTORNADO", "M.DATA", "M.USUARIO_CRIACAO", "M.DATA_CRIACAO", "") +
           "UNION ALL\n" + estorno(1, "E.ID_MOVIMENTO_GERADO", "E.DATA", "E.USUARIO", "E.DATA_CRIACAO", "-") +
           ") H\n"
           "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = :sequencial\n"
           "  CROSS JOIN VESKA.CONFIG_VESKA C\n"
           " ORDER BY H.DATA, H.DATA_CRIACAO";
}

std::string config_moedas_sql() {
    // Ranks the foreign payments by bank movement and picks the one in place `ordem`: with
    // national currency 1, payments in 1, 3 and 2 give 3 for the first place and 2 for the second.
    // MAX brings the value out as a single row, null when there are fewer payments.
    auto pagamento = [](int ordem) {
        return "(SELECT MAX(CASE WHEN ORDEM = " + std::to_string(ordem) + " THEN MOEDA_PAGAMENTO END)\n"
               "          FROM (SELECT P.MOEDA_PAGAMENTO,\n"
               "                       ROW_NUMBER() OVER (ORDER BY P.SEQUENCIAL_MOVIMENTO_BANCARIO) ORDEM\n"
               "                  FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
               "                 WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial\n"
               "                   AND NVL(P.MOEDA_PAGAMENTO, 0) <>"
               " (SELECT NVL(MAX(MOEDA_NACIONAL), 0) FROM VESKA.CONFIG_VESKA)))";
    };
    return "SELECT /*PRG #4044*/ C.CONTA_MOEDA_INTERNACIONAL,\n"
           "       " + pagamento(1) + " MOEDA_INTERNACIONAL1,\n"
           "       " + pagamento(2) + " MOEDA_INTERNACIONAL2\n"
           "  FROM VESKA.CONFIG_VESKA C";
}

std::string resumo_sql() {
    auto na = [](const std::string& moeda) {
        return "SUM(CASE WHEN NVL(R.MOEDA, 0) = NVL(" + moeda + ", 0) THEN R.VALOR_LIQUIDO ELSE 0 END)";
    };
    // When CONTA_MOEDA_INTERNACIONAL is 0, the configured currency is used if its total is not
    // zero, else the parameter's: nothing paid in configured 2 and 100 in parameter 3 gives 100.
    // With another value the parameter's currency decides alone.
    auto estrangeira = [&](const std::string& configurada, const std::string& parametro) {
        return "CASE WHEN NVL(C.CONTA_MOEDA_INTERNACIONAL, 0) = 0\n"
               "            THEN CASE WHEN " + na(configurada) + " <> 0 THEN " + na(configurada) + " ELSE " +
               na(parametro) + " END\n"
               "            ELSE " + na(parametro) + " END";
    };
    // Invoice payments (FATURA 1) carry the title's currency and count as national unless it is
    // the first foreign one, the choice fatura() also makes. Because of the GROUP BY, a title
    // without payments gives no row instead of zeros.
    return "SELECT /*PRG #4044*/\n"
           "       CAST(SUM(CASE WHEN R.FATURA = 0 AND NVL(R.MOEDA, 0) = NVL(C.MOEDA_NACIONAL, 0) THEN R.VALOR_LIQUIDO\n"
           "                WHEN R.FATURA = 1 AND NVL(R.MOEDA, 0) <> NVL(C.MOEDA_ESTRANGEIRA1, 0) THEN R.VALOR_LIQUIDO\n"
           "                ELSE 0 END) AS FLOAT) VALOR_LIQUIDADO_N,\n"
           "       CAST(" + estrangeira("C.MOEDA_ESTRANGEIRA1", ":moeda_internacional1") + " AS FLOAT) VALOR_LIQUIDADO1_E,\n"
           "       CAST(" + estrangeira("C.MOEDA_ESTRANGEIRA2", ":moeda_internacional2") + " AS FLOAT) VALOR_LIQUIDADO2_E\n"
           "  FROM (SELECT 0 FATURA, P.MOEDA_PAGAMENTO MOEDA, P.VALOR_LIQUIDO FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
           "         WHERE P.SEQUENCIAL_TITULO_PAGAR = :sequencial\n"
           "        UNION ALL\n"
           "        SELECT 1, T.CODIGO_INDICE, F.VALOR_LIQUIDO FROM VESKA_FIN.PAGAMENTO_FATURA F\n"
           "          JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\n"
           "         WHERE F.SEQUENCIAL_TITULO_PAGAR = :sequencial) R\n"
           "  CROSS JOIN VESKA.CONFIG_VESKA C\n"
           " GROUP BY C.CONTA_MOEDA_INTERNACIONAL, C.MOEDA_NACIONAL, C.MOEDA_ESTRANGEIRA1, C.MOEDA_ESTRANGEIRA2";
}

}  // namespace payables
