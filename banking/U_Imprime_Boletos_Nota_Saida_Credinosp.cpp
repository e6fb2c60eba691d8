/*
 * Describes the cooperative's slip as a table for the shared print_boletos, with the invoice
 * numbers spread over two lines.
 */
#include "banking/U_Imprime_Boletos_Nota_Saida_Credinosp.h"

#include "banking/boleto_print.h"
#include "platform/core/SysUtils.h"

using namespace banking;
using textprint::Pitch;

void ImprimeBoletosCredinosp(TDataSet*& DataSet, TRDprint*& RDprint) {
    using T = BoletoTitle;
    using Out = std::optional<std::string>;
    static const BoletoForm form{
        BoletoPage{32, 82, Pitch::Cpi12, true},
        {
            {3, 62, field("DATA_VENCIMENTO"), bold12()},
            {7, 1, field("DATA_EMISSAO")},
            {7, 13, field("NUMERO_TITULO")},
            {7, 44, field("DATA_EMISSAO"), pitch(Pitch::Cpi17)},
            {9, 0, [](const T& t) { return Out(as_value(t.number("VALOR"))); }, std::nullopt, 69},
            {12, 1, [](const T&) { return Out("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"); }, pitch(Pitch::Cpi12)},
            {13, 1, [](const T&) { return Out("DE 5% AO MES"); }, pitch(Pitch::Cpi12)},
            {15, 1,
             [](const T& t) { return t.invoice().empty() ? Out() : Out(Copy(t.invoice(), 1, 55)); },
             pitch(Pitch::Cpi20)},
            {16, 1, [](const T& t) { return Length(t.invoice()) <= 55 ? Out() : Out(Copy(t.invoice(), 56, 111)); },
             pitch(Pitch::Cpi20)},
            {21, 3, [](const T& t) { return Out(t.text("RAZAO_SOCIAL") + " - " + t.text("CNPJ_CLIENTE")); },
             pitch(Pitch::Cpi20)},
            {22, 3, [](const T& t) { return Out(t.text("ENDERECO") + " - " + t.text("BAIRRO")); }, pitch(Pitch::Cpi20)},
            {23, 3, [](const T& t) { return Out(t.text("CEP") + " - " + t.text("CIDADE") + " - " + t.text("UF")); },
             pitch(Pitch::Cpi20)},
        }};
    print_boletos(DataSet, RDprint, form);
}
