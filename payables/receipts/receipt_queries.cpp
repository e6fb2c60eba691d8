/*
 * Builds the Oracle SQL of the receipts as text and binds one query's parameters to another's row.
 * Each receipt query starts from the titles whose keys are in list 0, limited to the permitted
 * companies, so the list must be filled before they are opened. Two queries give the receipts,
 * merged by payee or one per title; others give the amount paid, the payment lines and the
 * payments of one day for a single receipt, whose key vincula_recibo copies from the receipt row.
 * The SQL fragments share fixed aliases: T for the title, X for a payment or occurrence and R for
 * the wrapped title row.
 */
#include "payables/receipts/receipt_queries.h"

#include "platform/db/Query.h"

namespace payables {

namespace {

// Day, month name in capitals and year of a date expression: "05 de MARÇO de 2026".
std::string data_extenso(const std::string& d) {
    // The month names are spelled out so that they do not depend on the session's language. The
    // expression is repeated three times in the text, so a parameter inside it appears three times
    // too. December is the ELSE branch, which a null date would also reach; recibo_sql replaces a
    // null :data with today's date first.
    return "TO_CHAR(" + d + ", 'DD') || ' de ' || CASE TO_CHAR(" + d +
           ", 'MM') WHEN '01' THEN 'JANEIRO' WHEN '02' THEN 'FEVEREIRO' WHEN '03' THEN 'MARÇO'"
           " WHEN '04' THEN 'ABRIL' WHEN '05' THEN 'MAIO' WHEN '06' THEN 'JUNHO' WHEN '07' THEN 'JULHO'"
           " WHEN '08' THEN 'AGOSTO' WHEN '09' THEN 'SETEMBRO' WHEN '10' THEN 'OUTUBRO'"
           " WHEN '11' THEN 'NOVEMBRO' ELSE 'DEZEMBRO' END || ' de ' || TO_CHAR(" + d + ", 'YYYY')";
}

// A payee column: the customer's when the title has one, else the supplier's.
std::string favorecido(const std::string& coluna) {
    // The same column must exist in both CLIENTE and FORNECEDOR. When a title has both codes the
    // customer wins, the same choice as in the payee type and code below.
    return "CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C." + coluna + " ELSE F." + coluna + " END";
}

// Goes with the code everywhere, because the two tables number their rows separately: customer 12
// and supplier 12 are two payees and must not share a receipt.
const char* const kTipoFavorecido = "CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN 'C' ELSE 'F' END";
const char* const kCodigoFavorecido = "NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR)";
// Splits a payee's titles into settled and open ones, so the two kinds never land on one receipt.
const char* const kLiquidada = "CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 1 ELSE 0 END";
// List 0 is the one B_ReciboClick fills. The company test stays in the same fragment so that a key
// in the list alone is not enough to print a title.
const char* const kEscolhidos =
    "T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VESKA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VESKA.EMPRESAS_PERMITIDAS)";

// The payee, its bank data (a supplier's only) and the company of each chosen title of
// `tabela` (T), with the columns `extra`.
std::string titulos_escolhidos(const std::string& tabela, const std::string& extra, const std::string& condicao) {
    // Opens a CASE that each use has to close with END. It has no ELSE, so a customer's title gets
    // null in these columns.
    const std::string so_fornecedor = "CASE WHEN T.CODIGO_CLIENTE IS NULL THEN ";
    // `extra` is set in the middle of the column list and must end with a comma, while `condicao`
    // follows the WHERE and must start with AND. CODIGO_FORNECEDOR in the result holds the
    // customer's code for a customer's title. The payee tables are outer joined because a title
    // may match only one of them. Branch and account are joined with their check digit, so 1234
    // and 5 give 1234-5.
    return "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_EMPRESA, T.VALOR, " + extra +
           "       " + kTipoFavorecido + " TIPO_FAVORECIDO, " + kCodigoFavorecido + " CODIGO_FORNECEDOR,\n"
           "       " + favorecido("TIPO_PESSOA") + " TIPO_PESSOA,\n"
           "       " + favorecido("RAZAO_SOCIAL") + " RAZAO_SOCIAL_FORNECEDOR,\n"
           "       " + favorecido("ENDERECO") + " || ' ' || " + favorecido("NUMERO") + " ENDERECO_FORNECEDOR,\n"
           "       " + favorecido("UF") + " UF, " + favorecido("CIDADE") + " CIDADE_FORNECEDOR,\n"
           "       " + favorecido("CGC") + " CNPJ, " + so_fornecedor + "F.FONE END FONE,\n"
           "       " + so_fornecedor + "F.CODIGO_BANCO END CODIGO_BANCO,\n"
           "       " + so_fornecedor + "F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END CODIGO_AGENCIA,\n"
           "       " + so_fornecedor +
           "F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE END CONTA_CORRENTE_FORNECEDOR,\n"
           "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,\n"
           "       " + kLiquidada + " BAIXA_LIQUIDADA\n"
           "  FROM " + tabela + " T\n"
           "  JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
           "  LEFT JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
           "  LEFT JOIN VESKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
           " WHERE " + kEscolhidos + condicao;
}

// Written for the alias R, so it works only outside the inner query. Any person type other than J,
// null included, is formatted as a CPF.
const char* const kCgcFormatado =
    "CASE WHEN R.TIPO_PESSOA = 'J' THEN VESKA.FORMATA_CNPJ(R.CNPJ) ELSE VESKA.FORMATA_CPF(R.CNPJ) END";

// A title kept in a currency other than the national one (T).
const char* const kEstrangeira =
    "CASE WHEN T.CODIGO_INDICE <> NVL((SELECT MAX(MOEDA_NACIONAL) FROM VESKA.CONFIG_VESKA), 1) THEN 1 ELSE 0 END";

// A sum over the payments of the title (T), in reais as each payment converted it.
std::string pago(const std::string& expressao) {
    // The NVL turns the null sum of a title without payments into 0, which the test on
    // PAGO_LIQUIDO in the layout A query depends on. The expression must refer to the payment row
    // as X.
    return "(SELECT NVL(SUM(" + expressao + "), 0) FROM VESKA_FIN.PAGAMENTO_TITULO X"
           " WHERE X.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)";
}

// The chosen titles of the receipt named by the parameters (T).
std::string do_recibo() {
    // These four values are the key that recibo_sql groups by, so a query using this fragment sees
    // the same titles as the receipt row bound to it, apart from that query's own filter on the
    // day.
    return std::string(kEscolhidos) +
           "\n   AND " + kCodigoFavorecido + " = :codigo_fornecedor\n"
           "   AND " + kTipoFavorecido + " = :TIPO_FAVORECIDO\n"
           "   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
           "   AND " + kLiquidada + " = :BAIXA_LIQUIDADA";
}

// A settlement type that pays a payable.
const std::string kTipoPagador = "TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')";

}  // namespace

// Gives one row per payee, company and settled state, with the titles' numbers and dates joined
// into text. Three titles of supplier 12 in company 1, two of them settled, give the keys F-12-1-1
// and F-12-1-0. The NVL around the configured layout matters: a null would make NOT IN unknown and
// drop titles that should print. A LISTA_VALOR_LIQUIDADO other than 'N' returns no rows.
std::string recibo_sql() {
    // The arguments are passed by position to the four package functions, so their order must not
    // change. Apart from :data they are all grouping columns, which lets the functions be called
    // in a grouped query.
    const std::string chave = "R.CODIGO_FORNECEDOR, :data, R.TIPO_FAVORECIDO, R.CODIGO_EMPRESA, R.BAIXA_LIQUIDADA";
    // Used both in the SELECT and in the GROUP BY, so the two cannot drift apart. A column that
    // differs between titles of one payee must not be added here, as it would split the receipt.
    const std::string colunas =
        "R.CODIGO_EMPRESA, R.TIPO_FAVORECIDO, R.TIPO_PESSOA, R.CODIGO_FORNECEDOR, R.RAZAO_SOCIAL_FORNECEDOR,\n"
        "       R.ENDERECO_FORNECEDOR, R.UF, R.CIDADE_FORNECEDOR, R.CNPJ, R.FONE, R.CODIGO_BANCO, R.CODIGO_AGENCIA,\n"
        "       R.CONTA_CORRENTE_FORNECEDOR, R.RAZAO_SOCIAL_EMPRESA, R.CIDADE_EMPRESA, R.BAIXA_LIQUIDADA";
    // Layouts C and D print what was paid on the day: only titles with a payment on it.
    const std::string pago_no_dia =
        "\n   AND :LISTA_VALOR_LIQUIDADO = 'N'\n"
        "   AND (NVL((SELECT MAX(IMPRIME_RECIBO_PAGAR) FROM VESKA.CONFIG_VESKA), '-') NOT IN ('LAYOUT_C', 'LAYOUT_D')\n"
        "        OR EXISTS (SELECT 1 FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
        "                    WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
        "                      AND TRUNC(P.DATA_PAGAMENTO) = TRUNC(:data)))";
    // MAX(ESTRANGEIRA) is 1 as soon as one title of the receipt is in a foreign currency. The
    // final order keeps the rows of one CHAVE_RECIBO together for the report's group.
    return "SELECT " + data_extenso("NVL(:data, SYSDATE)") + " ATUAL_EMISSAO,\n"
           "       " + colunas + ",\n"
           "       " + kCgcFormatado + " CGC,\n"
           "       R.TIPO_FAVORECIDO || '-' || R.CODIGO_FORNECEDOR || '-' || R.CODIGO_EMPRESA || '-' || R.BAIXA_LIQUIDADA"
           " CHAVE_RECIBO,\n"
           "       VESKA_FIN.pkg_Titulo_pagar.concatena_numero_titulo(" + chave + ") numero_titulo,\n"
           "       VESKA_FIN.pkg_Titulo_pagar.concatena_data_emissao(" + chave + ") EMISSAO,\n"
           "       VESKA_FIN.pkg_Titulo_pagar.concatena_data_vencimento(" + chave + ") vencimento,\n"
           "       VESKA_FIN.pkg_Titulo_pagar.CONCATENA_OBS_TITULO_RECIBO(" + chave + ") observacao,\n"
           "       SUM(R.VALOR) valor_titulo, SUM(R.VALOR_LIQUIDO) VALOR_LIQUIDO, MAX(R.ESTRANGEIRA) ESTRANGEIRA\n"
           "  FROM (" +
           titulos_escolhidos("VESKA_FIN.TITULO_PAGAR",
                              "VESKA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,\n"
                              "       " + std::string(kEstrangeira) + " ESTRANGEIRA,\n",
                              pago_no_dia) +
           ") R\n"
           " GROUP BY " + colunas + "\n"
           " ORDER BY R.CODIGO_FORNECEDOR, R.TIPO_FAVORECIDO, R.CODIGO_EMPRESA, R.BAIXA_LIQUIDADA";
}

// Gives one row per title, without merging by payee and without parameters. Titles are read
// through V_TITULO_PAGAR here. The sequence number in the final order separates titles with equal
// numbers, which the layout's group break needs.
std::string recibo_layout_a_sql() {
    // Opens a CASE that the caller closes with END: a title whose net value equals its gross one
    // shows no fine and no discount.
    const std::string igual = "CASE WHEN R.VALOR = R.VALOR_LIQUIDO THEN 0 ELSE ";
    // Late days times the daily rate, counted in whole days from the original due date. Due on the
    // 10th, with today the 13th and a rate of 2.50, it gives 7.50; on the due date itself it gives
    // 0.
    const std::string mora =
        "CASE WHEN TRUNC(SYSDATE) > TRUNC(R.DATA_VENCIMENTO_ORIGINAL)"
        " THEN (TRUNC(SYSDATE) - TRUNC(R.DATA_VENCIMENTO_ORIGINAL)) * NVL(R.MORA_DIARIA, 0) ELSE 0 END";
    // The counterpart for paying early: four days before the due date at 1.25 a day gives 5.00. At
    // most one of the two day counts is above zero.
    const std::string desconto_diario =
        "CASE WHEN TRUNC(R.DATA_VENCIMENTO_ORIGINAL) > TRUNC(SYSDATE)"
        " THEN NVL(R.DESCONTO_DIARIO, 0) * (TRUNC(R.DATA_VENCIMENTO_ORIGINAL) - TRUNC(SYSDATE)) ELSE 0 END";
    // The fine is charged once when the title is late, whatever the days.
    const std::string multa = igual + "CASE WHEN TRUNC(NVL(R.DATA_BAIXA, SYSDATE)) > TRUNC(R.DATA_VENCIMENTO)"
                                      " THEN NVL(R.MULTA, 0) ELSE 0 END END";
    // This is the title's own discount, returned beside the printed figures. The layout prints
    // `descontos` with an s, the computed total, so the two names must not be mixed up.
    const std::string desconto = igual + "NVL(R.DESCONTO, 0) END";
    // The four lines add up: a title with payments states what its payments paid (in reais,
    // as each converted it), surcharges and discounts as they recorded them; one without states
    // what it costs today, its surcharges being what today's net value adds to it and its
    // discounts what it takes off.
    const std::string pagos = "CASE WHEN R.ESTRANGEIRA = 1 OR R.PAGO_LIQUIDO <> 0 THEN ";
    // The daily charge cannot be null, as its rate goes through NVL; the interest gets its own
    // NVL, since one null term would make the whole sum null.
    const std::string acrescimos = "(" + multa + " + " + mora + " + NVL(R.VALOR_JUROS, 0))";
    // Without payments the discount is derived, not read. With a value of 1000, a net value of
    // 1030, a fine of 20 and 15 of daily charges, surcharges are 35 and discounts 1000 + 35 - 1030
    // = 5, so 1000 + 35 - 5 is again 1030. All four columns test the same `pagos` condition; if
    // one used another, the lines would no longer add up. A foreign title takes the payment
    // figures even when they are zero.
    return "SELECT R.SEQUENCIAL_TITULO_PAGAR, R.numero_titulo, R.data_vencimento,\n"
           "       " + pagos + "R.PAGO_BRUTO ELSE R.VALOR END VALOR,\n"
           "       " + pagos + "R.PAGO_LIQUIDO ELSE R.VALOR_LIQUIDO END VALOR_LIQUIDO,\n"
           "       " + pagos + "R.PAGO_ACRESCIMOS ELSE " + acrescimos + " END acrescimos,\n"
           "       " + pagos + "R.PAGO_DESCONTOS ELSE R.VALOR + " + acrescimos + " - R.VALOR_LIQUIDO END descontos,\n"
           "       R.TIPO_FAVORECIDO, R.CODIGO_FORNECEDOR, R.RAZAO_SOCIAL_FORNECEDOR RAZAO_SOCIAL,\n"
           "       R.ENDERECO_FORNECEDOR ENDERECO, R.UF, R.CIDADE_FORNECEDOR CIDADE, R.CNPJ, R.FONE, R.CODIGO_BANCO,\n"
           "       R.CODIGO_AGENCIA, R.CONTA_CORRENTE_FORNECEDOR, R.RAZAO_SOCIAL_EMPRESA, R.CIDADE_EMPRESA,\n"
           "       " + mora + " MORA_DIARIA,\n"
           "       " + multa + " multa, " + desconto + " desconto,\n"
           "       " + desconto_diario + " DESCONTO_DIARIO,\n"
           "       UPPER(R.CIDADE_EMPRESA) || ', ' || " + data_extenso("R.DATA_VENCIMENTO") + " data_vencimento_desc,\n"
           "       'Recebemos de ' || UPPER(R.RAZAO_SOCIAL_EMPRESA) Recebemos_de,\n"
           "       " + kCgcFormatado + " CGC\n"
           "  FROM (" +
           titulos_escolhidos("VESKA_FIN.V_TITULO_PAGAR",
                              "T.NUMERO_TITULO numero_titulo, T.DATA_VENCIMENTO data_vencimento, T.DATA_BAIXA,\n"
                              "       T.DATA_VENCIMENTO_ORIGINAL, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.DESCONTO_DIARIO,\n"
                              "       T.VALOR_JUROS, T.ABATIMENTO,\n"
                              "       VESKA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDO,\n"
                              "       " + std::string(kEstrangeira) + " ESTRANGEIRA,\n"
                              "       " + pago("X.VALOR_BRUTO") + " PAGO_BRUTO,\n"
                              "       " + pago("X.VALOR_LIQUIDO") + " PAGO_LIQUIDO,\n"
                              "       " + pago("NVL(X.ACRESCIMO1, 0) + NVL(X.ACRESCIMO2, 0)") + " PAGO_ACRESCIMOS,\n"
                              "       " + pago("NVL(X.DESCONTO1, 0) + NVL(X.DESCONTO2, 0)") + " PAGO_DESCONTOS,\n",
                              "") +
           ") R\n"
           " ORDER BY R.numero_titulo, R.SEQUENCIAL_TITULO_PAGAR";
}

// Adds up what was paid on one receipt from title payments, invoice payments, reversals and
// occurrences that change the amount. The result is one row, and valor_pago is null, not 0, when
// no line matches or :lista_valor_liquidado is not 'N'.
std::string pagamento_sql() {
    // Contains the WHERE already, so a branch needing another join must put it before this text
    // and further conditions after it with AND, as the occurrence branch does.
    const std::string titulo = "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR\n"
                               " WHERE " + do_recibo() + "\n";
    // UNION ALL is required: two payments of 50 must count as 100, and a plain UNION would merge
    // them. A reversal is read twice, with plus and minus, so a reversed 80 adds nothing to the
    // total but keeps its two lines in forma_pagamento_sql. An occurrence's amount is stored as
    // text, hence TO_NUMBER and the filter on the numeric type 'N'.
    return "SELECT SUM(V) valor_pago FROM (\n"
           "SELECT X.VALOR_LIQUIDO V FROM VESKA_FIN.PAGAMENTO_TITULO X\n" + titulo +
           "UNION ALL\n"
           "SELECT X.VALOR_LIQUIDO FROM VESKA_FIN.PAGAMENTO_FATURA X\n" + titulo +
           "UNION ALL\n"
           "SELECT X.VALOR_LIQUIDO FROM VESKA_FIN.ESTORNO_PAGAMENTO_TITULO X\n" + titulo +
           "UNION ALL\n"
           "SELECT -X.VALOR_LIQUIDO FROM VESKA_FIN.ESTORNO_PAGAMENTO_TITULO X\n" + titulo +
           "UNION ALL\n"
           "SELECT TO_NUMBER(X.COMPLEMENTO) FROM VESKA_FIN.HISTORICO_OCORRENCIA X\n"
           "  JOIN VESKA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = X.ID_OCORRENCIA_PAGAR\n" + titulo +
           "   AND O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1\n"
           "   AND O.CAMPO_MODIFICACAO = 'A'\n"
           ") WHERE :lista_valor_liquidado = 'N'";
}

// Lists, line by line, the same five sources that pagamento_sql adds up, with the same signs and
// filters. A source or condition changed in one must be changed in the other, or the printed lines
// would not match the total.
std::string forma_pagamento_sql() {
    // Stops before the WHERE, unlike the fragment of the same name in pagamento_sql, because more
    // joins follow in each branch.
    const std::string titulo = "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR\n";
    // An outer join, so a payment without a matching settlement type still prints, with a blank
    // description.
    const std::string tipo = "  LEFT JOIN VESKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n";
    const std::string onde = " WHERE " + do_recibo() + "\n";
    // Needs a bank movement joined as M. The two reversal branches join different ones: the
    // positive line shows the reversed movement and the negative line the one the reversal
    // generated.
    const std::string movimento = "'(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO";
    const std::string estorno =
        "  JOIN VESKA_FIN.ESTORNO_PAGAMENTO EP ON EP.ID_ESTORNO_PAGAMENTO = X.ID_ESTORNO_PAGAMENTO\n";
    // The captions are part of the values, as the layout prints them bare. NVL gives RPAD a blank
    // to pad, since padding null stays null. The number format holds up to 99,999,999.99; a larger
    // amount would come out as # signs. The rows are sorted by the real date DIA, because the text
    // in DATA would sort by day of the month first.
    return "SELECT 'Tipo: ' || RPAD(NVL(DESCRICAO, ' '), 30) TIPO, 'Documento: ' || RPAD(NVL(DOCUMENTO, ' '), 35) DOCUMENTO,\n"
           "       'Data: ' || TO_CHAR(DIA, 'dd/mm/rrrr') DATA, 'Valor : ' || TO_CHAR(VALOR, 'FM99G999G990D00') VALOR\n"
           "  FROM (\n"
           "SELECT TB.DESCRICAO, " + movimento + " DOCUMENTO, X.DATA_PAGAMENTO DIA, X.VALOR_LIQUIDO VALOR\n"
           "  FROM VESKA_FIN.PAGAMENTO_TITULO X\n" + titulo + tipo +
           "  LEFT JOIN VESKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = X.SEQUENCIAL_MOVIMENTO_BANCARIO\n" +
           onde +
           "UNION ALL\n"
           "SELECT TB.DESCRICAO, '(' || S.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO, X.DATA_PAGAMENTO, X.VALOR_LIQUIDO\n"
           "  FROM VESKA_FIN.PAGAMENTO_FATURA X\n" + titulo + tipo +
           "  LEFT JOIN VESKA_FIN.ESPECIE_TITULO S ON S.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n" + onde +
           "UNION ALL\n"
           "SELECT TB.DESCRICAO, " + movimento + ", M.DATA, X.VALOR_LIQUIDO\n"
           "  FROM VESKA_FIN.ESTORNO_PAGAMENTO_TITULO X\n" + titulo + tipo + estorno +
           "  LEFT JOIN VESKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO\n" +
           onde +
           "UNION ALL\n"
           "SELECT TB.DESCRICAO, " + movimento + ", EP.DATA, -X.VALOR_LIQUIDO\n"
           "  FROM VESKA_FIN.ESTORNO_PAGAMENTO_TITULO X\n" + titulo + tipo + estorno +
           "  LEFT JOIN VESKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO\n" +
           onde +
           "UNION ALL\n"
           "SELECT O.DESCRICAO, '(OCOR.)', X.DATA, TO_NUMBER(X.COMPLEMENTO)\n"
           "  FROM VESKA_FIN.HISTORICO_OCORRENCIA X\n" + titulo +
           "  JOIN VESKA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = X.ID_OCORRENCIA_PAGAR\n" + onde +
           "   AND O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1\n"
           "   AND O.CAMPO_MODIFICACAO = 'A'\n"
           ") WHERE :lista_valor_liquidado = 'N'\n"
           " ORDER BY DIA";
}

// Describes each payment made on :Data for the titles of one receipt, keeping only settlement
// types that pay a payable. It returns one row per payment, not one per title.
std::string historico_pagamento_sql() {
    // Appended only to invoice payments and to titles paid more than once that day. Two payments
    // on one day each name their amount; a single one leaves it to the receipt's total.
    const std::string valor = "' no valor de ' || CIFRA || TO_CHAR(VALOR, 'FM99G999G990D00')";
    const std::string banco = "' do Banco ' || CODIGO_BANCO || ' - ' || NOME_BANCO";
    // Both sides lose their time, so a payment stored at 14:30 still matches the chosen day.
    const std::string no_dia = "TRUNC(X.DATA_PAGAMENTO) = TRUNC(:Data)";
    // The total is a window sum over all rows: payments of 300 and 200 both carry 500. By contrast
    // qtd_baixas counts a title's paying settlements on any day, so it can be higher than the rows
    // returned for the day. In the second branch the constants 1, 1 fill FATURA and
    // PAGAMENTOS_NO_DIA, and its columns must keep the order of the first, as UNION ALL matches
    // them by position.
    return "SELECT /*PRG #4044*/ Data_Pagamento, Data_Baixa, SUM(VALOR) OVER () total_valor_liquido,\n"
           "       (SELECT COUNT(*) FROM (SELECT P.SEQUENCIAL_TITULO_PAGAR S, P.CODIGO_TIPO_BAIXA B FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
           "                              UNION ALL SELECT P.SEQUENCIAL_TITULO_PAGAR, P.CODIGO_TIPO_BAIXA FROM VESKA_FIN.PAGAMENTO_FATURA P) Q\n"
           "          JOIN VESKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = Q.B\n"
           "         WHERE Q.S = H.sequencial_titulo_pagar AND " + kTipoPagador + ") qtd_baixas,\n"
           "       DESCRICAO_TIPO || CASE WHEN CODIGO_TIPO_BAIXA = 29 THEN " + banco +
           " ELSE ' Nº ' || DOCUMENTO || " + banco + " END\n"
           "       || CASE WHEN FATURA = 1 OR PAGAMENTOS_NO_DIA > 1 THEN " + valor + " ELSE '' END descricao,\n"
           "       sequencial_titulo_pagar, 'Título No. ' || NUMERO || ': ' numero_titulo, observacao\n"
           "  FROM (\n"
           "SELECT X.DATA_PAGAMENTO Data_Pagamento, T.DATA_BAIXA Data_Baixa, X.VALOR_LIQUIDO VALOR, TB.DESCRICAO DESCRICAO_TIPO,\n"
           "       X.CODIGO_TIPO_BAIXA, M.DOCUMENTO, B.CODIGO_BANCO, B.NOME NOME_BANCO, I.CIFRA, 0 FATURA,\n"
           "       (SELECT COUNT(*) FROM VESKA_FIN.PAGAMENTO_TITULO P2 WHERE P2.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR\n"
           "           AND TRUNC(P2.DATA_PAGAMENTO) = TRUNC(X.DATA_PAGAMENTO)) PAGAMENTOS_NO_DIA,\n"
           "       T.SEQUENCIAL_TITULO_PAGAR sequencial_titulo_pagar, T.NUMERO_TITULO NUMERO, X.OBSERVACAO observacao\n"
           "  FROM VESKA_FIN.PAGAMENTO_TITULO X\n"
           "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR\n"
           "  JOIN VESKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n"
           "  LEFT JOIN VESKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = X.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
           "  LEFT JOIN VESKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
           "  LEFT JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
           "  LEFT JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
           "  LEFT JOIN VESKA_FIN.INDICE I ON I.CODIGO_INDICE = X.MOEDA_PAGAMENTO\n"
           " WHERE " + do_recibo() + " AND " + no_dia + " AND " + kTipoPagador + "\n"
           "UNION ALL\n"
           "SELECT X.DATA_PAGAMENTO, T.DATA_BAIXA, X.VALOR_LIQUIDO, TB.DESCRICAO, X.CODIGO_TIPO_BAIXA, T.NUMERO_TITULO, 0, '',\n"
           "       I.CIFRA, 1, 1, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, X.OBSERVACAO\n"
           "  FROM VESKA_FIN.PAGAMENTO_FATURA X\n"
           "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR\n"
           "  JOIN VESKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n"
           "  LEFT JOIN VESKA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
           " WHERE " + do_recibo() + " AND " + no_dia + " AND " + kTipoPagador + "\n"
           ") H\n"
           " ORDER BY sequencial_titulo_pagar, Data_Pagamento";
}

// Finds the latest paying settlement of one title for layouts C and D. It returns exactly one row,
// with a null date when there is none, and B_ReciboClick tests for that null.
std::string ultima_data_pagamento_sql() {
    // The time of day stays in the result; it does no harm, because the queries that filter by day
    // truncate both sides.
    return "SELECT MAX(D) DATA_PAGAMENTO FROM (\n"
           "SELECT X.DATA_PAGAMENTO D FROM VESKA_FIN.PAGAMENTO_TITULO X\n"
           "  JOIN VESKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n"
           " WHERE X.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND " + std::string(kTipoPagador) + "\n"
           "UNION ALL\n"
           "SELECT X.DATA_PAGAMENTO FROM VESKA_FIN.PAGAMENTO_FATURA X\n"
           "  JOIN VESKA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = X.CODIGO_TIPO_BAIXA\n"
           " WHERE X.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND " + kTipoPagador + ")";
}

// `recibo` must be open and on the wanted receipt, since its current row gives the key. The values
// are copied once and do not follow it to the next receipt, so this must be called again for each
// one. The query is neither closed nor opened here, and the date and :lista_valor_liquidado are
// left to the caller.
void vincula_recibo(TQuery& consulta, TQuery& recibo) {
    // Each name serves as the parameter in do_recibo and as the column in recibo_sql, so a key
    // added to the grouping has to appear in all three places.
    for (const char* campo : {"codigo_fornecedor", "TIPO_FAVORECIDO", "CODIGO_EMPRESA", "BAIXA_LIQUIDADA"})
        consulta.ParamByName(campo)->SetValue(recibo.FieldByName(campo)->AsVariant());
}

}  // namespace payables
