#pragma once
// TUpdateSQL: the insert, modify and delete statements through which a dataset's changes
// reach the database. ":FIELD" is the row's new value of FIELD, ":OLD_FIELD" its value as read.
// An empty statement does nothing for its kind. A plain INSERT, UPDATE or DELETE must change
// exactly one row, or the apply fails (another user may have changed or deleted the row); a
// block is not counted.
//
// A plain UPDATE writes only while the stored row still holds what the dataset read for every
// column it writes (db/RowGuard.h): a field read from that column of the table (or the column
// as `ReadAs` reads it) is compared, null-safe, in the statement's own condition. When another
// user changed the row meanwhile, nothing is written, the row is read again (the dataset's
// ReadStoredRow) and db::ERowChanged tells the person so.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"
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
    // A written column that the dataset reads through an expression of the stored column
    // ("OBSERVACAO" read as "SUBSTR(OBSERVACAO, 1, 255)"): the guard compares that expression.
    std::map<std::string, std::string> ReadAs;
    // The modify writes only the columns whose value changed, so that two users' changes of
    // different columns both stand; each still under the guard.
    bool WritesChangedOnly = false;

    // Runs the statement of that kind for a row of the dataset (on the dataset's database). A
    // guarded modify gives `values` the guarded columns as stored by it (a value the statement
    // wrote as NVL(:X, 0) reads 0), so that the row's next save compares what is stored.
    void ApplyValues(TDataSet& dataset, TUpdateKind kind, std::vector<Variant>& values,
                     const std::vector<Variant>& original);

private:
    struct Guarded;
    Guarded GuardedModify(TDataSet& dataset, const std::string& text, const std::vector<Variant>& values,
                          const std::vector<Variant>& original);
    void ReadWritten(TDataSet& dataset, const Guarded& guarded, std::vector<Variant>& values);
};

namespace db {
// A row that another user changed after the dataset read it: nothing was written. `stored`
// holds the row as it is stored now, in the dataset's field order.
class ERowChanged : public EDatabaseError {
public:
    explicit ERowChanged(std::vector<Variant> now);
    std::vector<Variant> stored;
};
}  // namespace db
