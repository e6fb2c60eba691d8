/*
 * Composes SQL text for a title's updated value and runs nothing. Both public functions branch on
 * whether the title is in the national currency and share the same fragments, so a change to a
 * fragment reaches both figures. The arguments are pasted in as they are and must be valid SQL: an
 * alias and expressions.
 */
#include "payables/updated_value.h"

namespace payables {

namespace {

// What is still owed of a title in another currency, in that currency.
std::string em_aberto_na_moeda(const std::string& t, const std::string& dia) {
    // Only the settled part is rounded: 1000,00 less 250,004 settled gives 750,00.
    return "(" + t + ".VALOR - ROUND(VESKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(" + t + ".SEQUENCIAL_TITULO_PAGAR,\r\n"
           "                  " + dia + ", " + t + ".CODIGO_INDICE), 2))";
}

std::string atualizado(const std::string& t, const std::string& dia) {
    return "VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(" + t + ".SEQUENCIAL_TITULO_PAGAR, " + dia + ")";
}

std::string cotacao(const std::string& t, const std::string& dia) {
    return "VESKA_FIN.VALOR_INDICE(" + t + ".CODIGO_INDICE, " + dia + ")";
}

}  // namespace

std::string valor_atualizado_sql(const std::string& t, const std::string& dia, const std::string& nacional) {
    return "CASE WHEN " + t + ".CODIGO_INDICE = " + nacional + "\r\n"
           "            THEN " + atualizado(t, dia) + "\r\n"
           "            ELSE " + em_aberto_na_moeda(t, dia) + " * " + cotacao(t, dia) + "\r\n"
           "       END";
}

std::string valor_atualizado_moeda_sql(const std::string& t, const std::string& dia, const std::string& nacional) {
    // Converts the opposite way to the function above: here the national title is divided by the
    // quotation and the other is left as it is.
    return "CASE WHEN " + t + ".CODIGO_INDICE = " + nacional + "\r\n"
           "            THEN " + atualizado(t, dia) + " /\r\n"
           "                 " + cotacao(t, dia) + "\r\n"
           "            ELSE " + em_aberto_na_moeda(t, dia) + "\r\n"
           "       END";
}

}  // namespace payables
