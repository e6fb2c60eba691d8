// The layouts the simulated bank answers: one profile per bank's layout, each in a file of its
// own. A new one is declared and listed here, one line each.
#include "host/simulated_bank_profile.h"

namespace host {

extern const BankProfile kBradescoCnab240Profile;
extern const BankProfile kBrasilCnab240Profile;
extern const BankProfile kHsbcCnab240Profile;
extern const BankProfile kItauCnab240Profile;
extern const BankProfile kRealCnab240Profile;
extern const BankProfile kSantanderCnab240Profile;

namespace {

const BankProfile* const kProfiles[] = {
    &kBradescoCnab240Profile,
    &kBrasilCnab240Profile,
    &kHsbcCnab240Profile,
    &kItauCnab240Profile,
    &kRealCnab240Profile,
    &kSantanderCnab240Profile,
};

}  // namespace

std::span<const BankProfile* const> bank_profiles() { return kProfiles; }

const BankProfile* bank_profile_of(std::string_view header) {
    for (const BankProfile* p : kProfiles) {
        auto holds = [&](Place at, std::string_view value) {
            return at.pos >= 1 && static_cast<size_t>(at.pos - 1) + value.size() <= header.size() &&
                   header.substr(static_cast<size_t>(at.pos - 1), value.size()) == value;
        };
        if (!holds(p->bank_at, p->bank)) continue;
        bool all = true;
        for (const Key& k : p->layout) all = all && holds({k.pos, static_cast<int>(k.value.size())}, k.value);
        if (all) return p;
    }
    return nullptr;
}

}  // namespace host
