/*
 * Looks a name up in a fixed list of schemas by exact comparison, so a lower-case or quoted name
 * gives false.
 */
#include "platform/db/oracle/Names.h"

#include <array>

namespace db::oracle {

bool is_schema(std::string_view upper_name) {
    static constexpr std::array<std::string_view, 11> schemas = {
        "VESKA",     "VESKA_FIN", "VESKA_MAT",  "VESKA_FIS", "VESKA_VEN", "VESKA_RH",
        "VESKA_GER", "VESKA_PCP", "VESKA_ACAD", "VESKA_PEC", "VESKA_COOP"};
    for (auto s : schemas) {
        if (upper_name == s) return true;
    }
    return false;
}

}  // namespace db::oracle
