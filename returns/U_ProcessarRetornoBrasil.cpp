/*
 * Runs the generic CNAB 240 reader over the host's screen with bank "001"; lookup, details, item
 * number rule and layout are those ProcessaRetornoCNAB240 passes, so a change to them reaches
 * both.
 */
#include "returns/U_ProcessarRetornoBrasil.h"

#include "returns/cnab240_columns.h"
#include "returns/GenericCnab240Reader.h"

void ProcessarRetornoBrasil(TF_Processar_Retorno** F_Processar_Retorno) {
    returns::GenericCnab240Reader reader({.lookup_first_line = returns::kGenericLookup,
                                          .details = returns::segments::kGenericDetails,
                                          .item_number = returns::item_from_digits,
                                          .layout = &returns::cnab240::kReturnLayout,
                                          .bank = "001"});
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
