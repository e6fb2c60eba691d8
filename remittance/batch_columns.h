#pragma once
// Reading the host's batch datasets as the generators do: a column of the current row by name,
// and the codes that several layouts derive alike.
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "bankfile/render.h"

namespace remittance {

inline std::string texto(TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }
inline bool vazio(TQuery& q, const char* campo) { return ::Trim(texto(q, campo)).empty(); }
// EConvertError naming the column when its text is no number (a FINALIDADE_DOC "XX").
inline double numero(TQuery& q, const char* campo) {
    TField* f = q.FieldByName(campo);
    try {
        return f->AsFloat();
    } catch (const EVariantError&) {
        throw EConvertError(std::string("o campo ") + campo + " ('" + f->AsString() + "') não é um número");
    }
}
// EConvertError naming the column when its amount is past what a currency value holds.
inline Currency dinheiro(TQuery& q, const char* campo) {
    const double valor = numero(q, campo);
    try {
        return Currency::FromDouble(valor);
    } catch (const EConvertError&) {
        throw EConvertError(std::string("o valor ") + FloatToStr(valor) + " de " + campo +
                            " está fora da faixa dos valores monetários");
    }
}

// The character at i of s, or "" past its end.
inline std::string caractere(const std::string& s, size_t i) { return i < s.size() ? s.substr(i, 1) : std::string(); }

// The paying company and its account from the account's row, as the CNAB 240 headers carry them.
inline bankfile::Values& conta_empresa(bankfile::Values& v, TQuery& p) {
    const std::string digito = texto(p, "DIGITO_CONTA");
    return v.set("TIPO_INSCRICAO_EMPRESA", static_cast<int64_t>(numero(p, "TIPO_INSCRICAO_EMPRESA")))
        .set("CNPJ_EMPRESA", texto(p, "CNPJ_EMPRESA"))
        .set("CODIGO_AGENCIA", texto(p, "CODIGO_AGENCIA"))
        .set("DIGITO_AGENCIA", caractere(texto(p, "DIGITO_AGENCIA"), 0))
        .set("NUMERO_CONTA", texto(p, "NUMERO_CONTA"))
        .set("DIGITO_CONTA_1", caractere(digito, 0))
        .set("DIGITO_CONTA_2", caractere(digito, 1))
        .set("RAZAO_SOCIAL_EMPRESA", texto(p, "RAZAO_SOCIAL_EMPRESA"));
}
inline TDateTime data(TQuery& q, const char* campo) { return q.FieldByName(campo)->AsDateTime(); }

inline bool um_de(const std::string& kind, std::initializer_list<const char*> kinds) {
    for (const char* k : kinds)
        if (kind == k) return true;
    return false;
}

// The fields of an open query, each looked up by name once. While the query stays open on one
// statement its fields stay the same (a run keeps Q_Arquivo open from its start to its end), and
// the names are the code's own literals, so a name's text and length find its field again.
class FieldCache {
public:
    explicit FieldCache(TQuery& q) : q_(q) {}
    FieldCache(const FieldCache&) = delete;
    FieldCache& operator=(const FieldCache&) = delete;

    TQuery& query() const { return q_; }

    TField* FieldByName(std::string_view name) {
        const size_t start = (reinterpret_cast<uintptr_t>(name.data()) >> 3) % kSlots;
        for (size_t k = 0, i = start; k < kSlots; ++k, i = (i + 1) % kSlots) {
            Slot& s = slots_[i];
            if (s.field == nullptr) {
                s = {name.data(), name.size(), q_.FieldByName(name)};
                return s.field;
            }
            if (s.name == name.data() && s.size == name.size()) return s.field;
        }
        return q_.FieldByName(name);  // more names than slots: looked up each time
    }

private:
    static constexpr size_t kSlots = 256;
    struct Slot {
        const char* name = nullptr;
        size_t size = 0;
        TField* field = nullptr;
    };
    TQuery& q_;
    std::array<Slot, kSlots> slots_{};
};

// A field's text as AsString gives it, read in place when the field holds its text as it is (a
// text column's value), else kept in `room`. Valid until the row changes or `room` is reused.
inline std::string_view vista(TField* f, std::string& room) {
    std::string_view in_place;
    if (f->TextInPlace(in_place)) return in_place;
    room = f->AsString();
    return room;
}

// Nothing but blanks and control characters, as Trim leaves it empty.
inline bool em_branco(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) > ' ') return false;
    return true;
}

inline std::string texto(FieldCache& q, const char* campo) { return q.FieldByName(campo)->AsString(); }
// A number's text is never blank, so a numeric field shown without a format is blank only when
// null: told without writing its text.
inline bool vazio(TField* f) {
    const TFieldType tipo = f->DataType();
    if ((tipo == ftSmallint || tipo == ftInteger || tipo == ftWord || tipo == ftFloat || tipo == ftCurrency ||
         tipo == ftBCD || tipo == ftLargeint) &&
        f->DisplayFormat.empty()) {
        const Variant& v = f->ValueRef();
        switch (v.Type()) {
            case VarType::Empty:
            case VarType::Null: return true;
            case VarType::SmallInt:
            case VarType::Integer:
            case VarType::Single:
            case VarType::Double:
            case VarType::Currency:
            case VarType::Byte:
            case VarType::Int64: return false;
            default: break;
        }
    }
    std::string room;
    return em_branco(vista(f, room));
}
inline bool vazio(FieldCache& q, const char* campo) { return vazio(q.FieldByName(campo)); }
inline double numero(FieldCache& q, const char* campo) { return q.FieldByName(campo)->AsFloat(); }
inline Currency dinheiro(FieldCache& q, const char* campo) { return Currency::FromDouble(numero(q, campo)); }
inline TDateTime data(FieldCache& q, const char* campo) { return q.FieldByName(campo)->AsDateTime(); }

// The current row of a query as the records of an item take their column fields from it (the
// query stays open on one statement while this lives).
class QueryColumns : public bankfile::ColumnSource {
public:
    explicit QueryColumns(TQuery& q) : fields_(q) {}
    bankfile::Value column(std::string_view name, bankfile::Pic pic) const override {
        bankfile::Value v;
        read(fields_.FieldByName(name), pic, v);
        return v;
    }
    int find_column(std::string_view name) const override {
        found_.push_back({name, fields_.FieldByName(name)});
        return static_cast<int>(found_.size() - 1);
    }
    void column_at(int column, std::string_view name, bankfile::Pic pic, bankfile::Value& out) const override {
        // A number this source did not give for that name (a plan made on another source
        // that stood at the same place) is read by the name.
        read(field_at(column, name), pic, out);
    }

    bool column_text_at(int column, std::string_view name, std::string& room, std::string_view& out) const override {
        out = vista(field_at(column, name), room);
        return true;
    }

private:
    TField* field_at(int column, std::string_view name) const {
        const auto i = static_cast<size_t>(column);
        if (i >= found_.size()) return fields_.FieldByName(name);
        const std::string_view found = found_[i].first;
        // The plan gives back the very name it was given, mostly: then its text need not be
        // compared; else compared as bytes in place (this runs for every column of every record).
        const bool same = found.size() == name.size() &&
                          (found.data() == name.data() || std::memcmp(found.data(), name.data(), name.size()) == 0);
        return same ? found_[i].second : fields_.FieldByName(name);
    }
    static void read(TField* f, bankfile::Pic pic, bankfile::Value& out) {
        if (pic == bankfile::Pic::Money) {
            out = Currency::FromDouble(f->AsFloat());
        } else if (pic == bankfile::Pic::Date) {
            out = bankfile::DateValue{f->AsDateTime()};
        } else {
            std::string room;
            const std::string_view text = vista(f, room);
            if (auto* s = std::get_if<std::string>(&out)) s->assign(text);
            else out = std::string(text);
        }
    }
    mutable FieldCache fields_;
    mutable std::vector<std::pair<std::string_view, TField*>> found_;  // the columns looked up, by their number
};

// The payment kind as two digits ("1" and "01" are the same kind).
inline std::string codigo_modalidade(const std::string& valor) {
    const std::string t = ::Trim(valor);
    return t.size() == 1 ? "0" + t : t;
}

// The entry of a layout's kind table for a kind; none when the table does not list it.
template <class Tabela>
constexpr auto da_tabela(const Tabela& tabela, std::string_view kind) -> decltype(&*std::begin(tabela)) {
    for (const auto& m : tabela)
        if (m.codigo == kind) return &m;
    return nullptr;
}

// The kind of registration written beside a document follows the document: "2" for 14 digits (a
// CNPJ), "1" for 11 (a CPF), whatever the person's kind says (rows stored before companies were
// told apart carry "F" for them); a document of other digits goes by the person's kind, "1" a
// person ("F"), "2" a company.
inline std::string_view inscricao_de(std::string_view tipo_pessoa, std::string_view documento) {
    size_t digitos = 0;
    for (char c : documento) digitos += c >= '0' && c <= '9';
    if (digitos == 14) return "2";
    if (digitos == 11) return "1";
    return tipo_pessoa == "F" ? "1" : "2";
}
inline std::string inscricao(const std::string& tipo_pessoa, const std::string& documento) {
    return std::string(inscricao_de(tipo_pessoa, documento));
}
// The payee's, beside the payee's document of the item's row.
template <class Q>
std::string inscricao_favorecido(Q& a) {
    return inscricao(texto(a, "TIPO_PESSOA_FAVORECIDO"), texto(a, "CNPJ_FAVORECIDO"));
}

// The text without the blanks and control characters at its ends, as Trim gives it.
inline std::string_view aparado(std::string_view s) {
    while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
    while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
    return s;
}

// A CEP as CEPComZeros gives it, into `out`: its digits as a whole number (leading zeros off,
// "0" for none), zero-filled on the left to eight.
inline void cep_com_zeros(std::string_view cep, std::string& out) {
    out.clear();
    for (char c : cep)
        if (c >= '0' && c <= '9' && !(out.empty() && c == '0')) out += c;
    if (out.empty()) out = "0";
    if (out.size() < 8) out.insert(0, 8 - out.size(), '0');
}

}  // namespace remittance
