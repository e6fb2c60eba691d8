#pragma once
// A small table to search: codes, names (one with an apostrophe, one with a percent sign), amounts
// and due dates, with the search dialogs created as the library creates them.
#include <string>
#include <vector>

#include "forms_fixture.h"
#include "platform/db/Query.h"

class SearchTest : public ScreenTest {
protected:
    SearchTest() {
        connection->execute(
            "CREATE TABLE VESKA.PESQUISA_TESTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40), "
            "VALOR NUMBER(12,2), VENCIMENTO DATE)");
        add(1, "Banco do Brasil", "100.5", "15/03/2024");
        add(2, "D'Avila Ltda", "250", "20/04/2024");
        add(3, "Desconto 10%", "10", "01/01/2025");
        add(4, "caixa", "", "");
    }

    void add(int code, const std::string& name, const std::string& value, const std::string& due) {
        connection->execute(
            "INSERT INTO VESKA.PESQUISA_TESTE VALUES (:1, :2, TO_NUMBER(:3), TO_DATE(:4, 'DD/MM/YYYY'))",
            {Variant(code), Variant(name), value.empty() ? Variant::Null() : Variant(value),
             due.empty() ? Variant::Null() : Variant(due)});
    }

    // The codes of the rows the query holds, in its order (the cursor goes back to the first row).
    static std::vector<int> codes(TQuery& query, const std::string& field = "CODIGO") {
        std::vector<int> out;
        if (!query.Active()) return out;
        for (query.First(); !query.Eof(); query.Next()) out.push_back(query.FieldByName(field)->AsInteger());
        query.First();
        return out;
    }
};
