// Bradesco's CNAB 240 payment layout (bank 237, file version "089"), as the simulated bank
// answers it: credits and PIX (A, with its B, and for PIX a J of no bar code and a J-52),
// slips (J, paying the amount at 153-167, with its J-52), bills (O, with the FGTS segment W
// after it) and taxes (N, every form alike up to 110).
#include "host/simulated_bank_profile.h"

namespace host {

namespace bradesco_cnab240 {

// Credits are effected on the payment date; slips pay the amount at 153-167.
constexpr PaymentRecord kPayments[] = {
    kBaseCredit,
    {.segment = 'J', .seu_numero = {183, 20}, .amount = {153, 15}, .trailer = kBaseTrailer},
    kBaseBill,
    kBaseTax,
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

}  // namespace bradesco_cnab240

extern const BankProfile kBradescoCnab240Profile;
const BankProfile kBradescoCnab240Profile{
    .name = "Bradesco CNAB 240",
    .bank = "237",
    .layout = bradesco_cnab240::kLayout,
    .payments = bradesco_cnab240::kPayments,
    .attached = bradesco_cnab240::kAttached,
};

}  // namespace host
