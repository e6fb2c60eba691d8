// Banco Real's CNAB 240 payment layout (bank 356), as the simulated bank answers it: credits
// (A and B), slips (J, which pays the amount approved at 153-167), bills (O, with the FGTS segment W
// after it) and taxes (N, every form alike up to 110).
#include "host/simulated_bank_profile.h"

namespace host {

namespace real {

// Credits are effected on the due date; slips pay the amount approved at 153-167.
constexpr PaymentRecord kPayments[] = {
    kBaseCredit,
    {.segment = 'J', .seu_numero = {183, 20}, .amount = {153, 15}, .trailer = kBaseTrailer},
    kBaseBill,
    kBaseTax,
};

constexpr AttachedRecord kAttached[] = {
    {.segment = 'B'},
    {.segment = 'W', .to = "O", .second_only = true},  // the FGTS receipt of a bill
};

}  // namespace real

extern const BankProfile kRealCnab240Profile;
const BankProfile kRealCnab240Profile{
    .name = "Real CNAB 240",
    .bank = "356",
    .payments = real::kPayments,
    .attached = real::kAttached,
};

}  // namespace host
