// Bradesco's CNAB 240 payment layout (bank 237, file version "089"), as the simulated bank
// answers it: credits and PIX (A, with its B, and for PIX a J of no bar code and a J-52),
// slips (J, paying the amount at 153-167, with its J-52), bills (O, with the FGTS segment W
// after it) and taxes (N, every form alike up to 110).
#include "host/simulated_bank_profile.h"

namespace host {

namespace {

constexpr std::array<TrailerField, 4> kTrailer = {{{{24, 18}, Sum::Amounts}, {{42, 18}, Sum::Zeros}}};

constexpr PaymentRecord kPayments[] = {
    // Credit: the bank effects it on the payment date at 94-101 for the amount asked.
    {.segment = 'A', .seu_numero = {74, 20}, .amount = {120, 15},
     .fills = {{{{94, 8}, 155}, {{120, 15}, 163}}}, .trailer = kTrailer},
    {.segment = 'J', .seu_numero = {183, 20}, .amount = {153, 15}, .trailer = kTrailer},
    {.segment = 'O', .seu_numero = {123, 20}, .amount = {108, 15}, .trailer = kTrailer},
    {.segment = 'N', .seu_numero = {18, 20}, .amount = {96, 15}, .trailer = kTrailer},
};

constexpr std::string_view kSemCodigoDeBarras = "00000000000000000000000000000000000000000000";
static_assert(kSemCodigoDeBarras.size() == 44);

constexpr AttachedRecord kAttached[] = {
    {.segment = 'B', .to = "A"},
    {.segment = 'J', .key = {18, kSemCodigoDeBarras}, .to = "A"},  // a PIX item's J
    {.segment = 'J', .key = {15, " "}, .to = "AJ"},                // the J-52 of a slip or a PIX item
    {.segment = 'W', .to = "O", .second_only = true},              // the FGTS receipt of a bill
};

constexpr Key kLayout[] = {{164, "089"}};

}  // namespace

extern const BankProfile kBradescoCnab240Profile;
const BankProfile kBradescoCnab240Profile{
    .name = "Bradesco CNAB 240",
    .bank = "237",
    .layout = kLayout,
    .payments = kPayments,
    .attached = kAttached,
};

}  // namespace host
