/*
 * Builds the list of parent and child tables whose links the database must keep, as data for
 * whoever installs the schema. Each entry names a parent table and its key column, a child table
 * and the column that points back, and the messages for refusing a parent's deletion and a child's
 * save. A small helper writes the entries for tables that merely list things under a bank; the
 * rest are spelled out in full. The list is built once and handed out by reference, so callers
 * share one read-only copy.
 */
#include "host/SchemaReferences.h"

namespace host {

namespace {

// Parent table of the first twelve references: four written out below and eight made by bank_list.
// It carries its schema name because the list also links tables of another schema, as
// VESKA_MAT.FORNECEDOR does.
constexpr const char* kBanco = "VESKA_FIN.BANCO";

// A bank's configuration row: it names the bank, and a bank code list may be loaded before its
// bank is registered, so only the bank's side is kept.
db::Reference bank_list(const char* table, const char* what) {
    // The caller passes the table without its schema, since the bare name also closes the message.
    // For example, ("FINALIDADE_DOC_PAGTO", "finalidades de DOC") gives the child
    // VESKA_FIN.FINALIDADE_DOC_PAGTO and the text "o banco não pode ser excluído: há finalidades
    // de DOC dele (FINALIDADE_DOC_PAGTO)". The child's key column must be called CODIGO_BANCO; a
    // table that names it otherwise needs an entry of its own, as TITULO_PAGAR_MODALIDADE has with
    // CODIGO_BANCO_MODALIDADE.
    return {kBanco, "CODIGO_BANCO", std::string("VESKA_FIN.") + table, "CODIGO_BANCO",
            std::string("o banco não pode ser excluído: há ") + what + " dele (" + table + ")", ""};
}

}  // namespace

const std::vector<db::Reference>& schema_references() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid. One table may play several parts: TIPO_CODBAR is a child of BANCO and a parent of
    // CONFIG_BOLETO, and CONFIG_BOLETO is a child of both. A new link therefore needs its own
    // entry even when both tables already appear here, and its message should name the child table
    // in parentheses as the others do.
    static const std::vector<db::Reference> references = {
        {kBanco, "CODIGO_BANCO", "VESKA_FIN.AGENCIA", "CODIGO_BANCO",
         "o banco não pode ser excluído: há agências dele (AGENCIA)",
         "a agência não pode ser gravada: o banco dela não existe (BANCO)"},
        {kBanco, "CODIGO_BANCO", "VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO", "CODIGO_BANCO",
         "o banco não pode ser excluído: há parâmetros de pagamento eletrônico dele (PARAMETRO_PAGAMENTO_ELETRONICO)",
         "o parâmetro de pagamento eletrônico não pode ser gravado: o banco dele não existe (BANCO)"},
        {kBanco, "CODIGO_BANCO", "VESKA_FIN.TIPO_CODBAR", "CODIGO_BANCO",
         "o banco não pode ser excluído: há tipos de código de barras dele (TIPO_CODBAR)",
         "o tipo de código de barras não pode ser gravado: o banco dele não existe (BANCO)"},
        {kBanco, "CODIGO_BANCO", "VESKA_FIN.TITULO_PAGAR_MODALIDADE", "CODIGO_BANCO_MODALIDADE",
         "o banco não pode ser excluído: há modalidades de pagamento de títulos por ele (TITULO_PAGAR_MODALIDADE)",
         "a modalidade de pagamento não pode ser gravada: o banco dela não existe (BANCO)"},
        bank_list("MODALIDADE_PAGTO_BANCO", "tipos de pagamento"),
        bank_list("FINALIDADE_DOC_PAGTO", "finalidades de DOC"),
        bank_list("FINALIDADE_TED_PAGTO", "finalidades de TED"),
        bank_list("COMP_TIPO_SERVICO_PAGTO", "complementos de tipo de serviço"),
        bank_list("OCORRENCIA_RETORNO", "textos de ocorrências de retorno"),
        bank_list("CONFIG_BOLETO", "campos de tipos de código de barras"),
        bank_list("BANCO_PRODUTO_FINANCEIRO", "produtos financeiros"),
        bank_list("HISTORICO_CONCILIACAO_EXTRATO", "históricos de extrato bancário"),
        {"VESKA_FIN.TIPO_CODBAR", "ID_TIPO_CODBAR", "VESKA_FIN.CONFIG_BOLETO", "ID_TIPO_CODBAR",
         "o tipo de código de barras não pode ser excluído: há campos dele (CONFIG_BOLETO)",
         "o campo não pode ser gravado: o tipo de código de barras dele não existe (TIPO_CODBAR)"},
        {"VESKA_FIN.TIPO_CODBAR", "ID_TIPO_CODBAR", "VESKA_FIN.TITULO_PAGAR_MODALIDADE", "ID_TIPO_CODBAR",
         "o tipo de código de barras não pode ser excluído: há modalidades de pagamento de títulos com ele "
         "(TITULO_PAGAR_MODALIDADE)",
         "a modalidade de pagamento não pode ser gravada: o tipo de código de barras dela não existe (TIPO_CODBAR)"},
        {"VESKA_FIN.AGENCIA", "SEQUENCIAL_AGENCIA", "VESKA_FIN.CONTA_CORRENTE", "SEQUENCIAL_AGENCIA",
         "a agência não pode ser excluída: há contas correntes dela (CONTA_CORRENTE)",
         "a conta corrente não pode ser gravada: a agência dela não existe (AGENCIA)"},
        {"VESKA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "VESKA_FIN.PAGAMENTO_ELETRONICO",
         "SEQUENCIAL_CONTA_CORRENTE",
         "a conta corrente não pode ser excluída: há lotes de pagamento eletrônico dela (PAGAMENTO_ELETRONICO)", ""},
        {"VESKA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "VESKA_FIN.MOVIMENTO_BANCARIO",
         "SEQUENCIAL_CONTA_CORRENTE",
         "a conta corrente não pode ser excluída: há movimentos bancários dela (MOVIMENTO_BANCARIO)", ""},
        {"VESKA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO",
         "SEQUENCIAL_CONTA_CORRENTE",
         "a conta corrente não pode ser excluída: há parâmetros de pagamento eletrônico dela "
         "(PARAMETRO_PAGAMENTO_ELETRONICO)",
         "o parâmetro de pagamento eletrônico não pode ser gravado: a conta corrente dele não existe (CONTA_CORRENTE)"},
        // A payment order names the modality row it pays, in its batch and at the bank.
        {"VESKA_FIN.TITULO_PAGAR_MODALIDADE", "ID_TITULO_PAGAR_MODALIDADE", "VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO",
         "ID_TITULO_PAGAR_MODALIDADE",
         "a modalidade de pagamento não pode ser excluída: há itens de pagamento eletrônico dela "
         "(ITEM_PAGAMENTO_ELETRONICO)",
         ""},
        {"VESKA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR", "VESKA_FIN.TITULO_PAGAR", "CODIGO_FORNECEDOR",
         "o fornecedor não pode ser excluído: há títulos a pagar dele (TITULO_PAGAR)", ""},
    };
    return references;
}

}  // namespace host
