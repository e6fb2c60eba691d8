#pragma once
// TCheckCPF and TCheckCGC: the form components that check a person's CPF (11 digits) and a
// company's CNPJ (14 digits, here called CGC) by their two check digits.
//
// A number may be written with punctuation: blanks, dots and hyphens (a CNPJ also slashes)
// are ignored; any other character makes it invalid. A number with no digit at all is valid:
// callers that need a document test for a blank one themselves.
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace components {

// The check of an 11-digit CPF.
bool cpf_is_valid(std::string_view number);
// The check of a 14-digit CNPJ.
bool cnpj_is_valid(std::string_view number);

}  // namespace components

class TCheckCPF : public TComponent {
public:
    explicit TCheckCPF(TComponent* AOwner) : TComponent(AOwner) {}
    std::string CPF;
    bool Valid() const { return components::cpf_is_valid(CPF); }
};

class TCheckCGC : public TComponent {
public:
    explicit TCheckCGC(TComponent* AOwner) : TComponent(AOwner) {}
    std::string CGC;
    bool Valid() const { return components::cnpj_is_valid(CGC); }
};
