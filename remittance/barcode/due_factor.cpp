/*
 * Converts a due date to its factor and back in whole days; factors from 1000 up recur, so the way
 * back needs a reference day to pick a cycle.
 */
#include "remittance/barcode/due_factor.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace remittance {

int due_date_factor(TDateTime due) {
    long day = static_cast<long>(std::floor(due));
    long days = day - kDueFactorBaseDay;
    if (days < 0)
        throw EConvertError("O vencimento " + FormatDateTime("dd/mm/yyyy", due) +
                            " é anterior a 07/10/1997 e não tem fator de vencimento");
    if (days <= 9999) return static_cast<int>(days);
    // Day 10000 gives 1000, day 18999 gives 9999 and day 19000 gives 1000 again.
    return static_cast<int>(1000 + (days - 10000) % kDueFactorCycle);
}

TDateTime date_of_due_factor(int factor, TDateTime today) {
    if (factor < 0 || factor > 9999)
        throw EConvertError("Fator de vencimento " + std::to_string(factor) + " inválido");
    long first = kDueFactorBaseDay + factor;
    if (factor < 1000) return static_cast<TDateTime>(first);
    long ref = static_cast<long>(std::floor(today));
    // Dates of this factor: first + k * cycle, k >= 0. Take the two around today.
    long k = ref <= first ? 0 : (ref - first) / kDueFactorCycle;
    long before = first + k * kDueFactorCycle;
    long after = before + kDueFactorCycle;
    // With today before the first date, k is 0 and that date wins; otherwise today lies between
    // the two, and 4500 days from each keeps the earlier.
    long best = (ref <= before || std::labs(ref - before) <= std::labs(after - ref)) ? before : after;
    return static_cast<TDateTime>(best);
}

}  // namespace remittance
