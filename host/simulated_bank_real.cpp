// Banco Real's CNAB 240 payment layout (bank 356), as the simulated bank answers it: credits
// (A and B), slips (J, which pays its face value at 100-114), bills (O, with the FGTS segment W
// after it) and taxes (N, every form alike up to 110).
#include "host/simulated_bank_profile.h"

namespace host {

namespace {

constexpr std::array<TrailerField, 4> kTrailer = {{{{24, 18}, Sum::Amounts}, {{42, 18}, Sum::Zeros}}};

constexpr PaymentRecord kPayments[] = {
    // Credit: the bank effects it on the due date at 94-101 for the amount asked.
    {.segment = 'A', .seu_numero = {74, 20}, .amount = {120, 15},
     .fills = {{{{94, 8}, 155}, {{120, 15}, 163}}}, .trailer = kTrailer},
    {.segment = 'J', .seu_numero = {183, 20}, .amount = {100, 15}, .trailer = kTrailer},
    {.segment = 'O', .seu_numero = {123, 20}, .amount = {108, 15}, .trailer = kTrailer},
    {.segment = 'N', .seu_numero = {18, 20}, .amount = {96, 15}, .trailer = kTrailer},
};

constexpr AttachedRecord kAttached[] = {
    {.segment = 'B'},
    {.segment = 'W', .to = "O", .second_only = true},  // the FGTS receipt of a bill
};

}  // namespace

extern const BankProfile kRealCnab240Profile;
const BankProfile kRealCnab240Profile{
    .name = "Real CNAB 240",
    .bank = "356",
    .payments = kPayments,
    .attached = kAttached,
};

}  // namespace host
