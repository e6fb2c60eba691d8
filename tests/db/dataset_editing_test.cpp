// Editing a dataset: states and their events, OldValue, and cached updates applied through
// an update object inside a transaction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "db_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"

namespace {

// Fixture with a query q whose changes stay in its cache until ApplyUpdates sends them through the
// statements of the update object. A plain parameter such as :NUMERO takes the field's present
// value, while :OLD_SEQUENCIAL takes the value as read, so a row is found by the key it had in the
// database.
class DataSetEditing : public DbFixture {
protected:
    void SetUp() override {
        // The base must be set up first: the query made here needs its database and its table.
        DbFixture::SetUp();
        update = std::make_unique<TUpdateSQL>(nullptr);
        update->ModifySQL.Add(
            "UPDATE VESKA_FIN.TITULO SET NUMERO = :NUMERO, VALOR = :VALOR WHERE SEQUENCIAL = :OLD_SEQUENCIAL");
        update->InsertSQL.Add(
            "INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO, VALOR) VALUES (:SEQUENCIAL, :NUMERO, :VALOR)");
        update->DeleteSQL.Add("DELETE FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = :OLD_SEQUENCIAL");
        q = titles();
        // Caching and the update object are both set before Open, so the rows are read by a query
        // that can already be edited.
        q->CachedUpdates = true;
        q->UpdateObject = update.get();
        q->Open();
    }

    // Two rows changed, one deleted, one added: the cached edit of the tests.
    void edit_several(const std::string& new_number) {
        q->Locate("SEQUENCIAL", 1);
        q->Edit();
        q->FieldByName("VALOR")->SetAsFloat(111);
        q->Post();
        q->Locate("SEQUENCIAL", 2);
        q->Edit();
        q->FieldByName("NUMERO")->SetAsString("B-2X");
        q->Post();
        q->Locate("SEQUENCIAL", 3);
        q->Delete();
        // VALOR is never set on the new row, so it reaches the database as NULL and shows as
        // nothing after the second colon, as in "4:D-4: ".
        q->Append();
        q->FieldByName("SEQUENCIAL")->SetAsInteger(4);
        q->FieldByName("NUMERO")->SetAsString(new_number);
        q->Post();
    }

    // Reads through the connection and not through q, so it shows what has been written and
    // nothing that is only cached. Each row is key, number and value with a space behind it, such
    // as "1:A-1:100,5 ": decimals have a comma, and a NULL is empty.
    std::string db_rows() {
        std::string all;
        for (const auto& r : connection->query("SELECT SEQUENCIAL, NUMERO, VALOR FROM VESKA_FIN.TITULO ORDER BY 1"))
            all += VarToStr(r[0]) + ":" + VarToStr(r[1]) + ":" + VarToStr(r[2]) + " ";
        return all;
    }

    // Declared before q and therefore destroyed after it, because q keeps a plain pointer to this
    // object.
    std::unique_ptr<TUpdateSQL> update;
    std::unique_ptr<TQuery> q;
};

TEST_F(DataSetEditing, StatesAndTheirEventsInOrder) {
    std::vector<std::string> log;
    auto note = [&](const char* what) { return [&log, what](TDataSet*) { log.push_back(what); }; };
    q->BeforeEdit = note("BeforeEdit");
    q->AfterEdit = note("AfterEdit");
    q->BeforePost = note("BeforePost");
    q->AfterPost = note("AfterPost");
    q->BeforeInsert = note("BeforeInsert");
    // Runs between BeforeInsert and AfterInsert, when the new row can already take values, which
    // makes it the place for defaults.
    q->OnNewRecord = [&](TDataSet* ds) {
        log.push_back("OnNewRecord");
        ds->FieldByName("SITUACAO")->SetAsString("A");
    };
    q->AfterInsert = note("AfterInsert");
    q->BeforeDelete = note("BeforeDelete");
    q->AfterDelete = note("AfterDelete");
    q->AfterCancel = note("AfterCancel");

    EXPECT_EQ(q->State(), dsBrowse);
    // In browse state a field refuses to be written; Edit or Insert has to come first.
    EXPECT_THROW(q->FieldByName("NUMERO")->SetAsString("x"), EDatabaseError);
    q->Edit();
    EXPECT_EQ(q->State(), dsEdit);
    q->FieldByName("NUMERO")->SetAsString("A-1X");
    q->Post();
    EXPECT_EQ(q->State(), dsBrowse);
    q->Insert();
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_EQ(q->FieldByName("SITUACAO")->AsString(), "A");
    // The row being inserted is not counted until it is posted, so the number stays 3 both before
    // and after the Cancel.
    EXPECT_EQ(q->RecordCount(), 3);
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 3);
    // Cancel returns to the row that was current before the Insert, with its earlier posted
    // change.
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "A-1X");
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeInsert",
                                             "OnNewRecord", "AfterInsert", "AfterCancel", "BeforeDelete",
                                             "AfterDelete"}));

    // A failing BeforePost keeps the row in edit with its changes.
    q->BeforePost = [](TDataSet*) { Abort(); };
    q->Edit();
    q->FieldByName("NUMERO")->SetAsString("B-9");
    EXPECT_THROW(q->Post(), EAbort);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "B-9");
}

// Only VALOR is changed. The other fields must keep not just their values but their types: a date
// has to stay a Date and must not turn into text when the row is copied for editing.
TEST_F(DataSetEditing, EditingARowReadKeepsItsOtherValuesAndTypes) {
    q->Next();
    const std::string numero = q->FieldByName("NUMERO")->AsString();
    const Variant vencimento = q->FieldByName("VENCIMENTO")->Value();
    q->Edit();
    q->FieldByName("VALOR")->SetAsFloat(99);
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), numero);
    EXPECT_EQ(q->FieldByName("VENCIMENTO")->Value(), vencimento);
    EXPECT_EQ(q->FieldByName("VENCIMENTO")->Value().Type(), VarType::Date);
    EXPECT_EQ(q->FieldByName("VALOR")->OldValue().Type(), VarType::Double);
    q->Post();
    // Moves away and back to the second row, so that the values come from the stored row and not
    // from what was still in the edit.
    q->First();
    q->Next();
    EXPECT_EQ(q->FieldByName("VALOR")->AsFloat(), 99);
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), numero);
    // Undoes the post that is only in the cache; the cursor stays on the second row, whose VALOR
    // is no longer 99.
    q->CancelUpdates();
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), numero);
    EXPECT_NE(q->FieldByName("VALOR")->AsFloat(), 99);
}

TEST_F(DataSetEditing, AReadOnlyQueryRefusesChanges) {
    // This query has no update object and so no way to write a change. Edit and Append must throw
    // before the state moves.
    auto ro = titles();
    ro->Open();
    EXPECT_FALSE(ro->CanModify());
    EXPECT_THROW(ro->Edit(), EDatabaseError);
    EXPECT_THROW(ro->Append(), EDatabaseError);
    EXPECT_EQ(ro->State(), dsBrowse);
}

// The values set by OnNewRecord do not count as a change. Three new rows are begun: the first is
// dropped, the second is posted as N-9, the third is cancelled. That leaves the three rows read
// plus one.
TEST_F(DataSetEditing, InsertOnAPendingRowPostsItWhenChangedAndDropsItOtherwise) {
    q->OnNewRecord = [](TDataSet* ds) { ds->FieldByName("SITUACAO")->SetAsString("P"); };
    q->Append();
    q->Insert();  // the first new row held only its defaults
    EXPECT_EQ(q->RecordCount(), 3);
    q->FieldByName("SEQUENCIAL")->SetAsInteger(9);
    q->FieldByName("NUMERO")->SetAsString("N-9");
    q->Insert();  // this one was changed: it is posted first
    EXPECT_EQ(q->State(), dsInsert);
    q->Cancel();
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_TRUE(q->Locate("NUMERO", "N-9"));
    EXPECT_TRUE(q->UpdatesPending());
}

// OldValue follows the cache and not the single edit: Post leaves it at 100.5, because the update
// statement still needs the value as read. Only CommitUpdates makes 99 the new starting point.
TEST_F(DataSetEditing, OldValueIsTheValueAsReadUntilTheCacheIsCommitted) {
    TField* valor = q->FieldByName("VALOR");
    q->Edit();
    valor->SetAsFloat(99);
    EXPECT_DOUBLE_EQ(valor->OldValue().AsFloat(), 100.5);
    EXPECT_DOUBLE_EQ(valor->NewValue().AsFloat(), 99);
    q->Post();
    EXPECT_DOUBLE_EQ(valor->OldValue().AsFloat(), 100.5);
    q->Edit();
    q->Cancel();
    EXPECT_DOUBLE_EQ(valor->AsFloat(), 99);  // cancelling a later edit keeps the posted value
    q->ApplyUpdates();
    q->CommitUpdates();
    EXPECT_DOUBLE_EQ(valor->OldValue().AsFloat(), 99);
    q->Append();
    // A new row was never read from the database, so it has no old value.
    EXPECT_TRUE(valor->OldValue().IsNull());
}

TEST_F(DataSetEditing, ACachedEditOfSeveralRowsIsAppliedInsideATransaction) {
    edit_several("D-4");
    EXPECT_TRUE(q->UpdatesPending());
    EXPECT_EQ(db_rows(), "1:A-1:100,5 2:B-2:20 3:C-3:7,25 ");  // nothing written before the apply
    database->StartTransaction();
    // ApplyUpdates sends the statements but leaves the transaction open; ending it is the caller's
    // part. CommitUpdates, which empties the cache, comes after the database's Commit, so a
    // failure before that point loses none of the changes.
    q->ApplyUpdates();
    EXPECT_TRUE(database->InTransaction());
    database->Commit();
    q->CommitUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    EXPECT_EQ(db_rows(), "1:A-1:111 2:B-2X:20 4:D-4: ");
}

TEST_F(DataSetEditing, AFailingStatementWritesNothingAndKeepsTheCache) {
    edit_several("A-1");  // breaks nothing in the cache...
    // Replaces only the insert. The rollback has to remove whatever the other statements had
    // already written before it failed.
    update->InsertSQL.SetText("INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO) VALUES (:SEQUENCIAL, NULL)");
    database->StartTransaction();
    EXPECT_THROW(q->ApplyUpdates(), EDatabaseError);  // ...but the insert breaks NOT NULL
    database->Rollback();
    EXPECT_EQ(db_rows(), "1:A-1:100,5 2:B-2:20 3:C-3:7,25 ");
    EXPECT_TRUE(q->UpdatesPending());
    // Three rows read, one deleted and one added: the cache is still in its edited state after the
    // failure.
    EXPECT_EQ(q->RecordCount(), 3);
    ASSERT_TRUE(q->Locate("SEQUENCIAL", 1));
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 111);

    // Mended, the same cache applies completely.
    update->InsertSQL.SetText(
        "INSERT INTO VESKA_FIN.TITULO (SEQUENCIAL, NUMERO, VALOR) VALUES (:SEQUENCIAL, :NUMERO, :VALOR)");
    database->StartTransaction();
    q->ApplyUpdates();
    database->Commit();
    q->CommitUpdates();
    EXPECT_EQ(db_rows(), "1:A-1:111 2:B-2X:20 4:A-1: ");
}

// The row is deleted behind the query's back, so the UPDATE is valid SQL but changes 0 rows. That
// must be an error, or the person's edit would be lost without a word.
TEST_F(DataSetEditing, ARowThatVanishedFailsTheApply) {
    // The log names the update object that failed, so it needs a name here.
    update->Name = "UpdateSQL1";
    q->Edit();
    q->FieldByName("VALOR")->SetAsFloat(1);
    q->Post();
    connection->execute("DELETE FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = 1");
    db::clear_error_log();
    try {
        q->ApplyUpdates();
        FAIL() << "an update of no row passed";
    } catch (const EDatabaseError& e) {
        // Said in Portuguese without the statement, which goes to the log.
        EXPECT_EQ(e.Message, "A gravação não encontrou o registro como foi lido (0 registros alterados); ele pode ter "
                             "sido alterado ou excluído por outro usuário");
    }
    ASSERT_FALSE(db::error_log().empty());
    EXPECT_NE(db::error_log().back().find("UpdateSQL1: Update failed (0 rows changed by: UPDATE VESKA_FIN.TITULO"), std::string::npos)
        << db::error_log().back();
    EXPECT_TRUE(q->UpdatesPending());
    // A statement that stands in for the update and changes one row passes.
    update->ModifySQL.SetText("UPDATE DUAL SET DUMMY = DUMMY");
    q->ApplyUpdates();
}

// The cache holds two changes, a deletion and an addition. All must go: row 3 comes back in its
// place, the added row disappears and the old values return.
TEST_F(DataSetEditing, CancelUpdatesUndoesEveryPendingChange) {
    edit_several("D-4");
    q->CancelUpdates();
    EXPECT_FALSE(q->UpdatesPending());
    std::string seen;
    for (q->First(); !q->Eof(); q->Next())
        seen += q->FieldByName("NUMERO")->AsString() + "=" + q->FieldByName("VALOR")->AsString() + " ";
    EXPECT_EQ(seen, "A-1=100,5 B-2=20 C-3=7,25 ");
}

TEST_F(DataSetEditing, WithoutCachedUpdatesAPostIsWrittenAtOnce) {
    // Has the same update object as q but no caching, so Post and Delete run their statements
    // themselves and leave nothing pending.
    auto live = titles();
    live->UpdateObject = update.get();
    live->Open();
    live->Edit();
    live->FieldByName("NUMERO")->SetAsString("A-1L");
    live->Post();
    EXPECT_EQ(value_in_db("NUMERO", 1), "A-1L");
    live->Last();
    live->Delete();
    EXPECT_EQ(value_in_db("NUMERO", 3), "<no row>");
    EXPECT_FALSE(live->UpdatesPending());
}

TEST_F(DataSetEditing, TextsLongerThanTheColumnAreRefusedAndBlobsKnowWhenTheyChanged) {
    auto* logo = dynamic_cast<TBlobField*>(q->FieldByName("LOGO"));
    ASSERT_NE(logo, nullptr);
    q->Edit();
    EXPECT_FALSE(logo->Modified());
    // The length is passed because the third byte is NUL, where a plain literal would end. The
    // check for 4 bytes at the end shows that the field did not cut it there either.
    logo->SetAsString(std::string("BM\0\1", 4));
    EXPECT_TRUE(logo->Modified());
    q->FieldByName("NUMERO")->SetAsString("ÇÃO-123456");  // ten characters, more bytes
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "ÇÃO-123456");
    // Eleven characters for a column of ten. The field accepts the text and the refusal comes at
    // Post, with the row still in edit so that the person can shorten it. The limit counts
    // characters: the ten-character text before it has 12 bytes in UTF-8.
    q->FieldByName("NUMERO")->SetAsString("ÇÃO-1234567");
    EXPECT_THROW(q->Post(), EDatabaseError);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "ÇÃO-1234567");  // kept whole, never cut
    // An empty text becomes NULL. Post accepts it although the table does not, since with caching
    // nothing reaches the database yet.
    q->FieldByName("NUMERO")->SetAsString("");
    EXPECT_TRUE(q->FieldByName("NUMERO")->IsNull());
    q->Post();
    // Post ends the change as far as the blob is concerned, while its new bytes stay.
    EXPECT_FALSE(logo->Modified());
    EXPECT_EQ(logo->AsBytes().size(), 4u);
}

TEST_F(DataSetEditing, CalculatedFieldsFollowEveryRow) {
    auto c = titles();
    // Added before Open. The handler fills it from VALOR of the current row, so on the last row
    // 7.25 gives 14.5.
    c->AddCalcField("DOBRO", ftFloat);
    c->OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName("DOBRO")->SetAsFloat(ds->FieldByName("VALOR")->AsFloat() * 2);
    };
    c->Open();
    c->Last();
    EXPECT_DOUBLE_EQ(c->FieldByName("DOBRO")->AsFloat(), 14.5);
    EXPECT_TRUE(c->FieldByName("DOBRO")->Calculated());
}

// A whole row appended to a query: each value as its field takes it (a whole number in a float
// field, a text of digits in a number field; a text longer than its column refused, nothing
// written), written through the update object at once or when the cache is applied, with its
// calculated field and the text a control still held.
TEST_F(DataSetEditing, ARowAppendedWholeIsWrittenAsItsFieldsHoldIt) {
    auto live = titles();
    live->UpdateObject = update.get();
    live->AddCalcField("DOBRO", ftFloat);
    live->OnCalcFields = [](TDataSet* ds) {
        ds->FieldByName("DOBRO")->SetAsFloat(ds->FieldByName("VALOR")->AsFloat() * 2);
    };
    live->Open();
    // The values go to the fields by position: SEQUENCIAL, NUMERO, VALOR. The text has 16
    // characters where ten fit, so the append fails, and it must also drop the new row and return
    // to browse.
    std::vector<Variant> row = {Variant(5), Variant(std::string("E-5 LONGO DEMAIS")), Variant(8)};
    EXPECT_THROW(live->AppendRecord(row), EDatabaseError);
    EXPECT_EQ(live->State(), dsBrowse);
    EXPECT_EQ(db_rows(), "1:A-1:100,5 2:B-2:20 3:C-3:7,25 ");
    // Exactly ten characters, the last one a space. The space must be kept, which is why db_rows
    // shows "LONGO :8".
    row = {Variant(5), Variant(std::string("E-5 LONGO ")), Variant(8)};
    live->AppendRecord(row);
    EXPECT_EQ(db_rows(), "1:A-1:100,5 2:B-2:20 3:C-3:7,25 5:E-5 LONGO :8 ");
    EXPECT_DOUBLE_EQ(live->FieldByName("DOBRO")->AsFloat(), 16);
    EXPECT_EQ(live->FieldByName("SEQUENCIAL")->Value().Type(), VarType::Int64);

    TDataSource source(nullptr);
    source.SetDataSet(q.get());
    // The callback stands for a control that still holds typed text. It has to run before the new
    // row is posted, or 3,5 would miss the row.
    source.AddListener({nullptr, nullptr, [&] { q->FieldByName("VALOR")->SetAsString("3,5"); }});
    // Only two values, so VALOR can come from the listener alone. The key is given as the text "6"
    // and has to be converted by its number field.
    row = {Variant(std::string("6")), Variant(std::string("F-6"))};
    q->AppendRecord(row);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR")->AsFloat(), 3.5);
    q->ApplyUpdates();
    EXPECT_EQ(db_rows(), "1:A-1:100,5 2:B-2:20 3:C-3:7,25 5:E-5 LONGO :8 6:F-6:3,5 ");
}

TEST_F(DataSetEditing, RefreshReadsTheRowsAgainOnTheSameRow) {
    auto r = titles();
    r->Open();
    // Kept from before the Refresh. Callers hold such pointers, so reading the rows again must not
    // replace the field objects.
    TField* numero = r->FieldByName("NUMERO");
    r->Next();
    connection->execute("UPDATE VESKA_FIN.TITULO SET NUMERO = 'NOVO' WHERE SEQUENCIAL = 2");
    r->Refresh();
    EXPECT_EQ(r->FieldByName("NUMERO"), numero);  // the same columns keep their field objects
    // Reading NOVO shows both that the rows were read again and that the cursor is still on row 2,
    // the only one changed.
    EXPECT_EQ(numero->AsString(), "NOVO");
}

}  // namespace
