#pragma once
// Reading the host's batch datasets as the generators do: a column of the current row by name,
// and the codes that several layouts derive alike.
#include <initializer_list>
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"

namespace remittance {

inline std::string texto(TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }
inline bool vazio(TQuery& q, const char* campo) { return ::Trim(texto(q, campo)).empty(); }
inline double numero(TQuery& q, const char* campo) { return q.FieldByName(campo)->AsFloat(); }
inline Currency dinheiro(TQuery& q, const char* campo) { return Currency::FromDouble(numero(q, campo)); }
inline TDateTime data(TQuery& q, const char* campo) { return q.FieldByName(campo)->AsDateTime(); }

inline bool um_de(const std::string& kind, std::initializer_list<const char*> kinds) {
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

// The payment kind as two digits ("1" and "01" are the same kind).
inline std::string codigo_modalidade(const std::string& valor) {
    const std::string t = ::Trim(valor);
    return t.size() == 1 ? "0" + t : t;
}

// The kind of registration a person's kind gives: "1" a person (CPF), "2" a company (CNPJ).
inline std::string inscricao(const std::string& tipo_pessoa) { return tipo_pessoa == "F" ? "1" : "2"; }

}  // namespace remittance
