// Any text as a SQL script: the connection's script splitter and the host's DDL splitter with
// its reading of CREATE statements. The host's splitter refuses with Exception; the
// connection's never refuses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "host/SqlScript.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ScriptSplitter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    constexpr const char* kTarget = "sql script";
    size_t total = 0;
    fuzz::never_throwing(kTarget, [&] {
        for (const std::string& statement : db::split_script(text)) {
            if (statement.empty()) fuzz::fault(kTarget, "an empty statement");
            total += statement.size();
        }
    });
    if (total > text.size()) fuzz::fault(kTarget, "the statements hold more than the script");
    fuzz::refusing_only<Exception>(kTarget, [&] {
        int line = 0;
        for (const host::ScriptStatement& s : host::split_script(text)) {
            if (s.line < line || s.line < 1) fuzz::fault(kTarget, "statement lines out of order");
            line = s.line;
            fuzz::refusing_only<Exception>(kTarget, [&] { host::created_object(s.sql); });
        }
    });
    return 0;
}
