// Itaú's CNAB 240 payment layout (bank 341), as the simulated bank answers it: credits and PIX
// (A), bar-code slips (J and their J-52), bills (O) and taxes (N, one form per tax at 18-19),
// each followed by its segment B where it has one.
#include "host/simulated_bank_profile.h"

namespace host {

namespace itau {

// The trailer of a batch of credits or slips, of bills, of taxes by their form.
constexpr std::array<TrailerField, 4> kOutros = {{{{24, 18}, Sum::Amounts}, {{42, 18}, Sum::Zeros}}};
constexpr std::array<TrailerField, 4> kContas = {{{{24, 18}, Sum::Amounts}, {{42, 15}, Sum::Amounts}}};
// Taxes: 24-37 the amounts paid, 38-51 by the form, 52-65 the surcharges, 66-79 the amounts
// paid again.
constexpr std::array<TrailerField, 4> tributos(Sum segunda) {
    return {{{{24, 14}, Sum::Amounts}, {{38, 14}, segunda}, {{52, 14}, Sum::Surcharges}, {{66, 14}, Sum::Amounts}}};
}

constexpr PaymentRecord kPayments[] = {
    // Credit to an account or PIX: the bank effects it on the date and for the amount asked.
    {.segment = 'A', .seu_numero = {74, 20}, .amount = {120, 15},
     .fills = {{{{94, 8}, 155}, {{120, 15}, 163}}}, .trailer = kOutros},
    {.segment = 'J', .seu_numero = {183, 20}, .amount = {153, 15}, .trailer = kOutros},
    {.segment = 'O', .seu_numero = {175, 20}, .amount = {122, 15}, .trailer = kContas},
    // GPS: principal 44-57, surcharge 58-71, total 86-99; its trailer sums the totals twice.
    {.segment = 'N', .form = {18, "01"}, .seu_numero = {196, 20}, .amount = {86, 14},
     .surcharges = {{{58, 14}}}, .trailer = tributos(Sum::Amounts)},
    // DARF: principal 64-77, surcharge 92-105, total 106-119.
    {.segment = 'N', .form = {18, "02"}, .seu_numero = {196, 20}, .amount = {106, 14},
     .surcharges = {{{92, 14}}}, .trailer = tributos(Sum::Zeros)},
    // DARF Simples: fine 78-91 and interest 92-105.
    {.segment = 'N', .form = {18, "03"}, .seu_numero = {196, 20}, .amount = {106, 14},
     .surcharges = {{{78, 14}, {92, 14}}}, .trailer = tributos(Sum::Zeros)},
    // GARE: principal 83-96, interest 97-110, fine 111-124, total 125-138.
    {.segment = 'N', .form = {18, "05"}, .seu_numero = {196, 20}, .amount = {125, 14},
     .surcharges = {{{97, 14}, {111, 14}}}, .trailer = tributos(Sum::Zeros)},
    // IPVA and DPVAT: tax value 67-80, discount 81-94, total 95-108, and no field of the
    // surcharge. The trailer's 38-51 sums the discounts of IPVA only.
    {.segment = 'N', .form = {18, "07"}, .seu_numero = {196, 20}, .amount = {95, 14},
     .discounts = {{{81, 14}}}, .principal = {67, 14}, .surcharge_from_principal = true,
     .trailer = tributos(Sum::Discounts)},
    {.segment = 'N', .form = {18, "08"}, .seu_numero = {196, 20}, .amount = {95, 14},
     .discounts = {{{81, 14}}}, .principal = {67, 14}, .surcharge_from_principal = true,
     .trailer = tributos(Sum::Zeros)},
};

constexpr AttachedRecord kAttached[] = {
    {.segment = 'B'},                                                       // the payee's data, or the tax's
    {.segment = 'J', .key = {18, "52"}, .to = "J", .second_only = true},  // the slip's J-52
};

}  // namespace itau

extern const BankProfile kItauCnab240Profile;
const BankProfile kItauCnab240Profile{
    .name = "Itaú CNAB 240",
    .bank = "341",
    .payments = itau::kPayments,
    .attached = itau::kAttached,
};

}  // namespace host
