#pragma once
// What the simulated bank knows of one bank's payment layout, as data: which records start a
// payment and which belong to it, where each payment's number, amounts and date stand, what
// the bank fills in when it answers, and how it sums a batch in its trailer.
//
// Every bank's profile is a constant table in a file of its own (host/simulated_bank_<bank>.cpp),
// listed once in host/simulated_bank_profiles.cpp. The defaults are the FEBRABAN CNAB 240
// places every such layout shares.
#include <array>
#include <span>
#include <string_view>

namespace host {

// A field by its first position (1-based, as the banks' manuals count) and its length. A
// length of 0 is no field.
struct Place {
    int pos = 0;
    int len = 0;
    constexpr bool empty() const { return len == 0; }
};

// The record holds `value` at `pos`. An empty value matches every record.
struct Key {
    int pos = 0;
    std::string_view value = {};
};

// The bank copies one field of a payment's record to another place of it when it answers (the
// date and amount effected of a credit, say).
struct Fill {
    Place from;
    int to = 0;
};

// What a batch trailer's field holds in the answer.
enum class Sum : unsigned char {
    Amounts,     // of the amounts paid of the payments answered
    Surcharges,  // of their surcharges
    Discounts,   // of their discounts
    Zeros,
};
struct TrailerField {
    Place at;
    Sum sum = Sum::Zeros;
};

// The first record of one kind of payment.
struct PaymentRecord {
    char segment = ' ';              // at the profile's segment position
    Key form = {};                   // a form of the segment (a tax's form, say); empty: any
    Place seu_numero;                // the company's number of the payment
    Place amount;                    // what the bank pays, and what the trailer sums
    std::array<Place, 3> surcharges = {};
    std::array<Place, 3> discounts = {};
    // A form without a field of its surcharge: the bank takes it as what the amount paid holds
    // over the principal less the discounts.
    Place principal = {};
    bool surcharge_from_principal = false;
    std::array<Fill, 4> fills = {};
    std::array<TrailerField, 4> trailer = {};  // the batch trailer of a batch of these payments
};

// A record that belongs to the payment before it (the payee's segment B, a slip's J-52).
struct AttachedRecord {
    char segment = ' ';
    Key key = {};                 // the record is one of these only when it holds the key
    std::string_view to = {};     // the segments of the payments it belongs to; empty: any
    bool second_only = false;     // only right after the payment's first record
};

struct BankProfile {
    std::string_view name;                // for messages: "Itaú CNAB 240"
    std::string_view bank;                // at `bank_at` of every record
    std::span<const Key> layout = {};     // what else in the file header tells this layout
    std::span<const PaymentRecord> payments;
    std::span<const AttachedRecord> attached = {};

    size_t record_length = 240;
    Place bank_at{1, 3};
    Place batch{4, 4};
    int record_type = 8;
    Place record_number{9, 5};
    // Every record of a payment carries the payment's number in the batch (HSBC), instead of a
    // number of its own.
    bool number_per_payment = false;
    int segment = 14;
    int codes = 231;  // five occurrence codes of two characters
    Place batch_records{18, 6};
    // File header: the return code ("2") and the bank's date (ddmmyyyy) and time (hhnnss).
    int return_code = 143;
    int return_date = 144;
    int return_time = 152;
    // Where the file header tells which answer the file is, and what it holds in each; 0: the
    // layout has no such place.
    int answer_kind = 0;
    char scheduling_answer = ' ';
    char payment_answer = ' ';
    // File trailer: the number of batches and of records.
    Place file_batches{18, 6};
    Place file_records{24, 6};
};

// The CNAB 240 base's payment places, for the layouts that keep them: a credit (A) effected on
// the date at 94-101 for the amount at 120-134, a bill (O) and a tax (N) paid for their amount,
// the batch trailer summing at 24-41 with zeros at 42-59.
inline constexpr std::array<TrailerField, 4> kBaseTrailer = {{{{24, 18}, Sum::Amounts}, {{42, 18}, Sum::Zeros}}};
inline constexpr PaymentRecord kBaseCredit{.segment = 'A', .seu_numero = {74, 20}, .amount = {120, 15},
                                           .fills = {{{{94, 8}, 155}, {{120, 15}, 163}}}, .trailer = kBaseTrailer};
inline constexpr PaymentRecord kBaseBill{.segment = 'O', .seu_numero = {123, 20}, .amount = {108, 15}, .trailer = kBaseTrailer};
inline constexpr PaymentRecord kBaseTax{.segment = 'N', .seu_numero = {18, 20}, .amount = {96, 15}, .trailer = kBaseTrailer};

// Every profile the simulated bank answers.
std::span<const BankProfile* const> bank_profiles();

// The profile whose bank code and layout keys the file header holds, nullptr when none does.
const BankProfile* bank_profile_of(std::string_view file_header);

}  // namespace host
