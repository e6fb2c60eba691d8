#pragma once
// A small stand-in for a bank's electronic-payment service, for `veska demo` and the tests.
// It reads a remittance file of a bank's CNAB 240 layout as a company sends it and answers
// with the two return files the bank sends for one remittance: first the confirmation of the
// scheduling (every payment "BD", or the occurrence code of its refusal), later the
// confirmation of the payments ("00" for every payment it scheduled; the refused ones are not
// paid and left out).
//
// A return file is the remittance's own records with the bank's part filled in: the
// occurrence codes at 231-240 of every record of the payment, what the layout has the bank
// fill in (the date and amount effected of a credit), the return code "2" and the bank's date
// and time in the file header, and the records' numbers, counts and sums of each batch
// recomputed for the payments it answers.
//
// The layout is the one of the profile (host/simulated_bank_profile.h) that the file header
// names; a remittance of a layout without a profile is refused.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "host/simulated_bank_profile.h"
#include "platform/core/DateTime.h"

namespace host {

// One payment of a remittance: its first record (segment A, J, O or N) and the records that
// belong to it (B, the J-52).
struct BankPayment {
    char segment = ' ';
    const PaymentRecord* kind = nullptr;  // of the profile
    std::string seu_numero;               // the company's number of the payment, trimmed
    int64_t amount_cents = 0;             // what the payment's first record asks the bank to pay
    int64_t surcharge_cents = 0;
    int64_t discount_cents = 0;
    std::vector<std::string> records;  // as received
};

struct BankBatch {
    std::string header;
    std::vector<BankPayment> payments;
    std::string trailer;
};

// What one return file holds.
struct BankAnswer {
    int payments = 0;  // payments answered
    int refused = 0;   // of them, refused
    int records = 0;   // records of the file
};

class SimulatedBank {
public:
    // Reads the remittance. Raises Exception naming the file, the line and what is wrong with
    // it: a layout without a profile, a record that is not of the layout's length, of another
    // bank, out of its place, of an unknown segment or form, or an amount that is not a number.
    explicit SimulatedBank(const std::filesystem::path& remittance);

    const BankProfile& profile() const { return *profile_; }
    const std::vector<BankBatch>& batches() const { return batches_; }

    // The scheduling of this payment will be refused with the occurrence code (two
    // characters). Exception when the remittance has no such payment or the code is no code.
    void refuse(const std::string& seu_numero, const std::string& code);

    // The confirmation of the scheduling: "BD" for every payment, the code of its refusal for
    // a refused one. `now` is the bank's date and time of the file.
    BankAnswer write_scheduling_confirmation(const std::filesystem::path& file, TDateTime now) const;

    // The confirmation of the payments: "00" for every payment scheduled, effected on the date
    // and for the amount that the company asked; refused payments are left out, and so is a
    // batch left without payments.
    BankAnswer write_payment_confirmation(const std::filesystem::path& file, TDateTime now) const;

    // An answer as the bank gives it on a day of its own: each payment named in `codes` (by its
    // seu número) with those occurrence codes (up to five of two characters: "BD", "00", a
    // refusal), the others left out; a confirmation of the payments when `payments`, else of the
    // scheduling, where the layout tells them apart. Exception naming a payment the remittance
    // does not have.
    BankAnswer write_answer(const std::filesystem::path& file, TDateTime now, bool payments,
                            const std::map<std::string, std::string>& codes) const;

private:
    const BankProfile* profile_ = nullptr;
    std::string header_;
    std::string file_trailer_;
    std::vector<BankBatch> batches_;
    std::map<std::string, std::string> refused_;  // seu número -> occurrence code
};

}  // namespace host
