#pragma once
// TQuery: a statement on a named database. Its parameters follow the statement text (parsed
// again whenever SQL changes, keeping the values of the names that remain). Open reads the
// first page of rows and the rest as they are needed (db/Cursor.h); fields are typed by the
// columns' declared types.
#include <memory>
#include <string>

#include "platform/core/Classes.h"
#include "platform/db/Connection.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSet.h"
#include "platform/db/Params.h"
#include "platform/db/ParamScanner.h"

class TDatabase;
class TDataSource;

class TQuery : public TDataSet {
public:
    explicit TQuery(TComponent* AOwner);
    ~TQuery() override;

    std::string DatabaseName;
    TStrings SQL;
    TParams Params;
    // The master: a parameter given no value takes the value of its row's field of that name.
    TDataSource* DataSource = nullptr;

    TParam* ParamByName(const std::string& name) const { return Params.ParamByName(name); }
    int ParamCount() const { return Params.Count(); }
    // Where each parameter is written in the statement (scanned from SQL).
    const db::ScannedSql& Scanned() const { return scanned_; }

    // Runs the statement (several may run on the same query, one after another).
    void ExecSQL();
    long RowsAffected() const { return rows_affected_; }
    void Prepare() {}
    void UnPrepare() {}

    // A lookup run again and again with new parameter values: the statement runs as Open runs
    // it and `row` takes its first row's values as the fields would give them (the fields are
    // made as Open makes them), without the dataset being opened: it stays closed. False when
    // the statement gives no row.
    bool LookUp(std::vector<Variant>& row);

    // The database named by DatabaseName in the current plug-in's context.
    TDatabase* Database() const;
    TDatabase* database_for_updates() const override;
    // The statement again, its parameters as bound, narrowed to the row of these keys.
    bool ReadStoredRow(const std::vector<std::pair<std::string, Variant>>& keys, std::vector<Variant>& row) override;

protected:
    void OpenCursor(std::vector<db::PackedRow>& rows) override;
    void CloseCursor() override;
    bool CursorHasMore() const override { return rows_ahead_ && !rows_ahead_->at_end(); }
    void FetchCursor(size_t count, std::vector<db::PackedRow>& rows) override {
        if (rows_ahead_) rows_ahead_->fetch(count, rows);
    }
    bool CursorRowsFrom(size_t skip, size_t count, std::vector<db::PackedRow>& rows) override;
    bool CountCursorRows(size_t& count) override;
    bool Editable() const override { return CachedUpdates || UpdateObject != nullptr; }

private:
    void SQLChanged();
    // The parameters' values in statement order (a master's field for one left without), into
    // `values`.
    void BoundValues(std::vector<Variant>& values);
    // The statement's cursor, run with the parameters' values (copied into `kept` when given).
    std::unique_ptr<db::Cursor> RunCursor(TDatabase& database, std::vector<Variant>* kept = nullptr);
    // The fields' descriptions for the cursor's columns.
    const std::vector<FieldSpec>& SpecsOf(const db::Cursor& cursor);
    db::ResultSet Run();

    db::ScannedSql scanned_;
    TDatabase* open_on_ = nullptr;  // the database it is open on (registered there)
    long rows_affected_ = 0;
    std::unique_ptr<db::Cursor> rows_ahead_;  // the open query's rows not read yet
    // The fields' descriptions of the last opening, and the columns they were made from.
    std::vector<FieldSpec> specs_;
    std::vector<db::ResultColumn> specs_of_;
    // The list of the values bound at the last opening, kept for the next.
    std::vector<Variant> spare_bound_;
    // The values the open cursor was run with: a page read alone runs the statement with them.
    std::vector<Variant> opened_with_;
    std::vector<db::PackedRow> looked_up_;  // LookUp's rows, the list kept
};
