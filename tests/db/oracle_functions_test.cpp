// Oracle's functions and operators as the dialect gives them on SQLite.
#include <gtest/gtest.h>

#include "oracle_harness.h"
#include "platform/core/Exceptions.h"

namespace {

// An expression without its SELECT and FROM DUAL, which expect_values adds, and the text
// Engine::value should return for it.
struct Case {
    const char* expression;
    const char* expected;  // "<null>" for NULL
};

// Runs the whole list on one Engine. A wrong value is reported with its expression and the loop
// goes on, but an expression that raises an error throws out of the loop and ends the list.
void expect_values(const std::vector<Case>& cases) {
    oracle_test::Engine db;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(db.value(std::string("SELECT ") + c.expression + " FROM DUAL"), c.expected);
    }
}

TEST(OracleFunctions, ConcatenationTreatsNullAsEmptyAndWritesDatesAsShortDates) {
    // Numbers are joined with a decimal comma, so 2.5 becomes 2,5, and the format '09' keeps a
    // place for the sign, hence the blank in "( 05)". By SQLite's own precedence 1 + 2 || 'x'
    // would be 1 + '2x', which gives 3 and not 3x.
    expect_values({
        {"'a' || NULL", "a"},
        {"NULL || NULL", "<null>"},
        {"'' || ''", "<null>"},
        {"'Lote ' || 5 || '/' || 2.5", "Lote 5/2,5"},
        {"TO_DATE('05/03/2026') || ''", "05/03/2026"},
        {"trunc(sysdate) || ' - ' || TO_CHAR(1234.5, 'FM9990D000')", "15/12/2026 - 1234,500"},
        {"'('||to_char(5,'09')||') '||'ACME'", "( 05) ACME"},
        // || shares the level of + and -, so the sum is concatenated, not the reverse
        {"1 + 2 || 'x'", "3x"},
        {"'x' || 2 * 3", "x6"},
        {"CASE WHEN 1 = 1 THEN 'a' || 'b' ELSE 'c' END || '!'", "ab!"},
    });
}

TEST(OracleFunctions, NullHandlingAndDecode) {
    // After the first argument DECODE takes pairs of search and result; one argument left over is
    // the default, and without it the answer is NULL. Unlike =, it matches NULL with NULL. NVL('',
    // 0) gives 0 because the empty text is already NULL.
    expect_values({
        {"NVL(NULL, 'x')", "x"},
        {"NVL('', 0)", "0"},
        {"DECODE(2, 1, 'um', 2, 'dois', 'outro')", "dois"},
        {"DECODE(9, 1, 'um', 'outro')", "outro"},
        {"DECODE(9, 1, 'um')", "<null>"},
        {"DECODE(NULL, NULL, 'nulo', 'x')", "nulo"},
        {"DECODE('1', 1, 'numero', 'texto')", "numero"},
    });
}

TEST(OracleFunctions, TextFunctionsCountCharactersAndGiveNullForEmpty) {
    // A negative start counts from the end, so -3 in 'veska' is the s, and a start of 0 acts as 1.
    // 'an' stands at 2 and 4 in 'banana', so both the second match and the first one from the end
    // give 4. 'ação' has four characters but six bytes in UTF-8: padding to 6 by bytes would add
    // no asterisk. SQLite's built-in UPPER and LOWER change ASCII letters only.
    expect_values({
        {"SUBSTR('veska', -3, 2)", "sk"},
        {"SUBSTR('veska', 0, 2)", "ve"},
        {"SUBSTR('abc', 5)", "<null>"},
        {"SUBSTR('abc', 1, 0)", "<null>"},
        {"SUBSTR('ação', 2, 2)", "çã"},
        {"INSTR('banana', 'an', 1, 2)", "4"},
        {"INSTR('banana', 'an', -1)", "4"},
        {"INSTR('banana', 'x')", "0"},
        {"LPAD('7', 3, '0')", "007"},
        {"LPAD('ação', 6, '*')", "**ação"},
        {"RPAD('abcdef', 3)", "abc"},
        {"RPAD('ab', 5, 'xy')", "abxyx"},
        {"LPAD('x', 0)", "<null>"},
        {"UPPER('ação')", "AÇÃO"},
        {"LOWER('ÉTICA')", "ética"},
        {"TRIM('   ')", "<null>"},
        {"LTRIM('00120', '0')", "120"},
    });
}

TEST(OracleFunctions, NumberFormatModels) {
    // Without FM the result keeps a fixed width with one place for the sign: '990.99' gives seven
    // characters, and '999' overflows into four # signs. A point in the model stays a point, while
    // D and G write comma and point. 2.675 is held in binary as slightly less than itself, so 2.68
    // needs rounding on its decimal digits.
    expect_values({
        {"TO_CHAR(12.5, 'FM999990.00')", "12.50"},
        {"TO_CHAR(0.5, 'FM999990.00')", "0.50"},
        {"TO_CHAR(-0.5, '990.99')", "  -0.50"},
        {"TO_CHAR(5, '09')", " 05"},
        {"TO_CHAR(2.675, 'FM0.00')", "2.68"},
        {"TO_CHAR(1234567, '9G999G999')", " 1.234.567"},
        {"TO_CHAR(1.5, 'FM999.99')", "1.5"},
        {"TO_CHAR(1234567, '999')", "####"},
        {"TO_CHAR(123, 'FM999999999999000000000000000000')", "000000000000000123"},
        {"TO_CHAR(0.5)", ",5"},
        {"TO_CHAR(42)", "42"},
    });
}

TEST(OracleFunctions, DateFormatModelsAndLenientSeparators) {
    // TO_DATE without a model reads DD/MM/YYYY, and the separators of text and model may differ.
    // The subtraction gives 1.0 because the harness returns SQLite's text of a real number;
    // without TRUNC the 10:30 of the clock would leave 0.5625.
    expect_values({
        {"TO_CHAR(TO_DATE('05/03/2026 14:07:09', 'DD/MM/YYYY HH24:MI:SS'), 'YYYYMMDD HH24:MI:SS')",
         "20260305 14:07:09"},
        {"TO_CHAR(TO_DATE('05/03/2026'), 'DDMMYY')", "050326"},
        {"TO_CHAR(TO_DATE('01-02-2026', 'DD/MM/YYYY'), 'DD/MM/YYYY')", "01/02/2026"},
        {"TO_CHAR(TO_DATE('01/02/2026', 'DD-MM-YYYY'), 'DD/MM/YYYY')", "01/02/2026"},
        {"TO_CHAR(TO_DATE('01/01/1500'), 'DD/MM/YYYY')", "01/01/1500"},
        {"TO_CHAR(SYSDATE, 'DD/MM/YYYY HH24:MI:SS')", "15/12/2026 10:30:00"},
        {"TO_CHAR(TRUNC(SYSDATE), 'HH24:MI:SS')", "00:00:00"},
        {"TO_CHAR(TRUNC(SYSDATE, 'MM'), 'DD/MM/YYYY')", "01/12/2026"},
        {"TO_CHAR(SYSDATE + 1, 'DD/MM/YYYY')", "16/12/2026"},
        {"TO_DATE('16/12/2026') - TRUNC(SYSDATE)", "1.0"},
    });
}

TEST(OracleFunctions, AddMonthsKeepsTheLastDayOfTheMonth) {
    // 31/01 plus one month is cut to 28/02. In the other direction 28/02/2026 is the last day of
    // its month, so the result is 31/03 and not 28/03.
    expect_values({
        {"ADD_MONTHS(TO_DATE('31/01/2026'), 1) || ''", "28/02/2026"},
        {"ADD_MONTHS(TO_DATE('28/02/2026'), 1) || ''", "31/03/2026"},
        {"ADD_MONTHS(TO_DATE('15/01/2026'), -1) || ''", "15/12/2025"},
        {"ADD_MONTHS(TO_DATE('29/02/2024'), 12) || ''", "28/02/2025"},
    });
}

TEST(OracleFunctions, NumbersAreExactWhereOracleIsExact) {
    // 12345678901234567 is above 2^53 and odd, so a double would turn it into 12345678901234568;
    // the sum ending in 3 would be lost in the same way. TRUNC(0.29, 2) guards against scaling in
    // binary, where 0.29 * 100 falls just under 29 and would be cut to 0.28. Division is not
    // SQLite's whole-number division: 7 / 2 gives 3.5, while 6 / 2 still prints as 3.
    expect_values({
        {"TO_NUMBER('12345678901234567')", "12345678901234567"},
        {"TO_NUMBER(' -42 ')", "-42"},
        {"TO_NUMBER('12,5')", "12.5"},
        {"TO_NUMBER('')", "<null>"},
        {"TO_CHAR((TO_NUMBER('900000000000000001') + TO_NUMBER('2')) * TO_NUMBER('1'), 'FM999999999999000000000000000000')",
         "900000000000000003"},
        {"TRUNC(12.789, 2)", "12.78"},
        {"TRUNC(0.29, 2)", "0.29"},
        {"TRUNC(-12.7)", "-12"},
        {"TRUNC(1234, -2)", "1200"},
        {"7 / 2", "3.5"},
        {"6 / 2", "3"},
        {"(1 + 2) / 4 * 2", "1.5"},
        {"TO_NUMBER('10') / 4", "2.5"},
    });
}

TEST(OracleFunctions, DatabaseUserAndClockComeFromTheConnection) {
    oracle_test::Engine db;
    // Unquoted user is the function, answered by the hooks that Engine installs; the same word in
    // double quotes is only the column's alias.
    EXPECT_EQ(db.value("select user \"USER\" from dual"), "FINANCEIRO");
    EXPECT_EQ(db.value("select uid \"CODIGO_USER\" from dual"), "42");
    EXPECT_EQ(db.value("SELECT username FROM (SELECT 'FINANCEIRO' username FROM DUAL) WHERE username = trim(user)"),
              "FINANCEIRO");
}

TEST(OracleFunctions, LikeIsCaseSensitiveAndKeepsEscape) {
    // The underscore has to match ç as one character although it takes two bytes. For '%ab_' on
    // 'abcabd' the match must go back: the first ab leaves text over, the second fits. The
    // asterisk is an ordinary character here, not a wildcard.
    expect_values({
        {"CASE WHEN 'ABC' LIKE 'a%' THEN 1 ELSE 0 END", "0"},
        {"CASE WHEN 'abc' LIKE 'a%' THEN 1 ELSE 0 END", "1"},
        {"CASE WHEN '*BDE*LANGUAGE' LIKE '*BDE*%' THEN 1 ELSE 0 END", "1"},
        {"CASE WHEN '*bde*LANGUAGE' LIKE '*BDE*%' THEN 1 ELSE 0 END", "0"},
        {"CASE WHEN 'ação' LIKE 'a_ão' THEN 1 ELSE 0 END", "1"},
        {"CASE WHEN '10%' LIKE '10\\%' ESCAPE '\\' THEN 1 ELSE 0 END", "1"},
        {"CASE WHEN '105' LIKE '10\\%' ESCAPE '\\' THEN 1 ELSE 0 END", "0"},
        {"CASE WHEN 'abcabd' LIKE '%ab_' THEN 1 ELSE 0 END", "1"},
        {"CASE WHEN 'abcab' LIKE 'a%b%c' THEN 1 ELSE 0 END", "0"},
        {"CASE WHEN 'Banco do Brasil' LIKE '%do%' THEN 1 ELSE 0 END", "1"},
    });
}

TEST(OracleFunctions, ErrorsOfFunctionsBecomeStatementErrors) {
    oracle_test::Engine db;
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"SELECT TO_NUMBER('abc') FROM DUAL", "ORA-01722"},
        {"SELECT 1 / 0 FROM DUAL", "ORA-01476"},
        {"SELECT TO_CHAR(1e300, 'DD/MM/YYYY') FROM DUAL", "fora do intervalo"},
        {"SELECT TO_DATE('32/01/2026') FROM DUAL", "ORA-01847"},
        {"SELECT TO_DATE('01/13/2026') FROM DUAL", "ORA-01843"},
        {"SELECT TO_DATE('01/01/2026 xx') FROM DUAL", "ORA-01830"},
        {"SELECT TO_CHAR(1, 'DD/MM/YYXQ') FROM DUAL", "formato de data inválido"},
    };
    // Each statement must fail with its own reason, so the message is checked and not only the
    // type. The reason is searched for within it because Engine::run adds the statement's SQL
    // after the error.
    for (const auto& [sql, reason] : cases) {
        SCOPED_TRACE(sql);
        try {
            db.run(sql);
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

TEST(OracleFunctions, DateValuesCarryTheDateSubtypeToTheirColumn) {
    oracle_test::Engine db;
    auto r = db.run("SELECT SYSDATE \"Data\", TRUNC(SYSDATE) D, TO_DATE('01/01/2026') T, "
                    "ADD_MONTHS(SYSDATE, 1) A, NVL(NULL, SYSDATE) V, 2.5 N, TRUNC(2.5) I FROM DUAL");
    ASSERT_EQ(r.first_row_subtypes.size(), 7u);
    // The first five columns are dates, including the one that passes through NVL. TRUNC keeps the
    // mark for a date and gives none for 2.5, so the subtype follows the argument and not the
    // function's name.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r.first_row_subtypes[i], db::oracle::date_subtype) << r.columns[i];
    }
    EXPECT_EQ(r.first_row_subtypes[5], 0u);
    EXPECT_EQ(r.first_row_subtypes[6], 0u);
}

}  // namespace
