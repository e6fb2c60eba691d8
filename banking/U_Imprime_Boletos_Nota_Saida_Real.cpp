/*
 * Describes the Real slip as a table for the shared print_boletos, with fixed late-payment wording
 * and up to two lines of invoice numbers.
 */
#include "banking/U_Imprime_Boletos_Nota_Saida_Real.h"

#include "banking/boleto_print.h"
#include "platform/core/SysUtils.h"

using namespace banking;
using textprint::Pitch;

void ImprimeBoletosReal(TDataSet*& DataSet, TRDprint*& RDprint) {
    using T = BoletoTitle;
    using Out = std::optional<std::string>;
    static const BoletoForm form{
        BoletoPage{24, 82, Pitch::Cpi12, std::nullopt},
        {
            {2, 1, field("CIDADE")},
            {2, 68, field("DATA_VENCIMENTO"), bold12()},
            {6, 1, field("DATA_EMISSAO")},
            {6, 13, field("NUMERO_TITULO")},
            {6, 47, field("DATA_EMISSAO")},
            {7, 0, [](const T& t) { return Out(as_value(t.number("VALOR"))); }, std::nullopt, 77},
            {9, 1, [](const T&) { return Out("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%"); }},
            {10, 1, [](const T&) { return Out("AO MES"); }},
            {12, 1, [](const T& t) { return t.invoice().empty() ? Out() : Out(Copy(t.invoice(), 1, 55)); },
             pitch(Pitch::Cpi20)},
            {13, 1, [](const T& t) { return Length(t.invoice()) <= 55 ? Out() : Out(Copy(t.invoice(), 56, 111)); },
             pitch(Pitch::Cpi20)},
            {15, 5, [](const T& t) { return Out(t.text("RAZAO_SOCIAL") + " - " + t.text("CNPJ_CLIENTE")); },
             pitch(Pitch::Cpi20)},
            {16, 5, [](const T& t) { return Out(t.text("ENDERECO") + " - " + t.text("BAIRRO")); }, pitch(Pitch::Cpi20)},
            {17, 5, [](const T& t) { return Out(t.text("CEP") + " - " + t.text("CIDADE") + " - " + t.text("UF")); },
             pitch(Pitch::Cpi20)},
        }};
    print_boletos(DataSet, RDprint, form);
}
