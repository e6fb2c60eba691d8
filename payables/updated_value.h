#pragma once
// The title's updated value as the list, its detail and the reload after a save read it: one
// SQL expression over the title row, so that opening a title never turns the list's figure into
// another one.
#include <string>

namespace payables {

// Over the row `t` (a title alias) on the day `dia`, with the national currency `nacional` (SQL
// texts): in reais, a title in another currency converted at the day's quotation; and in the
// title's own currency.
std::string valor_atualizado_sql(const std::string& t, const std::string& dia, const std::string& nacional);
std::string valor_atualizado_moeda_sql(const std::string& t, const std::string& dia, const std::string& nacional);

// The national currency of the configuration, for a statement that does not join it.
inline constexpr const char* kMoedaNacionalSql = "NVL((SELECT MAX(MOEDA_NACIONAL) FROM VESKA.CONFIG_VESKA), 1)";

}  // namespace payables
