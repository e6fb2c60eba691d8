#pragma once
// The character filters that the Bradesco CNAB 240 and Real units both publish.
#include <string>

namespace remittance {

// The characters 0-9 of Texto, in order.
inline std::string SoNumero(const std::string& Texto) {
    std::string r;
    for (char c : Texto)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// The characters 0-9, A-Z and a-z of Texto, in order.
inline std::string SoAlfanumerico(const std::string& Texto) {
    std::string r;
    for (char c : Texto)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) r += c;
    return r;
}

}  // namespace remittance
