// A title opened and saved from a long list costs what the title costs: the list's query keeps
// its own snapshot, so the detail's writes read no more of it than the page it shows; and a
// jump to its last page reads that page alone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>
#include <string>

#include "payables_fixture.h"
#include "platform/ui/display/control_path.h"
#include "platform/ui/display/display.h"
#include "tests/fixtures/modality_editor_person.h"

namespace {

class TituloPagarLeitura : public PayablesTest {
protected:
    // `n` open titles due over `dias` days from ten days on, listed by a search.
    void lista_de(int n, int dias) {
        connection->start_transaction();
        for (int i = 0; i < n; ++i)
            titulo({.numero_titulo = "L" + std::to_string(10000 + i), .valor = 100.0 + i, .data_vencimento = kHoje + 10 + i % dias});
        connection->commit();
        abre_lista();
        ui::click(*lista->B_Pesquisa);
    }
};

TEST_F(TituloPagarLeitura, OpeningAndSavingATitleFromAListOfThousandsReadsOnlyTheListsFirstPage) {
    constexpr int kTitulos = 3000;
    lista_de(kTitulos, 1);
    TQuery* t = lista->Q_TituloPagar;
    ASSERT_TRUE(t->Active());
    const std::string lista_sql = t->SQL.Text();
    // What the list read to show its first page (its opening also reads ahead for the kinds of
    // the columns the first rows leave null).
    const auto lidas_da_lista = [&] {
        std::vector<size_t> out;
        for (const db::CursorRead& r : connection->cursor_reads())
            if (r.statement == lista_sql) out.push_back(r.rows);
        return out;
    };
    const std::vector<size_t> abertura = lidas_da_lista();
    ASSERT_GE(abertura.size(), 1u);
    ASSERT_LT(abertura.back(), static_cast<size_t>(kTitulos));
    const std::string numero = t->FieldByName("NUMERO_TITULO")->AsString();
    const int64_t chave = t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsLargeInt();

    script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
        fixtures::Hands h(form);
        h.type("DBEdit14", "12,34").leave();  // DESPESAS
        h.click("B_Grava");
    });
    ui::click(*lista->B_Altera);

    const auto guardado = connection->query(
        "SELECT DESPESAS, NUMERO_TITULO FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
        {Variant::FromInt64(chave)});
    ASSERT_EQ(guardado.size(), 1u);
    EXPECT_EQ(guardado[0][0].AsFloat(), 12.34);
    EXPECT_EQ(guardado[0][1].AsString(), numero);

    // The detail's opening and its writes read nothing more of the list; a reopening of the list
    // after the save reads what its opening reads.
    const std::vector<size_t> depois = lidas_da_lista();
    ASSERT_GE(depois.size(), abertura.size());
    for (size_t i = 0; i < depois.size(); ++i) EXPECT_EQ(depois[i], i < abertura.size() ? abertura[i] : abertura.back());
}

// The person jumps to the last page of the list on the display, and chooses a title there: the
// page is read beside the list's cursor, which reads nothing past its opening until a row of
// the page is chosen, and then reads up to it, meeting the title the page showed.
TEST_F(TituloPagarLeitura, TheLastPageOfAListOfThousandsIsReadWithoutTheTitlesBeforeIt) {
    constexpr int kTitulos = 3000;
    lista_de(kTitulos, 7);
    TQuery* t = lista->Q_TituloPagar;
    ASSERT_TRUE(t->Active());
    const std::string lista_sql = t->SQL.Text();
    const auto lidas_da_lista = [&] {
        size_t n = 0;
        for (const db::CursorRead& r : connection->cursor_reads())
            if (r.statement == lista_sql) n = r.rows;
        return n;
    };
    ui::display::Display display;
    display.set_page_rows(100);
    display.watch(*app_);
    const std::string form = display.form_id(*lista);
    const std::string grid_id = ui::display::control_path(*lista, *lista->DBGrid1);
    const auto grid = [&] {
        const nlohmann::json state = display.state();
        std::function<nlohmann::json(const nlohmann::json&)> find = [&](const nlohmann::json& node) -> nlohmann::json {
            if (node.is_object() && node.value("id", std::string()) == grid_id && node.value("kind", std::string()) != "form")
                return node;
            for (const auto& [key, child] : node.items())
                if (child.is_structured())
                    if (nlohmann::json found = find(child); !found.is_null()) return found;
            return nullptr;
        };
        return find(state);
    };
    ASSERT_FALSE(grid().is_null());
    const size_t abertura = lidas_da_lista();
    ASSERT_LT(abertura, static_cast<size_t>(kTitulos));

    display.apply({{"action", "page"}, {"form", form}, {"control", grid_id}, {"first", -1}});
    const nlohmann::json ultima = grid();
    EXPECT_EQ(ultima["first"], kTitulos - 100);
    ASSERT_EQ(ultima["rows"].size(), 100u);
    EXPECT_FALSE(ultima.contains("more"));
    EXPECT_EQ(lidas_da_lista(), abertura) << "the list's cursor read none of the titles before the page";
    EXPECT_EQ(t->RecNo(), 1);
    int coluna = -1;
    for (const auto& c : ultima["columns"])
        if (c.value("field", std::string()) == "NUMERO_TITULO") coluna = c["index"].get<int>();
    ASSERT_GE(coluna, 0);
    const std::string mostrado = ultima["rows"][49]["cells"][coluna]["text"];

    display.apply({{"action", "row"}, {"form", form}, {"control", grid_id}, {"row", kTitulos - 51}});
    EXPECT_EQ(t->RecNo(), kTitulos - 50);
    EXPECT_EQ(t->FieldByName("NUMERO_TITULO")->AsString(), mostrado);
    EXPECT_EQ(grid()["first"], kTitulos - 100) << "the page stays where the person is";
    display.unwatch(*app_);
}

}  // namespace
