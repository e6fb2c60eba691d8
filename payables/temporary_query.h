#pragma once
// A query of the title screens' own, on the host's database, for one statement.
#include <memory>
#include <string>

#include "platform/db/Query.h"

namespace payables {

inline std::unique_ptr<TQuery> temporaria(TComponent* owner, const std::string& sql) {
    auto q = std::make_unique<TQuery>(owner);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

}  // namespace payables
