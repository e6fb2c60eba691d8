/*
 * Builds the SQL texts for payable titles: the list query, its insert, update and delete, and the
 * company choice. Nothing is executed here; each function returns text with named parameters for
 * its caller to bind. One array of column names feeds the list, the insert and the update, so a
 * column added there is read and written together, while a second array feeds the list alone. The
 * helpers decide how a null or a time of day is stored and wrap each optional filter in markers by
 * which it can later be found.
 */
#include "payables/list_statement.h"

#include "payables/updated_value.h"

namespace payables {

namespace {

// The title's columns that the update statements write (besides the key).
const char* const kEscritas[] = {
    "CODIGO_USUARIO", "SEQUENCIAL_NOTA_ENTRADA", "ID_ADIANTAMENTO_FORNECEDOR", "SEQUENCIAL_ROMANEIO",
    "DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "DATA_DESCONTO", "MULTA", "MORA_DIARIA",
    "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "JUROS_MULTA", "JUROS_MORA", "VALOR_JUROS",
    "NUMERO_TITULO_BANCO", "VALOR_DOCUMENTO", "VALOR_FECHAMENTO_CAMBIO", "CODIGO_EMPENHO", "CODIGO_FORNECEDOR",
    "VALOR", "NUMERO_TITULO", "DESCONTO", "SEQUENCIAL_ESPECIE_TITULO", "ORIGEM", "CODIGO_EMPRESA",
    "CODIGO_INDICE", "CODIGO_OBJETO_CUSTO", "CODIGO_BANCO", "ID_CONTRATO", "USUARIO_CRIACAO",
    "CODIGO_EMPRESA_LOCAL", "MODALIDADE_PAGAMENTO", "CAMPO_LIVRE", "CODIGO_AGENCIA_FORNECEDOR",
    "DIGITO_AGENCIA_FORNECEDOR", "CODIGO_BANCO_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR",
    "DIGITO_CONTA_FORNECEDOR", "TIPO_DOCUMENTO", "FINALIDADE_DOC", "TIPO_CONTA", "INSTRUCAO", "CARTEIRA",
    "FATOR_VENCIMENTO", "DIGITO_CODIGO_BARRA", "NOSSO_NUMERO", "RAZAO_SOCIAL_FAVORECIDO",
    "TIPO_PESSOA_FAVORECIDO", "CNPJ_CPF_FAVORECIDO", "VALOR_CARTEIRA", "DOCUMENTO", "TAXA_BOLETO",
    "TIPO_DESCONTO", "DATA_FECHAMENTO_CAMBIO", "COMPRA_GADO_APROVADA", "ID_BOLETIM_OCORRENCIA_DEV",
    "ID_BOLETIM_OCORRENCIA_GNRE", "SEQUENCIAL_TRIBUTACAO_ENTRADA", "CODIGO_FAVORECIDO", "ID_CTE_VIAGEM",
    "OBSERVACAO_PAGFOR", "ID_CONTA_CORRENTE_ENTIDADE", "ID_CONTRATO_CAMBIO", "ID_ORDEM_VENDA",
};

// Columns this system only reads.
const char* const kLidas[] = {
    "DATA_BAIXA", "VALOR_PAGO", "JUSTIFICATIVA", "USUARIO_BAIXA", "CODIGO_TIPO_BAIXA", "NUMERO_RECNO_DATAFLEX",
    "FINALIDADE_CHEQUE", "FINALIDADE_TITULO", "CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "PEDIDO_CHEQUE",
    "ANO_NOSSO_NUMERO", "STATUS_PAGFOR", "DATA_BAIXA_PAGFOR", "USUARIO_APROVACAO_PAGTO", "DATA_APROVACAO_PAGTO",
    "SITUACAO_APROVACAO", "USUARIO_REDIRECIONAMENTO", "DATA_INTEGRACAO", "DATA_ENVIO", "DATA_CRIACAO",
    "EXCLUIR_FLUXO_CAIXA", "DATA_REDIRECIONAMENTO", "ID_INTEGRACAO_CONTABIL", "TITULO_ICMS_FRETE",
    "PAGAMENTO_ANTECIPADO_LIBERADO",
};

// Dates stored without their time of day: 05/03 14:30 is written as 05/03 00:00. The equality
// filters on issue and due date, and the comparisons with :HOJE, work on whole days because of
// this. TRUNC of a null stays null, so an empty date is kept empty.
bool truncada(const std::string& c) {
    return c == "DATA_EMISSAO" || c == "DATA_VENCIMENTO_ORIGINAL" || c == "DATA_VENCIMENTO" || c == "DATA_DESCONTO";
}

// Amounts that are stored as 0 when the parameter is null. In Oracle a sum with a null term is
// null, so one missing charge would otherwise blank a total computed from these columns.
bool zero_quando_nula(const std::string& c) {
    for (const char* z : {"MULTA", "MORA_DIARIA", "ABATIMENTO", "DESPESAS", "DESCONTO_DIARIO", "JUROS_MULTA",
                          "JUROS_MORA", "VALOR_JUROS"})
        if (c == z) return true;
    return false;
}

// Columns that the insert fills and the update leaves alone, so an edit of the title cannot change
// them. They are still selected by the list.
bool so_na_insercao(const std::string& c) {
    return c == "CODIGO_USUARIO" || c == "SEQUENCIAL_NOTA_ENTRADA" || c == "ID_ADIANTAMENTO_FORNECEDOR" ||
           c == "SEQUENCIAL_ROMANEIO";
}

// How an update statement writes a column's new value.
std::string valor(const std::string& c, bool insercao) {
    // The parameter carries the column's own name, so a caller can bind values by column: MULTA is
    // fed by :MULTA.
    const std::string p = ":" + c;
    if (truncada(c)) return "TRUNC(" + p + ")";
    if (zero_quando_nula(c)) return "NVL(" + p + ", 0)";
    // Oracle treats an empty string as null, so both an empty and a null bank number are stored as
    // a single dot.
    if (c == "NUMERO_TITULO_BANCO") return "NVL(" + p + ", '.')";
    // Zero replaces a null here on insertion alone; an update that sends null stores null.
    if (c == "VALOR_DOCUMENTO" && insercao) return "NVL(" + p + ", 0)";
    // The reverse of the previous case: a null becomes 0 on update, while an insert keeps it null.
    if (c == "VALOR_FECHAMENTO_CAMBIO" && !insercao) return "NVL(" + p + ", 0)";
    // The remaining columns take the parameter as it comes, null included.
    return p;
}

// What the title's payments were made from (bank, branch, account or document, missing parts
// as 0): the one value, or `diversos` when the payments differ in it.
std::string pagamentos(const std::string& valor, const std::string& diversos) {
    // COUNT(DISTINCT) skips nulls, which is why the callers wrap the parts in NVL: a payment from
    // bank 1 and one without a bank give '1' and '0', two values, so the result is the `diversos`
    // word. With one distinct value MAX returns it, and with no payments at all it returns null.
    // The left joins keep payments that have no bank movement. The text refers to alias T, so it
    // fits only inside a query that names the title T, and `diversos` goes between quotes, so it
    // must not contain one.
    return "(SELECT CASE WHEN COUNT(DISTINCT " + valor + ") > 1 THEN '" + diversos + "' ELSE MAX(" + valor +
           ") END\r\n"
           "          FROM VESKA_FIN.PAGAMENTO_TITULO PT\r\n"
           "          LEFT JOIN VESKA_FIN.MOVIMENTO_BANCARIO MB\r\n"
           "                 ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO = PT.SEQUENCIAL_MOVIMENTO_BANCARIO\r\n"
           "          LEFT JOIN VESKA_FIN.CONTA_CORRENTE CTA ON CTA.SEQUENCIAL_CONTA_CORRENTE = MB.SEQUENCIAL_CONTA_CORRENTE\r\n"
           "          LEFT JOIN VESKA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CTA.SEQUENCIAL_AGENCIA\r\n"
           "         WHERE PT.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)";
}

// One condition block on its own line: the search operator rewrites the lines holding its name.
std::string bloco(const std::string& nome, const std::string& condicao) {
    return "   /*" + nome + "(I)*/ AND " + condicao + " /*" + nome + "(F)*/\r\n";
}

}  // namespace

// These names must agree with the ones passed to bloco in titulo_pagar_sql; a block added there
// needs its name here too. The order differs from that of the statement, so a position in this
// list says nothing about a position in the text.
const std::vector<std::string>& blocos_titulo_pagar() {
    static const std::vector<std::string> nomes = {
        "CRITERIO-00", "CRITERIO-01", "CRITERIO-02", "CRITERIO-03", "CRITERIO-04", "CRITERIO-05",
        "CRITERIO-06", "CRITERIO-07", "CRITERIO-08", "CRITERIO-09", "CRITERIO-10", "CRITERIO-11",
        "CRITERIO-12", "CRITERIO-13", "CRITERIO-A",  "CRITERIO-B",  "CRITERIO-C",  "CRITERIO-D",
        "CRITERIO-E",  "CRITERIO-U",  "CRITERIO-U2", "CRITERIO-R",  "CRITERIO-F",
    };
    // The list is built at the first call and lives until the program ends, so the returned
    // reference stays valid.
    return nomes;
}

// Assembles the columns, the joins and then the condition blocks. The inner joins make a title
// appear only if its index, kind and both companies exist; supplier, client, bank, beneficiary,
// exchange contract and sales order are left joins, so their absence just leaves null columns.
// Both companies of the title must also be in EMPRESAS_PERMITIDAS, a condition outside the blocks
// that therefore holds whichever of them are switched off.
std::string titulo_pagar_sql() {
    std::string s = "SELECT /*PRG #4043*/ T.SEQUENCIAL_TITULO_PAGAR,\r\n";
    // Each name is followed by a comma because more columns come after it; the last column of the
    // fixed text below ends the list without one.
    for (const char* c : kEscritas) s += "       T." + std::string(c) + ",\r\n";
    // Kept out of the arrays because it is read shortened. The alias restores the column name, and
    // titulo_pagar_modify_sql relies on this length of 255.
    s += "       SUBSTR(T.OBSERVACAO, 1, 255) OBSERVACAO,\r\n";
    for (const char* c : kLidas) s += "       T." + std::string(c) + ",\r\n";
    // VALOR_TITULO is the plain value for a title in national currency. Otherwise origin 'T' with
    // a contract rate uses that rate, so 100 at 5.20 gives 520, and the rest use the index value
    // for :HOJE. CFG is an aggregate without grouping, hence exactly one row, and the cross join
    // neither repeats nor loses titles. In the approval subqueries MAX(A.USUARIO) settles two
    // entries with the same latest date, which would otherwise return two rows and fail. RETORNO
    // is 1 for an unsettled title with an electronic payment item still lacking its return.
    s +=
        "       E.CODIGO_ESPECIE, F.RAZAO_SOCIAL FAVORECIDO, I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,\r\n"
        "       F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR, FAVORECIDO.RAZAO_SOCIAL RAZAO_FAVORECIDO,\r\n"
        "       P.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, LOCAL.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL,\r\n"
        "       E.DESCRICAO DESCRICAO_ESPECIE_TITULO, B.NOME NOME_BANCO,\r\n"
        "       CASE WHEN T.CODIGO_INDICE = CFG.MOEDA_NACIONAL THEN T.VALOR\r\n"
        "            WHEN T.ORIGEM = 'T' AND CC.VALOR_CAMBIO IS NOT NULL THEN T.VALOR * CC.VALOR_CAMBIO\r\n"
        "            ELSE T.VALOR * VESKA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE) END VALOR_TITULO,\r\n"
        "       CASE WHEN T.ORIGEM = 'T' AND CC.VALOR_CAMBIO IS NOT NULL THEN CC.VALOR_CAMBIO\r\n"
        "            ELSE VESKA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE) END VALOR_CAMBIO,\r\n"
        "       VESKA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE) COTACAO_HOJE,\r\n"
        "       TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' ||\r\n"
        "         TO_CHAR(VESKA_FIN.VALOR_INDICE(T.CODIGO_INDICE, :HOJE), 'FM9990D000') COTACAO_DIA,\r\n"
        "       VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_LIQUIDO,\r\n"
        "       " + valor_atualizado_sql("T", ":HOJE", "CFG.MOEDA_NACIONAL") + " VALOR_ATUALIZADO,\r\n"
        "       " + valor_atualizado_moeda_sql("T", ":HOJE", "CFG.MOEDA_NACIONAL") + " VALOR_ATUALIZADO_DOLAR,\r\n"
        "       ROUND(VESKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE, T.CODIGO_INDICE), 2)\r\n"
        "         VALOR_LIQUIDO_DOLAR,\r\n"
        "       VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE) VALOR_ABERTO,\r\n"
        "       T.VALOR VALOR_TOTAL,\r\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.CGC ELSE F.CGC END CGC_FORNECEDOR,\r\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END\r\n"
        "         RAZAO_SOCIAL_FORNECEDOR,\r\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN L.TIPO_PESSOA ELSE F.TIPO_PESSOA END\r\n"
        "         TIPO_PESSOA_FORNECEDOR,\r\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN T.CODIGO_CLIENTE ELSE T.CODIGO_FORNECEDOR END\r\n"
        "         CODIGO_CLIENTE_FORNECEDOR,\r\n"
        "       (SELECT MAX(A.USUARIO) FROM VESKA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
        "         WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'V'\r\n"
        "           AND A.DATA = (SELECT MAX(A2.DATA) FROM VESKA_FIN.TITULO_PAGAR_APROVACAO A2\r\n"
        "                          WHERE A2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A2.TIPO = 'V'))\r\n"
        "         USUARIO_VISTO,\r\n"
        "       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM VESKA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
        "         WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'V') DATA_VISTO,\r\n"
        "       (SELECT MAX(A.USUARIO) FROM VESKA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
        "         WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'A'\r\n"
        "           AND A.DATA = (SELECT MAX(A2.DATA) FROM VESKA_FIN.TITULO_PAGAR_APROVACAO A2\r\n"
        "                          WHERE A2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A2.TIPO = 'A'))\r\n"
        "         USUARIO_APROVACAO,\r\n"
        "       (SELECT TO_CHAR(MAX(A.DATA), 'DD/MM/YYYY HH24:MI:SS') FROM VESKA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
        "         WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'A') DATA_APROVACAO,\r\n"
        "       (SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
        "         WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'V') EXISTE_VISTO,\r\n"
        "       (SELECT COUNT(*) FROM VESKA_FIN.TITULO_PAGAR_APROVACAO A\r\n"
        "         WHERE A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND A.TIPO = 'A') EXISTE_APROVACAO,\r\n"
        "       DECODE(T.SITUACAO_APROVACAO, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado', 'R', 'Não Aprovado')\r\n"
        "         SITUACAO,\r\n"
        "       CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 0\r\n"
        "            WHEN EXISTS (SELECT 1 FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO IPE\r\n"
        "                          WHERE IPE.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
        "                            AND IPE.RETORNO IS NULL) THEN 1\r\n"
        "            ELSE 0 END RETORNO,\r\n"
        "       DECODE(T.TIPO_DESCONTO, 'P', '%', 'V', '$') DESC_TIPO_DESCONTO,\r\n"
        "       TO_CHAR(T.DATA_REDIRECIONAMENTO, 'DD/MM/YYYY HH24:MI:SS') DATA_HORA_REDIRECIONAMENTO,\r\n"
        "       (SELECT CASE WHEN COUNT(DISTINCT M.DESCRICAO_MODALIDADE) > 1 THEN 'DIVERSAS'\r\n"
        "                    ELSE MAX(M.DESCRICAO_MODALIDADE) END\r\n"
        "          FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE M\r\n"
        "         WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) DESCRICAO_MODALIDADE_PAGAMENTO,\r\n"
        "       " + pagamentos("NVL(TO_CHAR(AG.CODIGO_BANCO), '0')", "DIVERSOS") + " CODIGO_BANCO_PAGAMENTO,\r\n"
        "       " + pagamentos("NVL(AG.CODIGO_AGENCIA, '0')", "DIVERSAS") + " CODIGO_AGENCIA_PAGAMENTO,\r\n"
        "       " + pagamentos("NVL(CTA.NUMERO_CONTA, '0')", "DIVERSAS") + " NUMERO_CONTA_PAGAMENTO,\r\n"
        "       " + pagamentos("'(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(MB.DOCUMENTO, '0')",
                         "DIVERSOS") + " DOCUMENTO_PAGAMENTO,\r\n"
        "       (SELECT COUNT(*) FROM VESKA_FIN.CONTRATO_CAMBIO C2\r\n"
        "         WHERE C2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) CONTRATO_CAMBIO,\r\n"
        "       OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO, OV.NUMERO_REFERENCIA_CLIENTE,\r\n"
        "       NVL(F_FAV_CCE.CGC, FAVORECIDO.CGC) CGC_FAVORECIDO,\r\n"
        "       CASE WHEN CCE.CODIGO_BANCO IS NOT NULL THEN CCE.CODIGO_BANCO || '-' || BFAV_CCE.NOME END BANCO_FAV,\r\n"
        "       CASE WHEN CCE.AGENCIA IS NOT NULL THEN CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA END\r\n"
        "         CODIGO_AGENCIA_FAV,\r\n"
        "       CASE WHEN CCE.CONTA IS NOT NULL THEN CCE.CONTA || '-' || CCE.DIGITO_CONTA END CONTA_CORRENTE_FAV,\r\n"
        "       NVL(CCE.TIPO_PESSOA_FAVORECIDO, F_FAV_CCE.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE,\r\n"
        "       CCE.CODIGO_BANCO CODIGO_BANCO_FAVORECIDO_CCE, CCE.CONTA CONTA_FAVORECIDO_CCE,\r\n"
        "       CCE.DIGITO_CONTA DIGITO_CONTA_FAVORECIDO_CCE, CCE.AGENCIA AGENCIA_FAVORECIDO_CCE,\r\n"
        "       CCE.DIGITO_AGENCIA DIGITO_AGENCIA_CCE\r\n"
        "  FROM VESKA_FIN.TITULO_PAGAR T\r\n"
        "  JOIN VESKA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\r\n"
        "  JOIN VESKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
        "  JOIN VESKA_FIS.EMPRESA P ON P.CODIGO_EMPRESA = T.CODIGO_EMPRESA\r\n"
        "  JOIN VESKA_FIS.EMPRESA LOCAL ON LOCAL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\r\n"
        "  CROSS JOIN (SELECT MAX(MOEDA_NACIONAL) MOEDA_NACIONAL FROM VESKA.CONFIG_VESKA) CFG\r\n"
        "  LEFT JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\r\n"
        "  LEFT JOIN VESKA_FIN.CLIENTE L ON L.CODIGO_CLIENTE = T.CODIGO_CLIENTE\r\n"
        "  LEFT JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\r\n"
        "  LEFT JOIN VESKA_MAT.FORNECEDOR FAVORECIDO ON FAVORECIDO.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO\r\n"
        "  LEFT JOIN VESKA_FIN.CONTRATO_CAMBIO CC ON CC.ID_CONTRATO_CAMBIO = T.ID_CONTRATO_CAMBIO\r\n"
        "  LEFT JOIN VESKA_FIN.CONTA_CORRENTE_ENTIDADE CCE\r\n"
        "         ON CCE.ID_CONTA_CORRENTE_ENTIDADE = T.ID_CONTA_CORRENTE_ENTIDADE\r\n"
        "  LEFT JOIN VESKA_FIN.BANCO BFAV_CCE ON BFAV_CCE.CODIGO_BANCO = CCE.CODIGO_BANCO\r\n"
        "  LEFT JOIN VESKA_MAT.FORNECEDOR F_FAV_CCE ON F_FAV_CCE.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\r\n"
        "  LEFT JOIN (SELECT ID_ORDEM_VENDA, TO_CHAR(ID_ORDEM_VENDA) NUMERO_ORDEM_VENDA,\r\n"
        "                    SUBSTR(NUMERO_REFERENCIA_FRIGORIFICO, 1, 100) NUMERO_REFERENCIA_FRIGORIFICO,\r\n"
        "                    SUBSTR(NUMERO_REFERENCIA_CLIENTE, 1, 100) NUMERO_REFERENCIA_CLIENTE\r\n"
        "               FROM VESKA_VEN.ORDEM_VENDA) OV ON OV.ID_ORDEM_VENDA = T.ID_ORDEM_VENDA\r\n"
        " WHERE T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VESKA.EMPRESAS_PERMITIDAS)\r\n"
        "   AND T.CODIGO_EMPRESA_LOCAL IN (SELECT CODIGO_EMPRESA FROM VESKA.EMPRESAS_PERMITIDAS)\r\n";
    // From here on come the switchable blocks. A and D exclude each other, as do B and C, so with
    // every block on the query returns no rows; a useful list needs some switched off.
    s += bloco("CRITERIO-A", "T.DATA_BAIXA IS NULL");
    // A title due on the day of :HOJE counts here and not in CRITERIO-C: with :HOJE at 10/05, one
    // due 10/05 passes this block and one due 09/05 passes the next.
    s += bloco("CRITERIO-B", "T.DATA_VENCIMENTO >= :HOJE");
    s += bloco("CRITERIO-C", "T.DATA_VENCIMENTO < :HOJE");
    // Works as a test for a filled settlement date: a null is never greater than a date, and 1500
    // lies before any real settlement.
    s += bloco("CRITERIO-D", "T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')");
    // Joins the conditions of B and D with OR. The outer parentheses are needed, since AND binds
    // tighter and the OR would otherwise let rows past the other filters, company permission
    // included.
    s += bloco("CRITERIO-F", "((T.DATA_VENCIMENTO >= :HOJE) OR (T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')))");
    s += bloco("CRITERIO-U", "T.USUARIO_CRIACAO = :USUARIO");
    // Keeps titles whose kind is linked to the user. EXISTS is used so that several links would
    // not repeat the title. The condition shares :USUARIO with the block before it.
    s += bloco("CRITERIO-U2",
               "EXISTS (SELECT 1 FROM VESKA_FIN.ESPECIE_TITULO_USUARIO ETU WHERE ETU.ID_ESPECIE_TITULO"
               " = T.SEQUENCIAL_ESPECIE_TITULO AND ETU.USUARIO = :USUARIO)");
    // Compares with one exact code. The 0 that empresas_sql offers for "<Todas>" gets no special
    // treatment here and would be compared like any other code.
    s += bloco("CRITERIO-E", "T.CODIGO_EMPRESA = :EMPRESA");
    // The same test that makes the RETORNO column 1, so the two have to change together.
    s += bloco("CRITERIO-R",
               "T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO IPE2 WHERE"
               " IPE2.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IPE2.RETORNO IS NULL)");
    // The numbered blocks are the search conditions, written as equalities, each with its own
    // parameter.
    s += bloco("CRITERIO-00", "T.NUMERO_TITULO = :NUMERO_TITULO");
    s += bloco("CRITERIO-01", "T.SEQUENCIAL_TITULO_PAGAR = :CHAVE");
    s += bloco("CRITERIO-02", "E.CODIGO_ESPECIE = :CODIGO_ESPECIE");
    s += bloco("CRITERIO-03", "T.NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO");
    // F is the title's supplier, whose name the list shows as FAVORECIDO; the table alias
    // FAVORECIDO is the separate beneficiary. While this block is on, titles without a supplier
    // drop out despite the left join, because null equals nothing.
    s += bloco("CRITERIO-04", "F.RAZAO_SOCIAL = :FAVORECIDO");
    s += bloco("CRITERIO-05", "F.NOME_FANTASIA = :NOME_FANTASIA");
    s += bloco("CRITERIO-06", "T.DATA_EMISSAO = :DATA_EMISSAO");
    s += bloco("CRITERIO-07", "T.DATA_VENCIMENTO = :DATA_VENCIMENTO");
    s += bloco("CRITERIO-08", "T.DATA_BAIXA = :DATA_BAIXA");
    // Compares the amount in the title's own currency, not the converted VALOR_TITULO.
    s += bloco("CRITERIO-09", "T.VALOR = :VALOR");
    s += bloco("CRITERIO-10", "T.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR");
    // The order number was turned into text in the OV subquery, so the comparison is between
    // texts.
    s += bloco("CRITERIO-11", "OV.NUMERO_ORDEM_VENDA = :NUMERO_ORDEM_VENDA");
    // OV holds just the first 100 characters of this reference and of the client's, so a longer
    // search value can never be equal.
    s += bloco("CRITERIO-12", "OV.NUMERO_REFERENCIA_FRIGORIFICO = :NUMERO_REFERENCIA_FRIGORIFICO");
    s += bloco("CRITERIO-13", "OV.NUMERO_REFERENCIA_CLIENTE = :NUMERO_REFERENCIA_CLIENTE");
    return s;
}

// The key comes in as a parameter, so the caller must have obtained it before the insert runs.
std::string titulo_pagar_insert_sql() {
    std::string colunas = "SEQUENCIAL_TITULO_PAGAR", valores = ":SEQUENCIAL_TITULO_PAGAR";
    // Names and values grow in the same pass, which keeps the nth value under the nth column.
    for (const char* c : kEscritas) {
        colunas += ", " + std::string(c);
        valores += ", " + valor(c, true);
    }
    // Added apart from the array because its update rule differs; a new title stores the text
    // whole.
    colunas += ", OBSERVACAO";
    valores += ", :OBSERVACAO";
    return "INSERT /*PRG #4043*/ INTO VESKA_FIN.TITULO_PAGAR (" + colunas + ") VALUES (" + valores + ")";
}

// Writes the columns of kEscritas except the insert-only ones. Those of kLidas are not mentioned,
// so their stored values stay untouched.
std::string titulo_pagar_modify_sql() {
    std::string s = "UPDATE /*PRG #4043*/ VESKA_FIN.TITULO_PAGAR SET ";
    // A flag rather than the loop position decides the comma: the first four names are skipped, so
    // the first assignment is DATA_EMISSAO, at the fifth position.
    bool primeiro = true;
    for (const char* c : kEscritas) {
        if (so_na_insercao(c)) continue;
        s += (primeiro ? "" : ", ") + std::string(c) + " = " + valor(c, false);
        primeiro = false;
    }
    // The list reads only the first 255 characters of the observation: an edit that left them
    // as read (both empty too) keeps the stored text whole.
    s += ", OBSERVACAO = CASE WHEN :OBSERVACAO = :OLD_OBSERVACAO OR :OBSERVACAO IS NULL AND :OLD_OBSERVACAO IS NULL"
         " THEN OBSERVACAO ELSE :OBSERVACAO END";
    // Finds the row by the key as it was read. The key itself is not among the assignments, so an
    // edit cannot renumber a title.
    return s + " WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR";
}

// Returns an anonymous PL/SQL block, so that several deletes travel as one statement. If one of
// them fails, the error leaves the block and Oracle undoes what the block had done. There is no
// COMMIT inside, so the outcome still depends on the caller's transaction.
std::string titulo_pagar_delete_sql() {
    // The rows that belong to the title alone go with it, in the delete's own transaction.
    std::string s = "BEGIN\r\n";
    // Dependent rows are deleted before the title, so that a foreign key pointing to it would not
    // block the last delete. Another table of this sort belongs in this list.
    for (const char* tabela : {"VESKA_FIN.TITULO_PAGAR_MODALIDADE", "VESKA_FIN.HISTORICO_OCORRENCIA",
                               "VESKA_FIN.TITULO_PAGAR_ANEXOS", "VESKA_FIN.CUSTO_TITULO_PAGAR", "VESKA_MAT.VENCIMENTOS_NOTA"})
        s += std::string("  DELETE /*PRG #4043*/ FROM ") + tabela +
             " WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR;\r\n";
    return s + "  DELETE /*PRG #4043*/ FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR;\r\n"
               "END;";
}

// The mask '09' pads to two digits and reserves a place for the sign, so code 7 is shown as "( 07)
// NAME". The permission test covers the real companies alone; the row with code 0 is added for
// everyone. ORDER BY 2 sorts the whole union by the displayed text, so the order follows the
// padded code.
std::string empresas_sql() {
    return "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, '09') || ') ' || RAZAO_SOCIAL RAZAO_SOCIAL\r\n"
           "  FROM VESKA_FIS.EMPRESA WHERE VESKA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\r\n"
           "UNION ALL SELECT 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL\r\n"
           " ORDER BY 2";
}

}  // namespace payables
