/*
 * Exercises session settings from their NAME=VALUE text to the rows of VESKA_SESSION. Two tests
 * hand text to parse_session_settings and compare the pairs it returns, or the message of the
 * Exception it throws. Another gives ready-made pairs to write_session_parameters and reads the
 * table back, and the last compares what describe shows for a pair.
 */
#include <gtest/gtest.h>

#include "host/SessionParameters.h"
#include "host_fixture.h"
#include "platform/core/Exceptions.h"

namespace {

using host::SessionParameter;

TEST(SessionSettings, ParsesNameValueLines) {
    auto p = host::parse_session_settings(
        "# deployment settings\r\n"
        "USER NAME = veska\r\n"
        "\n"
        "DEFAULT COMPANY=7\n"
        "ROLE=A=B\n"
        "LANGUAGE=");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].name, "USER NAME");
    EXPECT_EQ(p[0].value, "veska");
    EXPECT_EQ(p[1].value, "7");
    EXPECT_EQ(p[2].value, "A=B");  // only the first '=' separates
    EXPECT_EQ(p[3].name, "LANGUAGE");
    EXPECT_EQ(p[3].value, "");
}

TEST(SessionSettings, BadLineIsNamed) {
    struct Case { const char* text; const char* message; };
    for (const Case& k : {Case{"LANGUAGE=1\nDEFAULT COMPANY 7\n", "parâmetros da sessão, linha 2: esperado NOME=VALOR"},
                          Case{"\n\n = 3", "parâmetros da sessão, linha 3: o nome antes do '=' está vazio"}}) {
        try {
            host::parse_session_settings(k.text);
            ADD_FAILURE() << k.text;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message, k.message);
        }
    }
}

TEST(SessionParameters, ReplaceTheSessionRowsInOrder) {
    auto c = host_test::schema_database();
    // One row carries the *BDE* marker and one does not. The marked one is replaced by the three
    // new rows, which with OTHER make the 4 counted below.
    c->execute("INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*OLD', 'x', 1)");
    c->execute("INSERT INTO VESKA.VESKA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('OTHER', 'kept', 1)");
    host::write_session_parameters(*c, {{"LANGUAGE", "2"}, {"DEFAULT COMPANY", "7"}, {"PASSWORD", "s3cr3t"}});
    auto rows = c->query("select name, c_value, n_value from veska.veska_session where name like '*BDE*%' order by n_value");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].AsString(), "*BDE*LANGUAGE");
    EXPECT_EQ(rows[0][1].AsString(), "2");
    EXPECT_EQ(rows[1][0].AsString(), "*BDE*DEFAULT COMPANY");
    EXPECT_EQ(rows[2][1].AsString(), "s3cr3t");
    EXPECT_EQ(rows[2][2].AsInteger(), 3);
    EXPECT_EQ(host_test::count_rows(*c, "VESKA.VESKA_SESSION"), 4);  // the row without the marker stays
    EXPECT_FALSE(c->in_transaction());
}

TEST(SessionParameters, SecretsAreMaskedWhenShown) {
    struct Case { SessionParameter p; const char* shown; };
    // The mask has eight asterisks whatever the length of the secret, and the name is matched in
    // any case.
    for (const Case& k : {Case{{"PASSWORD", "s3cr3t"}, "PASSWORD=********"},
                          Case{{"Role Password", "x"}, "Role Password=********"},
                          Case{{"SENHA_ROLE", "x"}, "SENHA_ROLE=********"},
                          Case{{"USER NAME", "veska"}, "USER NAME=veska"}}) {
        EXPECT_EQ(host::describe(k.p), k.shown);
    }
}

}  // namespace
