#pragma once
// db::Connection: the one database connection, as the host opens it and shares it with the
// plug-ins. The only door to SQLite: nothing outside platform/db touches SQLite directly.
// It speaks Oracle SQL (platform/db/oracle), caches translated and prepared statements by
// their text, and keeps a statement trace that tests read (secrets masked).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Variant.h"

namespace db {

class Connection {
public:
    // A SQLite file, or ":memory:". EDatabaseError when it cannot be opened.
    static std::shared_ptr<Connection> open(const std::string& path);
    virtual ~Connection();

    // Stored functions and procedures of the ERP's packages (host/schema registers them).
    // The name is qualified ("VESKA.PKG_VESKA.GET_EMPRESA"), matched without regard to case;
    // arg_count -1 takes any number. An exception thrown by fn becomes the statement's
    // EDatabaseError with the exception's message unchanged.
    using StoredFunction = std::function<Variant(Connection&, const std::vector<Variant>& args)>;
    void register_function(const std::string& qualified_name, int arg_count, StoredFunction fn);

    // Runs a DDL/DML script: statements ended by ';' (a BEGIN ... END; block is one statement).
    void execute_script(const std::string& oracle_sql);
    // One statement with its parameters bound in order (:a, :b ... or :1, :2 ... by position).
    void execute(const std::string& oracle_sql, const std::vector<Variant>& params = {});
    std::vector<std::vector<Variant>> query(const std::string& oracle_sql,
                                            const std::vector<Variant>& params = {});

    void start_transaction();
    void commit();
    void rollback();
    bool in_transaction() const;

    // The user name that USER answers, and UID.
    void set_user(const std::string& user, int uid);

    // Statements prepared since the connection opened (a cached statement is not prepared again).
    long prepare_count() const;
    // The trace: every statement run, with secrets masked (what follows IDENTIFIED BY).
    std::vector<std::string> trace() const;
    void clear_trace();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    Connection();
    std::unique_ptr<Impl> impl_;
};

}  // namespace db
