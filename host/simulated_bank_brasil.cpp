// Banco do Brasil's CNAB 240 payment layout (bank 001, file version "030"), as the simulated bank
// answers it: credits (A and B), slips (J, paying the amount at 153-167, with its J-52), bills
// (O, with the FGTS segment W after it) and taxes (N, every form alike up to 110).
#include "host/simulated_bank_profile.h"

namespace host {

namespace brasil {

// Credits are effected on the payment date; slips pay the amount at 153-167.
constexpr PaymentRecord kPayments[] = {
    kBaseCredit,
    {.segment = 'J', .seu_numero = {183, 20}, .amount = {153, 15}, .trailer = kBaseTrailer},
    kBaseBill,
    kBaseTax,
};

constexpr AttachedRecord kAttached[] = {
    {.segment = 'B', .to = "A"},
    {.segment = 'J', .key = {15, " "}, .to = "J"},     // the J-52 of a slip
    {.segment = 'W', .to = "O", .second_only = true},  // the FGTS receipt of a bill
};

constexpr Key kLayout[] = {{164, "030"}};

}  // namespace brasil

extern const BankProfile kBrasilCnab240Profile;
const BankProfile kBrasilCnab240Profile{
    .name = "Banco do Brasil CNAB 240",
    .bank = "001",
    .layout = brasil::kLayout,
    .payments = brasil::kPayments,
    .attached = brasil::kAttached,
};

}  // namespace host
