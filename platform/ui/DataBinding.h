#pragma once
// How a data-aware control reaches its field: a data source and a field name. Controls read
// their field whenever they are looked at (nothing is painted, so nothing needs refreshing),
// and write to it through the rules of the platform: a browsing dataset whose source allows
// it goes into edit first; a control without an active field cannot write.
#include <functional>
#include <string>

#include "platform/core/Variant.h"

class TComponent;
class TDataSet;
class TDataSource;
class TField;

namespace ui {

// The source's dataset, or nullptr.
TDataSet* bound_dataset(TDataSource* source);
// The field of an active dataset, or nullptr (no source, closed dataset, unknown name).
TField* bound_field(TDataSource* source, const std::string& field_name);
// The field's text; "" without a field.
std::string bound_text(TDataSource* source, const std::string& field_name);

// The field, ready to be written: the dataset is put into edit when it browses (and the
// source's AutoEdit allows it). EDatabaseError naming the control when there is no active
// field, the field is read-only, or the dataset is not editing.
TField& editable_field(TDataSource* source, const std::string& field_name, const TComponent& control);

// While a control holds typed text its field has not had yet, it listens to its source: a
// post asks it to hand the text over first, and another row (a scroll, a cancel) drops it.
class TypedTextLink {
public:
    TypedTextLink() = default;
    TypedTextLink(const TypedTextLink&) = delete;
    TypedTextLink& operator=(const TypedTextLink&) = delete;
    ~TypedTextLink() { stop(); }
    void start(TDataSource* source, std::function<void()> update_record, std::function<void()> drop);
    void stop();

private:
    TDataSource* source_ = nullptr;
    int id_ = 0;
};

}  // namespace ui
