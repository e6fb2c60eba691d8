/*
 * Holds the parameter list's lookups, copying and rebuilding, and the conversion of a value for
 * binding. The list owns each parameter through its own pointer, so growing or rebuilding it
 * leaves the surviving objects at the same address.
 */
#include "platform/db/Params.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"

Variant TParam::BindValue() const {
    // Unset and null values both bind as Null, before any conversion is tried.
    if (value_.IsNullOrEmpty()) return Variant::Null();
    switch (DataType) {
        case ftUnknown:
            return value_;
        case ftString:
        case ftMemo:
        case ftBlob:
            return value_.Type() == VarType::String ? value_ : Variant(value_.AsString());
        default:
            try {
                return db::coerce_to(DataType, value_);
            } catch (const Exception& e) {
                throw EDatabaseError("parâmetro '" + Name + "': " + e.Message);
            }
    }
}

TParams::TParams(const TParams& other) { *this = other; }

TParams& TParams::operator=(const TParams& other) {
    if (this == &other) return *this;
    items_.clear();
    // Each parameter is cloned, so the two lists share none; pointers taken earlier from this list
    // no longer hold.
    for (const auto& p : other.items_) items_.push_back(std::make_unique<TParam>(*p));
    return *this;
}

TParam* TParams::operator[](int i) const {
    if (i < 0 || i >= Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return items_[static_cast<size_t>(i)].get();
}

TParam* TParams::FindParam(const std::string& name) const {
    // Names added through CreateParam may repeat; the first match wins.
    for (const auto& p : items_) {
        if (SameText(p->Name, name)) return p.get();
    }
    return nullptr;
}

TParam* TParams::ParamByName(const std::string& name) const {
    TParam* p = FindParam(name);
    if (p == nullptr) throw EDatabaseError("parâmetro '" + name + "' não encontrado");
    return p;
}

TParam* TParams::CreateParam(TFieldType type, const std::string& name, TParamType param_type) {
    items_.push_back(std::make_unique<TParam>(name, type, param_type));
    return items_.back().get();
}

void TParams::Rebuild(const std::vector<std::string>& names) {
    std::vector<std::unique_ptr<TParam>> next;
    for (const std::string& name : names) {
        std::unique_ptr<TParam> kept;
        for (auto& p : items_) {
            // An entry already moved to the new list is null here and must be skipped before its
            // name is read.
            if (p && SameText(p->Name, name)) {
                kept = std::move(p);
                break;
            }
        }
        if (kept) {
            // With a and b held and names B, c: b keeps its value under the spelling B, c starts
            // unbound, and a is destroyed when the lists are swapped.
            kept->Name = name;
            next.push_back(std::move(kept));
        } else {
            next.push_back(std::make_unique<TParam>(name));
        }
    }
    items_ = std::move(next);
}
