/*
 * Prepares the two things a boleto run hands to the plug-in: the dataset of titles and the name of
 * the operation to call. Each key is queried on its own, which keeps the caller's order and lets a
 * missing key be named. The query's columns are copied into the dataset under the names in a
 * parallel list. The form name is resolved separately, against a fixed set, without touching the
 * database.
 */
#include "host/BoletoPrinting.h"

#include "host/Cli.h"
#include "platform/core/VisibleText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Connection.h"

namespace host {

namespace {

// The columns the boleto printers read, named as they read them. The late interest per day is
// the title's rate times its amount; the beneficiary is the title's company.
constexpr const char* kTitleQuery =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.DATA_VENCIMENTO, T.DATA_EMISSAO, T.NUMERO_TITULO, T.VALOR,"
    " T.VALOR * NVL(T.MORA, 0) MORA_DIARIA, T.MORA, T.VALOR_DESCONTO, T.DATA_DESCONTO,"
    " E.VALOR_MINIMO_BOLETO, E.TAXA_ADICIONAL, E.OBSERVACAO OBSERVACAO_ESPECIE, EMP.CGC CNPJ,"
    " C.RAZAO_SOCIAL || ' - ' || C.CGC NOME_CGC_CLIENTE, C.RAZAO_SOCIAL, C.CGC CNPJ_CLIENTE,"
    " C.ENDERECO, C.BAIRRO, C.CEP, C.CIDADE, C.UF,"
    " T.CODIGO_CLIENTE || '/' || T.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,"
    " T.CODIGO_CLIENTE, T.CODIGO_REPRESENTANTE"
    " FROM VESKA_FIN.TITULO_RECEBER T"
    " LEFT JOIN VESKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    " LEFT JOIN VESKA_FIN.ESPECIE_COBRANCA E ON E.CODIGO_ESPECIE_COBRANCA = T.CODIGO_ESPECIE_COBRANCA"
    " LEFT JOIN VESKA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :1";

// Must keep the same order and number of entries as the SELECT list above, since values are paired
// with names by index. A column added to only one of them would shift the values or be left out.
constexpr const char* kQueryColumns[] = {
    "SEQUENCIAL_TITULO_RECEBER", "DATA_VENCIMENTO", "DATA_EMISSAO", "NUMERO_TITULO", "VALOR", "MORA_DIARIA", "MORA",
    "VALOR_DESCONTO", "DATA_DESCONTO", "VALOR_MINIMO_BOLETO", "TAXA_ADICIONAL", "OBSERVACAO_ESPECIE", "CNPJ",
    "NOME_CGC_CLIENTE", "RAZAO_SOCIAL", "CNPJ_CLIENTE", "ENDERECO", "BAIRRO", "CEP", "CIDADE", "UF",
    "CODIGO_CLIENTE_REPRESENTANTE", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE"};

}  // namespace

void load_receivable_titles(db::Connection& connection, const std::vector<long long>& keys,
                            long long first_boleto_number, ReceivableTitles& titles) {
    // Closed and emptied first so that no title of an earlier run remains; it is not reopened
    // here.
    titles.Close();
    titles.ClearTitles();
    for (long long key : keys) {
        // The left joins keep a title whose client, charge type or company is missing, with those
        // columns NULL. A NULL rate gives MORA_DIARIA 0, while MORA itself stays NULL.
        const auto rows = connection.query(kTitleQuery, {Variant::FromInt64(key)});
        // Titles of earlier keys are already in the dataset when a later key fails.
        if (rows.empty()) throw Exception("Título a receber " + IntToStr(key) + " não encontrado");
        // Every title carries the same first number, not its own: starting at 500, three titles
        // all hold 500.
        std::map<std::string, Variant> values{{"NUMERO_PRIMEIRO_BOLETO", Variant::FromInt64(first_boleto_number)}};
        for (size_t i = 0; i < std::size(kQueryColumns); ++i) values[kQueryColumns[i]] = rows[0][i];
        titles.AddTitle(values);
    }
}

std::string boleto_operation(const std::string& form) {
    const std::string name = LowerCase(form);
    if (name == "grenholt") return "ex_impressao_boleto_grenholt";
    // Only a listed name becomes a suffix, so "Bradesco" gives
    // ex_imprime_boletos_nota_saida_bradesco and anything else falls through to the error.
    for (const char* bank : {"banco_do_brasil", "bradesco", "credinosp", "real"})
        if (name == bank) return "ex_imprime_boletos_nota_saida_" + name;
    throw UsageError{"formulário de boleto desconhecido \"" + core::visible_text(form) + "\" (banco_do_brasil, bradesco, credinosp, real, grenholt)"};
}

}  // namespace host
