// A title opened and saved from a long list costs what the title costs: the list's query keeps
// its own snapshot, so the detail's writes read no more of it than the page it shows.
#include <gtest/gtest.h>

#include <vector>
#include <string>

#include "payables_fixture.h"
#include "tests/fixtures/modality_editor_person.h"

namespace {

class TituloPagarLeitura : public PayablesTest {};

TEST_F(TituloPagarLeitura, OpeningAndSavingATitleFromAListOfThousandsReadsOnlyTheListsFirstPage) {
    constexpr int kTitulos = 3000;
    connection->start_transaction();
    for (int i = 0; i < kTitulos; ++i)
        titulo({.numero_titulo = "L" + std::to_string(10000 + i), .valor = 100.0 + i, .data_vencimento = kHoje + 10});
    connection->commit();
    abre_lista();
    ui::click(*lista->B_Pesquisa);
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

}  // namespace
