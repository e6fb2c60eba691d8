// A search dialog opened again keeps the last search in its field, selected, so what the person
// types next is a new search and not a continuation of the old one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "search_fixture.h"

namespace {

const char* const kNames = "SELECT CODIGO, NOME, VALOR FROM VESKA.PESQUISA_TESTE ORDER BY CODIGO";

class SearchAgain : public SearchTest {
protected:
    SearchAgain() {
        app_->CreateForm(F_PesquisaGlobal5);
        app_->CreateForm(F_PesquisaGlobal5Report);
    }
    // The field as it opens: focused, the last search whole and selected.
    static void expect_selected(TForm& f, TEdit& field, const std::string& last) {
        EXPECT_EQ(f.ActiveControl(), &field);
        EXPECT_EQ(field.Text(), last);
        EXPECT_EQ(field.SelText(), last);
    }
    static std::vector<std::string> lines(const std::unique_ptr<TStringList>& list) {
        return list ? list->lines() : std::vector<std::string>{"<no list>"};
    }
};

TEST_F(SearchAgain, Dialog5TypingReplacesTheLastSearch) {
    TF_PesquisaGlobal5& d = *F_PesquisaGlobal5;
    script_.expect_modal("F_PesquisaGlobal5", [&](TForm& f) {
        expect_selected(f, *d.Word_Search, "");
        ui::type_text(f, "caixa");
        ui::press_key(f, VK_RETURN);  // one row: accepted
    });
    EXPECT_EQ(d.Open(kNames, 1, 2, 3, pgWordSearch, "").AsInteger(), 4);

    script_.expect_modal("F_PesquisaGlobal5", [&](TForm& f) {
        expect_selected(f, *d.Word_Search, "caixa");
        ui::type_text(f, "d'a");
        EXPECT_EQ(d.Word_Search->Text(), "d'a");
        ui::press_key(f, VK_RETURN);
    });
    EXPECT_EQ(d.Open(kNames, 1, 2, 3, pgWordSearch, "").AsInteger(), 2);
}

TEST_F(SearchAgain, MultiSelectDialogTypingReplacesTheLastSearch) {
    TF_PesquisaGlobal5Report& d = *F_PesquisaGlobal5Report;
    d.parametrosPesquisa.Sql = kNames;
    script_.expect_modal("F_PesquisaGlobal5Report", [&](TForm& f) {
        expect_selected(f, *d.Word_Search, "");
        ui::type_text(f, "d");
        ui::press_key(f, VK_RETURN);  // three rows: the dialog stays on the first
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{1, 2, 3}));
        ui::click(*d.B_OK);
    });
    EXPECT_EQ(lines(d.Open()), (std::vector<std::string>{"1", "Banco do Brasil", "100,5"}));

    d.parametrosPesquisa.Sql = kNames;
    script_.expect_modal("F_PesquisaGlobal5Report", [&](TForm& f) {
        expect_selected(f, *d.Word_Search, "d");  // and searched again as the dialog opened
        EXPECT_EQ(codes(*d.Query), (std::vector<int>{1, 2, 3}));
        ui::type_text(f, "caixa");
        EXPECT_EQ(d.Word_Search->Text(), "caixa");
        ui::press_key(f, VK_RETURN);
    });
    EXPECT_EQ(lines(d.Open()), (std::vector<std::string>{"4", "caixa", ""}));
}

}  // namespace
