/*
 * Builds the bank list's select, insert, update and delete from three lists of column names. The
 * edited and kept columns are both read and written; the read-only ones appear in the select
 * alone. Since each written column's name also serves as its parameter's name, the statements
 * match the fields of the list's rows without a separate mapping.
 */
#include "banking/bank_columns.h"

#include <vector>

namespace banking {

namespace {

// An SQL comment put at the end of each statement; it does not change what the statement does.
constexpr const char* kTag = "/*PRG# 3466*/";

// A name added here enters the select, the insert and the update at once. The bank's code is among
// them, so it can be changed, which is why the update looks for the old one.
constexpr const char* kEdited[] = {
    "CODIGO_BANCO", "NOME", "HOME_PAGE", "BANCO_CORRESPONDENTE", "REMESSA_PAGAMENTO_ELETRONICO",
    "RETORNO_PAGAMENTO_ELETRONICO", "LEIAUTE_PAGFOR", "CODIGO_ISPB", "VERSAO_LEIAUTE_ARQUIVO_PAGFOR",
    "DENSIDADE_GRAVACAO_PAGFOR", "NUMERO_INICIAL_REMESSA_PAGFOR", "QUANTIDADE_CHEQUES", "QUANTIDADE_LINHAS",
    "LARGURA", "DIGITO_IMPRESSORA_CHEQUE", "LINHA_VALOR", "COLUNA_VALOR", "LINHA_EXTENSO1", "COLUNA_EXTENSO1",
    "LINHA_EXTENSO2", "COLUNA_EXTENSO2", "LINHA_NOMINAL", "COLUNA_NOMINAL", "LINHA_DATA", "COLUNA_DATA",
    "LINHA_ANO", "COLUNA_ANO", "ANO_QUANTIDADE_CASAS", "LINHA_VENCIMENTO", "COLUNA_VENCIMENTO",
    "DESCRICAO_VENCIMENTO",
};

// These must be read even though the bank screens do not edit them: the update writes them too,
// and needs their present values to put back.
constexpr const char* kKept[] = {
    "IMPRESSAO_OITAVOS", "COLUNA_VALOR_CHEQUE2", "COLUNA_EXTENSO1_CHEQUE2", "COLUNA_EXTENSO2_CHEQUE2",
    "COLUNA_NOMINAL_CHEQUE2", "COLUNA_DATA_CHEQUE2", "COLUNA_ANO_CHEQUE2", "COLUNA_VALOR_CHEQUE3",
    "COLUNA_EXTENSO1_CHEQUE3", "COLUNA_EXTENSO2_CHEQUE3", "COLUNA_NOMINAL_CHEQUE3", "COLUNA_DATA_CHEQUE3",
    "COLUNA_ANO_CHEQUE3", "TAXA", "ENDERECO", "CIDADE", "CEP", "SEQUENCIAL_CONTA_GARANTIDA", "INCIDE_FLUXO",
    "SEQUENCIAL_CONTA_COBRANCA", "TIPO_NUMERACAO_BOLETO", "NUMERO_DOCUMENTO_BOLETO",
};

// Left out of the insert and the update, so saving a bank here cannot overwrite a value changed
// elsewhere since the list was read.
constexpr const char* kReadOnly[] = {
    "SEQUENCIAL_CONTA_CORRENTE", "PROCEDURE_IMPRIME_BOLETO", "CODIGO_EMPRESA_BANCO", "DIGITO_EMPRESA_BANCO",
    "POS_ID_TITULO_CODIGO_BARRA", "TAM_ID_TITULO_CODIGO_BARRA", "OBSERVACAO_BOLETO", "NUMERO_BOLETO",
    "REMESSA_COBRANCA_ELETRONICA", "RETORNO_COBRANCA_ELETRONICA", "PREFIXO_REMESSA", "EXTENSAO_REMESSA",
    "PREFIXO_RETORNO", "EXTENSAO_RETORNO", "LOCAL_PAGAMENTO", "PREFIXO_BOLETO", "VERSAO_LEIAUTE_ARQUIVO",
    "VERSAO_LEIAUTE_LOTE", "DENSIDADE_GRAVACAO",
};

// The only place that decides which columns are written; the edited ones come first, then the kept
// ones.
std::vector<const char*> written() {
    std::vector<const char*> out(std::begin(kEdited), std::end(kEdited));
    out.insert(out.end(), std::begin(kKept), std::end(kKept));
    return out;
}

// The value written for a column: the first remittance number is at least 1 when null.
std::string value_of(const std::string& column) {
    // Only null is replaced: null is stored as 1, while 0 or 250 goes in as it is.
    if (column == "NUMERO_INICIAL_REMESSA_PAGFOR") return "nvl(:NUMERO_INICIAL_REMESSA_PAGFOR,1)";
    return ":" + column;
}

}  // namespace

std::span<const char* const> edited_bank_columns() { return kEdited; }
std::span<const char* const> kept_bank_columns() { return kKept; }
std::span<const char* const> read_only_bank_columns() { return kReadOnly; }

// Columns carry the B. prefix because the account table has a NOME of its own, returned here as
// NOME_CONTA_CORRENTE. The left join keeps banks without an account in the list, with null number
// and name.
std::string bank_list_sql() {
    std::string sql = "SELECT * FROM (SELECT ";
    bool first = true;
    for (const char* column : written()) {
        sql += std::string(first ? "" : ", ") + "B." + column;
        first = false;
    }
    for (const char* column : kReadOnly) sql += std::string(", B.") + column;
    sql += ", C.NUMERO_CONTA, C.NOME NOME_CONTA_CORRENTE"
           " FROM VESKA_FIN.BANCO B"
           " LEFT JOIN VESKA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE"
           " ORDER BY B.CODIGO_BANCO) " + std::string(kTag);
    return sql;
}

// Names and values grow in the same loop, so each value stands at its column's position.
std::string bank_insert_sql() {
    std::string names, values;
    for (const char* column : written()) {
        names += std::string(names.empty() ? "" : ", ") + column;
        values += std::string(values.empty() ? "" : ", ") + value_of(column);
    }
    return "INSERT INTO VESKA_FIN.BANCO (" + names + ") VALUES (" + values + ") " + kTag;
}

// When code 33 is changed to 34, the row is found by 33 and 34 is written; searching by the new
// code would miss it.
std::string bank_modify_sql() {
    std::string sets;
    for (const char* column : written())
        sets += std::string(sets.empty() ? "" : ", ") + column + " = " + value_of(column);
    return "UPDATE VESKA_FIN.BANCO SET " + sets + " WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO " + kTag;
}

std::string bank_delete_sql() {
    return "DELETE FROM VESKA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO " + std::string(kTag);
}

}  // namespace banking
