/*
 * Resolves a source and field name to a live field, and ties a control's typed text to that
 * source's events. Lookups return nullptr or "" when something is absent, whereas editable_field
 * throws, so callers can write to its result at once. TypedTextLink registers one listener in
 * start and removes it in stop.
 */
#include "platform/ui/DataBinding.h"

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Fields.h"

namespace ui {

TDataSet* bound_dataset(TDataSource* source) { return source ? source->DataSet() : nullptr; }

TField* bound_field(TDataSource* source, const std::string& field_name) {
    TDataSet* ds = bound_dataset(source);
    if (!ds || !ds->Active() || field_name.empty()) return nullptr;
    return ds->FindField(field_name);
}

std::string bound_text(TDataSource* source, const std::string& field_name) {
    TField* field = bound_field(source, field_name);
    return field ? field->AsString() : std::string();
}

TField& editable_field(TDataSource* source, const std::string& field_name, const TComponent& control) {
    TField* field = bound_field(source, field_name);
    if (!field)
        throw EDatabaseError("'" + control.Name + "': o campo '" + field_name + "' não está disponível");
    // Tested before Edit, so a refused write does not put the dataset into edit.
    if (field->ReadOnly)
        throw EDatabaseError("O campo '" + field->FieldName + "' não pode ser modificado");
    TDataSet* ds = field->DataSet();
    if (ds->State() == dsBrowse && source->AutoEdit) ds->Edit();
    // The state is read again because Edit may have just changed it.
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        throw EDatabaseError("a consulta não está em edição nem em inclusão");
    return *field;
}

void TypedTextLink::start(TDataSource* source, std::function<void()> update_record, std::function<void()> drop) {
    // While linked, a second start is ignored and the first callbacks stay.
    if (source_ || !source) return;
    source_ = source;
    TDataSource::Listener listener;
    listener.data_changed = [drop = std::move(drop)](TField* field) {
        // A change to a single field keeps the typed text.
        if (!field) drop();  // the whole row changed
    };
    listener.update_record = std::move(update_record);
    id_ = source->AddListener(std::move(listener));
}

void TypedTextLink::stop() {
    if (!source_) return;
    source_->RemoveListener(id_);
    // Makes a repeated stop harmless and lets start link again.
    source_ = nullptr;
}

}  // namespace ui
