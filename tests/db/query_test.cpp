// TQuery: fields typed by the columns, parameters, navigation, Locate and Filter.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "db_fixture.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DatabaseErrors.h"

namespace {

using QueryTest = DbFixture;

// A command opened as a query (a fault of the program): the person reads what is wrong, the
// statement goes to the log; nothing of it runs twice.
TEST_F(QueryTest, ACommandOpenedAsAQueryIsRefusedWithoutItsStatement) {
    auto q = titles("UPDATE VESKA_FIN.TITULO SET OBS = 'aberta' WHERE SEQUENCIAL = 1");
    q->Name = "Q_Titulo";
    db::clear_error_log();
    try {
        q->Open();
        ADD_FAILURE() << "a command opened";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message, "Q_Titulo: o comando não devolve linhas para abrir");
    }
    EXPECT_FALSE(q->Active());
    ASSERT_FALSE(db::error_log().empty());
    EXPECT_EQ(db::error_log().back(),
              "The statement returns no rows to open: UPDATE VESKA_FIN.TITULO SET OBS = 'aberta' WHERE SEQUENCIAL = 1");
}

TEST_F(QueryTest, FieldsAreTypedByTheDeclaredColumnType) {
    auto q = titles();
    q->Open();
    struct Case {
        const char* field;
        TFieldType type;
        const char* cls;
        int size;
    };
    const Case cases[] = {
        {"SEQUENCIAL", ftLargeint, "TLargeintField", 0}, {"NUMERO", ftString, "TStringField", 10},
        {"VALOR", ftFloat, "TFloatField", 0},          {"VENCIMENTO", ftDateTime, "TDateTimeField", 0},
        {"SITUACAO", ftString, "TStringField", 1},     {"OBS", ftString, "TStringField", 0},
        {"LOGO", ftBlob, "TBlobField", 0},             {"QUANTIDADE", ftInteger, "TIntegerField", 0},
    };
    ASSERT_EQ(q->FieldCount(), 8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        TField* f = q->FieldByName(c.field);
        EXPECT_EQ(f->DataType(), c.type);
        EXPECT_STREQ(f->ClassName(), c.cls);
        EXPECT_EQ(f->Size(), c.size);
    }
    EXPECT_EQ(q->FieldByName("vencimento")->AsDateTime(), 45000.0);
    EXPECT_EQ(q->FieldByName("VENCIMENTO")->Value().Type(), VarType::Date);
    EXPECT_EQ(q->FieldByName("SEQUENCIAL")->AsInteger(), 1);
    // A null reads as empty text and zero.
    EXPECT_TRUE(q->FieldByName("OBS")->IsNull());
    EXPECT_EQ(q->FieldByName("OBS")->AsString(), "");
    EXPECT_EQ(q->FieldByName("QUANTIDADE")->AsInteger(), 0);
    EXPECT_THROW(q->FieldByName("NAO_EXISTE"), EDatabaseError);
}

TEST_F(QueryTest, ExpressionColumnsAreTypedByTheirValues) {
    auto q = titles("SELECT COUNT(*) N, SUM(VALOR) TOTAL, MAX(NUMERO) ULTIMO, TO_DATE('05/01/2024', 'DD/MM/YYYY') D,"
                    " NULL NADA FROM VESKA_FIN.TITULO");
    q->Open();
    // A computed number is a NUMBER without a scale, as the engine describes it: a float field
    // even when every value is whole (so an amount reads as one, whatever its values).
    EXPECT_EQ(q->FieldByName("N")->DataType(), ftFloat);
    EXPECT_EQ(q->FieldByName("N")->AsInteger(), 3);
    EXPECT_EQ(q->FieldByName("TOTAL")->DataType(), ftFloat);
    EXPECT_DOUBLE_EQ(q->FieldByName("TOTAL")->AsFloat(), 127.75);
    EXPECT_EQ(q->FieldByName("ULTIMO")->DataType(), ftString);
    EXPECT_EQ(q->FieldByName("D")->DataType(), ftDateTime);
    EXPECT_EQ(q->FieldByName("D")->AsDateTime(), EncodeDate(2024, 1, 5));
    EXPECT_EQ(q->FieldByName("NADA")->DataType(), ftString);
}

TEST_F(QueryTest, EachRowReadsItsOwnValuesInItsFieldsTypes) {
    // A column of whole and broken numbers is a float column on every row, the whole ones too.
    auto mixed = titles("SELECT SEQUENCIAL, CASE WHEN SEQUENCIAL = 2 THEN 1.5 ELSE SEQUENCIAL END X"
                        "  FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
    mixed->Open();
    EXPECT_EQ(mixed->FieldByName("X")->DataType(), ftFloat);
    EXPECT_EQ(mixed->FieldByName("X")->Value().Type(), VarType::Double);
    EXPECT_EQ(mixed->FieldByName("X")->AsFloat(), 1.0);
    mixed->Next();
    EXPECT_EQ(mixed->FieldByName("X")->AsFloat(), 1.5);

    auto q = titles();
    q->Open();
    const std::string first = q->FieldByName("NUMERO")->AsString();
    q->Next();
    const std::string second = q->FieldByName("NUMERO")->AsString();
    EXPECT_NE(first, second);
    ASSERT_TRUE(q->Locate("NUMERO", Variant("C-3")));
    q->First();
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), first);
    q->Next();
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), second);
}

// A number or a text read where the row holds it reads as the field's value does, for every
// kind of value a column may hold, also once the row is being edited.
TEST_F(QueryTest, ValuesReadInPlaceReadAsTheFieldsValues) {
    const std::string longo(300, 'x');
    connection->execute("UPDATE VESKA_FIN.TITULO SET QUANTIDADE = 2.7, OBS = :1 WHERE SEQUENCIAL = 1", {longo});
    connection->execute("UPDATE VESKA_FIN.TITULO SET QUANTIDADE = 4, OBS = '' WHERE SEQUENCIAL = 2");
    connection->execute("UPDATE VESKA_FIN.TITULO SET NUMERO = '12', VALOR = NULL WHERE SEQUENCIAL = 3");
    auto q = titles("SELECT T.*, SEQUENCIAL * 2 DOBRO, 'fixo' TEXTO FROM VESKA_FIN.TITULO T ORDER BY SEQUENCIAL");
    q->CachedUpdates = true;
    q->Open();
    auto same = [&] {
        for (const char* name : {"SEQUENCIAL", "NUMERO", "VALOR", "SITUACAO", "OBS", "QUANTIDADE", "DOBRO", "TEXTO"}) {
            SCOPED_TRACE(std::string(name) + " row " + std::to_string(q->RecNo()));
            TField* f = q->FieldByName(name);
            const Variant v = f->Value();
            if (f->DataType() != ftString) {
                EXPECT_EQ(f->AsFloat(), v.IsNullOrEmpty() ? 0.0 : v.AsFloat());
            }
            EXPECT_EQ(f->AsString(), v.IsNullOrEmpty() ? std::string() : v.AsString());
            std::string_view in_place;
            if (f->TextInPlace(in_place)) {
                EXPECT_EQ(in_place, f->AsString());
            } else {
                EXPECT_TRUE(f->DataType() != ftString || v.IsNullOrEmpty());
            }
        }
    };
    for (q->First(); !q->Eof(); q->Next()) same();
    EXPECT_EQ(q->FieldByName("OBS")->AsString(), "");
    q->First();
    EXPECT_EQ(q->FieldByName("OBS")->AsString(), longo);
    EXPECT_EQ(q->FieldByName("QUANTIDADE")->AsFloat(), q->FieldByName("QUANTIDADE")->Value().AsFloat());
    q->Edit();
    q->FieldByName("NUMERO")->SetAsString("Z-9");
    same();
    std::string_view editado;
    ASSERT_TRUE(q->FieldByName("NUMERO")->TextInPlace(editado));
    EXPECT_EQ(editado, "Z-9");
    q->Cancel();
}

// What every accessor gives for a field of the current row, a refusal included: the same
// whether the row is read as it was read or once it is being edited (its values then Variants).
std::vector<std::string> readings(TField* f) {
    std::vector<std::string> out;
    const auto take = [&](const char* what, auto read) {
        try {
            out.push_back(std::string(what) + "=" + read());
        } catch (const Exception& e) {
            out.push_back(std::string(what) + " raised " + e.Message);
        }
    };
    const auto number = [](double d) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", d);
        return std::string(buf);
    };
    take("AsString", [&] { return f->AsString(); });
    take("AsInteger", [&] { return std::to_string(f->AsInteger()); });
    take("AsLargeInt", [&] { return std::to_string(f->AsLargeInt()); });
    take("AsFloat", [&] { return number(f->AsFloat()); });
    take("AsDateTime", [&] { return number(f->AsDateTime()); });
    take("IsNull", [&] { return std::string(f->IsNull() ? "yes" : "no"); });
    take("TextInPlace", [&] {
        std::string_view text;
        return f->TextInPlace(text) ? "[" + std::string(text) + "]" : std::string("no");
    });
    return out;
}

// Each kind of value a column may hold (null, empty text, whole, half, too wide for an integer,
// numeric text, text, date, past every whole number, long text) read by each kind of field.
TEST_F(QueryTest, EveryAccessorReadsARowAsReadAsItReadsItsValues) {
    connection->execute(
        "CREATE TABLE VESKA_FIN.TIPOS (K INTEGER, I INTEGER, P NUMBER(5), G NUMBER(12), S SMALLINT,"
        " F NUMBER(15,2), D DATE, T VARCHAR2(300), C CLOB, B BLOB)");
    const std::vector<Variant> values = {
        Variant::Null(), Variant(""), Variant(7), Variant(2.5), Variant::FromInt64(-3000000000LL), Variant("12"),
        Variant("abc"), Variant::FromDate(45000.75), Variant(1e19), Variant(std::string(300, 'x')), Variant(-0.5)};
    for (size_t k = 0; k < values.size(); ++k) {
        std::vector<Variant> row = {Variant(static_cast<int>(k))};
        row.insert(row.end(), 9, values[k]);
        connection->execute("INSERT INTO VESKA_FIN.TIPOS VALUES (:1, :2, :3, :4, :5, :6, :7, :8, :9, :10)", row);
    }
    auto q = titles("SELECT T.*, CASE WHEN K = 2 THEN NULL ELSE TO_DATE('05/01/2024', 'DD/MM/YYYY') END DIA,"
                    " K * 1.5 META FROM VESKA_FIN.TIPOS T ORDER BY K");
    q->CachedUpdates = true;
    q->Open();
    const char* const names[] = {"I", "P", "G", "S", "F", "D", "T", "C", "B", "DIA", "META"};
    for (const char* format : {"", "0.00"}) {
        for (const char* name : {"F", "G", "D", "DIA", "META"}) q->FieldByName(name)->DisplayFormat = format;
        for (q->First(); !q->Eof(); q->Next()) {
            std::vector<std::vector<std::string>> as_read;
            for (const char* name : names) as_read.push_back(readings(q->FieldByName(name)));
            q->Edit();
            for (size_t n = 0; n < std::size(names); ++n) {
                SCOPED_TRACE(std::string(names[n]) + " row " + std::to_string(q->RecNo()) + " format '" + format + "'");
                EXPECT_EQ(as_read[n], readings(q->FieldByName(names[n])));
            }
            q->Cancel();
        }
        q->Close();
        q->Open();
    }
}

TEST_F(QueryTest, ParametersFollowTheTextAndBindInTheirOwnTypes) {
    auto q = titles("SELECT NUMERO FROM VESKA_FIN.TITULO WHERE VENCIMENTO >= :DIA AND VALOR < :teto");
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->Params[0]->Name, "DIA");
    q->ParamByName("dia")->SetAsDateTime(45001);
    q->ParamByName("TETO")->SetAsFloat(50);
    q->Open();
    EXPECT_EQ(q->RecordCount(), 2);
    // A changed text keeps the value of a name that remains; a new name has none yet.
    q->SQL.SetText("SELECT NUMERO FROM VESKA_FIN.TITULO WHERE VALOR < :TETO AND SITUACAO = :SIT");
    EXPECT_FALSE(q->Active());
    EXPECT_DOUBLE_EQ(q->ParamByName("teto")->AsFloat(), 50);
    try {
        q->Open();
        FAIL() << "opened with a parameter without value";
    } catch (const EDatabaseError& e) {
        EXPECT_NE(std::string(e.what()).find("SIT"), std::string::npos) << e.what();
    }
    q->ParamByName("SIT")->SetAsString("A");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "C-3");
}

TEST_F(QueryTest, AParameterWithoutValueTakesTheMastersField) {
    TMemTable master(nullptr);
    master.AddFieldDef("SITUACAO", ftString, 1);
    master.Open();
    master.Append();
    master.FieldByName("SITUACAO")->SetAsString("P");
    master.Post();
    TDataSource source(nullptr);
    source.SetDataSet(&master);
    auto detail = titles("SELECT NUMERO FROM VESKA_FIN.TITULO WHERE SITUACAO = :SITUACAO");
    detail->DataSource = &source;
    detail->Open();
    EXPECT_EQ(detail->RecordCount(), 1);
    EXPECT_EQ(detail->FieldByName("NUMERO")->AsString(), "B-2");
}

TEST_F(QueryTest, ABlockWritesItsOutputParameterBack) {
    connection->register_function("VESKA.PKG_TESTE.DOBRO", 1,
                                  [](db::Connection&, const std::vector<Variant>& a) { return Variant(a.at(0).AsInteger() * 2); });
    auto q = titles("BEGIN :r := VESKA.PKG_TESTE.DOBRO(:n); END;");
    q->ParamByName("n")->SetAsInteger(21);
    q->ParamByName("r")->ParamType = ptOutput;
    q->ExecSQL();
    EXPECT_EQ(q->ParamByName("r")->AsInteger(), 42);
}

// A lookup opened again and again with a new value: each opening sees the rows as they are then.
TEST_F(QueryTest, AQueryOpenedAgainSeesTheTableAsItIsThen) {
    auto q = titles("SELECT * FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = :S");
    const auto numero_of = [&](int key) {
        q->Close();
        q->ParamByName("S")->SetAsInteger(key);
        q->Open();
        return q->IsEmpty() ? std::string("<no row>") : q->FieldByName("NUMERO")->AsString();
    };
    EXPECT_EQ(numero_of(1), "A-1");
    connection->execute("UPDATE VESKA_FIN.TITULO SET NUMERO = 'B-2X' WHERE SEQUENCIAL = 2");
    EXPECT_EQ(numero_of(2), "B-2X");
    connection->execute("DELETE FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = 1");
    EXPECT_EQ(numero_of(1), "<no row>");
    TField* numero = q->FieldByName("NUMERO");
    EXPECT_EQ(numero_of(3), "C-3");
    EXPECT_EQ(q->FieldByName("NUMERO"), numero);  // the same columns keep their fields
}

// A lookup run without opening the query: its first row as the fields of an opened query give
// it, the query left closed, each run seeing the table as it is then.
TEST_F(QueryTest, ALookupGivesTheFirstRowAsAnOpenedQueryWould) {
    const std::string sql =
        "SELECT SEQUENCIAL, NUMERO, VALOR, VENCIMENTO, SITUACAO, QUANTIDADE, VALOR * 2 DOBRO, NULL NADA"
        " FROM VESKA_FIN.TITULO WHERE SEQUENCIAL >= :S ORDER BY SEQUENCIAL";
    auto lookup = titles(sql);
    auto opened = titles(sql);
    std::vector<Variant> row;
    for (int key : {1, 2, 3}) {
        SCOPED_TRACE(key);
        lookup->ParamByName("S")->SetAsInteger(key);
        ASSERT_TRUE(lookup->LookUp(row));
        EXPECT_FALSE(lookup->Active());
        opened->Close();
        opened->ParamByName("S")->SetAsInteger(key);
        opened->Open();
        ASSERT_EQ(row.size(), static_cast<size_t>(opened->FieldCount()));
        for (int i = 0; i < opened->FieldCount(); ++i) {
            const Variant shown = opened->Fields[i]->Value();
            EXPECT_EQ(row[static_cast<size_t>(i)].Type(), shown.Type()) << opened->Fields[i]->FieldName;
            EXPECT_EQ(row[static_cast<size_t>(i)], shown) << opened->Fields[i]->FieldName;
            EXPECT_EQ(lookup->Fields[i]->DataType(), opened->Fields[i]->DataType()) << opened->Fields[i]->FieldName;
        }
    }
    connection->execute("UPDATE VESKA_FIN.TITULO SET NUMERO = 'C-3X' WHERE SEQUENCIAL = 3");
    ASSERT_TRUE(lookup->LookUp(row));
    EXPECT_EQ(row[1], Variant("C-3X"));
    lookup->ParamByName("S")->SetAsInteger(4);
    EXPECT_FALSE(lookup->LookUp(row));
    auto unbound = titles(sql);
    EXPECT_THROW(unbound->LookUp(row), EDatabaseError);
}

// Queries opened and closed in turn on one connection, some closed with rows still unread: each
// reads its own rows, and an expression column takes its kind from its own rows.
TEST_F(QueryTest, QueriesOpenedInTurnEachReadTheirOwnRows) {
    connection->start_transaction();
    for (int k = 4; k <= 600; ++k) add_title(k, "N-" + std::to_string(k), k, 45000, "A");
    connection->commit();
    auto numeros = titles("SELECT NUMERO FROM VESKA_FIN.TITULO ORDER BY SEQUENCIAL");
    auto lookup = titles("SELECT SEQUENCIAL * 2 DOBRO FROM VESKA_FIN.TITULO WHERE SEQUENCIAL = :S");
    const auto dobro_of = [&](int key) {
        lookup->Close();
        lookup->ParamByName("S")->SetAsInteger(key);
        lookup->Open();
        return lookup->IsEmpty() ? -1 : lookup->FieldByName("DOBRO")->AsInteger();
    };
    numeros->Open();
    ASSERT_FALSE(numeros->AllRowsRead());
    int walked = 0;
    for (; !numeros->Eof(); numeros->Next()) {
        ++walked;
        if (walked % 150 == 0) {
            ASSERT_EQ(dobro_of(walked), 2 * walked);
        }
        if (walked == 3) {
            ASSERT_EQ(numeros->FieldByName("NUMERO")->AsString(), "C-3");
        }
    }
    EXPECT_EQ(walked, 600);
    numeros->Close();

    // Closed with most of its rows unread, read ahead of a write, then another statement:
    // nothing of the first remains.
    numeros->Open();
    ASSERT_FALSE(numeros->AllRowsRead());
    connection->execute("UPDATE VESKA_FIN.TITULO SET SITUACAO = 'P' WHERE SEQUENCIAL = 1");
    numeros->Close();
    auto decimals = titles("SELECT VALOR / 4 QUARTO FROM VESKA_FIN.TITULO WHERE SEQUENCIAL >= 598 ORDER BY SEQUENCIAL");
    decimals->Open();
    EXPECT_EQ(decimals->FieldByName("QUARTO")->DataType(), ftFloat);
    std::vector<double> quartos;
    for (; !decimals->Eof(); decimals->Next()) quartos.push_back(decimals->FieldByName("QUARTO")->AsFloat());
    EXPECT_EQ(quartos, (std::vector<double>{149.5, 149.75, 150}));
    EXPECT_EQ(dobro_of(601), -1);
}

TEST_F(QueryTest, NavigatesTheRows) {
    auto q = titles();
    q->Open();
    EXPECT_TRUE(q->Bof());
    EXPECT_FALSE(q->Eof());
    EXPECT_EQ(q->RecordCount(), 3);
    std::string seen;
    for (; !q->Eof(); q->Next()) seen += q->FieldByName("NUMERO")->AsString() + " ";
    EXPECT_EQ(seen, "A-1 B-2 C-3 ");
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "C-3");  // Next at the end stays on the last
    q->Prior();
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "B-2");
    EXPECT_FALSE(q->Eof());
    q->First();
    q->Prior();
    EXPECT_TRUE(q->Bof());
    q->Last();
    EXPECT_TRUE(q->Eof());
    EXPECT_EQ(q->RecNo(), 3);

    auto empty = titles("SELECT * FROM VESKA_FIN.TITULO WHERE 1 = 0");
    empty->Open();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Eof());
    EXPECT_TRUE(empty->Bof());
    EXPECT_EQ(empty->FieldByName("NUMERO")->AsString(), "");
}

TEST_F(QueryTest, LocateFindsByOneOrSeveralFields) {
    auto q = titles();
    q->Open();
    int scrolls = 0;
    q->AfterScroll = [&](TDataSet*) { ++scrolls; };
    struct Case {
        const char* fields;
        std::vector<Variant> values;
        TLocateOptions options;
        const char* found;  // nullptr: not found
    };
    const Case cases[] = {
        {"SEQUENCIAL", {3}, 0, "C-3"},
        {"NUMERO", {"b-2"}, 0, nullptr},
        {"NUMERO", {"b-2"}, loCaseInsensitive, "B-2"},
        {"NUMERO", {"C"}, loPartialKey, "C-3"},
        {"SITUACAO;VALOR", {"A", 7.25}, 0, "C-3"},
        {"SITUACAO;VALOR", {"A", 20}, 0, nullptr},
        {"VENCIMENTO", {Variant::FromDate(45001)}, 0, "B-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        q->First();
        const bool found = q->Locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.found != nullptr);
        EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), c.found ? c.found : "A-1");
    }
    EXPECT_GT(scrolls, 0);
    EXPECT_THROW(q->Locate("SEQUENCIAL;NUMERO", Variant(1)), EDatabaseError);
}

TEST_F(QueryTest, AFilterHidesTheRowsItRefuses) {
    auto q = titles();
    q->Open();
    q->SetFilter("(situacao = 'A') and (valor > 10)");
    EXPECT_EQ(q->RecordCount(), 3);  // not filtered yet
    q->SetFiltered(true);
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "A-1");
    q->SetFilter("SITUACAO = 'A' or SEQUENCIAL = 2");
    EXPECT_EQ(q->RecordCount(), 3);
    q->SetFilter("not (SITUACAO = 'A') and OBS is null");
    EXPECT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName("NUMERO")->AsString(), "B-2");
    q->OnFilterRecord = [](TDataSet* ds, bool& accept) { accept = ds->FieldByName("SEQUENCIAL")->AsInteger() != 2; };
    q->SetFilter("");
    EXPECT_EQ(q->RecordCount(), 2);
    q->OnFilterRecord = nullptr;
    q->SetFiltered(false);
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_THROW(q->SetFilter("SITUACAO = "), EDatabaseError);
    EXPECT_EQ(q->Filter, "");  // the refused expression is not kept
}

}  // namespace
