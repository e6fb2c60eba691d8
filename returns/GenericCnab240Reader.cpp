/*
 * Decides a detail's verdict from its payment date and then its first occurrence code; later codes
 * are not consulted.
 */
#include "returns/GenericCnab240Reader.h"

namespace returns {

Verdict GenericCnab240Reader::Judge(TF_Processar_Retorno&, const Codes& codes, const std::string& payment_date) {
    if (payment_date == "00000000" || payment_date.empty()) return {};
    if (codes.ir[0] == "00") return {"OK", true, 0};
    if (codes.ir[0] == "BD") return {"OK", true, 1};
    return {"REJEITADO", false, 0};
}

}  // namespace returns
