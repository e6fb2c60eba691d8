/*
 * Plays the bank for a remittance file: it reads the fixed-width records into batches of payments
 * and writes return files made from those same records, with new numbers, occurrence codes and
 * totals put in. The constructor picks the layout profile by the first line and throws on records
 * out of order, so the writers work from a complete structure. Codes given to refuse are kept in
 * refused_ and change both confirmations written afterwards, while write_answer takes its codes
 * from its caller. All the writers go through write_return, which asks a callback for the codes of
 * each payment.
 */
#include "host/SimulatedBank.h"

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

namespace host {

namespace {

// Places count columns from 1, hence the minus one: {1, 3} reads the first three characters.
std::string slice(const std::string& record, Place p) {
    return record.substr(static_cast<size_t>(p.pos - 1), static_cast<size_t>(p.len));
}
// Overwrites exactly as many characters as the value has, so a record keeps its length as long as
// the value ends inside it.
void put(std::string& record, int pos, const std::string& value) {
    record.replace(static_cast<size_t>(pos - 1), value.size(), value);
}
// Right-aligns the number with zeros: 42 in a place of length 5 becomes 00042. The number has to
// fit the place, since it is not cut here.
void put(std::string& record, Place p, int64_t value) {
    std::string digits = std::to_string(value);
    const auto width = static_cast<size_t>(p.len);
    put(record, p.pos, std::string(digits.size() < width ? width - digits.size() : 0, '0') + digits);
}
std::string zeros_left(int64_t value, int width) {
    std::string r(static_cast<size_t>(width), ' ');
    put(r, {1, width}, value);
    return r;
}
// An empty key matches any record, so an entry without a key value accepts whatever reaches it.
bool holds(const std::string& record, Key k) {
    return k.value.empty() || record.compare(static_cast<size_t>(k.pos - 1), k.value.size(), k.value) == 0;
}

// Reads in binary and strips the '\r' by hand, so CRLF and LF files give the same lines. A newline
// at the very end adds no line, but a blank line in the middle is kept, which keeps the line
// numbers in messages true.
std::vector<std::string> read_lines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Exception("não foi possível abrir o arquivo de remessa " + file.string());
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

// The record that starts a payment of the segment, by its form; nullptr when the layout has
// none. `known` tells whether the segment starts payments at all.
const PaymentRecord* payment_record(const BankProfile& profile, const std::string& r, char segment, bool& known) {
    known = false;
    // The first matching entry wins, so a form with an empty key must stand after the more
    // specific ones of its segment. When the segment is found but no form fits, known stays true
    // beside the nullptr, and the caller can tell a wrong form from an unknown segment.
    for (const PaymentRecord& p : profile.payments) {
        if (p.segment != segment) continue;
        known = true;
        if (holds(r, p.form)) return &p;
    }
    return nullptr;
}

// The form the record holds and the forms of the segment the layout answers, for a message:
// "de forma \"52\" em 18-19: este leiaute atende as formas 01, 02".
std::string forms_of(const BankProfile& profile, const std::string& r, char segment) {
    std::string held, forms;
    for (const PaymentRecord& p : profile.payments) {
        if (p.segment != segment) continue;
        // The text held is quoted from the place of the segment's first form only. The constructor
        // calls this after every form of the segment failed to match, so none of them is empty and
        // the range has at least one column.
        if (held.empty()) {
            const int len = static_cast<int>(p.form.value.size());
            held = "\"" + slice(r, {p.form.pos, len}) + "\" em " + std::to_string(p.form.pos) + "-" +
                   std::to_string(p.form.pos + len - 1);
        }
        forms += (forms.empty() ? "" : ", ") + std::string(p.form.value);
    }
    return "de forma " + held + ": este leiaute atende as formas " + forms;
}

}  // namespace

SimulatedBank::SimulatedBank(const std::filesystem::path& remittance) {
    const std::vector<std::string> lines = read_lines(remittance);
    // Always throws, so code after a failed test can rely on what was tested, such as batch not
    // being null. The index counts from 0 and the message from 1.
    auto fail = [&](size_t index, const std::string& what) {
        throw Exception("arquivo de remessa " + remittance.string() + ", linha " + std::to_string(index + 1) +
                        ": " + what);
    };
    if (lines.empty()) throw Exception("o arquivo de remessa " + remittance.string() + " está vazio");
    profile_ = bank_profile_of(lines[0]);
    if (!profile_) fail(0, "banco \"" + lines[0].substr(0, 3) + "\" em 1-3: nenhum leiaute deste banco é atendido aqui");
    const BankProfile& pf = *profile_;

    // A number of the record at that place, for the line's message when it is none.
    auto number = [&](size_t i, Place at, const char* what) -> int64_t {
        // A place the layout does not have counts as 0. Otherwise digits alone are accepted: a
        // blank, a sign or a comma in the field stops the reading.
        if (at.empty()) return 0;
        const std::string digits = slice(lines[i], at);
        if (digits.find_first_not_of("0123456789") != std::string::npos)
            fail(i, std::string(what) + " \"" + digits + "\" em " + std::to_string(at.pos) + " não é um número");
        return std::stoll(digits);
    };

    BankBatch* batch = nullptr;  // the batch open, between its header and its trailer
    bool file_trailer = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& r = lines[i];
        if (file_trailer) fail(i, "um registro depois do trailer de arquivo");
        // The length is tested before anything is read by column, so the reads below work on a
        // record of full length.
        if (r.size() != pf.record_length)
            fail(i, std::to_string(r.size()) + " caracteres; os registros deste leiaute têm " +
                        std::to_string(pf.record_length));
        if (slice(r, pf.bank_at) != pf.bank)
            fail(i, "banco \"" + slice(r, pf.bank_at) + "\" em " + std::to_string(pf.bank_at.pos) + "-" +
                        std::to_string(pf.bank_at.pos + pf.bank_at.len - 1) + ", não " + std::string(pf.bank));
        const char type = r[static_cast<size_t>(pf.record_type - 1)];
        if (i == 0 && type != '0') fail(i, "o arquivo não começa pelo header de arquivo (tipo de registro 0 em 8)");
        switch (type) {
            case '0':
                if (i != 0) fail(i, "um segundo header de arquivo");
                header_ = r;
                break;
            case '1':
                if (batch) fail(i, "um header de lote dentro de um lote");
                // This pointer into batches_ stays valid while the batch is open, because the
                // vector grows only here and a header inside an open batch has just been turned
                // away.
                batch = &batches_.emplace_back();
                batch->header = r;
                break;
            case '3': {
                if (!batch) fail(i, "um registro de detalhe fora de um lote");
                const char segment = r[static_cast<size_t>(pf.segment - 1)];
                BankPayment* last = batch->payments.empty() ? nullptr : &batch->payments.back();
                bool attaches = false, orphan = false;
                // A record matching one of these entries joins the payment before it, provided
                // that payment's segment is listed in `to` (an empty list takes any) and, for
                // second_only, that it holds just one record so far. When the key matches but
                // these conditions fail, orphan remembers it: the record may still start a payment
                // of its own, and only if it cannot is it reported as lacking its payment.
                for (const AttachedRecord& a : pf.attached) {
                    if (a.segment != segment || !holds(r, a.key)) continue;
                    if (last && (a.to.empty() || a.to.find(last->segment) != std::string_view::npos) &&
                        (!a.second_only || last->records.size() == 1)) {
                        attaches = true;
                        break;
                    }
                    orphan = true;
                }
                if (attaches) {
                    last->records.push_back(r);  // the payee's data, the J-52 of a slip ...
                    // Leaves the switch, so an attached record is not also tried as the start of a
                    // payment.
                    break;
                }
                bool known = false;
                const PaymentRecord* kind = payment_record(pf, r, segment, known);
                if (!kind && orphan)
                    fail(i, std::string("segmento ") + segment + " sem o pagamento a que pertence");
                if (!kind && known) {
                    fail(i, std::string("segmento ") + segment + " " + forms_of(pf, r, segment) + " (" +
                                std::string(pf.name) + ")");
                }
                if (!kind)
                    fail(i, std::string("segmento desconhecido \"") + segment + "\" em " + std::to_string(pf.segment));
                BankPayment& p = batch->payments.emplace_back();
                p.segment = segment;
                p.kind = kind;
                p.seu_numero = Trim(slice(r, kind->seu_numero));
                // The digits are taken as cents without scaling: 000012345 is 12345, that is
                // 123.45.
                p.amount_cents = number(i, kind->amount, "valor");
                for (Place at : kind->surcharges) p.surcharge_cents += number(i, at, "acréscimo");
                for (Place at : kind->discounts) p.discount_cents += number(i, at, "desconto");
                // For these records the surcharge is derived instead of summed from its places:
                // amount = principal + surcharge - discount. With 10500 paid, 10000 of principal
                // and 200 of discount it is 10500 - 10000 + 200 = 700. The discounts must be added
                // up before this line.
                if (kind->surcharge_from_principal)
                    p.surcharge_cents = p.amount_cents - number(i, kind->principal, "valor principal") + p.discount_cents;
                p.records.push_back(r);
                break;
            }
            case '5':
                if (!batch) fail(i, "um trailer de lote sem o seu header");
                batch->trailer = r;
                // Closing the batch makes a following detail record fail until another batch
                // header comes.
                batch = nullptr;
                break;
            case '9':
                if (batch) fail(i, "o trailer de arquivo dentro de um lote");
                file_trailer = true;
                file_trailer_ = r;
                break;
            default:
                fail(i, std::string("tipo de registro \"") + type + "\" em 8 não é nenhum de 0, 1, 3, 5, 9");
        }
    }
    // Also catches a file that ends inside a batch, since a type 9 record is refused while a batch
    // is open.
    if (!file_trailer) fail(lines.size() - 1, "o arquivo termina sem o trailer de arquivo (tipo de registro 9)");
}

void SimulatedBank::refuse(const std::string& seu_numero, const std::string& code) {
    // A refusal is one code of exactly two characters with no blank at either end. BD and 00 are
    // excluded because the confirmations write them for payments that were not refused.
    if (code.size() != 2 || Trim(code) != code || code == "BD" || code == "00")
        throw Exception("\"" + code + "\" não é um código de recusa");
    for (const BankBatch& b : batches_)
        for (const BankPayment& p : b.payments)
            if (p.seu_numero == seu_numero) {
                // Kept by seu_numero: refusing the same number again replaces the code, and
                // payments sharing a number are refused together.
                refused_[seu_numero] = code;
                return;
            }
    throw Exception("a remessa não tem o pagamento " + seu_numero);
}

namespace {

// The occurrence codes of a payment in a return file, or nothing when it is left out.
using Answer = std::function<std::optional<std::string>(const BankPayment&)>;

// Holds references to the bank's own members, so it is meant to live only for the write_return
// call it is built for.
struct Remittance {
    const BankProfile& profile;
    const std::string& header;
    const std::vector<BankBatch>& batches;
    const std::string& file_trailer;
};

// Builds the whole return in memory and opens the file only at the end. A payment for which
// answer_of gives nothing is left out with all its records and counts in no total; is_refusal only
// feeds the refused count of the result.
BankAnswer write_return(const std::filesystem::path& file, TDateTime now, const Remittance& rem, char kind,
                        const Answer& answer_of, const std::function<bool(const std::string& codes)>& is_refusal) {
    const BankProfile& pf = rem.profile;
    std::vector<std::string> out;
    std::string h = rem.header;
    put(h, pf.return_code, "2");  // a return, not a remittance
    put(h, pf.return_date, FormatDateTime("ddmmyyyy", now));
    put(h, pf.return_time, FormatDateTime("hhnnss", now));
    if (pf.answer_kind > 0) put(h, pf.answer_kind, std::string(1, kind));
    out.push_back(h);

    BankAnswer answer;
    int batch_number = 0;
    for (const BankBatch& b : rem.batches) {
        std::vector<std::pair<const BankPayment*, std::string>> answered;
        for (const BankPayment& p : b.payments)
            if (std::optional<std::string> codes = answer_of(p)) answered.emplace_back(&p, *codes);
        // A batch with nothing answered is dropped whole. The number is raised only after this
        // test, so the batches written run 1, 2, 3 without gaps, and header, details and trailer
        // all need the new number.
        if (answered.empty()) continue;
        const std::string number = zeros_left(++batch_number, pf.batch.len);
        std::string bh = b.header;
        put(bh, pf.batch.pos, number);
        out.push_back(bh);
        int64_t details = 0, payments = 0, amounts = 0, surcharges = 0, discounts = 0;
        for (const auto& [p, codes] : answered) {
            ++payments;
            for (size_t k = 0; k < p->records.size(); ++k) {
                std::string r = p->records[k];
                put(r, pf.batch.pos, number);
                ++details;
                // With number_per_payment the records of one payment share its number: two
                // payments of two records give 1, 1, 2, 2, otherwise 1, 2, 3, 4.
                put(r, pf.record_number, pf.number_per_payment ? payments : details);
                // The codes fill ten columns, so "BD" is followed by eight blanks. More than ten
                // characters would make the unsigned subtraction wrap; refuse and write_answer
                // keep to that limit.
                put(r, pf.codes, codes + std::string(10 - codes.size(), ' '));
                // The fills belong to the record that started the payment, so attached records do
                // not get them.
                if (k == 0)
                    for (const Fill& f : p->kind->fills)
                        if (!f.from.empty()) put(r, f.to, slice(r, f.from));
                out.push_back(r);
            }
            amounts += p->amount_cents;
            surcharges += p->surcharge_cents;
            discounts += p->discount_cents;
            ++answer.payments;
            if (is_refusal(codes)) ++answer.refused;
        }
        std::string bt = b.trailer;
        put(bt, pf.batch.pos, number);
        // Counts the batch's own header and trailer too: three details give 5.
        put(bt, pf.batch_records, details + 2);
        // The layout of the totals comes from the batch's first payment, even if that one was not
        // answered. There is one, because an empty batch was skipped above.
        for (const TrailerField& t : b.payments.front().kind->trailer) {
            if (t.at.empty()) continue;
            // Totals cover the answered payments only; a field asking for none of these three sums
            // gets zeros.
            const int64_t sum = t.sum == Sum::Amounts      ? amounts
                                : t.sum == Sum::Surcharges ? surcharges
                                : t.sum == Sum::Discounts  ? discounts
                                                           : 0;
            put(bt, t.at, sum);
        }
        out.push_back(bt);
    }

    std::string t = rem.file_trailer;
    put(t, pf.file_batches, batch_number);
    // The one added is this trailer, which is not in the list yet.
    put(t, pf.file_records, static_cast<int64_t>(out.size()) + 1);
    out.push_back(t);

    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    for (const std::string& r : out) f << r << "\r\n";
    // Closed before the test so that an error while flushing the last bytes is noticed too.
    f.close();
    if (!f) throw Exception("não foi possível gravar o arquivo de retorno " + file.string());
    answer.records = static_cast<int>(out.size());
    return answer;
}

}  // namespace

BankAnswer SimulatedBank::write_scheduling_confirmation(const std::filesystem::path& file, TDateTime now) const {
    // Answers every payment, with BD unless refuse gave it another code, so no batch that has
    // payments drops out.
    return write_return(
        file, now, {*profile_, header_, batches_, file_trailer_}, profile_->scheduling_answer,
        [&](const BankPayment& p) -> std::optional<std::string> {
            auto refused = refused_.find(p.seu_numero);
            return refused == refused_.end() ? "BD" : refused->second;
        },
        [](const std::string& codes) { return codes != "BD"; });
}

BankAnswer SimulatedBank::write_answer(const std::filesystem::path& file, TDateTime now, bool payments,
                                       const std::map<std::string, std::string>& codes) const {
    // All entries are checked before write_return runs, so a wrong one leaves an existing file at
    // that path untouched.
    for (const auto& [seu_numero, code] : codes) {
        bool found = false;
        for (const BankBatch& b : batches_)
            for (const BankPayment& p : b.payments) found = found || p.seu_numero == seu_numero;
        if (!found) throw Exception("a remessa não tem o pagamento " + seu_numero);
        // Takes one to five codes of two characters each, written together.
        if (code.empty() || code.size() > 10 || code.size() % 2 != 0)
            throw Exception("\"" + code + "\" não são códigos de ocorrência");
    }
    return write_return(
        file, now, {*profile_, header_, batches_, file_trailer_},
        payments ? profile_->payment_answer : profile_->scheduling_answer,
        [&](const BankPayment& p) -> std::optional<std::string> {
            const auto c = codes.find(p.seu_numero);
            // Payments the caller gave no codes for are left out; refusals made with refuse play
            // no part here.
            if (c == codes.end()) return std::nullopt;
            return c->second;
        },
        [](const std::string& c) { return c.substr(0, 2) != "BD" && c.substr(0, 2) != "00"; });
}

BankAnswer SimulatedBank::write_payment_confirmation(const std::filesystem::path& file, TDateTime now) const {
    // Refused payments are left out instead of being answered, so the refused count is 0 here and
    // a batch whose payments were all refused disappears from the file.
    return write_return(
        file, now, {*profile_, header_, batches_, file_trailer_}, profile_->payment_answer,
        [&](const BankPayment& p) -> std::optional<std::string> {
            if (refused_.count(p.seu_numero)) return std::nullopt;
            return "00";
        },
        [](const std::string&) { return false; });
}

}  // namespace host
