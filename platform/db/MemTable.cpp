/*
 * Keeps a dataset whose columns come from a declared list: the list can change only while the
 * table is closed, and each opening builds the fields anew from it and starts with no rows.
 */
#include "platform/db/MemTable.h"

#include "platform/core/Exceptions.h"

TMemTable::TMemTable(TComponent* AOwner) : TDataSet(AOwner) {}

TMemTable::~TMemTable() {
    // An exception leaving a destructor would end the program, so a failing Close is dropped.
    try {
        Close();
    } catch (...) {
    }
}

void TMemTable::AddFieldDef(const std::string& name, TFieldType type, int size) {
    if (Active()) DatabaseError("não é possível declarar um campo de uma tabela aberta");
    defs_.push_back({name, type, size});
}

void TMemTable::ClearFieldDefs() {
    if (Active()) DatabaseError("não é possível declarar um campo de uma tabela aberta");
    defs_.clear();
}

void TMemTable::OpenCursor(std::vector<db::PackedRow>& rows) {
    if (defs_.empty()) DatabaseError("a tabela não tem campos");
    std::vector<std::unique_ptr<TField>> fields;
    for (const TFieldDef& d : defs_) fields.push_back(MakeField(this, d.Name, d.DataType, d.Size));
    RebuildFields(std::move(fields));
    rows.clear();
}

void TMemTable::EmptyTable() {
    if (!Active()) return;
    Close();
    Open();
}
