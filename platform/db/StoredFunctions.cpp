// Stored functions and procedures of the host's packages, registered on the SQLite handle.
// No C++ exception may unwind through SQLite: every call is caught and its message reported
// as the statement's error, which the connection raises unchanged.
#include <sqlite3.h>

#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"
#include "platform/core/SysUtils.h"
#include "platform/db/ConnectionImpl.h"
#include "platform/db/oracle/Dialect.h"

namespace db {

namespace {

struct Registered {
    Connection* connection;
    Connection* caller;
    Connection::Impl* errors;
    Connection::StoredFunction fn;
    std::string name;
    std::shared_ptr<const bool> alike;
};

// The function and its arguments, as the key of its answer.
std::string call_key(const std::string& name, int argc, sqlite3_value** argv) {
    std::string key = name;
    for (int i = 0; i < argc; ++i) {
        sqlite3_value* v = argv[i];
        const int type = sqlite3_value_type(v);
        key += static_cast<char>(type);
        if (type == SQLITE_INTEGER) {
            const sqlite3_int64 n = sqlite3_value_int64(v);
            key.append(reinterpret_cast<const char*>(&n), sizeof n);
        } else if (type == SQLITE_FLOAT) {
            const double d = sqlite3_value_double(v);
            key += static_cast<char>(sqlite3_value_subtype(v));
            key.append(reinterpret_cast<const char*>(&d), sizeof d);
        } else if (type != SQLITE_NULL) {
            const int n = sqlite3_value_bytes(v);
            key.append(reinterpret_cast<const char*>(&n), sizeof n);
            if (const void* bytes = sqlite3_value_blob(v); bytes != nullptr)
                key.append(static_cast<const char*>(bytes), static_cast<size_t>(n));
        }
    }
    return key;
}

void call_stored(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    auto* r = static_cast<Registered*>(sqlite3_user_data(ctx));
    std::string error;
    // The function's reads run where its caller runs (see Connection::Impl::reads_on).
    Connection*& reads_on = r->connection->impl().reads_on;
    struct Restore {
        Connection*& at;
        Connection* was;
        ~Restore() { at = was; }
    } restore{reads_on, reads_on};
    reads_on = r->caller == r->connection ? nullptr : r->caller;
    CallMemo* memo = *r->alike ? r->errors->memo : nullptr;
    try {
        std::string key;
        if (memo != nullptr) {
            key = call_key(r->name, argc, argv);
            if (const auto found = memo->answers.find(key); found != memo->answers.end()) {
                result_variant(ctx, found->second);
                return;
            }
        }
        std::vector<Variant> args;
        args.reserve(static_cast<size_t>(argc));
        for (int i = 0; i < argc; ++i) args.push_back(read_value(argv[i]));
        const Variant answer = r->fn(*r->connection, args);
        if (memo != nullptr) {
            // The memo of the statement still running (the function's own statements had theirs).
            if (memo->answers.size() >= CallMemo::kSize) memo->answers.clear();
            memo->answers.emplace(std::move(key), answer);
        }
        result_variant(ctx, answer);
        return;
    } catch (const Exception& e) {
        error = e.Message;  // whole, also past a NUL byte
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "erro desconhecido na função " + r->name;
    }
    if (error.empty()) error = "erro na função " + r->name;
    r->errors->function_error = error;
    sqlite3_result_error(ctx, error.c_str(), static_cast<int>(error.size()));
}

void destroy_registered(void* p) { delete static_cast<Registered*>(p); }

}  // namespace

void register_stored(sqlite3* handle, Connection& owner, Connection& caller, Connection::Impl& errors,
                     const std::string& upper, int arg_count, Connection::StoredFunction fn,
                     std::shared_ptr<const bool> alike) {
    const std::string sqlite_name = oracle::sqlite_function_name(upper);
    auto* r = new Registered{&owner, &caller, &errors, std::move(fn), upper, std::move(alike)};
    const int rc = sqlite3_create_function_v2(handle, sqlite_name.c_str(), arg_count, SQLITE_UTF8, r, call_stored,
                                              nullptr, nullptr, destroy_registered);
    if (rc != SQLITE_OK) {
        // SQLite calls the destructor itself when the registration fails.
        throw logged_error("não foi possível registrar a função " + upper + " no banco de dados",
                           "Cannot register the stored function " + upper + ": " + sqlite3_errmsg(handle));
    }
}

void Connection::register_function(const std::string& qualified_name, int arg_count, StoredFunction fn) {
    const std::string upper = UpperCase(qualified_name);
    auto alike = std::make_shared<bool>(false);
    register_stored(impl_->handle, *this, *this, *impl_, upper, arg_count, fn, alike);
    // The read handles call it too, on this connection, whose session state it keeps.
    for (const std::unique_ptr<Connection>& r : impl_->readers) {
        register_stored(r->impl_->handle, *this, *r, *r->impl_, upper, arg_count, fn, alike);
        r->impl_->stored.insert(upper);
        r->impl_->clear_cache();
    }
    impl_->registered.push_back({upper, arg_count, std::move(fn), std::move(alike)});
    impl_->stored.insert(upper);
    // Naming a function without parentheses is a call only once it is known: translate again.
    impl_->clear_cache();
}

void Connection::answers_alike(const std::string& qualified_name, int arg_count) {
    const std::string upper = UpperCase(qualified_name);
    for (auto r = impl_->registered.rbegin(); r != impl_->registered.rend(); ++r) {
        if (r->name == upper && r->arg_count == arg_count) {
            *r->alike = true;
            return;
        }
    }
    throw logged_error("a função " + upper + " não está registrada no banco de dados",
                       "No stored function " + upper + " of " + std::to_string(arg_count) + " arguments is registered");
}

}  // namespace db
