/*
 * Sets out one slip as a table of line, column and value, and hands it with the caller's data set
 * and printer to print_boletos. A value is a column read by name, a fixed text or a small
 * computation on the title.
 */
#include "banking/U_Impressao_Boleto_Grenholt.h"

#include "banking/boleto_print.h"

using namespace banking;

void ImprimeBoletoGrenholt(TDataSet*& DataSet, TRDprint*& RDprint) {
    using T = BoletoTitle;
    using Out = std::optional<std::string>;
    static const BoletoForm form{
        std::nullopt,
        {
            {2, 2, field("CIDADE")},
            {2, 62, field("DATA_VENCIMENTO")},
            {6, 2, field("DATA_EMISSAO")},
            {6, 14, field("NUMERO_TITULO")},
            {6, 30, [](const T&) { return Out("DUPL."); }},
            {6, 39, [](const T&) { return Out("N"); }},
            {7, 0, [](const T& t) { return Out(as_value(t.number("VALOR"))); }, std::nullopt, 71},
            {9, 36, [](const T& t) { return Out(as_currency(t.number("MORA") * t.number("VALOR"))); }},
            {11, 2, [](const T&) { return Out("PROTESTAR APOS 03 DIAS DO VENCIMENTO"); }},
            {12, 2, [](const T&) { return Out("NAO EFETUAR DEPOSITOS"); }},
            {16, 9, field("NOME_CGC_CLIENTE")},
            {17, 9, [](const T& t) { return Out(t.text("ENDERECO") + " - " + t.text("BAIRRO")); }},
            {18, 9, [](const T& t) { return Out(t.text("CEP") + " - " + t.text("CIDADE")); }},
        }};
    print_boletos(DataSet, RDprint, form);
}
