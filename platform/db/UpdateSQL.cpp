#include "platform/db/UpdateSQL.h"

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/db/ParamScanner.h"

TUpdateSQL::TUpdateSQL(TComponent* AOwner) : TComponent(AOwner) {}

TStrings& TUpdateSQL::SQL(TUpdateKind kind) {
    switch (kind) {
        case ukInsert: return InsertSQL;
        case ukDelete: return DeleteSQL;
        case ukModify: break;
    }
    return ModifySQL;
}

void TUpdateSQL::ApplyValues(TDataSet& dataset, TUpdateKind kind, const std::vector<Variant>& values,
                             const std::vector<Variant>& original) {
    const std::string text = SQL(kind).Text();
    if (Trim(text).empty()) return;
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
    if (result.changes >= 0 && result.changes != 1) {
        // The statement is the log's; the person learns that the row is no longer as read.
        throw db::logged_error((Name.empty() ? std::string("comando de atualização") : Name) +
                                   ": a gravação não encontrou o registro como foi lido (" +
                                   std::to_string(result.changes) +
                                   " registros alterados); ele pode ter sido alterado ou excluído por outro usuário",
                               (Name.empty() ? std::string("Update object") : Name) + ": Update failed (" +
                                   std::to_string(result.changes) + " rows changed by: " + Trim(SQL(kind)[0]) + ")");
    }
}
