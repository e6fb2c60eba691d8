#pragma once
// U_GeraPagamentoEletronicoItau: Itaú's CNAB 240 payment remittance (bank 341), with the
// surcharge and discount of each title by rule set B.
#include <cstdint>
#include <string>

#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "host/api/U_Enviar_Pagamento_Banco_Senha.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

namespace remittance::itau {

// Generates the file of the batch on the send screen *F_Enviar_Pagamento_Banco. Ends with the
// silent abort when the batch is refused, the user cancels or the file cannot be written;
// returns normally otherwise (also when the file check refused the written file).
void GeraPagamentoEletronico(TF_Enviar_Pagamento_Banco** F_Enviar_Pagamento_Banco,
                             TF_Enviar_Pagamento_Banco_Senha* F_Enviar_Pagamento_Banco_Senha);

// A title's columns that its surcharge and discount come from.
struct ValoresTitulo {
    Currency VALOR_BRUTO, DESPESAS, MULTA, MORA_DIARIA, VALOR_MORA, ABATIMENTO, DESCONTO,
        DESCONTO_DIARIO;
    double DIAS_ATRASO = 0;
    std::string TIPO_DESCONTO;  // "P": DESCONTO is a percentage of VALOR_BRUTO
    TDateTime DATA_DESCONTO1 = 0;
    TDateTime DATA_VENCIMENTO_ORIGINAL = 0;
};

struct Ajustes {
    Currency acrescimo;
    Currency desconto;
};

// Rule set B: at most two parts each. Surcharge: the expenses, and when the title is late the
// fine (or the interest, when there is no fine) after them, or the fine and the interest when
// there are no expenses. Discount: the rebate and one of the dated discount and the daily
// discount up to the due date. Dates count in whole days; `hoje` is the computer's date.
Ajustes regra_b(const ValoresTitulo& t, TDateTime pagamento, TDateTime hoje);

// The share of the payment in the gross revenue of a DARF Simples, in hundredths of a percent:
// valor / receita * 10000 rounded to a whole number, halves to the even one. EZeroDivide when
// the revenue is 0.
int64_t percentual_receita(Currency valor, Currency receita);

}  // namespace remittance::itau
