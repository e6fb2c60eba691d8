/*
 * Describes the Bradesco slip as a table of positions and text sources for the shared
 * print_boletos; one entry, the additional fee, depends on the title's amount.
 */
#include "banking/U_Imprime_Boletos_Nota_Saida_Bradesco.h"

#include "banking/boleto_print.h"
#include "platform/core/SysUtils.h"

using namespace banking;

void ImprimeBoletosBradesco(TDataSet*& DataSet, TRDprint*& RDprint) {
    using T = BoletoTitle;
    using Out = std::optional<std::string>;
    // Kept for the whole run after the first call, so no entry may hold on to a dataset or printer
    // of one call; the title arrives as the argument each time.
    static const BoletoForm form{
        BoletoPage{24, 82, textprint::Pitch::Cpi12, std::nullopt},
        {
            {1, 68, field("DATA_VENCIMENTO"), bold12()},
            {2, 1, field("CIDADE")},
            {5, 1, field("DATA_EMISSAO")},
            {5, 13, field("NUMERO_TITULO")},
            {5, 43, field("DATA_EMISSAO")},
            {6, 0, [](const T& t) { return Out(as_value(t.number("VALOR"))); }, std::nullopt, 77},
            {8, 1, [](const T& t) { return Out(as_currency(t.number("VALOR_DESCONTO"))); }},
            {8, 23, field("DATA_DESCONTO")},
            {8, 35, [](const T& t) { return Out(as_currency(t.number("MORA_DIARIA"))); }},
            {10, 1, [](const T& t) { return Out(as_number(t.numero_boleto)); }},
            {11, 1, [](const T& t) { return Out("CNPJ cedente: " + t.text("CNPJ")); }},
            {12, 1, [](const T&) { return Out("PROTESTAR 05 DIAS APÓS O VENCIMENTO"); }},
            {13, 1,
             [](const T& t) {
                 // An empty result stands for no text. With a minimum of 50,00 a title of 30,00
                 // shows the fee, while one of 50,00 or 80,00 does not, because a value equal to
                 // the minimum already meets it.
                 if (t.number("VALOR_MINIMO_BOLETO") <= t.number("VALOR")) return Out();
                 return Out("Taxa Adicional: " + FormatFloat("###,##0.00", t.number("TAXA_ADICIONAL")));
             }},
            {14, 1, field("observacao_especie")},
            {15, 5, [](const T& t) { return Out(t.text("RAZAO_SOCIAL") + " - " + t.text("CNPJ_CLIENTE")); }},
            {16, 5, [](const T& t) { return Out(t.text("ENDERECO") + " - " + t.text("BAIRRO")); }},
            {17, 5, [](const T& t) { return Out(t.text("CEP") + " - " + t.text("CIDADE") + " - " + t.text("UF")); }},
            {17, 0, [](const T& t) { return Out(t.text("CODIGO_CLIENTE") + "/" + t.text("CODIGO_REPRESENTANTE")); },
             std::nullopt, 77},
        }};
    // The form holds only layout; titles and printer come from the caller on each call.
    print_boletos(DataSet, RDprint, form);
}
