#include "host/SimulatedBank.h"

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace host {

namespace {

constexpr size_t kRecordLength = 240;
constexpr std::string_view kBank = "341";

// A field by its first position (1-based, as the bank's manual counts) and its length.
struct Place {
    int pos;
    int len;
};

std::string slice(const std::string& record, Place p) {
    return record.substr(static_cast<size_t>(p.pos - 1), static_cast<size_t>(p.len));
}
void put(std::string& record, int pos, const std::string& value) {
    record.replace(static_cast<size_t>(pos - 1), value.size(), value);
}
std::string zeros_left(int64_t value, int width) {
    std::string digits = std::to_string(value);
    return std::string(digits.size() < static_cast<size_t>(width) ? width - digits.size() : 0, '0') + digits;
}

// The first record of each kind of payment: where the company's number of the payment and
// the amount to pay stand.
struct PaymentFields {
    char segment;
    Place seu_numero;
    Place amount;
};
constexpr PaymentFields kPaymentFields[] = {
    {'A', {74, 20}, {120, 15}},   // credit to an account or PIX: the amount to credit
    {'J', {183, 20}, {100, 15}},  // bar-code slip: the amount to pay
    {'O', {175, 20}, {107, 15}},  // bill with bar code: the amount to pay
};
const PaymentFields* payment_fields(char segment) {
    for (const PaymentFields& f : kPaymentFields)
        if (f.segment == segment) return &f;
    return nullptr;
}

// Segment A: the date the company asked for, the amount, and where the bank writes what it
// effected. The return reader takes a payment's situation only from a detail whose date
// effected is filled, so the bank fills it in both confirmations.
constexpr Place kScheduledDate{94, 8};
constexpr Place kAmount{120, 15};
constexpr int kEffectedDate = 155;
constexpr int kEffectedAmount = 163;
constexpr int kCodes = 231;  // five occurrence codes of two characters

std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Exception("remittance file " + file.string() + " cannot be opened");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

}  // namespace

SimulatedBank::SimulatedBank(const std::filesystem::path& remittance) {
    const std::vector<std::string> lines = read_lines(remittance);
    auto fail = [&](size_t index, const std::string& what) {
        throw Exception("remittance file " + remittance.string() + ", line " + std::to_string(index + 1) +
                        ": " + what);
    };
    if (lines.empty()) throw Exception("remittance file " + remittance.string() + " is empty");

    BankBatch* batch = nullptr;  // the batch open, between its header and its trailer
    bool file_trailer = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& r = lines[i];
        if (file_trailer) fail(i, "a record after the file trailer");
        if (r.size() != kRecordLength)
            fail(i, std::to_string(r.size()) + " characters; the records of this layout have 240");
        if (r.compare(0, 3, kBank) != 0) fail(i, "bank \"" + r.substr(0, 3) + "\" at 1-3, not 341");
        const char type = r[7];
        if (i == 0 && type != '0') fail(i, "the file does not start with its header (record type 0 at 8)");
        switch (type) {
            case '0':
                if (i != 0) fail(i, "a second file header");
                header_ = r;
                break;
            case '1':
                if (batch) fail(i, "a batch header inside a batch");
                batch = &batches_.emplace_back();
                batch->header = r;
                break;
            case '3': {
                if (!batch) fail(i, "a detail record outside a batch");
                const char segment = r[13];
                BankPayment* last = batch->payments.empty() ? nullptr : &batch->payments.back();
                if (segment == 'B' || (segment == 'J' && last && last->segment == 'J' &&
                                       last->records.size() == 1 && slice(r, {18, 2}) == "52")) {
                    if (!last) fail(i, std::string("segment ") + segment + " without the payment it belongs to");
                    last->records.push_back(r);  // the payee's data or the J-52 of the slip
                    break;
                }
                if (segment == 'N') fail(i, "segment N (tax payment): this bank does not answer tax payments");
                const PaymentFields* fields = payment_fields(segment);
                if (!fields) fail(i, std::string("unknown segment \"") + segment + "\" at 14");
                BankPayment& p = batch->payments.emplace_back();
                p.segment = segment;
                p.seu_numero = Trim(slice(r, fields->seu_numero));
                const std::string amount = slice(r, fields->amount);
                if (amount.find_first_not_of("0123456789") != std::string::npos)
                    fail(i, "amount \"" + amount + "\" at " + std::to_string(fields->amount.pos) + " is not a number");
                p.amount_cents = std::stoll(amount);
                p.records.push_back(r);
                break;
            }
            case '5':
                if (!batch) fail(i, "a batch trailer without its header");
                batch->trailer = r;
                batch = nullptr;
                break;
            case '9':
                if (batch) fail(i, "the file trailer inside a batch");
                file_trailer = true;
                break;
            default:
                fail(i, std::string("record type \"") + type + "\" at 8 is none of 0, 1, 3, 5, 9");
        }
    }
    if (!file_trailer) fail(lines.size() - 1, "the file ends without its trailer (record type 9)");
}

void SimulatedBank::refuse(const std::string& seu_numero, const std::string& code) {
    if (code.size() != 2 || Trim(code) != code || code == "BD" || code == "00")
        throw Exception("\"" + code + "\" is no code of a refusal");
    for (const BankBatch& b : batches_)
        for (const BankPayment& p : b.payments)
            if (p.seu_numero == seu_numero) {
                refused_[seu_numero] = code;
                return;
            }
    throw Exception("the remittance has no payment " + seu_numero);
}

namespace {

// The occurrence codes of a payment in a return file, or nothing when it is left out.
using Answer = std::function<std::optional<std::string>(const BankPayment&)>;

BankAnswer write_return(const std::filesystem::path& file, TDateTime now, const std::string& header,
                        const std::vector<BankBatch>& batches, const Answer& answer_of,
                        const std::function<bool(const std::string& codes)>& is_refusal) {
    std::vector<std::string> out;
    std::string h = header;
    put(h, 143, "2");  // a return, not a remittance
    put(h, 144, FormatDateTime("ddmmyyyy", now));
    put(h, 152, FormatDateTime("hhnnss", now));
    out.push_back(h);

    BankAnswer answer;
    int batch_number = 0;
    for (const BankBatch& b : batches) {
        std::vector<std::pair<const BankPayment*, std::string>> answered;
        for (const BankPayment& p : b.payments)
            if (std::optional<std::string> codes = answer_of(p)) answered.emplace_back(&p, *codes);
        if (answered.empty()) continue;
        const std::string number = zeros_left(++batch_number, 4);
        std::string bh = b.header;
        put(bh, 4, number);
        out.push_back(bh);
        int64_t details = 0, sum = 0;
        for (const auto& [p, codes] : answered) {
            for (size_t k = 0; k < p->records.size(); ++k) {
                std::string r = p->records[k];
                put(r, 4, number);
                put(r, 9, zeros_left(++details, 5));
                put(r, kCodes, codes + std::string(10 - codes.size(), ' '));
                if (k == 0 && p->segment == 'A') {
                    put(r, kEffectedDate, slice(r, kScheduledDate));
                    put(r, kEffectedAmount, slice(r, kAmount));
                }
                out.push_back(r);
            }
            sum += p->amount_cents;
            ++answer.payments;
            if (is_refusal(codes)) ++answer.refused;
        }
        std::string bt = b.trailer;
        put(bt, 4, number);
        put(bt, 18, zeros_left(details + 2, 6));
        put(bt, 24, zeros_left(sum, 18));
        // Bills repeat the sum at 42-56; the other kinds carry zeros at 42-59.
        put(bt, 42, b.payments.front().segment == 'O' ? zeros_left(sum, 15) : std::string(18, '0'));
        out.push_back(bt);
    }

    std::string t(kRecordLength, ' ');
    put(t, 1, std::string(kBank));
    put(t, 4, "9999");
    put(t, 8, "9");
    put(t, 18, zeros_left(batch_number, 6));
    put(t, 24, zeros_left(static_cast<int64_t>(out.size()) + 1, 6));
    out.push_back(t);

    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    for (const std::string& r : out) f << r << "\r\n";
    f.close();
    if (!f) throw Exception("return file " + file.string() + " cannot be written");
    answer.records = static_cast<int>(out.size());
    return answer;
}

}  // namespace

BankAnswer SimulatedBank::write_scheduling_confirmation(const std::filesystem::path& file, TDateTime now) const {
    return write_return(
        file, now, header_, batches_,
        [&](const BankPayment& p) -> std::optional<std::string> {
            auto refused = refused_.find(p.seu_numero);
            return refused == refused_.end() ? "BD" : refused->second;
        },
        [](const std::string& codes) { return codes != "BD"; });
}

BankAnswer SimulatedBank::write_payment_confirmation(const std::filesystem::path& file, TDateTime now) const {
    return write_return(
        file, now, header_, batches_,
        [&](const BankPayment& p) -> std::optional<std::string> {
            if (refused_.count(p.seu_numero)) return std::nullopt;
            return "00";
        },
        [](const std::string&) { return false; });
}

}  // namespace host
