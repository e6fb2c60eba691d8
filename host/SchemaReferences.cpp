#include "host/SchemaReferences.h"

namespace host {

const std::vector<db::Reference>& schema_references() {
    static const std::vector<db::Reference> references = {
        {"VESKA_FIN.BANCO", "CODIGO_BANCO", "VESKA_FIN.AGENCIA", "CODIGO_BANCO",
         "o banco não pode ser excluído: há agências dele (AGENCIA)"},
        {"VESKA_FIN.BANCO", "CODIGO_BANCO", "VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO", "CODIGO_BANCO",
         "o banco não pode ser excluído: há parâmetros de pagamento eletrônico dele (PARAMETRO_PAGAMENTO_ELETRONICO)"},
        {"VESKA_FIN.BANCO", "CODIGO_BANCO", "VESKA_FIN.TIPO_CODBAR", "CODIGO_BANCO",
         "o banco não pode ser excluído: há tipos de código de barras dele (TIPO_CODBAR)"},
        {"VESKA_FIN.BANCO", "CODIGO_BANCO", "VESKA_FIN.TITULO_PAGAR_MODALIDADE", "CODIGO_BANCO_MODALIDADE",
         "o banco não pode ser excluído: há modalidades de pagamento de títulos por ele (TITULO_PAGAR_MODALIDADE)"},
        {"VESKA_FIN.AGENCIA", "SEQUENCIAL_AGENCIA", "VESKA_FIN.CONTA_CORRENTE", "SEQUENCIAL_AGENCIA",
         "a agência não pode ser excluída: há contas correntes dela (CONTA_CORRENTE)"},
        {"VESKA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "VESKA_FIN.PAGAMENTO_ELETRONICO",
         "SEQUENCIAL_CONTA_CORRENTE",
         "a conta corrente não pode ser excluída: há lotes de pagamento eletrônico dela (PAGAMENTO_ELETRONICO)"},
        {"VESKA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "VESKA_FIN.MOVIMENTO_BANCARIO",
         "SEQUENCIAL_CONTA_CORRENTE",
         "a conta corrente não pode ser excluída: há movimentos bancários dela (MOVIMENTO_BANCARIO)"},
        {"VESKA_FIN.CONTA_CORRENTE", "SEQUENCIAL_CONTA_CORRENTE", "VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO",
         "SEQUENCIAL_CONTA_CORRENTE",
         "a conta corrente não pode ser excluída: há parâmetros de pagamento eletrônico dela "
         "(PARAMETRO_PAGAMENTO_ELETRONICO)"},
        // A payment order names the modality row it pays, in its batch and at the bank.
        {"VESKA_FIN.TITULO_PAGAR_MODALIDADE", "ID_TITULO_PAGAR_MODALIDADE", "VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO",
         "ID_TITULO_PAGAR_MODALIDADE",
         "a modalidade de pagamento não pode ser excluída: há itens de pagamento eletrônico dela "
         "(ITEM_PAGAMENTO_ELETRONICO)"},
    };
    return references;
}

}  // namespace host
