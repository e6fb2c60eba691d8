// The demo's simulated bank 341: it reads a remittance built here by hand, record by record, and
// answers with return files whose records the tests read back at the layout's positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string_view>

#include "host/SimulatedBank.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "tests/host/host_fixture.h"

namespace {

// One 240-character record, blank until its fields are put.
struct Rec {
    // Positions that a test does not put stay blank, so a blank in an answer can be told from a
    // zero the bank wrote.
    std::string text = std::string(240, ' ');
    // Overwrites in place: the record keeps its length.
    Rec& at(int pos, std::string_view value) {
        // Layout positions count from 1 and string indexes from 0: position 9 is index 8.
        const auto start = static_cast<size_t>(pos - 1);
        // Measured against the text's present size. A one-character value at 240 ends at 239 + 1 =
        // 240 and fits; two characters there throw instead of lengthening the record.
        if (start + value.size() > text.size()) throw std::out_of_range("field beyond the record");
        std::copy(value.begin(), value.end(), text.begin() + static_cast<std::ptrdiff_t>(start));
        return *this;
    }
};

// The front shared by the records of bank 341: bank in 1-3, batch in 4-7, record type in 8.
// Callers pass the batch as four digits, since the value's own length decides how many positions
// are overwritten.
Rec record(std::string_view lote, char type) { return Rec().at(1, "341").at(4, lote).at(8, std::string(1, type)); }
Rec detail(std::string_view lote, std::string_view seq, char segment) {
    return record(lote, '3').at(9, seq).at(14, std::string(1, segment));
}
// The item's number at 74 is the key by which a payment is later refused. The zeros at 155 and 163
// are the date and amount effected, which the bank fills from the date at 94 and the cents at 120.
Rec credit(std::string_view lote, std::string_view seq, std::string_view item, std::string_view cents) {
    return detail(lote, seq, 'A').at(15, "000").at(74, item).at(94, "20032026").at(120, cents)
        .at(155, "00000000").at(163, "000000000000000");
}
Rec slip(std::string_view lote, std::string_view seq, std::string_view item, std::string_view cents) {
    // The nominal value at 100 and the amount paid at 153, equal without a surcharge.
    return detail(lote, seq, 'J').at(15, "000").at(18, "23791").at(100, cents).at(145, "20032026").at(153, cents)
        .at(183, item);
}

// Two batches: credits to items 11 (100,00) and 12 (50,00); a slip for item 13 (200,00).
std::vector<Rec> remittance() {
    // Built anew on each call, so a test may alter its copy. The trailers agree with the records:
    // batch 1 has a header, four details and itself, 6 records, with 10000 + 5000 = 15000 cents;
    // batch 2 has 5 records and 20000 cents; the file has 2 batches and 13 records. Only the A
    // records and the first J open a payment; the B records and the J with 52 at 18 follow the one
    // before them.
    return {
        record("0000", '0').at(143, "1").at(144, "10032026093000"),
        record("0001", '1').at(9, "C2001040"),
        credit("0001", "00001", "11", "000000000010000"),
        detail("0001", "00002", 'B'),
        credit("0001", "00003", "12", "000000000005000"),
        detail("0001", "00004", 'B'),
        record("0001", '5').at(18, "000006000000000000015000000000000000000000"),
        record("0002", '1').at(9, "C2031040"),
        slip("0002", "00001", "13", "000000000020000"),
        detail("0002", "00002", 'J').at(15, "000").at(18, "52"),
        detail("0002", "00003", 'B'),
        record("0002", '5').at(18, "000005000000000000020000000000000000000000"),
        record("9999", '9').at(18, "000002000013"),
    };
}

// Carries a test's round trip: records are written as a remittance, SimulatedBank reads that file
// and writes a return, and the return is read back as lines to be compared by position. GoogleTest
// makes a new fixture for each test, so the directory is not shared between tests.
class SimulatedBankTest : public ::testing::Test {
protected:
    // Each record is written at its present length, so one shortened by a test reaches the bank
    // short.
    std::filesystem::path write(const std::vector<Rec>& records, const std::string& name = "PG100300.REM") {
        std::string bytes;
        for (const Rec& r : records) bytes += r.text + "\r\n";
        return dir.write(name, bytes);
    }
    // Binary mode keeps the CR on every platform, so the line end itself can be checked. The CR is
    // taken off before the length is measured, and the returned lines hold the 240 positions
    // alone.
    std::vector<std::string> lines(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.back(), '\r') << "line " << out.size() + 1 << " ends in CR LF";
            line.pop_back();
            EXPECT_EQ(line.size(), 240u) << "line " << out.size() + 1;
            out.push_back(line);
        }
        return out;
    }
    // The reading side of Rec::at, with the same positions from 1: at(line, 155, 23) is the
    // 8-digit date at 155-162 followed by the 15-digit amount at 163-177.
    static std::string at(const std::string& line, int pos, int len) {
        return line.substr(static_cast<size_t>(pos - 1), static_cast<size_t>(len));
    }

    host_test::ScratchDir dir;
    // A fixed clock with one-digit day parts, so the zero padding shows: 12 March 2026, 8:05:09 is
    // written as 12032026080509. It differs from the dates in the payments, which tells the two
    // apart in an answer.
    const TDateTime now = EncodeDate(2026, 3, 12) + EncodeTime(8, 5, 9, 0);
};

TEST_F(SimulatedBankTest, SchedulingConfirmationAnswersEveryRecordOfEachPayment) {
    host::SimulatedBank bank(write(remittance()));
    bank.refuse("12", "AG");
    const auto file = dir.path() / "agendamento.RET";
    const host::BankAnswer answer = bank.write_scheduling_confirmation(file, now);
    EXPECT_EQ(answer.payments, 3);
    EXPECT_EQ(answer.refused, 1);
    // The refused payment keeps its records in this kind of answer, so all 13 lines of the
    // remittance come back, and it counts among the 3 payments as well as under refused.
    EXPECT_EQ(answer.records, 13);

    const auto out = lines(file);
    ASSERT_EQ(out.size(), 13u);
    EXPECT_EQ(at(out[0], 143, 15), "212032026080509");  // a return, of the bank's date and time
    // The remittance's texts are kept for comparison; input[i] answers to out[i] because this file
    // neither drops nor reorders records.
    const std::vector<std::string> input = [] {
        std::vector<std::string> t;
        for (const Rec& r : remittance()) t.push_back(r.text);
        return t;
    }();
    // line (1-based), its codes at 231-240 ("" : the record is the remittance's own)
    const std::vector<std::pair<size_t, std::string>> codes = {
        {1, ""},   {2, ""},   {3, "BD"}, {4, "BD"}, {5, "AG"}, {6, "AG"}, {7, ""},
        {8, ""},   {9, "BD"}, {10, "BD"}, {11, "BD"}, {12, ""}, {13, ""}};
    for (const auto& [line, code] : codes) {
        SCOPED_TRACE("line " + std::to_string(line));
        const std::string& r = out[line - 1];
        // Codes are padded to the ten positions, so BD must be followed by eight blanks and an
        // empty code means ten blanks.
        EXPECT_EQ(at(r, 231, 10), (code + std::string(10, ' ')).substr(0, 10));
        // The file header carries the bank's own mark, date and time, and the file trailer is
        // checked by itself further down.
        if (line == 1 || line == 13) continue;
        // Outside the codes, the bank's date and amount effected, and the trailers' sums, every
        // position is the remittance's.
        EXPECT_EQ(r.substr(0, 154), input[line - 1].substr(0, 154));
    }
    EXPECT_EQ(at(out[2], 155, 23), "20032026000000000010000");  // A: effected as asked
    // Item 12 is the refused one, yet its date and amount are filled like the accepted credit's;
    // only the codes at 231 tell them apart.
    EXPECT_EQ(at(out[4], 155, 23), "20032026000000000005000");
    // The sum stays at 15000 with the 5000 of the refused item included, because its records are
    // still in the batch.
    EXPECT_EQ(at(out[6], 18, 42), "000006000000000000015000000000000000000000");
    EXPECT_EQ(at(out[12], 18, 12), "000002000013");
}

TEST_F(SimulatedBankTest, PaymentConfirmationLeavesOutWhatWasRefused) {
    struct Case {
        std::vector<std::string> refused;
        std::vector<std::string> shape;     // per line: record type, batch, and of a detail its seq, segment, codes
        std::vector<std::string> trailers;  // 18-41 of each batch trailer: records, sum
        std::string file_trailer;           // 18-29: batches, records
    };
    // A shape is type, batch, sequence, segment and codes run together: 3000100002B00 is type 3,
    // batch 0001, sequence 00002, segment B, code 00. With item 12 out, its A and B go, so batch 1
    // falls from 6 records to 4 and the file from 13 to 11. With 11 and 12 out, the batch's header
    // and trailer go too, leaving 7 records.
    const Case cases[] = {
        {{"12"},
         {"00000", "10001", "3000100001A00", "3000100002B00", "50001", "10002", "3000200001J00",
          "3000200002J00", "3000200003B00", "50002", "99999"},
         {"000004000000000000010000", "000005000000000000020000"},
         "000002000011"},
        // A batch left without payments is left out; the next one takes its number.
        {{"11", "12"},
         {"00000", "10001", "3000100001J00", "3000100002J00", "3000100003B00", "50001", "99999"},
         {"000005000000000000020000"},
         "000001000007"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused.size());
        // A new bank for each case, since refusals stay with the object that received them.
        host::SimulatedBank bank(write(remittance()));
        for (const std::string& item : c.refused) bank.refuse(item, "AG");
        const auto file = dir.path() / "pagamento.RET";
        const host::BankAnswer answer = bank.write_payment_confirmation(file, now);
        // This answer says nothing of refusals: items left out are missing from payments and are
        // not counted as refused, so one refusal gives 2 and 0.
        EXPECT_EQ(answer.refused, 0);
        EXPECT_EQ(answer.payments, 3 - static_cast<int>(c.refused.size()));
        std::vector<std::string> shape, trailers;
        const auto out = lines(file);
        for (const std::string& r : out) {
            std::string s = at(r, 8, 1) + at(r, 4, 4);
            // Six positions from 9 take the sequence and the segment letter in one piece; headers
            // and trailers are left at type and batch.
            if (s[0] == '3') s += at(r, 9, 6) + Trim(at(r, 231, 10));
            if (s[0] == '5') trailers.push_back(at(r, 18, 24));
            shape.push_back(s);
        }
        EXPECT_EQ(shape, c.shape);
        EXPECT_EQ(trailers, c.trailers);
        EXPECT_EQ(at(out.back(), 18, 12), c.file_trailer);
    }
}

TEST_F(SimulatedBankTest, RefusesARemittanceItCannotRead) {
    using Change = std::function<void(std::vector<Rec>&)>;
    const std::pair<Change, std::string> cases[] = {
        {[](auto& r) { r[2].text.pop_back(); }, "linha 3: 239 caracteres"},
        {[](auto& r) { r[3].at(1, "237"); }, "linha 4: banco \"237\""},
        {[](auto& r) { r[8].at(14, "N"); }, "linha 9: segmento N de forma \"23\" em 18-19: este leiaute atende as formas 01"},
        {[](auto& r) { r[0].at(1, "999"); }, "linha 1: banco \"999\" em 1-3: nenhum leiaute deste banco"},
        {[](auto& r) { r[8].at(14, "Z"); }, "linha 9: segmento desconhecido \"Z\""},
        {[](auto& r) { r.erase(r.begin() + 2); }, "linha 3: segmento B sem o pagamento"},
        {[](auto& r) { r[2].at(120, "0000000001000,0"); }, "linha 3: valor \"0000000001000,0\" em 120"},
        {[](auto& r) { r.erase(r.begin() + 6); }, "linha 7: um header de lote dentro de um lote"},
        {[](auto& r) { r.pop_back(); }, "sem o trailer de arquivo"},
        {[](auto& r) { r.erase(r.begin()); }, "linha 1: o arquivo não começa pelo header de arquivo"},
        {[](auto& r) { r.push_back(r[1]); }, "linha 14: um registro depois do trailer de arquivo"},
    };
    for (const auto& [change, message] : cases) {
        SCOPED_TRACE(message);
        std::vector<Rec> records = remittance();
        change(records);
        const auto file = write(records);
        try {
            // The constructor reads the entire remittance, so a bad record stops it before any
            // refusal or answer is possible.
            host::SimulatedBank bank(file);
            ADD_FAILURE() << "the remittance was read";
        } catch (const Exception& e) {
            // The message has to name the file as well as the line, so both are searched for
            // separately.
            EXPECT_NE(e.Message.find(file.string()), std::string::npos) << e.Message;
            EXPECT_NE(e.Message.find(message), std::string::npos) << e.Message;
        }
    }
}

// Itaú's taxes: each form of segment N with its segment B, two payments a batch; the first,
// with a surcharge (and a discount where the form has one), is refused.
TEST_F(SimulatedBankTest, AnswersEachTaxFormAndSumsItsBatchTrailerByTheForm) {
    struct Case {
        std::string form;
        std::vector<std::pair<int, std::string>> first, second;  // 14-digit amounts by position
        std::string scheduled, paid;                              // the batch trailer at 24-79
    };
    // Left padding to 14 digits: 9000 becomes 00000000009000. The value must have at most 14
    // digits, or the count of zeros would go below zero.
    auto amount = [](int64_t cents) {
        const std::string digits = std::to_string(cents);
        return std::string(14 - digits.size(), '0') + digits;
    };
    // Four fields of 14 digits fill the 56 positions 24-79. The sum stands first and last; the two
    // between depend on the form.
    auto trailer = [&](int64_t sum, int64_t second, int64_t surcharges) {
        return amount(sum) + amount(second) + amount(surcharges) + amount(sum);
    };
    // Each first payment totals 10000 and each second 5000, so scheduling sums 15000 and the
    // payment answer, with the first refused, 5000. Surcharges may be split over two fields: form
    // 03 has 600 + 400 = 1000. The second trailer field repeats the sum for form 01, holds the 500
    // for form 07 and is zero for the rest, even for form 08, whose amounts match those of 07.
    const Case cases[] = {
        {"01", {{44, amount(9000)}, {58, amount(1000)}, {86, amount(10000)}}, {{44, amount(5000)}, {86, amount(5000)}},
         trailer(15000, 15000, 1000), trailer(5000, 5000, 0)},
        {"02", {{64, amount(9000)}, {92, amount(1000)}, {106, amount(10000)}},
         {{64, amount(5000)}, {106, amount(5000)}}, trailer(15000, 0, 1000), trailer(5000, 0, 0)},
        {"03", {{64, amount(9000)}, {78, amount(600)}, {92, amount(400)}, {106, amount(10000)}},
         {{64, amount(5000)}, {106, amount(5000)}}, trailer(15000, 0, 1000), trailer(5000, 0, 0)},
        {"05", {{83, amount(9000)}, {97, amount(400)}, {111, amount(600)}, {125, amount(10000)}},
         {{83, amount(5000)}, {125, amount(5000)}}, trailer(15000, 0, 1000), trailer(5000, 0, 0)},
        // The vehicle taxes have no field of the surcharge: 10000 - 9500 + 500.
        {"07", {{67, amount(9500)}, {81, amount(500)}, {95, amount(10000)}}, {{67, amount(5000)}, {95, amount(5000)}},
         trailer(15000, 500, 1000), trailer(5000, 0, 0)},
        {"08", {{67, amount(9500)}, {81, amount(500)}, {95, amount(10000)}}, {{67, amount(5000)}, {95, amount(5000)}},
         trailer(15000, 0, 1000), trailer(5000, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("form " + c.form);
        auto tax = [&](std::string_view seq, std::string_view item, const auto& amounts) {
            // Zeros in every amount of the forms, then the case's amounts.
            Rec r = detail("0001", seq, 'N').at(15, "000").at(18, c.form).at(44, std::string(122, '0')).at(196, item);
            // These go over the zeros, so a field the case does not list reads as zero and not as
            // blank.
            for (const auto& [pos, value] : amounts) r.at(pos, value);
            return r;
        };
        // The batch trailer gives only its record count and leaves 24-79 blank, so the amounts
        // found there in an answer can come only from the bank's own sums of the N records.
        const std::vector<Rec> records = {
            record("0000", '0').at(143, "1"),
            record("0001", '1').at(9, "C2216040"),
            tax("00001", "21", c.first),
            detail("0001", "00002", 'B'),
            tax("00003", "22", c.second),
            detail("0001", "00004", 'B'),
            record("0001", '5').at(18, "000006"),
            record("9999", '9').at(18, "000001000008"),
        };
        host::SimulatedBank bank(write(records));
        ASSERT_EQ(bank.batches().size(), 1u);
        ASSERT_EQ(bank.batches()[0].payments.size(), 2u);
        EXPECT_EQ(bank.batches()[0].payments[0].seu_numero, "21");
        EXPECT_EQ(bank.batches()[0].payments[0].records.size(), 2u);  // the N and its B
        bank.refuse("21", "AG");

        const auto scheduled = dir.path() / "agendamento.RET";
        EXPECT_EQ(bank.write_scheduling_confirmation(scheduled, now).refused, 1);
        const auto s = lines(scheduled);
        ASSERT_EQ(s.size(), 8u);
        // A refusal marks the payment's every record: the N and its B both carry AG.
        for (size_t i : {2, 3}) EXPECT_EQ(at(s[i], 231, 10), "AG        ") << "line " << i + 1;
        for (size_t i : {4, 5}) EXPECT_EQ(at(s[i], 231, 10), "BD        ") << "line " << i + 1;
        // Compared up to 230, so the codes are the sole change; unlike a credit, a tax gets no
        // date or amount effected.
        EXPECT_EQ(s[2].substr(0, 230), records[2].text.substr(0, 230));  // nothing filled in a tax
        EXPECT_EQ(at(s[6], 18, 62), "000006" + c.scheduled);

        const auto paid = dir.path() / "pagamento.RET";
        bank.write_payment_confirmation(paid, now);
        const auto p = lines(paid);
        ASSERT_EQ(p.size(), 6u);
        // Item 22 was sent as sequence 00003 and comes back as 00001: the details are numbered
        // again once the refused pair is gone.
        EXPECT_EQ(at(p[2], 196, 2) + at(p[2], 9, 5) + at(p[2], 231, 2) + at(p[3], 14, 1), "2200001" "00" "B");
        EXPECT_EQ(at(p[4], 18, 62), "000004" + c.paid);
        EXPECT_EQ(at(p[5], 18, 12), "000001000006");
    }
}

TEST_F(SimulatedBankTest, RefusesOnlyAPaymentOfTheRemittanceWithARefusalCode) {
    host::SimulatedBank bank(write(remittance()));
    EXPECT_THROW(bank.refuse("14", "AG"), Exception);
    // BD and 00 are the codes this bank itself gives to scheduled and paid items, so they cannot
    // mean a refusal; the others are empty, too short or begin with a blank.
    for (const char* code : {"BD", "00", "A", " A", ""}) EXPECT_THROW(bank.refuse("11", code), Exception) << code;
    // Item 13 is a slip of the second batch, so the search covers other segments and batches than
    // the first credit's.
    EXPECT_NO_THROW(bank.refuse("13", "AG"));
}

// Real (356): the layout is taken from the file header; its credits carry the due date at 94,
// its bills the FGTS segment W, its taxes the shared front of segment N.
TEST_F(SimulatedBankTest, AnswersTheRealLayoutByItsOwnPlaces) {
    auto real = [](std::string_view lote, char type) { return Rec().at(1, "356").at(4, lote).at(8, std::string(1, type)); };
    auto det = [&](std::string_view seq, char segment) {
        return real("0001", '3').at(9, seq).at(14, std::string(1, segment));
    };
    const std::vector<Rec> records = {
        real("0000", '0').at(143, "1"),
        real("0001", '1'),
        det("00001", 'A').at(74, "31").at(94, "20112025").at(120, "000000000010750").at(155, "00000000"),
        det("00002", 'B'),
        det("00003", 'O').at(108, "000000000002000").at(123, "32"),
        det("00004", 'W'),
        det("00005", 'N').at(18, "33").at(96, "000000000003000"),
        real("0001", '5').at(18, "000007"),
        real("9999", '9').at(18, "000001000010").at(30, "000000"),
    };
    host::SimulatedBank bank(write(records));
    EXPECT_EQ(bank.profile().bank, "356");
    // Item 32 is the bill, known by its number at 123; refusing it takes its W out as well, and 9
    // records become 7.
    bank.refuse("32", "AG");
    const auto file = dir.path() / "pagamento.RET";
    bank.write_payment_confirmation(file, now);
    const auto out = lines(file);
    ASSERT_EQ(out.size(), 7u);
    EXPECT_EQ(at(out[0], 1, 3) + at(out[0], 143, 15), "356212032026080509");
    // The date effected is the due date put at 94, not the bank's clock in now.
    EXPECT_EQ(at(out[2], 74, 2) + at(out[2], 155, 23) + at(out[2], 231, 2), "31" "20112025000000000010750" "00");
    EXPECT_EQ(at(out[3], 14, 1) + at(out[3], 231, 2), "B00");
    EXPECT_EQ(at(out[4], 14, 1) + at(out[4], 9, 5) + at(out[4], 18, 2) + at(out[4], 231, 2), "N0000333" "00");
    // The sum is 10750 + 3000 = 13750, without the bill's 2000. The remittance's trailer had a
    // count and no sum, so this one is computed.
    EXPECT_EQ(at(out[5], 18, 42), "000005000000000000013750000000000000000000");
    EXPECT_EQ(at(out[6], 1, 35), "35699999         000001000007000000");
    // A segment W of no bill is no record of this layout.
    std::vector<Rec> orphan = records;
    orphan[5] = det("00004", 'W');
    orphan.erase(orphan.begin() + 4);
    try {
        host::SimulatedBank bank2(write(orphan));
        ADD_FAILURE() << "the remittance was read";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("linha 5: segmento W sem o pagamento a que pertence"), std::string::npos) << e.Message;
    }
}

// Bradesco's CNAB 240 layout (its file header names version "089"): a PIX item's J of no bar
// code and its J-52 belong to its A, a slip's J-52 to its J; each is one payment.
TEST_F(SimulatedBankTest, AnswersBradescoPixAndSlipAsOnePaymentEach) {
    auto bra = [](std::string_view lote, char type) { return Rec().at(1, "237").at(4, lote).at(8, std::string(1, type)); };
    auto det = [&](std::string_view seq, char segment) {
        return bra("0001", '3').at(9, seq).at(14, std::string(1, segment));
    };
    const std::string zeros(44, '0');
    // The first J repeats the credit's item 41 and its 10000 cents, and its bar code is 44 zeros;
    // that is what ties it to the A before it. The J records with 52 at 18-19 name no item and go
    // with whatever payment is open.
    const std::vector<Rec> records = {
        bra("0000", '0').at(143, "1").at(164, "089"),
        bra("0001", '1'),
        det("00001", 'A').at(74, "41").at(94, "20112025").at(120, "000000000010000").at(155, "00000000"),
        det("00002", 'B'),
        det("00003", 'J').at(15, "000").at(18, zeros).at(153, "000000000010000").at(183, "41"),
        det("00004", 'J').at(16, "0152"),
        det("00005", 'J').at(15, "000").at(18, "2379").at(153, "000000000002500").at(183, "42"),
        det("00006", 'J').at(16, "0052"),
        bra("0001", '5').at(18, "000008"),
        bra("9999", '9').at(18, "000001000010").at(30, "000000"),
    };
    host::SimulatedBank bank(write(records));
    EXPECT_EQ(bank.profile().name, "Bradesco CNAB 240");
    ASSERT_EQ(bank.batches().size(), 1u);
    ASSERT_EQ(bank.batches()[0].payments.size(), 2u);
    // The A, its B, the J of zeros and that J's 52 record make one payment of four records.
    EXPECT_EQ(bank.batches()[0].payments[0].records.size(), 4u);
    EXPECT_EQ(bank.batches()[0].payments[1].records.size(), 2u);
    const auto file = dir.path() / "pagamento.RET";
    EXPECT_EQ(bank.write_payment_confirmation(file, now).payments, 2);
    const auto out = lines(file);
    ASSERT_EQ(out.size(), 10u);
    EXPECT_EQ(at(out[2], 155, 23), "20112025000000000010000");
    for (size_t i = 2; i < 8; ++i) EXPECT_EQ(at(out[i], 231, 2), "00") << "line " << i + 1;
    // 10000 + 2500 = 12500: the amount on the J of zeros is not added a second time to its
    // credit's.
    EXPECT_EQ(at(out[8], 18, 24), "000008000000000000012500");
}

// HSBC (399, version "020"): every record of a payment carries the payment's number, a
// social-security payment's D belongs to it after its B, the trailer sums at 27-41, and the
// file header's 181 tells the consistency file ("1") from the payments' confirmation ("0").
TEST_F(SimulatedBankTest, AnswersTheHsbcLayoutByItsOwnPlaces) {
    auto hsbc = [](std::string_view lote, char type) { return Rec().at(1, "399").at(4, lote).at(8, std::string(1, type)); };
    auto det = [&](std::string_view lote, std::string_view seq, char segment) {
        return hsbc(lote, '3').at(9, seq).at(14, std::string(1, segment));
    };
    // The sequence at 9-13 counts payments here, so A, B and D share one number. The amount at 122
    // has 13 digits, and the batch trailer has three blanks between its count and its sum: 9770 +
    // 1000 = 10770 at 27-41.
    const std::vector<Rec> records = {
        hsbc("0000", '0').at(143, "1").at(164, "02001600CPGY2K"),
        hsbc("0001", '1').at(10, "0134020"),
        det("0001", "00001", 'A').at(74, "41").at(94, "19122025").at(122, "0000000009770"),
        det("0001", "00001", 'B'),
        det("0001", "00001", 'D'),
        det("0001", "00002", 'A').at(74, "42").at(122, "0000000001000"),
        det("0001", "00002", 'B'),
        det("0001", "00002", 'D'),
        hsbc("0001", '5').at(18, "000008   000000000010770"),
        hsbc("0002", '1').at(10, "0131020"),
        det("0002", "00001", 'J').at(102, "0000000010270").at(183, "43"),
        hsbc("0002", '5').at(18, "000003   000000000010270 000000000000000"),
        hsbc("9999", '9').at(18, "000002000013"),
    };
    host::SimulatedBank bank(write(records));
    EXPECT_EQ(bank.profile().bank, "399");
    // One bank object writes both files below, and the refusal holds for each: marked AG in the
    // first, left out of the second.
    bank.refuse("41", "AG");
    const auto consistencia = dir.path() / "consistencia.RET";
    bank.write_scheduling_confirmation(consistencia, now);
    auto out = lines(consistencia);
    ASSERT_EQ(out.size(), 13u);
    EXPECT_EQ(at(out[0], 143, 1) + at(out[0], 181, 1), "21");
    EXPECT_EQ(at(out[2], 9, 6) + at(out[2], 231, 2) + at(out[4], 9, 6) + at(out[4], 231, 2), "00001AAG" "00001DAG");
    EXPECT_EQ(at(out[5], 9, 6) + at(out[7], 9, 6) + at(out[7], 231, 2), "00002A" "00002D" "BD");

    const auto pagamento = dir.path() / "pagamento.RET";
    bank.write_payment_confirmation(pagamento, now);
    out = lines(pagamento);
    ASSERT_EQ(out.size(), 10u);  // the refused payment left out
    EXPECT_EQ(at(out[0], 181, 1), "0");
    // Item 42 moves up from number 00002 to 00001, and its D must take the same new number.
    EXPECT_EQ(at(out[2], 9, 6) + at(out[2], 74, 2) + at(out[2], 231, 2), "00001A" "42" "00");
    EXPECT_EQ(at(out[4], 9, 6), "00001D");
    EXPECT_EQ(at(out[5], 18, 24), "000005   000000000001000");
    // The second batch lost nothing, so its trailer returns as it was sent, with the blanks around
    // the sum and the zeros after it kept.
    EXPECT_EQ(at(out[8], 18, 40), "000003   000000000010270 000000000000000");
    EXPECT_EQ(at(out[9], 18, 12), "000002000010");
}

}  // namespace

// Santander (033, version "060"): a credit order's I pays the face value at 113-127 and has no
// record after it, a slip's J-52 (a blank at 15) and a tax's B belong to their payment; the
// payments' confirmation fills the credit's date and amount effected.
TEST_F(SimulatedBankTest, AnswersTheSantanderLayoutByItsOwnPlaces) {
    auto san = [](std::string_view lote, char type) { return Rec().at(1, "033").at(4, lote).at(8, std::string(1, type)); };
    auto det = [&](std::string_view seq, char segment) {
        return san("0001", '3').at(9, seq).at(14, std::string(1, segment));
    };
    const std::vector<Rec> records = {
        san("0000", '0').at(143, "1").at(164, "060"),
        san("0001", '1'),
        det("00001", 'A').at(15, "000").at(74, "41").at(94, "20112025").at(120, "000000000010000").at(155, "00000000"),
        det("00002", 'B'),
        det("00003", 'I').at(15, "000").at(113, "000000000002500").at(136, "42"),
        det("00004", 'J').at(15, "000").at(18, "2379").at(153, "000000000003000").at(183, "43"),
        det("00005", 'J').at(16, "0052"),
        det("00006", 'O').at(15, "000").at(108, "000000000000400").at(123, "44"),
        det("00007", 'N').at(15, "000").at(18, "45").at(96, "000000000000050"),
        det("00008", 'B'),
        san("0001", '5').at(18, "000010"),
        san("9999", '9').at(18, "000001000012"),
    };
    host::SimulatedBank bank(write(records));
    EXPECT_EQ(bank.profile().name, "Santander CNAB 240");
    ASSERT_EQ(bank.batches().size(), 1u);
    std::string payments;
    // Each payment becomes segment, item and record count: A412 is an A of item 41 with 2 records,
    // I421 a credit order standing alone. One string thus checks grouping, keys and order
    // together.
    for (const host::BankPayment& p : bank.batches()[0].payments)
        payments += std::string(1, p.segment) + p.seu_numero + std::to_string(p.records.size()) + " ";
    EXPECT_EQ(payments, "A412 I421 J432 O441 N452 ");
    bank.refuse("44", "AG");
    const auto file = dir.path() / "pagamento.RET";
    EXPECT_EQ(bank.write_payment_confirmation(file, now).payments, 4);
    const auto out = lines(file);
    ASSERT_EQ(out.size(), 11u);  // the refused bill left out
    EXPECT_EQ(at(out[0], 143, 1), "2");
    EXPECT_EQ(at(out[2], 155, 23) + at(out[2], 231, 2), "20112025000000000010000" "00");
    // The slip's 52 record at index 6 keeps sequence 00005 because the refused bill came after it,
    // and it carries the payment's code too.
    EXPECT_EQ(at(out[4], 14, 1) + at(out[4], 231, 2) + at(out[6], 9, 6) + at(out[6], 231, 2), "I00" "00005J" "00");
    // Nine records remain, and 10000 + 2500 + 3000 + 50 = 15550 leaves out the bill's 400.
    EXPECT_EQ(at(out[9], 18, 24), "000009000000000000015550");
    // A B after a credit order belongs to no payment of this layout.
    std::vector<Rec> orphan = records;
    orphan.insert(orphan.begin() + 5, det("00004", 'B'));
    try {
        host::SimulatedBank bank2(write(orphan));
        ADD_FAILURE() << "the remittance was read";
    } catch (const Exception& e) {
        EXPECT_NE(e.Message.find("linha 6: segmento B sem o pagamento a que pertence"), std::string::npos) << e.Message;
    }
}
