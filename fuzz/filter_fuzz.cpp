// Any text as a dataset's filter expression, read and then evaluated on a row of a few
// fields. Both refuse with EDatabaseError (an unreadable expression, an unknown field).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_checks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSetFilter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    constexpr const char* kTarget = "filter";
    const db::FieldLookup row = [](const std::string& name) -> Variant {
        if (name == "SITUACAO") return Variant("A");
        if (name == "VALOR") return Variant(10.5);
        if (name == "SEQUENCIAL") return Variant(7);
        if (name == "VENCIMENTO") return Variant::FromDate(45000);
        if (name == "OBS") return Variant::Null();
        throw EDatabaseError("Field '" + name + "' not found");
    };
    fuzz::refusing_only<EDatabaseError>(kTarget, [&] {
        const auto expression = db::parse_filter(text);
        if (!expression) return;
        fuzz::refusing_only<EDatabaseError>(kTarget, [&] { db::evaluate_filter(*expression, row); });
    });
    return 0;
}
