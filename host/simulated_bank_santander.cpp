// Santander's CNAB 240 payment layout (bank 033, version "060" at 164 of the file header), as
// the simulated bank answers it: credits (A with its B), credit orders by teleprocessing (I,
// for the face value at 113-127), slips (J, paying the amount at 153-167, with its J-52), bills
// (O) and taxes (N, every form alike up to 110, with its B).
#include "host/simulated_bank_profile.h"

namespace host {

namespace santander {

constexpr Key kLayout[] = {{164, "060"}};

constexpr PaymentRecord kPayments[] = {
    kBaseCredit,
    {.segment = 'I', .seu_numero = {136, 20}, .amount = {113, 15}, .trailer = kBaseTrailer},
    {.segment = 'J', .seu_numero = {183, 20}, .amount = {153, 15}, .trailer = kBaseTrailer},
    kBaseBill,
    kBaseTax,
};

constexpr AttachedRecord kAttached[] = {
    {.segment = 'B', .to = "AN", .second_only = true},                   // the payee's data, or the tax's
    {.segment = 'J', .key = {15, " "}, .to = "J", .second_only = true},  // a slip's J-52
};

}  // namespace santander

extern const BankProfile kSantanderCnab240Profile;
const BankProfile kSantanderCnab240Profile{
    .name = "Santander CNAB 240",
    .bank = "033",
    .layout = santander::kLayout,
    .payments = santander::kPayments,
    .attached = santander::kAttached,
};

}  // namespace host
