#pragma once
// TField and its classes: a column of a dataset, read and written on the dataset's current row.
// A null field reads as "" (text), 0 (numbers) and 0 (dates); assigning "" makes it null.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/db/FieldTypes.h"

class TDataSet;

enum TFieldKind { fkData, fkCalculated };

class TField {
public:
    TField(TDataSet* dataset, std::string name, TFieldType type, int size, TFieldKind kind);
    virtual ~TField() = default;
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    virtual const char* ClassName() const { return "TField"; }

    std::string FieldName;
    std::string DisplayLabel;  // FieldName unless set
    std::string DisplayFormat;
    std::string EditMask;  // kept for the screens that read it; the headless edits take text as typed
    bool Visible = true;
    bool ReadOnly = false;
    // The table column the field is read from ("BANCO.NOME"); empty for an expression and in an
    // in-memory table.
    std::string Origin;

    TDataSet* DataSet() const { return dataset_; }
    TFieldType DataType() const { return type_; }
    TFieldKind FieldKind() const { return kind_; }
    int Size() const { return size_; }
    int Index() const { return index_; }
    bool Calculated() const { return kind_ == fkCalculated; }

    // The current row's value (Null when null), its value as read, and the new value.
    Variant Value() const;
    // The value without a copy, for reading it at once (valid until the row changes).
    const Variant& ValueRef() const;
    Variant AsVariant() const { return Value(); }
    Variant OldValue() const;
    Variant NewValue() const { return Value(); }
    bool IsNull() const;
    // A text field's text where the row holds it, without a copy (valid until the row changes
    // or the cursor moves); false for a field of another type or a value that is not a text.
    bool TextInPlace(std::string_view& out) const;

    virtual std::string AsString() const;
    int AsInteger() const;
    int64_t AsLargeInt() const;
    double AsFloat() const;
    Currency AsCurrency() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const;

    // Writing needs the dataset in edit or insert state (a calculated field: in its event).
    void SetValue(const Variant& v);
    void SetAsVariant(const Variant& v) { SetValue(v); }
    virtual void SetAsString(const std::string& s);
    void SetAsInteger(int v) { SetValue(Variant(v)); }
    void SetAsLargeInt(int64_t v) { SetValue(Variant::FromInt64(v)); }
    void SetAsFloat(double v) { SetValue(Variant(v)); }
    void SetAsCurrency(Currency v) { SetValue(Variant(v)); }
    void SetAsDateTime(TDateTime v) { SetValue(Variant::FromDate(v)); }
    void SetAsBoolean(bool v) { SetValue(Variant(v)); }
    void Clear() { SetValue(Variant::Null()); }

    // Whether the field is read from a table's column (a query's), rather than an expression or
    // an in-memory table's.
    bool OverColumn() const { return over_column_; }

    // The value converted to what this field holds. A text longer than a text field's Size is
    // cut to Size in an in-memory table; over a table's column it is kept whole for CheckWidth.
    virtual Variant Coerce(const Variant& v) const;
    // Refuses, as the database refuses it, a text longer than the table column the field is
    // over, naming the column ("valor muito grande para a coluna BANCO.NOME (tamanho 75,
    // máximo 60)"); run by the post.
    virtual void CheckWidth(const Variant&) const {}
    // The same in place: a value already of the field's type is left untouched (no copy).
    virtual void CoerceInPlace(Variant& v) const;

private:
    friend class TDataSet;
    TDataSet* dataset_;
    TFieldType type_;
    int size_;
    TFieldKind kind_;
    int index_ = -1;
    bool over_column_ = false;
};

class TStringField : public TField {
public:
    TStringField(TDataSet* ds, std::string name, int size, TFieldKind kind = fkData)
        : TField(ds, std::move(name), ftString, size, kind) {}
    const char* ClassName() const override { return "TStringField"; }
    Variant Coerce(const Variant& v) const override;
    void CoerceInPlace(Variant& v) const override;
    void CheckWidth(const Variant& v) const override;
};

class TNumericField : public TField {
public:
    using TField::TField;
    const char* ClassName() const override { return "TNumericField"; }
    void SetAsString(const std::string& s) override;  // "12,5" in the format settings
    // DisplayFormat when set (a sum of whole amounts is an integer field, shown as money all
    // the same), else the value's own text.
    std::string AsString() const override;
};

class TIntegerField : public TNumericField {
public:
    TIntegerField(TDataSet* ds, std::string name, TFieldKind kind = fkData, TFieldType t = ftInteger)
        : TNumericField(ds, std::move(name), t, 0, kind) {}
    const char* ClassName() const override { return "TIntegerField"; }
};

class TSmallintField : public TIntegerField {
public:
    TSmallintField(TDataSet* ds, std::string name, TFieldKind kind = fkData)
        : TIntegerField(ds, std::move(name), kind, ftSmallint) {}
    const char* ClassName() const override { return "TSmallintField"; }
};

class TLargeintField : public TNumericField {
public:
    TLargeintField(TDataSet* ds, std::string name, TFieldKind kind = fkData)
        : TNumericField(ds, std::move(name), ftLargeint, 0, kind) {}
    const char* ClassName() const override { return "TLargeintField"; }
};

class TFloatField : public TNumericField {
public:
    TFloatField(TDataSet* ds, std::string name, TFieldKind kind = fkData, TFieldType t = ftFloat)
        : TNumericField(ds, std::move(name), t, 0, kind) {}
    const char* ClassName() const override { return "TFloatField"; }
    std::string AsString() const override;  // FloatToStr, or DisplayFormat when set
};

class TCurrencyField : public TFloatField {
public:
    TCurrencyField(TDataSet* ds, std::string name, TFieldKind kind = fkData)
        : TFloatField(ds, std::move(name), kind, ftCurrency) {}
    const char* ClassName() const override { return "TCurrencyField"; }
};

class TBCDField : public TNumericField {
public:
    TBCDField(TDataSet* ds, std::string name, TFieldKind kind = fkData)
        : TNumericField(ds, std::move(name), ftBCD, 0, kind) {}
    const char* ClassName() const override { return "TBCDField"; }
};

class TDateTimeField : public TField {
public:
    TDateTimeField(TDataSet* ds, std::string name, TFieldKind kind = fkData)
        : TField(ds, std::move(name), ftDateTime, 0, kind) {}
    const char* ClassName() const override { return "TDateTimeField"; }
    std::string AsString() const override;  // DateTimeToStr, or DisplayFormat when set
    void SetAsString(const std::string& s) override;  // in the short date format
};

class TBlobField : public TField {
public:
    TBlobField(TDataSet* ds, std::string name, TFieldKind kind = fkData)
        : TField(ds, std::move(name), ftBlob, 0, kind) {}
    const char* ClassName() const override { return "TBlobField"; }
    // Set when the blob was written since the row was last read, posted or cancelled.
    bool Modified() const;
    std::string AsBytes() const { return AsString(); }
};

// Makes the field class for a type.
std::unique_ptr<TField> MakeField(TDataSet* ds, const std::string& name, TFieldType type, int size,
                                  TFieldKind kind = fkData);

// The fields of a dataset, in column order; names compare without regard to case.
class TFields {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    TField* operator[](int i) const;  // EListError outside 0..Count-1
    TField* FindField(std::string_view name) const;
    std::vector<std::unique_ptr<TField>>& items() { return items_; }
    const std::vector<std::unique_ptr<TField>>& items() const { return items_; }

private:
    // Name lookups run for every field read of every row: an index by the upper-case name (the
    // first field of a name wins) that a lookup checks against the list and rebuilds when the
    // list has changed.
    struct Hash {
        using is_transparent = void;  // looked up by the caller's text, without a copy
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        size_t position;
        const TField* field;
    };
    void reindex() const;

    std::vector<std::unique_ptr<TField>> items_;
    mutable std::unordered_map<std::string, Entry, Hash, std::equal_to<>> index_;
    // The same by the name as written, tried first: callers mostly write a column's own name.
    mutable std::unordered_map<std::string, Entry, Hash, std::equal_to<>> exact_;
    mutable size_t indexed_count_ = static_cast<size_t>(-1);
    // The fields last found, by where the caller's text lies: a job names the same columns with
    // the same literals row after row. A hit is checked against the list and the name itself.
    struct Memo {
        const char* text = nullptr;
        size_t size = 0;
        size_t position = 0;
        const TField* field = nullptr;
    };
    mutable std::array<Memo, 64> memo_{};
};
