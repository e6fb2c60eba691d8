// The in-memory table: declared fields, rows appended and read back, emptied on reopen; and
// the data source that tells bound controls about it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Exceptions.h"
#include "platform/db/DBTables.h"

namespace {

class MemTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        table.AddFieldDef("ID", ftInteger);
        table.AddFieldDef("SITUACAO", ftString, 26);
        table.AddFieldDef("VALOR_PAGAMENTO", ftFloat);
        table.AddFieldDef("DATA_PAGAMENTO", ftDateTime);
    }
    TMemTable table{nullptr};
};

TEST_F(MemTableTest, HoldsAppendedRowsInItsDeclaredTypes) {
    table.Open();
    EXPECT_TRUE(table.IsEmpty());
    table.Append();
    table.FieldByName("ID")->SetAsString("7");
    table.FieldByName("SITUACAO")->SetAsString(std::string(30, 'X'));
    table.FieldByName("VALOR_PAGAMENTO")->SetAsString("1234,56");
    table.FieldByName("DATA_PAGAMENTO")->SetAsString("05/01/2024");
    table.Post();
    table.Append();
    table.FieldByName("ID")->SetAsInteger(8);
    table.FieldByName("VALOR_PAGAMENTO")->SetAsString("");
    table.Post();
    ASSERT_EQ(table.RecordCount(), 2);
    table.First();
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 7);
    EXPECT_EQ(table.FieldByName("SITUACAO")->AsString(), std::string(26, 'X'));
    EXPECT_DOUBLE_EQ(table.FieldByName("VALOR_PAGAMENTO")->AsFloat(), 1234.56);
    EXPECT_EQ(table.FieldByName("DATA_PAGAMENTO")->AsDateTime(), EncodeDate(2024, 1, 5));
    table.Next();
    EXPECT_TRUE(table.FieldByName("VALOR_PAGAMENTO")->IsNull());
    EXPECT_THROW(table.FieldByName("ID")->SetAsInteger(1), EDatabaseError);  // not in edit
    table.Edit();
    EXPECT_THROW(table.FieldByName("ID")->SetAsString("sete"), EConvertError);
    table.Cancel();
    // Closing forgets the rows; the fields stay declared.
    table.Close();
    table.Open();
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_EQ(table.FieldCount(), 4);
    EXPECT_THROW(table.AddFieldDef("OUTRO", ftString), EDatabaseError);
}

TEST_F(MemTableTest, ADataSourceReportsRowAndStateChanges) {
    TDataSource source(nullptr);
    std::vector<std::string> log;
    source.OnStateChange = [&](TObject*) { log.push_back("state " + std::to_string(source.State())); };
    source.OnDataChange = [&](TObject*, TField* f) { log.push_back(f ? "field " + f->FieldName : "row"); };
    source.SetDataSet(&table);
    log.clear();
    table.Open();
    table.Append();
    table.FieldByName("ID")->SetAsInteger(1);
    table.Post();
    EXPECT_EQ(log, (std::vector<std::string>{"state 1", "row", "state 3", "row", "field ID", "state 1", "row"}));
    {
        TMemTable other(nullptr);
        other.AddFieldDef("X", ftString);
        source.SetDataSet(&other);
    }
    EXPECT_EQ(source.DataSet(), nullptr);  // a freed dataset leaves its sources
}

}  // namespace
