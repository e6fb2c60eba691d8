#pragma once
// TParam and TParams: the parameters of a statement, or a free list of named values.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/db/FieldTypes.h"

enum TParamType { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

class TParam {
public:
    TParam(std::string name, TFieldType type = ftUnknown, TParamType param_type = ptInput)
        : Name(std::move(name)), DataType(type), ParamType(param_type) {}

    std::string Name;
    TFieldType DataType;
    TParamType ParamType;

    // Empty until a value is given (then the statement may run); Clear() gives Null.
    const Variant& Value() const { return value_; }
    void SetValue(const Variant& v) { value_ = v; }
    bool IsNull() const { return value_.IsNullOrEmpty(); }
    bool Bound() const { return !value_.IsEmpty(); }
    void Clear() { value_ = Variant::Null(); }

    std::string AsString() const { return value_.AsString(); }
    int AsInteger() const { return value_.IsNullOrEmpty() ? 0 : value_.AsInteger(); }
    double AsFloat() const { return value_.IsNullOrEmpty() ? 0 : value_.AsFloat(); }
    Currency AsCurrency() const { return value_.IsNullOrEmpty() ? Currency() : value_.AsCurrency(); }
    TDateTime AsDateTime() const { return value_.IsNullOrEmpty() ? 0 : value_.AsDateTime(); }

    // Each setter also sets the data type, as the platform's do.
    void SetAsString(const std::string& v) { DataType = ftString; value_ = Variant(v); }
    void SetAsInteger(int v) { DataType = ftInteger; value_ = Variant(v); }
    void SetAsLargeInt(int64_t v) { DataType = ftLargeint; value_ = Variant::FromInt64(v); }
    void SetAsFloat(double v) { DataType = ftFloat; value_ = Variant(v); }
    void SetAsCurrency(Currency v) { DataType = ftCurrency; value_ = Variant(v); }
    void SetAsDateTime(TDateTime v) { DataType = ftDateTime; value_ = Variant::FromDate(v); }
    void SetAsDate(TDateTime v) { DataType = ftDate; value_ = Variant::FromDate(v); }
    void SetAsBoolean(bool v) { DataType = ftBoolean; value_ = Variant(v); }

    // The value as the statement binds it: converted to DataType when one is set.
    Variant BindValue() const;

private:
    Variant value_;
};

class TParams {
public:
    TParams() = default;
    TParams(const TParams& other);
    TParams& operator=(const TParams& other);

    int Count() const { return static_cast<int>(items_.size()); }
    TParam* operator[](int i) const;  // EListError outside 0..Count-1
    TParam* Items(int i) const { return (*this)[i]; }
    TParam* FindParam(const std::string& name) const;  // without regard to case; nullptr
    TParam* ParamByName(const std::string& name) const;  // EDatabaseError "Parameter 'x' not found"
    TParam* CreateParam(TFieldType type, const std::string& name, TParamType param_type);
    void Clear() { items_.clear(); }

    // Replaces the list by these names, keeping the type and value of a name already present.
    void Rebuild(const std::vector<std::string>& names);

private:
    std::vector<std::unique_ptr<TParam>> items_;
};
