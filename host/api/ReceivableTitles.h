#pragma once
// The host's dataset of receivable titles that a boleto run prints: one row per title, in the
// order the host chose, with the columns the boleto printers read (the first boleto number on
// every row). The host owns it and hands it by reference to a boleto operation, with its text
// printer (TRDprint). Held in memory: the host fills it from its database before the call, a
// test from its own rows; Open hands the rows out.
#include <map>
#include <string>
#include <vector>

#include "platform/db/MemTable.h"

namespace host {

class ReceivableTitles : public TMemTable {
public:
    explicit ReceivableTitles(TComponent* AOwner);

    // One more title; columns not given are null. EDatabaseError naming a column the dataset
    // does not have. Rows added while open are seen at the next Open.
    void AddTitle(const std::map<std::string, Variant>& values);
    void ClearTitles() { titles_.clear(); }
    size_t TitleCount() const { return titles_.size(); }

protected:
    void OpenCursor(std::vector<db::PackedRow>& rows) override;

private:
    std::vector<std::vector<Variant>> titles_;
};

// The boleto printers' columns, as the host's dataset declares them.
const std::vector<TFieldDef>& receivable_title_columns();

}  // namespace host
