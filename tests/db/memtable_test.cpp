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

// A whole row at once holds what Append, the fields set one by one and Post would hold, with
// the same events; a value a field cannot take adds no row.
TEST_F(MemTableTest, AppendRecordAddsTheRowThatAppendAndPostWould) {
    std::vector<std::string> events;
    table.OnNewRecord = [&](TDataSet* d) {
        events.push_back("new");
        d->FieldByName("SITUACAO")->SetAsString("PADRAO");
    };
    table.BeforePost = [&](TDataSet*) { events.push_back("before post"); };
    table.AfterPost = [&](TDataSet*) { events.push_back("after post"); };
    table.Open();
    std::vector<Variant> row = {Variant(7), Variant(std::string(30, 'X')), Variant(std::string("1234,56")),
                                Variant::FromDate(EncodeDate(2024, 1, 5))};
    table.AppendRecord(row);
    row = {Variant(8), Variant::Null()};  // null and missing values set nothing
    table.AppendRecord(row);
    EXPECT_EQ(events, (std::vector<std::string>{"new", "before post", "after post", "new", "before post", "after post"}));
    EXPECT_EQ(table.State(), dsBrowse);
    ASSERT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 8);  // the cursor on the row appended last
    table.First();
    EXPECT_EQ(table.FieldByName("SITUACAO")->AsString(), std::string(26, 'X'));
    EXPECT_DOUBLE_EQ(table.FieldByName("VALOR_PAGAMENTO")->AsFloat(), 1234.56);
    EXPECT_EQ(table.FieldByName("DATA_PAGAMENTO")->AsDateTime(), EncodeDate(2024, 1, 5));
    table.Next();
    EXPECT_EQ(table.FieldByName("SITUACAO")->AsString(), "PADRAO");
    EXPECT_TRUE(table.FieldByName("VALOR_PAGAMENTO")->IsNull());

    row = {Variant(std::string("sete"))};
    EXPECT_THROW(table.AppendRecord(row), EConvertError);
    table.FieldByName("DATA_PAGAMENTO")->ReadOnly = true;
    row = {Variant(9), Variant::Null(), Variant::Null(), Variant::FromDate(EncodeDate(2024, 1, 6))};
    EXPECT_THROW(table.AppendRecord(row), EDatabaseError);
    EXPECT_EQ(table.RecordCount(), 2);
    EXPECT_EQ(table.State(), dsBrowse);
}

// Whole numbers appended to a field of decimals read as its decimals, however the row is read
// afterwards: moved to, located, edited and posted.
TEST_F(MemTableTest, AWholeNumberAppendedToAFloatFieldReadsAsAFloat) {
    table.Open();
    const std::vector<Variant> numbers = {Variant(7), Variant::FromInt64(int64_t{1} << 40), Variant(2.5)};
    int id = 0;
    for (const Variant& n : numbers) {
        std::vector<Variant> row = {Variant(++id), Variant(std::string("S")), n};
        table.AppendRecord(row);
    }
    table.First();
    for (const Variant& n : numbers) {
        const Variant v = table.FieldByName("VALOR_PAGAMENTO")->Value();
        EXPECT_EQ(v.Type(), VarType::Double);
        EXPECT_EQ(v.AsFloat(), n.AsFloat());
        table.Next();
    }
    ASSERT_TRUE(table.Locate("VALOR_PAGAMENTO", Variant(1099511627776.0), {}));
    EXPECT_EQ(table.FieldByName("ID")->AsInteger(), 2);
    table.Edit();
    table.FieldByName("SITUACAO")->SetAsString("T");
    table.Post();
    EXPECT_EQ(table.FieldByName("VALOR_PAGAMENTO")->Value(), Variant(1099511627776.0));
    EXPECT_EQ(table.FieldByName("VALOR_PAGAMENTO")->Value().Type(), VarType::Double);
}

// What OnNewRecord gives stays unless a value is given: an empty text clears it, a null keeps it.
TEST_F(MemTableTest, AnEmptyTextAppendedClearsTheNewRowsDefault) {
    table.OnNewRecord = [](TDataSet* d) {
        d->FieldByName("SITUACAO")->SetAsString("PADRAO");
        d->FieldByName("VALOR_PAGAMENTO")->SetAsFloat(1);
    };
    table.Open();
    std::vector<Variant> row = {Variant(1), Variant(std::string()), Variant::Null()};
    table.AppendRecord(row);
    EXPECT_TRUE(table.FieldByName("SITUACAO")->IsNull());
    EXPECT_DOUBLE_EQ(table.FieldByName("VALOR_PAGAMENTO")->AsFloat(), 1);
    table.OnNewRecord = nullptr;
    row = {Variant(2), Variant(std::string()), Variant(std::string("2,5"))};
    table.AppendRecord(row);
    EXPECT_TRUE(table.FieldByName("SITUACAO")->IsNull());
    EXPECT_DOUBLE_EQ(table.FieldByName("VALOR_PAGAMENTO")->AsFloat(), 2.5);
    EXPECT_EQ(table.RecordCount(), 2);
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
