/*
 * Gives a dataset's columns typed reading and writing, and finds fields by name. Values are read
 * from and written to the owning dataset by the field's index: most reads first try the value
 * where it is stored and fall back to a Variant when it is not available there. The Coerce methods
 * turn a value into what the field's type holds, and MakeField picks the class for a type. TFields
 * looks names up through caches that it checks against the current list before using a hit.
 */
#include "platform/db/Fields.h"

#include <cmath>
#include <limits>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/TextWidths.h"
#include "platform/core/VisibleText.h"

TField::TField(TDataSet* dataset, std::string name, TFieldType type, int size, TFieldKind kind)
    : FieldName(std::move(name)), dataset_(dataset), type_(type), size_(size), kind_(kind) {
    // Copied from the member, because `name` has already been moved from.
    DisplayLabel = FieldName;
}

Variant TField::Value() const { return dataset_ != nullptr ? dataset_->field_value(index_) : Variant::Null(); }

// The static null gives a field without a dataset something lasting to refer to.
const Variant& TField::ValueRef() const {
    static const Variant null = Variant::Null();
    return dataset_ != nullptr ? dataset_->field_ref(index_) : null;
}

Variant TField::OldValue() const { return dataset_ != nullptr ? dataset_->field_old_value(index_) : Variant::Null(); }

// Without a dataset a read gives Null, but a write has nowhere to go and is refused.
void TField::SetValue(const Variant& v) {
    if (dataset_ == nullptr) throw EDatabaseError("o campo '" + FieldName + "' não pertence a nenhuma consulta");
    dataset_->set_field_value(index_, v);
}

namespace {

// What a person typed that the field cannot hold: the field and the reason, in the system's
// Portuguese.
[[noreturn]] void typed_value_error(const TField& f, const std::string& typed, const char* reason) {
    throw EConvertError("Valor inválido para o campo '" + f.DisplayLabel + "': " + core::quoted_value(typed) + reason);
}

// coerce_to knows only a type and a value, so the field's name is added to its error here.
[[noreturn]] void conversion_error(const TField& f, const Exception& e) {
    throw EConvertError("campo '" + f.FieldName + "': " + e.Message);
}

using Stored = TDataSet::StoredValue;

// An empty text counts as null, the same rule that coerce_to applies to values going in.
bool stored_null(const Stored& v) { return v.type == VarType::Null || (v.type == VarType::String && v.text.empty()); }

// What a Variant of the stored value's type gives, for the types a value read in place has.
std::string text_of(const Stored& v) {
    switch (v.type) {
        case VarType::Int64: return IntToStr(v.integer);
        case VarType::Double: return FloatToStr(v.real);
        case VarType::Date: return DateTimeToStr(v.real);
        case VarType::String: return std::string(v.text);
        default: return {};
    }
}

// AsFloat, and AsDateTime alike (false for a text: it is converted by the format settings).
bool number_of(const Stored& v, double& out) {
    // A null counts as 0. When the result is false `out` is not set, and the caller must take the
    // Variant path.
    switch (v.type) {
        case VarType::Null: out = 0; return true;
        case VarType::Int64: out = static_cast<double>(v.integer); return true;
        case VarType::Double:
        case VarType::Date: out = v.real; return true;
        default: return false;
    }
}

// AsInt64 (false where it would refuse: a text, a real past the whole numbers it takes).
bool whole_of(const Stored& v, int64_t& out) {
    switch (v.type) {
        case VarType::Null: out = 0; return true;
        case VarType::Int64: out = v.integer; return true;
        case VarType::Double:
        case VarType::Date:
            // 9.2e18 lies just below the largest int64_t, about 9.223e18, so the rounded value
            // fits; NaN and the infinities are refused too.
            if (!std::isfinite(v.real) || std::fabs(v.real) >= 9.2e18) return false;
            out = Round(v.real);
            return true;
        default: return false;
    }
}

}  // namespace

bool TField::IsNull() const {
    Stored stored;
    if (dataset_ != nullptr && dataset_->stored_value(index_, stored)) return stored_null(stored);
    return ValueRef().IsNullOrEmpty();
}

// Gives a view of the text without copying it, so the view must not be kept past a change of the
// value. False means null as well as not a text; it does not tell the two apart.
bool TField::TextInPlace(std::string_view& out) const {
    if (dataset_ == nullptr || DataType() != ftString) return false;
    switch (dataset_->stored_text(index_, out)) {
        case TDataSet::InPlace::Value: return true;
        case TDataSet::InPlace::Null: return false;
        case TDataSet::InPlace::Absent: break;
    }
    const Variant& v = ValueRef();
    if (v.Type() != VarType::String) return false;
    out = v.StringRef();
    return true;
}

std::string TField::AsString() const {
    std::string_view text;
    if (dataset_ != nullptr) {
        switch (dataset_->stored_text(index_, text)) {
            case TDataSet::InPlace::Value: return std::string(text);
            case TDataSet::InPlace::Null: return "";
            case TDataSet::InPlace::Absent: break;
        }
    }
    const Variant& v = ValueRef();
    if (v.IsNullOrEmpty()) return "";
    // A date is written by DateTimeToStr here, as text_of and coerce_to do, and not left to the
    // Variant's own conversion.
    if (v.Type() == VarType::Date) return DateTimeToStr(v.AsDateTime());
    return v.AsString();
}

int TField::AsInteger() const {
    Stored stored;
    int64_t whole;
    // `whole` is read only after whole_of has set it. A number outside int, such as 3000000000, is
    // not cut by the cast but goes on to the Variant's AsInteger, which decides what happens.
    if (dataset_ != nullptr && dataset_->stored_value(index_, stored) && whole_of(stored, whole) &&
        whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max())
        return static_cast<int>(whole);
    const Variant& v = ValueRef();
    return v.IsNullOrEmpty() ? 0 : v.AsInteger();
}

int64_t TField::AsLargeInt() const {
    Stored stored;
    int64_t whole;
    if (dataset_ != nullptr && dataset_->stored_value(index_, stored) && whole_of(stored, whole)) return whole;
    const Variant& v = ValueRef();
    return v.IsNullOrEmpty() ? 0 : v.AsInt64();
}

double TField::AsFloat() const {
    double number;
    // Only Absent goes on to the Variant, so this relies on stored_number setting `number` for a
    // null too. AsDateTime does the same.
    if (dataset_ != nullptr && dataset_->stored_number(index_, number) != TDataSet::InPlace::Absent) return number;
    const Variant& v = ValueRef();
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

Currency TField::AsCurrency() const {
    const Variant& v = ValueRef();
    return v.IsNullOrEmpty() ? Currency() : v.AsCurrency();
}

TDateTime TField::AsDateTime() const {
    double number;
    if (dataset_ != nullptr && dataset_->stored_number(index_, number) != TDataSet::InPlace::Absent) return number;
    const Variant& v = ValueRef();
    return v.IsNullOrEmpty() ? 0.0 : v.AsDateTime();
}

// A null reads as false, without asking the Variant to convert it.
bool TField::AsBoolean() const {
    const Variant& v = ValueRef();
    return !v.IsNullOrEmpty() && v.AsBoolean();
}

void TField::SetAsString(const std::string& s) { SetValue(Variant(s)); }

// Gives the converted value and stores nothing. conversion_error does not return, so no path
// leaves without a value.
Variant TField::Coerce(const Variant& v) const {
    try {
        return db::coerce_to(type_, v);
    } catch (const Exception& e) {
        conversion_error(*this, e);
    }
}

namespace {

// Whether a value is already what coerce_to would make of it for a field of this type.
bool already_field_type(TFieldType type, const Variant& v) {
    // True makes CoerceInPlace skip the conversion, so each line must agree with what coerce_to
    // produces for that type. An empty text is excluded because it still has to become Null.
    switch (v.Type()) {
        case VarType::Null: return true;
        case VarType::String: return (type == ftString || type == ftMemo || type == ftBlob) && !v.StringRef().empty();
        case VarType::Integer: return type == ftSmallint || type == ftInteger || type == ftWord;
        case VarType::Int64: return type == ftLargeint;
        case VarType::Double: return type == ftFloat || type == ftBCD;
        case VarType::Currency: return type == ftCurrency;
        case VarType::Boolean: return type == ftBoolean;
        case VarType::Date: return type == ftDate || type == ftTime || type == ftDateTime;
        default: return false;
    }
}

// The bytes of the first `chars` characters of a UTF-8 text; its whole size when it is shorter.
size_t utf8_bytes_of_chars(const std::string& s, size_t chars) {
    if (s.size() <= chars) return s.size();  // never more characters than bytes
    size_t n = 0, i = 0;
    while (i < s.size()) {
        if (n == chars) return i;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte of a character tells its length. For "ação", 6 bytes, and 2 characters, i
        // goes from 0 to 1 to 3, and the 3 bytes of "aç" are kept.
        i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        ++n;
    }
    // A last character with bytes missing can carry i past the end, so the size is returned and
    // not i.
    return s.size();
}

}  // namespace

// Does the work of Coerce on the caller's own Variant, leaving at once when nothing has to change.
void TField::CoerceInPlace(Variant& v) const {
    if (already_field_type(type_, v)) return;
    if (v.IsEmpty() || (v.Type() == VarType::String && v.StringRef().empty())) {
        v = Variant::Null();  // "" is null in a field of any type
        return;
    }
    try {
        v = db::coerce_to(type_, v);
    } catch (const Exception& e) {
        conversion_error(*this, e);
    }
}

namespace {

size_t utf8_chars(const std::string& s) {
    size_t n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted: "ação" has 6 bytes and
    // 4 characters.
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A text longer than the field is cut to Size characters in an in-memory table; over a table's
// column it is kept whole, and the post refuses it as the database would (CheckWidth), so an
// edit's exit handler still sees what was typed or pasted and nothing is ever stored cut.
void fit_text(const TField& f, Variant& v) {
    if (f.Size() <= 0 || f.OverColumn() || v.Type() != VarType::String) return;
    const std::string& s = v.StringRef();
    // The cut falls between characters, so it does not leave half of an accented letter.
    const size_t keep = utf8_bytes_of_chars(s, static_cast<size_t>(f.Size()));
    if (keep < s.size()) v.AssignString(std::string_view(s).substr(0, keep));
}

}  // namespace

Variant TStringField::Coerce(const Variant& v) const {
    // The conversion comes first because fit_text looks only at texts: a number becomes text here
    // and is then measured like one.
    Variant text = TField::Coerce(v);
    fit_text(*this, text);
    return text;
}

// Refuses a text too long for a table's column, counting characters and not bytes. The byte test
// comes first because a text of no more bytes than Size cannot have more characters; "ação" in a
// field of 4 fails that test with 6 bytes, is counted, and passes with 4.
void TStringField::CheckWidth(const Variant& v) const {
    if (!OverColumn() || Size() <= 0 || v.Type() != VarType::String) return;
    const std::string& s = v.StringRef();
    if (s.size() <= static_cast<size_t>(Size())) return;
    if (const size_t chars = utf8_chars(s); chars > static_cast<size_t>(Size()))
        throw EDatabaseError(db::text_too_long_message(Origin.empty() ? FieldName : Origin,
                                                        static_cast<long long>(chars), Size()));
}

void TStringField::CoerceInPlace(Variant& v) const {
    // A text that fits, as most values given to a text field are, is left as it is at once.
    if (v.Type() == VarType::String) {
        const std::string& s = v.StringRef();
        // Size is compared with bytes, which is cheap and errs only one way: an accented text that
        // does fit may miss this exit, and fit_text then leaves it whole.
        if (!s.empty() && (Size() <= 0 || s.size() <= static_cast<size_t>(Size()))) return;
    }
    TField::CoerceInPlace(v);
    fit_text(*this, v);
}

// Blank text clears the field. The error message quotes `s` as it was typed, not the trimmed text.
void TNumericField::SetAsString(const std::string& s) {
    const std::string t = Trim(s);
    if (t.empty()) {
        SetValue(Variant::Null());
        return;
    }
    double d = 0;
    if (!TryStrToFloat(t, d)) typed_value_error(*this, s, " não é um número.");
    if (DataType() == ftCurrency) {
        // Currency is built from the text itself, not from `d`, so the amount does not pass
        // through a binary fraction; TryStrToFloat has only checked it.
        SetValue(Variant(Currency::FromString(t)));
    } else {
        SetValue(Variant(d));
    }
}

// A null gives empty text even when there is a DisplayFormat, so it does not show as a formatted
// zero.
std::string TFloatField::AsString() const {
    double number;
    const TDataSet::InPlace in_place = DataSet() != nullptr ? DataSet()->stored_number(Index(), number) : TDataSet::InPlace::Absent;
    if (in_place == TDataSet::InPlace::Null) return "";
    if (in_place == TDataSet::InPlace::Value) return DisplayFormat.empty() ? FloatToStr(number) : FormatFloat(DisplayFormat, number);
    const Variant& v = ValueRef();
    if (v.IsNullOrEmpty()) return "";
    if (!DisplayFormat.empty()) return FormatFloat(DisplayFormat, v.AsFloat());
    return FloatToStr(v.AsFloat());
}

// Follows the same steps as the float field; a null gives empty text and not the date that stands
// for zero.
std::string TDateTimeField::AsString() const {
    double date;
    const TDataSet::InPlace in_place = DataSet() != nullptr ? DataSet()->stored_number(Index(), date) : TDataSet::InPlace::Absent;
    if (in_place == TDataSet::InPlace::Null) return "";
    if (in_place == TDataSet::InPlace::Value) return DisplayFormat.empty() ? DateTimeToStr(date) : FormatDateTime(DisplayFormat, date);
    const Variant& v = ValueRef();
    if (v.IsNullOrEmpty()) return "";
    if (!DisplayFormat.empty()) return FormatDateTime(DisplayFormat, v.AsDateTime());
    return DateTimeToStr(v.AsDateTime());
}

void TDateTimeField::SetAsString(const std::string& s) {
    const std::string t = Trim(s);
    if (t.empty()) {
        SetValue(Variant::Null());
        return;
    }
    TDateTime d = 0;
    if (!TryStrToDateTime(t, d)) typed_value_error(*this, s, " não é uma data.");
    // FromDate marks the number as a date, the kind that already_field_type accepts for a date
    // field without conversion.
    SetValue(Variant::FromDate(d));
}

bool TBlobField::Modified() const { return DataSet() != nullptr && DataSet()->field_modified(Index()); }

// ftMemo and ftUnknown become string fields, and ftBoolean a plain TField. `size` is used only for
// the string fields. With the types listed and no default, a compiler can warn when a new one is
// not handled.
std::unique_ptr<TField> MakeField(TDataSet* ds, const std::string& name, TFieldType type, int size, TFieldKind kind) {
    switch (type) {
        case ftSmallint: return std::make_unique<TSmallintField>(ds, name, kind);
        case ftInteger:
        case ftWord: return std::make_unique<TIntegerField>(ds, name, kind, type);
        case ftLargeint: return std::make_unique<TLargeintField>(ds, name, kind);
        case ftFloat: return std::make_unique<TFloatField>(ds, name, kind);
        case ftCurrency: return std::make_unique<TCurrencyField>(ds, name, kind);
        case ftBCD: return std::make_unique<TBCDField>(ds, name, kind);
        case ftDate:
        case ftTime:
        case ftDateTime: return std::make_unique<TDateTimeField>(ds, name, kind);
        case ftBlob: return std::make_unique<TBlobField>(ds, name, kind);
        case ftString:
        case ftMemo:
        case ftUnknown:
        case ftBoolean:
            break;
    }
    if (type == ftBoolean) return std::make_unique<TField>(ds, name, ftBoolean, 0, kind);
    return std::make_unique<TStringField>(ds, name, size, kind);
}

// A bad index throws, whereas FindField answers an unknown name with nullptr.
TField* TFields::operator[](int i) const {
    if (i < 0 || i >= Count()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return items_[static_cast<size_t>(i)].get();
}

namespace {

// Only a to z change, whatever the locale; accented letters are compared byte for byte.
char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a == b) return true;  // names are mostly written as the columns are
    for (size_t i = 0; i < a.size(); ++i) {
        if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
    }
    return true;
}

// The upper-case form of a name, in place when it is short.
class UpperName {
public:
    // Names of up to 64 bytes need no allocation. The view points into this object, so it may be
    // used only while the object lives: both callers finish with it within the same expression.
    explicit UpperName(std::string_view name) {
        char* out = name.size() <= sizeof small_ ? small_ : (large_.resize(name.size()), large_.data());
        for (size_t i = 0; i < name.size(); ++i) out[i] = upper_ascii(name[i]);
        view_ = std::string_view(out, name.size());
    }
    std::string_view view() const { return view_; }

private:
    char small_[64];
    std::string large_;
    std::string_view view_;
};

}  // namespace

// Rebuilds both indexes and empties the memo, whose positions may no longer hold. The recorded
// count lets FindField notice that fields were added or removed.
void TFields::reindex() const {
    index_.clear();
    exact_.clear();
    memo_.fill(Memo{});
    indexed_count_ = items_.size();
    // The first field of a name wins, as in a scan from the start.
    for (size_t i = 0; i < items_.size(); ++i) {
        const std::string upper(UpperName(items_[i]->FieldName).view());
        // Only the field that wins the upper-case name gets an exact entry. With "Nome" before
        // "NOME", a search for "NOME" misses exact_ and finds "Nome" through index_, as a scan
        // from the start would.
        if (index_.emplace(upper, Entry{i, items_[i].get()}).second)
            exact_.emplace(items_[i]->FieldName, Entry{i, items_[i].get()});
    }
}

// Tries the memo, then the exact name, then the upper-case name, and at last scans the list. A
// change in the number of fields rebuilds the indexes first; a replacement or renaming that keeps
// the number is caught by the checks on each hit.
TField* TFields::FindField(std::string_view name) const {
    if (indexed_count_ != items_.size()) reindex();
    // The slot comes from the address of the name's characters, so a caller that passes the same
    // literal again finds its last answer. Names that share a slot only overwrite each other.
    Memo& memo = memo_[(reinterpret_cast<uintptr_t>(name.data()) >> 3) % memo_.size()];
    const auto valid = [&](size_t position, const TField* field) {
        // Compares pointers without following the remembered one, which may belong to a field that
        // no longer exists.
        return position < items_.size() && items_[position].get() == field;
    };
    // The same address may hold another text by now, so the name itself is compared too. That
    // comparison is exact: "codigo" for the field CODIGO goes on to index_ each time.
    if (memo.text == name.data() && memo.size == name.size() && valid(memo.position, memo.field) &&
        memo.field->FieldName == name)
        return items_[memo.position].get();
    const auto remember = [&](size_t position) {
        memo = Memo{name.data(), name.size(), position, items_[position].get()};
        return items_[position].get();
    };
    if (const auto hit = exact_.find(name); hit != exact_.end()) {
        const Entry& e = hit->second;
        if (valid(e.position, e.field) && e.field->FieldName == name) return remember(e.position);
    }
    const auto it = index_.find(UpperName(name).view());
    if (it != index_.end()) {
        const Entry& e = it->second;
        // The entry may still point at the right object after a renaming, so its present name is
        // checked as well.
        if (valid(e.position, e.field) && same_name(e.field->FieldName, name)) return remember(e.position);
    }
    // Not where the index says: the list changed in place (a field replaced or renamed).
    for (size_t i = 0; i < items_.size(); ++i) {
        if (same_name(items_[i]->FieldName, name)) {
            // Rebuilding here lets the next search for this name use the index; items_ does not
            // change, so i still holds.
            reindex();
            return items_[i].get();
        }
    }
    // A miss is not remembered, so each search for an unknown name scans the whole list.
    return nullptr;
}

std::string TNumericField::AsString() const {
    Stored stored;
    double number;
    if (DataSet() != nullptr && DataSet()->stored_value(Index(), stored) && number_of(stored, number)) {
        // Without a format the text follows the stored type, so a whole number shows no decimals;
        // a null gives empty text in either case.
        if (DisplayFormat.empty() || stored.type == VarType::Null) return text_of(stored);
        return FormatFloat(DisplayFormat, number);
    }
    const Variant& v = ValueRef();
    // Reached when the value cannot be read in place or is stored as text; a null goes to
    // TField::AsString, which gives empty text.
    if (DisplayFormat.empty() || v.IsNullOrEmpty()) return TField::AsString();
    return FormatFloat(DisplayFormat, v.AsFloat());
}
