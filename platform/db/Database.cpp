/*
 * Keeps one database connection, either opened here from Params and owned by own_, or handed in
 * through SetHandle and only pointed to. Other methods use connection_ whichever it is, and
 * connection() opens one on demand. Each object is listed under the context it was created in, and
 * Find searches the current context alone. Close and the destructor close the registered datasets
 * before they let go of the connection.
 */
#include "platform/db/Database.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSet.h"

namespace {

// The databases of each plug-in's context (the platform's session list).
struct Registry {
    // Guards by_context: the constructor, the destructor and Find hold it while they use the map.
    std::mutex mutex;
    std::map<void*, std::vector<TDatabase*>> by_context;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// The context is remembered because the destructor must take the object off the same list,
// whatever context is current by then.
TDatabase::TDatabase(TComponent* AOwner) : TComponent(AOwner), context_(&core::current_context()) {
    Params.OnChange = [this] { ParamsChanged(); };
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.by_context[context_].push_back(this);
}

TDatabase::~TDatabase() {
    // An exception leaving a destructor would end the program, so a failed close is swallowed and
    // the teardown goes on.
    try {
        CloseDataSets();
    } catch (...) {
    }
    datasets_.clear();
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto& list = r.by_context[context_];
        std::erase(list, this);
        if (list.empty()) r.by_context.erase(context_);
    }
    Params.OnChange = nullptr;
    connection_ = nullptr;
    own_.reset();
}

TDatabase* TDatabase::Find(const std::string& name) {
    Registry& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.by_context.find(&core::current_context());
    if (it == r.by_context.end()) return nullptr;
    for (TDatabase* d : it->second) {
        if (SameText(d->DatabaseName, name)) return d;
    }
    return nullptr;
}

void TDatabase::ParamsChanged() {
    // The flag stops the Assign below, itself a change to Params, from entering this restore
    // again.
    if (restoring_params_ || !Connected()) return;
    // The list of a connected database stays as it was.
    restoring_params_ = true;
    Params.Assign(params_while_connected_);
    restoring_params_ = false;
    throw EDatabaseError("não é possível alterar os parâmetros do banco de dados " + DatabaseName + " conectado");
}

void TDatabase::Open() {
    if (Connected()) return;
    // Runs before Params is read, so the handler can still set the path or the user.
    if (BeforeConnect) BeforeConnect(this);
    std::string path = Params.Values("PATH");
    if (path.empty()) path = ":memory:";
    own_ = db::Connection::open(path);
    const std::string user = Params.Values("USER NAME");
    if (!user.empty()) own_->set_user(UpperCase(user), 0);
    connection_ = own_.get();
    params_while_connected_.Assign(Params);
    // connection_ is already set, so the handler can use the database; if it throws, the
    // connection is undone before the error goes on.
    try {
        if (AfterConnect) AfterConnect(this);
    } catch (...) {
        // A login whose connect handler failed is no login.
        connection_ = nullptr;
        own_.reset();
        throw;
    }
}

void TDatabase::Close() {
    if (!Connected()) return;
    CloseDataSets();
    connection_ = nullptr;
    own_.reset();
    if (AfterDisconnect) AfterDisconnect(this);
}

void TDatabase::SetHandle(db::Connection* handle) {
    if (handle == connection_ && !own_) return;
    if (Connected()) Close();
    if (handle == nullptr) return;
    // own_ stays empty, so a later Close forgets this handle without destroying it. The connect
    // handlers do not run here.
    connection_ = handle;
    params_while_connected_.Assign(Params);
}

db::Connection& TDatabase::connection() {
    if (!Connected()) Open();
    return *connection_;
}

void TDatabase::StartTransaction() {
    db::Connection& c = connection();
    if (c.in_transaction()) throw EDatabaseError("já há uma transação aberta em " + DatabaseName);
    c.start_transaction();
}

void TDatabase::Commit() {
    // Without a connection there is nothing to commit, and none is opened for it, unlike
    // StartTransaction.
    if (Connected()) connection_->commit();
}

void TDatabase::Rollback() {
    if (Connected()) connection_->rollback();
}

bool TDatabase::InTransaction() const { return Connected() && connection_->in_transaction(); }

void TDatabase::CloseDataSets() {
    // Walks a copy, so the loop stays valid if closing a dataset changes datasets_.
    for (TDataSet* ds : std::vector<TDataSet*>(datasets_)) ds->Close();
}

TDataSet* TDatabase::DataSets(int index) const {
    if (index < 0 || index >= DataSetCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return datasets_[static_cast<size_t>(index)];
}

void TDatabase::register_dataset(TDataSet* ds) {
    if (std::find(datasets_.begin(), datasets_.end(), ds) == datasets_.end()) datasets_.push_back(ds);
}

void TDatabase::unregister_dataset(TDataSet* ds) { std::erase(datasets_, ds); }
