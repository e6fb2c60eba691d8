#pragma once
// TMemTable: a dataset held in memory with declared fields (the host's result tables). Open
// starts it empty; rows are appended, edited and deleted in memory; Close forgets them.
#include <string>
#include <vector>

#include "platform/db/DataSet.h"

struct TFieldDef {
    std::string Name;
    TFieldType DataType = ftString;
    int Size = 0;  // characters of a text field (0: no limit); longer texts are cut
};

class TMemTable : public TDataSet {
public:
    explicit TMemTable(TComponent* AOwner);
    ~TMemTable() override;

    // Declared before Open; EDatabaseError while open.
    void AddFieldDef(const std::string& name, TFieldType type, int size = 0);
    const std::vector<TFieldDef>& FieldDefs() const { return defs_; }
    void ClearFieldDefs();

    void CreateDataSet() { Open(); }
    void EmptyTable();  // every row removed; stays open

protected:
    void OpenCursor(std::vector<db::PackedRow>& rows) override;
    bool Editable() const override { return true; }
    void WriteThrough(TUpdateKind, int, std::vector<Variant>&, const std::vector<Variant>&) override {}

private:
    std::vector<TFieldDef> defs_;
};
