#include "platform/db/UpdateSQL.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/ParamScanner.h"
#include "platform/db/RowGuard.h"

namespace db {
ERowChanged::ERowChanged(std::vector<Variant> now)
    : EDatabaseError("O registro foi alterado por outro usuário depois de lido; ele será lido de novo."),
      stored(std::move(now)) {}
}  // namespace db

TUpdateSQL::TUpdateSQL(TComponent* AOwner) : TComponent(AOwner) {}

TStrings& TUpdateSQL::SQL(TUpdateKind kind) {
    switch (kind) {
        case ukInsert: return InsertSQL;
        case ukDelete: return DeleteSQL;
        case ukModify: break;
    }
    return ModifySQL;
}

struct TUpdateSQL::Guarded {
    std::string text;  // the statement to run; empty when nothing is left to write
    bool guarded = false;
    std::optional<db::UpdateStatement> statement;
    std::vector<std::string> keys;  // the fields of the row's key
    std::vector<std::string> columns;  // the columns compared as they are stored
};

void TUpdateSQL::ApplyValues(TDataSet& dataset, TUpdateKind kind, std::vector<Variant>& values,
                             const std::vector<Variant>& original) {
    std::string text = SQL(kind).Text();
    if (Trim(text).empty()) return;
    Guarded g;
    if (kind == ukModify) {
        g = GuardedModify(dataset, text, values, original);
        if (g.text.empty()) return;  // no column changed
        text = g.text;
    }
    const db::ScannedSql scanned = db::scan_params(text);
    std::vector<Variant> params;
    params.reserve(scanned.names.size());
    for (const std::string& name : scanned.names) {
        const bool old = name.size() > 4 && SameText(name.substr(0, 4), "OLD_");
        TField* f = dataset.FindField(name);
        if (f == nullptr && old) f = dataset.FindField(name.substr(4));
        if (f == nullptr) {
            // The statement is the log's: the person reads which parameter has no field.
            const std::string owner = Name.empty() ? std::string("comando de atualização") : Name;
            throw db::logged_error(owner + ": não há campo para o parâmetro :" + name,
                                   (Name.empty() ? std::string("Update object") : Name) + ": no field for the parameter :" +
                                       name + " of the statement " + text);
        }
        const bool use_old = old && !SameText(f->FieldName, name);
        const size_t i = static_cast<size_t>(f->Index());
        params.push_back(use_old ? (i < original.size() ? original[i] : Variant::Null()) : values.at(i));
    }
    TDatabase* database = dataset.database_for_updates();
    if (database == nullptr) {
        throw EDatabaseError((Name.empty() ? std::string("comando de atualização") : Name) + ": a consulta " +
                             dataset.Name + " não tem banco de dados");
    }
    const db::ResultSet result = database->connection().run(scanned, params);
    // A row that changed under the cache (or vanished) must not pass as written.
    if (g.guarded && result.changes == 0) {
        std::vector<std::pair<std::string, Variant>> key_values;
        for (const std::string& k : g.keys) {
            const TField* f = dataset.FindField(k);
            const size_t i = f == nullptr ? original.size() : static_cast<size_t>(f->Index());
            key_values.emplace_back(k, i < original.size() ? original[i] : Variant::Null());
        }
        std::vector<Variant> now = original;
        if (!key_values.empty() && dataset.ReadStoredRow(key_values, now)) throw db::ERowChanged(std::move(now));
    }
    if (result.changes >= 0 && result.changes != 1) {
        // The statement is the log's; the person learns that the row is no longer as read.
        // A person is not told the update object's name, the log is.
        throw db::logged_error("A gravação não encontrou o registro como foi lido (" +
                                   std::to_string(result.changes) +
                                   " registros alterados); ele pode ter sido alterado ou excluído por outro usuário",
                               (Name.empty() ? std::string("Update object") : Name) + ": Update failed (" +
                                   std::to_string(result.changes) + " rows changed by: " + Trim(SQL(kind)[0]) + ")");
    }
    if (g.guarded) ReadWritten(dataset, g, values);
}

void TUpdateSQL::ReadWritten(TDataSet& dataset, const Guarded& g, std::vector<Variant>& values) {
    if (g.columns.empty()) return;
    std::string columns;
    for (const std::string& c : g.columns) columns += (columns.empty() ? "" : ", ") + c;
    // The row by its key as it is now (a key the statement changed, by its new value).
    const db::ScannedSql scanned = db::scan_params("SELECT " + columns + " FROM " + g.statement->target + " WHERE (" +
                                                   g.statement->condition + "\r\n)");
    std::vector<Variant> params;
    for (const std::string& name : scanned.names) {
        const bool old = name.size() > 4 && SameText(name.substr(0, 4), "OLD_");
        const TField* f = dataset.FindField(old ? name.substr(4) : name);
        if (f == nullptr) return;
        params.push_back(values.at(static_cast<size_t>(f->Index())));
    }
    const db::ResultSet now = dataset.database_for_updates()->connection().run(scanned, params);
    if (now.rows.size() != 1) return;
    for (size_t c = 0; c < g.columns.size(); ++c)
        values.at(static_cast<size_t>(dataset.FindField(g.columns[c])->Index())) = now.rows[0][c];
}

TUpdateSQL::Guarded TUpdateSQL::GuardedModify(TDataSet& dataset, const std::string& text,
                                              const std::vector<Variant>& values, const std::vector<Variant>& original) {
    Guarded g;
    g.statement = db::split_update(text);
    if (!g.statement) {
        g.text = text;
        return g;
    }
    // A field read from the column of the table written (its origin "BANCO.NOME") is what the
    // stored column held when read; a field of another table or of an expression is not.
    const std::string& table = g.statement->table;
    auto field_of = [&](const std::string& column) -> const TField* {
        const TField* f = dataset.FindField(column);
        return f != nullptr && !f->Calculated() && static_cast<size_t>(f->Index()) < original.size() ? f : nullptr;
    };
    db::GuardRules rules;
    rules.compared = [&](const std::string& column) -> std::string {
        if (field_of(column) == nullptr) return "";
        for (const auto& [name, expression] : ReadAs)
            if (SameText(name, column)) return expression;
        if (!SameText(field_of(column)->Origin, table + "." + column)) return "";
        g.columns.push_back(column);
        return column;
    };
    if (WritesChangedOnly) {
        rules.kept = [&](const std::string& column) {
            const TField* f = field_of(column);
            if (f == nullptr) return true;
            const size_t i = static_cast<size_t>(f->Index());
            return !(values.at(i).Type() == original[i].Type() && values.at(i) == original[i]);
        };
    }
    const std::optional<std::string> out = db::guarded_update(*g.statement, rules);
    if (!out) return g;
    g.text = *out;
    g.guarded = *out != text;
    g.keys = db::key_names(g.statement->condition);
    return g;
}
