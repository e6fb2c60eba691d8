#pragma once
// Due-date factor of a bank-slip bar code (positions 6-9): the days from 07/10/1997 to the due
// date. The factor has four digits, so the banks restart it at 1000 when it would reach 10000
// (on 22/02/2025) and every 9000 days after that; reading a factor back therefore gives the
// date of that factor nearest to a reference day.
#include "platform/core/DateTime.h"

namespace remittance {

inline constexpr int kDueFactorBaseDay = 35710;  // 07/10/1997 as a day number
inline constexpr int kDueFactorCycle = 9000;     // factors 1000..9999 repeat

// The factor of a due date (its time of day is ignored). EConvertError for a date before
// 07/10/1997, which has no factor.
int due_date_factor(TDateTime due);

// The date of a factor nearest to `today` (ties go to the earlier date). A factor below 1000
// names a day of the first cycle only. EConvertError for a factor outside 0..9999.
TDateTime date_of_due_factor(int factor, TDateTime today);

}  // namespace remittance
