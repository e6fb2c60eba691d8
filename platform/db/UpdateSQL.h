#pragma once
// TUpdateSQL: the insert, modify and delete statements through which a dataset's changes
// reach the database. ":FIELD" is the row's new value of FIELD, ":OLD_FIELD" its value as read.
// An empty statement does nothing for its kind. A plain INSERT, UPDATE or DELETE must change
// exactly one row, or the apply fails (another user may have changed or deleted the row); a
// block is not counted.
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Component.h"
#include "platform/core/Variant.h"
#include "platform/db/DataSet.h"

class TUpdateSQL : public TComponent {
public:
    explicit TUpdateSQL(TComponent* AOwner);

    TStrings InsertSQL;
    TStrings ModifySQL;
    TStrings DeleteSQL;
    TStrings& SQL(TUpdateKind kind);
    TDataSet* DataSet = nullptr;  // informative; the dataset applying passes itself

    // Runs the statement of that kind for a row of the dataset (on the dataset's database).
    void ApplyValues(TDataSet& dataset, TUpdateKind kind, const std::vector<Variant>& values,
                     const std::vector<Variant>& original);
};
