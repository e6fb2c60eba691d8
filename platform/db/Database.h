#pragma once
// TDatabase: a named connection of the current plug-in. It either logs in on its own (Open,
// then AfterConnect) or shares a connection that another component opened (SetHandle: no
// login, no AfterConnect). Queries find it by DatabaseName, without regard to case, among the
// databases of the current plug-in's context.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Classes.h"
#include "platform/core/Component.h"
#include "platform/db/Connection.h"

class TDataSet;

class TDatabase : public TComponent {
public:
    explicit TDatabase(TComponent* AOwner);
    ~TDatabase() override;

    std::string DatabaseName;
    std::string DriverName;
    std::string SessionName = "Default";
    bool LoginPrompt = false;
    // The connection parameters; they may change only while the database is not connected.
    // The stand-in's login reads PATH (a database file; ":memory:" when missing).
    TStrings Params;

    std::function<void(TObject* Sender)> BeforeConnect;
    std::function<void(TObject* Sender)> AfterConnect;  // only after a login of its own
    std::function<void(TObject* Sender)> AfterDisconnect;

    bool Connected() const { return connection_ != nullptr; }
    void SetConnected(bool connected) { connected ? Open() : Close(); }
    void Open();   // a login of its own, unless connected
    void Close();  // closes the datasets, then leaves (a shared connection stays open)

    // The shared connection; nullptr detaches (the datasets are closed first).
    db::Connection* Handle() const { return connection_; }
    void SetHandle(db::Connection* handle);

    void StartTransaction();  // EDatabaseError when one is already active
    void Commit();
    void Rollback();
    bool InTransaction() const;  // the connection's real state

    void CloseDataSets();
    int DataSetCount() const { return static_cast<int>(datasets_.size()); }
    TDataSet* DataSets(int index) const;

    // The connection, logging in first when not connected.
    db::Connection& connection();

    // The database of that name in the current plug-in's context, or nullptr.
    static TDatabase* Find(const std::string& name);

    // For datasets.
    void register_dataset(TDataSet* ds);
    void unregister_dataset(TDataSet* ds);

private:
    void ParamsChanged();

    db::Connection* connection_ = nullptr;
    std::shared_ptr<db::Connection> own_;  // set when it logged in on its own
    std::vector<TDataSet*> datasets_;
    void* context_;
    TStrings params_while_connected_;
    bool restoring_params_ = false;
};
