#include "returns/U_ProcessarRetornoBradescoCNAB240.h"

#include "returns/cnab240_columns.h"
#include "returns/GenericCnab240Reader.h"
#include "routines/Rotinas.h"

Variant SomenteDigitos(const std::string& Texto) { return returns::item_key(ApenasNumeros(Texto)); }

namespace {

// The number of the field's digits: 0 when it has none (an item that does not exist); a field
// that begins with "T" names a transfer between the company's accounts.
returns::ItemNumber bradesco_item(std::string_view seu_numero) {
    const std::string field = RetiraEspacos(std::string(seu_numero));
    const Variant number = SomenteDigitos(field);
    return {number, number.AsString(), !field.empty() && field[0] == 'T'};
}

}  // namespace

void ProcessarRetornoBradescoCNAB240(TF_Processar_Retorno** F_Processar_Retorno) {
    returns::GenericCnab240Reader reader({.lookup_first_line = returns::kGenericLookup,
                                          .details = returns::segments::kBradescoDetails,
                                          .item_number = bradesco_item,
                                          .layout = &returns::cnab240::kReturnLayout,
                                          .bank = "237"});
    reader.Read(returns::screen_of(F_Processar_Retorno));
}
