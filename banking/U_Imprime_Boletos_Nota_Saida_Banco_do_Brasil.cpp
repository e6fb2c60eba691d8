/*
 * Describes the Banco do Brasil slip as a table of positions and text sources and hands it, with
 * the host's dataset and printer, to the shared print_boletos.
 */
#include "banking/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"

#include "banking/boleto_print.h"

using namespace banking;

// Neither pointer is tested here; both go on to print_boletos as they came.
void ImprimeBoletosBancoDoBrasil(TDataSet*& DataSet, TRDprint*& RDprint) {
    using T = BoletoTitle;
    using Out = std::optional<std::string>;
    // Built once, on the first call, and reused. The functions in it must therefore capture
    // nothing and take all title data from their argument. Entries with column 0 give a last
    // number, 80, in place of a starting column.
    static const BoletoForm form{
        BoletoPage{24, 82, textprint::Pitch::Cpi12, std::nullopt},
        {
            {2, 67, field("DATA_VENCIMENTO"), bold12()},
            {5, 2, field("DATA_EMISSAO")},
            {5, 14, field("NUMERO_TITULO")},
            {5, 38, [](const T&) { return Out("DM"); }},
            {5, 47, [](const T&) { return Out("N"); }},
            {5, 51, field("DATA_EMISSAO")},
            {6, 0, [](const T& t) { return Out(as_value(t.number("VALOR"))); }, std::nullopt, 80},
            {8, 2, [](const T& t) { return Out(as_number(t.numero_boleto)); }},
            {9, 2, [](const T& t) { return Out("Permanencia por dia: " + as_currency(t.number("MORA_DIARIA"))); }},
            {10, 2, [](const T&) { return Out("Apos o vencimento pagar somente no Banco do Brasil."); }},
            {11, 2, [](const T& t) { return Out("CNPJ cedente : " + t.text("CNPJ")); }},
            {12, 2, [](const T&) { return Out("PROTESTAR 05 DIAS APÓS O VENCIMENTO"); }},
            {15, 6, field("NOME_CGC_CLIENTE")},
            {16, 6, [](const T& t) { return Out(t.text("ENDERECO") + " - " + t.text("BAIRRO")); }},
            {17, 6, [](const T& t) { return Out(t.text("CEP") + " - " + t.text("CIDADE")); }},
            {17, 0, field("CODIGO_CLIENTE_REPRESENTANTE"), std::nullopt, 80},
        }};
    print_boletos(DataSet, RDprint, form);
}
