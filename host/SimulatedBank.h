#pragma once
// A small stand-in for bank 341's electronic-payment service, for `veska demo` and its tests.
// It reads a remittance file of the bank's CNAB 240 layout as a company sends it and answers
// with the two return files the bank sends for one remittance: first the confirmation of the
// scheduling (every payment "BD", or the occurrence code of its refusal), later the
// confirmation of the payments ("00" for every payment it scheduled; the refused ones are not
// paid and left out).
//
// A return file is the remittance's own records with the bank's part filled in: the
// occurrence codes at 231-240 of every record of the payment, the date and amount effected of
// a credit (segment A 155-162 and 163-177), the return code "2" and the bank's date and time
// in the file header, and the records' numbers, counts and sums of each batch recomputed for
// the payments it answers.
//
// It answers credits and PIX (segments A and B), bar-code slips (J, its J-52 and B) and bills
// (O). A remittance with tax payments (segment N) is refused: their forms differ per tax and
// this bank does not read them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace host {

// One payment of a remittance: its first record (segment A, J or O) and the records that
// belong to it (B, the J-52).
struct BankPayment {
    char segment = ' ';
    std::string seu_numero;            // the company's number of the payment, trimmed
    int64_t amount_cents = 0;          // what the payment's first record asks the bank to pay
    std::vector<std::string> records;  // 240 characters each, as received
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
    // it: a record that is not 240 characters long, of another bank, out of its place, of an
    // unknown or unanswered segment, or an amount that is not a number.
    explicit SimulatedBank(const std::filesystem::path& remittance);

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

private:
    std::string header_;
    std::vector<BankBatch> batches_;
    std::map<std::string, std::string> refused_;  // seu número -> occurrence code
};

}  // namespace host
