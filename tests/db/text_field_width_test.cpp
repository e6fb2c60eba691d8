// A text field of a query over a table's column stores no text longer than the column: the
// post is refused as the database refuses it, naming the column, and nothing is stored, cut or
// not. An in-memory table's text field still keeps its first Size characters.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "db_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/MemTable.h"

namespace {

// Writes over-long texts through queries of several shapes and compares the refusal's message and
// then the table's contents, once with updates sent at each post and once with them cached. The
// other tests hold the borders of the rule: a text exactly as wide as its column, an in-memory
// table and an expression with no column behind it. This helper builds texts of a known number of
// characters, which for a letter such as ç is not the number of bytes.
std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

class TextFieldWidth : public DbFixture {
protected:
    // Reads through the connection, not through a dataset, so an edit still held in a dataset does
    // not show up as stored.
    std::string titles_in_db() {
        std::string all;
        for (const auto& r : connection->query("SELECT SEQUENCIAL, NUMERO, SITUACAO FROM VESKA_FIN.TITULO ORDER BY 1"))
            all += VarToStr(r[0]) + ":" + VarToStr(r[1]) + ":" + VarToStr(r[2]) + " ";
        return all;
    }
};

TEST_F(TextFieldWidth, AnOverLongTextWrittenThroughAQueryIsRefusedNamingTheColumnAndNothingIsStored) {
    const std::string before = titles_in_db();
    struct Case {
        const char* name;
        std::string sql;
        std::function<void(TQuery&)> write;
        std::string message;
    };
    const std::string all = "SELECT * FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL";
    const Case cases[] = {
        {"a text set by code on an edited row", all,
         [](TQuery& q) {
             q.Edit();
             q.FieldByName("NUMERO")->SetAsString("A-1 E MAIS");  // exactly the width
             // The eleventh character makes it too long. The fitting text set just before must not
             // let the field pass.
             q.FieldByName("NUMERO")->SetAsString("A-1 E MAIS!");
             q.Post();
         },
         "valor muito grande para a coluna TITULO.NUMERO (tamanho 11, máximo 10)"},
        {"a value given as a variant on an inserted row", all,
         [](TQuery& q) {
             q.Append();
             q.FieldByName("SEQUENCIAL")->SetAsInteger(9);
             // A value given as a variant takes another way into the field than a string and has
             // to meet the same limit.
             q.FieldByName("NUMERO")->SetValue(Variant(repeat("N", 75)));
             q.Post();
         },
         "valor muito grande para a coluna TITULO.NUMERO (tamanho 75, máximo 10)"},
        {"characters, not bytes", all,
         [](TQuery& q) {
             q.Edit();
             q.FieldByName("NUMERO")->SetAsString(repeat("ç", 10));  // 20 bytes, 10 characters
             q.FieldByName("NUMERO")->SetAsString(repeat("ç", 11));
             q.Post();
         },
         "valor muito grande para a coluna TITULO.NUMERO (tamanho 11, máximo 10)"},
        {"a number into a text", all,
         [](TQuery& q) {
             q.Edit();
             // The number has 11 digits, so its text is one character wider than the column.
             q.FieldByName("NUMERO")->SetAsLargeInt(12345678901);
             q.Post();
         },
         "valor muito grande para a coluna TITULO.NUMERO (tamanho 11, máximo 10)"},
        {"a CHAR column", all,
         [](TQuery& q) {
             q.Edit();
             // The update statement below does not write SITUACAO, yet the post is refused: the
             // limit belongs to the field's column, not to the statement.
             q.FieldByName("SITUACAO")->SetAsString("AP");
             q.Post();
         },
         "valor muito grande para a coluna TITULO.SITUACAO (tamanho 2, máximo 1)"},
        {"a column under another name", "SELECT SEQUENCIAL, NUMERO AS DOCUMENTO FROM VESKA_FIN.TITULO ORDER BY 1",
         [](TQuery& q) {
             q.Edit();
             // The message names the table's column, NUMERO, because that is where the width comes
             // from, not the alias DOCUMENTO.
             q.FieldByName("DOCUMENTO")->SetAsString(repeat("D", 12));
             q.Post();
         },
         "valor muito grande para a coluna TITULO.NUMERO (tamanho 12, máximo 10)"},
        {"a column read through a subquery",
         "SELECT * FROM (SELECT SEQUENCIAL, NUMERO FROM VESKA_FIN.TITULO) T ORDER BY 1",
         [](TQuery& q) {
             q.Edit();
             // The field's column is found through the subquery too, with its table name, though
             // the outer query names the subquery T.
             q.FieldByName("NUMERO")->SetAsString(repeat("S", 13));
             q.Post();
         },
         "valor muito grande para a coluna TITULO.NUMERO (tamanho 13, máximo 10)"},
        {"a whole row appended", all,
         [](TQuery& q) {
             // The values go to the fields in order, so the second one, of 16 characters, lands in
             // NUMERO.
             std::vector<Variant> row = {Variant(5), Variant(std::string("E-5 LONGO DEMAIS"))};
             q.AppendRecord(row);
         },
         "valor muito grande para a coluna TITULO.NUMERO (tamanho 16, máximo 10)"},
    };
    // With cached updates Post sends nothing to the database, so the refusal has to come from the
    // dataset itself.
    for (const bool cached : {false, true}) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.name) + (cached ? ", updates cached" : ""));
            // Declared before the query, which keeps a raw pointer to it, so it is destroyed after
            // the query.
            auto update = std::make_unique<TUpdateSQL>(nullptr);
            update->ModifySQL.Add("UPDATE VESKA_FIN.TITULO SET NUMERO = :NUMERO WHERE SEQUENCIAL = :OLD_SEQUENCIAL");
            update->InsertSQL.Add("INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO) VALUES (:SEQUENCIAL, :NUMERO)");
            auto q = titles(k.sql);
            q->CachedUpdates = cached;
            q->UpdateObject = update.get();
            q->Open();
            // Stays as it is when nothing is thrown, so a case that was wrongly accepted shows up
            // in the comparison of messages.
            std::string refused = "<taken>";
            try {
                k.write(*q);
            } catch (const EDatabaseError& e) {
                refused = e.Message;
            }
            EXPECT_EQ(refused, k.message);
            // A refused post keeps the row in edit, whole, to be corrected (a row appended whole
            // is dropped); nothing reaches the table, cut or not.
            if (q->State() == dsEdit || q->State() == dsInsert) q->Cancel();
            // Sends whatever is still in the cache, so that a refused change left there would
            // reach the table and fail the next check.
            if (cached) q->ApplyUpdates();
            EXPECT_EQ(titles_in_db(), before);
        }
    }
}

TEST_F(TextFieldWidth, ATextThatFitsIsStoredWholeInCharacters) {
    auto update = std::make_unique<TUpdateSQL>(nullptr);
    update->ModifySQL.Add("UPDATE VESKA_FIN.TITULO SET NUMERO = :NUMERO WHERE SEQUENCIAL = :OLD_SEQUENCIAL");
    auto q = titles();
    q->UpdateObject = update.get();
    q->Open();
    q->Edit();
    // Ten characters but twenty bytes in UTF-8: a limit counted in bytes would refuse or cut this
    // text.
    q->FieldByName("NUMERO")->SetAsString(repeat("ç", 10));
    q->Post();
    EXPECT_EQ(value_in_db("NUMERO", 1), repeat("ç", 10));
}

TEST_F(TextFieldWidth, AnInMemoryTableAndAnExpressionKeepTheirBehaviour) {
    // An in-memory table's text field keeps its first Size characters, as before.
    TMemTable table(nullptr);
    // The width here comes from the field definition, with no database column behind it.
    table.AddFieldDef("NOME", ftString, 5);
    table.Open();
    table.Append();
    table.FieldByName("NOME")->SetAsString("ABCDEFG");
    table.Post();
    EXPECT_EQ(table.FieldByName("NOME")->AsString(), "ABCDE");
    // Seven characters were given to a field of five, but only a field over a table's column can
    // be over its column.
    EXPECT_FALSE(table.FieldByName("NOME")->OverColumn());
    // A query's expression has no width, so no cut and no refusal.
    auto q = titles("SELECT SEQUENCIAL, NUMERO || '-X' AS ROTULO FROM VESKA_FIN.TITULO ORDER BY 1");
    q->Open();
    EXPECT_FALSE(q->FieldByName("ROTULO")->OverColumn());
    // An empty Origin goes with having no width to keep. A plain column has the table and column
    // name without the schema, the same form the refusal messages use.
    EXPECT_TRUE(q->FieldByName("ROTULO")->Origin.empty());
    EXPECT_EQ(q->FieldByName("SEQUENCIAL")->Origin, "TITULO.SEQUENCIAL");
}

}  // namespace
