/*
 * Runs the generic CNAB 240 reader over the host's screen without naming a bank.
 */
#include "returns/U_ProcessarRetornoCNAB240.h"

#include "returns/cnab240_columns.h"
#include "returns/GenericCnab240Reader.h"

void ProcessaRetornoCNAB240(TF_Processar_Retorno** F_Processar_Retorno) {
    // Positional values: they must keep the order of the options' members.
    returns::GenericCnab240Reader reader(
        {returns::kGenericLookup, returns::segments::kGenericDetails, returns::item_from_digits,
         &returns::cnab240::kReturnLayout});
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
