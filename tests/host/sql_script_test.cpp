/*
 * Checks the two steps that turn a script's text into installable statements. split_script cuts
 * the text into statements, each with its SQL and the line it starts on, and throws when a quote
 * or comment is never closed. created_object then takes one statement and gives the kind and
 * qualified name of what it creates, gives nothing when it is no CREATE, and throws for a CREATE
 * it does not accept.
 */
#include <gtest/gtest.h>

#include "host/SqlScript.h"
#include "platform/core/Exceptions.h"

namespace {

using host::created_object;
using host::split_script;

TEST(SplitScript, CutsAtSemicolonsOutsideQuotesAndComments) {
    auto st = split_script(
        "-- header; with a semicolon\n"
        "CREATE TABLE VESKA.A (X VARCHAR2(10) DEFAULT 'a;b');\n"
        "\n"
        "INSERT INTO VESKA.A (X) VALUES ('it''s; /* not a comment */');\n"
        "/* a block comment;\n spanning lines */ INSERT INTO VESKA.A (X) VALUES ('c')  ;\n"
        "INSERT INTO \"VESKA.A\" (X) VALUES ('--')\n");
    ASSERT_EQ(st.size(), 4u);
    EXPECT_EQ(st[0].sql, "CREATE TABLE VESKA.A (X VARCHAR2(10) DEFAULT 'a;b')");
    EXPECT_EQ(st[0].line, 2);
    EXPECT_EQ(st[1].sql, "INSERT INTO VESKA.A (X) VALUES ('it''s; /* not a comment */')");
    EXPECT_EQ(st[1].line, 4);
    EXPECT_EQ(st[2].sql, "INSERT INTO VESKA.A (X) VALUES ('c')");
    EXPECT_EQ(st[2].line, 6);
    EXPECT_EQ(st[3].sql, "INSERT INTO \"VESKA.A\" (X) VALUES ('--')");  // no ';' at the end
    EXPECT_EQ(st[3].line, 7);
}

TEST(SplitScript, EmptyStatementsAndCommentsAloneGiveNothing) {
    EXPECT_TRUE(split_script("").empty());
    EXPECT_TRUE(split_script(" ;\n;-- only a comment\n/* and another */").empty());
}

TEST(SplitScript, UnendedQuoteOrCommentNamesItsLine) {
    struct Case { const char* script; const char* message; };
    // The ';' after DUAL belongs to the open text, so it ends no statement. The line named is
    // where the quote or comment opens, not where the script ends.
    for (const Case& c : {Case{"SELECT 1 FROM DUAL;\nSELECT 'x FROM DUAL;", "o texto entre aspas aberto na linha 2 não termina"},
                          Case{"SELECT 1;\n\n/* open", "o comentário aberto na linha 3 não termina"}}) {
        try {
            split_script(c.script);
            ADD_FAILURE() << c.script;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, c.message);
        }
    }
}

TEST(CreatedObject, NamesKindAndQualifiedName) {
    struct Case { const char* sql; const char* kind; const char* name; };
    for (const Case& c : {
             // Unquoted names come back in upper case, while quoted ones lose the quotes and keep
             // their case, as in VESKA.Mixed.
             Case{"CREATE TABLE VESKA.DUAL (DUMMY VARCHAR2(1))", "TABLE", "VESKA.DUAL"},
             Case{"create table veska_fin.banco(x number)", "TABLE", "VESKA_FIN.BANCO"},
             Case{"CREATE OR REPLACE VIEW VESKA_FIN.V_X AS SELECT 1 A FROM DUAL", "VIEW", "VESKA_FIN.V_X"},
             Case{"CREATE SEQUENCE VESKA_FIN.SQ_TITULO_PAGAR START WITH 1", "SEQUENCE", "VESKA_FIN.SQ_TITULO_PAGAR"},
             Case{"CREATE UNIQUE INDEX VESKA.IX_A ON VESKA.A (X)", "INDEX", "VESKA.IX_A"},
             Case{"CREATE GLOBAL TEMPORARY TABLE VESKA.T (X NUMBER)", "TABLE", "VESKA.T"},
             Case{"CREATE TABLE \"VESKA\".\"Mixed\" (X NUMBER)", "TABLE", "VESKA.Mixed"},
         }) {
        auto o = created_object(c.sql);
        ASSERT_TRUE(o.has_value()) << c.sql;
        EXPECT_EQ(o->kind, c.kind) << c.sql;
        EXPECT_EQ(o->name, c.name) << c.sql;
    }
    EXPECT_FALSE(created_object("INSERT INTO VESKA.DUAL VALUES ('X')").has_value());
    // CREATE must be a whole word, so a name that merely begins with it gives nothing and does not
    // throw.
    EXPECT_FALSE(created_object("CREATED_AT").has_value());
}

TEST(CreatedObject, RefusesWhatTheInstallerCannotTrack) {
    // In order: a kind that is not accepted, a name without a schema, a schema without a name, and
    // OR without REPLACE.
    for (const char* sql : {"CREATE PACKAGE VESKA.PKG_X AS END;", "CREATE TABLE BANCO (X NUMBER)",
                            "CREATE TABLE VESKA. (X NUMBER)", "CREATE OR VIEW VESKA.V AS SELECT 1 FROM DUAL"}) {
        EXPECT_THROW(created_object(sql), Exception) << sql;
    }
}

}  // namespace
