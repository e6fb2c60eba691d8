// HSBC's CNAB 240 payment layout (bank 399, version "020" at 164 of the file header), as the
// simulated bank answers it: credits, DOC, TED and the rest (A with its B, and the D of a
// social-security payment after them), slips (J, which pays its face value at 102-114). Every
// record of a payment carries the payment's number; the batch trailer sums in 15 digits at
// 27-41, a slip batch's with fifteen zeros at 43-57. The file header's 181 tells the answer:
// "1" the consistency of the file ("BD" accepted), "0" the confirmation of the payments.
#include "host/simulated_bank_profile.h"

namespace host {

namespace hsbc {

constexpr Key kLayout[] = {{164, "020"}};

constexpr PaymentRecord kPayments[] = {
    {.segment = 'A', .seu_numero = {74, 16}, .amount = {122, 13}, .trailer = {{{{27, 15}, Sum::Amounts}}}},
    {.segment = 'J', .seu_numero = {183, 20}, .amount = {102, 13},
     .trailer = {{{{27, 15}, Sum::Amounts}, {{43, 15}, Sum::Zeros}}}},
};

constexpr AttachedRecord kAttached[] = {
    {.segment = 'B', .to = "A"},
    {.segment = 'D', .to = "A"},  // after the B of a social-security payment
};

}  // namespace hsbc

extern const BankProfile kHsbcCnab240Profile;
const BankProfile kHsbcCnab240Profile{
    .name = "HSBC CNAB 240",
    .bank = "399",
    .layout = hsbc::kLayout,
    .payments = hsbc::kPayments,
    .attached = hsbc::kAttached,
    .number_per_payment = true,
    .answer_kind = 181,
    .scheduling_answer = '1',
    .payment_answer = '0',
};

}  // namespace host
