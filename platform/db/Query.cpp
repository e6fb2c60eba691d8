#include "platform/db/Query.h"

#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/Database.h"
#include "platform/db/FieldTypes.h"

TQuery::TQuery(TComponent* AOwner) : TDataSet(AOwner) {
    SQL.OnChange = [this] { SQLChanged(); };
}

TQuery::~TQuery() {
    try {
        Close();
    } catch (...) {
    }
    if (open_on_ != nullptr) open_on_->unregister_dataset(this);
    SQL.OnChange = nullptr;
}

void TQuery::SQLChanged() {
    if (Active()) Close();
    scanned_ = db::scan_params(SQL.Text());
    Params.Rebuild(scanned_.names);
}

TDatabase* TQuery::Database() const {
    TDatabase* d = TDatabase::Find(DatabaseName);
    if (d == nullptr) DatabaseError("banco de dados '" + DatabaseName + "' não encontrado");
    return d;
}

TDatabase* TQuery::database_for_updates() const { return open_on_ != nullptr ? open_on_ : Database(); }

void TQuery::BoundValues(std::vector<Variant>& values) {
    // The statement as scanned at its last change: the text is not joined again per opening.
    if (std::all_of(scanned_.text.begin(), scanned_.text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; }))
        DatabaseError("a consulta não tem comando");
    values.clear();
    values.reserve(static_cast<size_t>(Params.Count()));
    for (int i = 0; i < Params.Count(); ++i) {
        TParam* p = Params[i];
        // A parameter without a value takes the master row's field of the same name.
        if (!p->Bound() && DataSource != nullptr && DataSource->DataSet() != nullptr &&
            DataSource->DataSet()->Active()) {
            if (TField* f = DataSource->DataSet()->FindField(p->Name)) {
                values.push_back(f->Value());
                continue;
            }
        }
        if (!p->Bound() && p->ParamType != ptOutput) DatabaseError("falta o valor do parâmetro '" + p->Name + "'");
        values.push_back(p->BindValue());
    }
}

bool TQuery::ReadStoredRow(const std::vector<std::pair<std::string, Variant>>& keys, std::vector<Variant>& row) {
    std::vector<Variant> bound;
    BoundValues(bound);
    // The statement may end in a line comment: it is closed on a line of its own.
    std::string text = "SELECT * FROM (\r\n" + scanned_.text + "\r\n) WHERE ";
    for (size_t k = 0; k < keys.size(); ++k)
        text += (k == 0 ? "" : " AND ") + keys[k].first + " = :VESKA_CHAVE_LIDA_" + std::to_string(k);
    const db::ScannedSql scanned = db::scan_params(text);
    std::vector<Variant> values;
    for (const std::string& name : scanned.names) {
        const size_t n = scanned_.names.size();
        size_t i = 0;
        while (i < n && !SameText(scanned_.names[i], name)) ++i;
        if (i < n) {
            values.push_back(bound[i]);
            continue;
        }
        values.push_back(keys.at(static_cast<size_t>(StrToInt(name.substr(name.rfind('_') + 1)))).second);
    }
    const db::ResultSet result = database_for_updates()->connection().run(scanned, values);
    if (result.rows.size() != 1) return false;
    row.resize(static_cast<size_t>(FieldCount()), Variant::Null());
    for (size_t c = 0; c < result.columns.size(); ++c)
        if (TField* f = FindField(result.columns[c].name); f != nullptr && !f->Calculated())
            row[static_cast<size_t>(f->Index())] = result.rows[0][c];
    return true;
}

db::ResultSet TQuery::Run() {
    std::vector<Variant> values;
    BoundValues(values);
    TDatabase* database = Database();
    const std::vector<Variant> bound = values;
    db::ResultSet result = database->connection().run(scanned_, values);
    // Output parameters of a block come back in their parameter.
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].Type() != bound[i].Type() || values[i] != bound[i]) Params[static_cast<int>(i)]->SetValue(values[i]);
    }
    rows_affected_ = result.changes < 0 ? 0 : result.changes;
    return result;
}

void TQuery::ExecSQL() {
    CheckBrowseMode();
    Run();
}

namespace {

// Rows read at the opening: a screen's first page of them.
constexpr size_t kFirstPage = 100;

}  // namespace

void TQuery::OpenCursor(std::vector<db::PackedRow>& rows) {
    TDatabase* database = Database();
    rows_ahead_ = RunCursor(*database, &opened_with_);
    // The values keep the form SQLite gave them: the dataset gives each its field's type as it
    // is read.
    SetFields(SpecsOf(*rows_ahead_));
    rows_ahead_->fetch(kFirstPage, rows);
    open_on_ = database;
    open_on_->register_dataset(this);
}

std::unique_ptr<db::Cursor> TQuery::RunCursor(TDatabase& database, std::vector<Variant>* kept) {
    // A lookup opened again and again binds into the same list.
    std::vector<Variant> values = std::move(spare_bound_);
    BoundValues(values);
    std::unique_ptr<db::Cursor> cursor = database.connection().open_cursor(scanned_, values, kFirstPage);
    if (kept != nullptr) *kept = values;
    values.clear();
    spare_bound_ = std::move(values);
    rows_affected_ = 0;
    if (cursor->columns().empty()) {
        // The statement is the log's; the person reads what is wrong with it.
        DatabaseError(db::logged_error("o comando não devolve linhas para abrir",
                                       "The statement returns no rows to open: " + Trim(SQL.Text()))
                          .Message);
    }
    return cursor;
}

const std::vector<TDataSet::FieldSpec>& TQuery::SpecsOf(const db::Cursor& cursor) {
    // The same columns as at the last opening (a lookup run again and again) keep their
    // fields' descriptions.
    const std::vector<db::ResultColumn>& columns = cursor.columns();
    const auto same = [](const db::ResultColumn& a, const db::ResultColumn& b) {
        return a.observed == b.observed && a.name == b.name && a.declared_type == b.declared_type &&
               a.origin == b.origin;
    };
    if (!std::equal(columns.begin(), columns.end(), specs_of_.begin(), specs_of_.end(), same)) {
        specs_.clear();
        specs_.reserve(columns.size());
        for (const db::ResultColumn& c : columns) {
            const db::ColumnType t = db::column_type(c);
            specs_.push_back({c.name, t.type, t.size, !c.declared_type.empty(), c.origin});
        }
        specs_of_ = columns;
    }
    return specs_;
}

bool TQuery::LookUp(std::vector<Variant>& row) {
    if (Active()) Close();
    std::unique_ptr<db::Cursor> cursor = RunCursor(*Database());
    SetFields(SpecsOf(*cursor));
    looked_up_.clear();
    cursor->fetch(1, looked_up_);
    if (looked_up_.empty()) return false;
    const db::PackedRow& first = looked_up_.front();
    const auto& fields = Fields.items();
    row.resize(first.size());
    for (size_t i = 0; i < row.size(); ++i) {
        first.get_into(i, row[i]);
        // As the field reads it: in its type, or as stored when the type cannot hold it.
        if (i < fields.size() && !db::holds_as_is(fields[i]->DataType(), row[i])) {
            try {
                db::coerce_in_place(fields[i]->DataType(), row[i]);
            } catch (const Exception&) {
            }
        }
    }
    looked_up_.clear();
    return true;
}

bool TQuery::CursorRowsFrom(size_t skip, size_t count, std::vector<db::PackedRow>& rows) {
    return rows_ahead_ && rows_ahead_->read_from(opened_with_, skip, count, rows);
}

bool TQuery::CountCursorRows(size_t& count) {
    return rows_ahead_ && rows_ahead_->count_all(opened_with_, count);
}

void TQuery::CloseCursor() {
    rows_ahead_.reset();
    if (open_on_ != nullptr) open_on_->unregister_dataset(this);
    open_on_ = nullptr;
}
