/*
 * Exercises the searches of the title detail: each one opens a global search dialog, and the
 * chosen row is written to the title's dataset together with its description. The fixture creates
 * the two search forms, opens the list and puts one title in edit; the tests then call a button's
 * handler or press F3 in a focused field. escolhe scripts the dialog's answer and so has to come
 * before the action that opens it. The fields are read straight from the dataset, and nothing is
 * posted.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal5.h"
#include "payables_fixture.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"

namespace {

// The detail's search buttons and F3, on the list's current title in edit.
class TituloPagarPesquisas : public PayablesTest {
protected:
    // The search forms are globals, set here and both freed and reset to null by the destructor,
    // so no test leaves a dangling pointer to the next.
    TituloPagarPesquisas() {
        F_PesquisaGlobal = new TF_PesquisaGlobal(app_);
        F_PesquisaGlobal5 = new TF_PesquisaGlobal5(app_);
        titulo({.numero_titulo = "S1", .data_vencimento = kHoje + 20});
        abre_lista();
        d = lista->Detalhe;
        t = lista->Q_TituloPagar;
        // A constructor cannot hold a fatal gtest assertion, so a missing title is recorded here
        // and setup goes on.
        EXPECT_TRUE(localiza("S1"));
        t->Edit();
    }
    ~TituloPagarPesquisas() override {
        // The edit or insert a test leaves pending is cancelled before the search forms are freed.
        if (t->State() != dsBrowse) t->Cancel();
        delete F_PesquisaGlobal;
        delete F_PesquisaGlobal5;
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal5 = nullptr;
    }
    TField* f(const char* nome) { return t->FieldByName(nome); }

    // The first column of every row the dialog offers, then the row whose column `coluna`
    // (0-based) is `escolha` chosen, or the search cancelled when `escolha` is empty.
    template <class Dialogo>
    void escolhe(const char* nome, int coluna, const std::string& escolha, std::vector<std::string>* oferecidos = nullptr) {
        // Captured by value because the handler runs after escolhe has returned. `oferecidos` is
        // copied as a pointer, so the caller's vector must live until the dialog has been played.
        script_.expect_modal(nome, [=](TForm& form) {
            auto& s = dynamic_cast<Dialogo&>(form);
            TQuery* q = s.Query;
            if (oferecidos)
                for (q->First(); !q->Eof(); q->Next()) oferecidos->push_back(q->Fields[coluna]->AsString());
            if (escolha.empty()) {
                ui::click(*s.B_Cancela);
                return;
            }
            // The choice is passed as text even for numeric codes such as "341".
            ASSERT_TRUE(q->Locate(q->Fields[coluna]->FieldName, Variant(escolha))) << escolha;
            ui::click(*s.B_OK);
        });
    }
    TF_Titulo_Pagar_Detalhe* d = nullptr;
    TQuery* t = nullptr;
};

// Company 5 exists but is not permitted to the user, so only 1 and 3 may be offered. The company
// and the site are separate fields, each with its own looked-up name.
TEST_F(TituloPagarPesquisas, TheCompanyAndSiteButtonsOfferTheUsersCompaniesAndLookTheNameUp) {
    fixtures::add_payables_company(*connection, {.codigo_empresa = 5, .razao_social = "Nao Permitida", .permitida = false});
    std::vector<std::string> oferecidas;
    escolhe<TF_PesquisaGlobal5>("F_PesquisaGlobal5", 0, "3", &oferecidas);
    d->b_EmpresaClick(d->b_Empresa);
    EXPECT_EQ(oferecidas, (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(f("CODIGO_EMPRESA")->AsInteger(), 3);
    EXPECT_EQ(f("RAZAO_SOCIAL_EMPRESA")->AsString(), "Filial Tres Ltda");
    // A cancelled search changes nothing.
    escolhe<TF_PesquisaGlobal5>("F_PesquisaGlobal5", 0, "");
    d->B_LocalClick(d->B_Local);
    // Still 1, the site the title had before the cancelled search.
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL")->AsInteger(), 1);
    escolhe<TF_PesquisaGlobal5>("F_PesquisaGlobal5", 0, "3");
    d->B_LocalClick(d->B_Local);
    EXPECT_EQ(f("CODIGO_EMPRESA_LOCAL")->AsInteger(), 3);
    EXPECT_EQ(f("RAZAO_SOCIAL_LOCAL")->AsString(), "Filial Tres Ltda");
}

// One key serves three searches: the focused field decides which opens, so each block scripts the
// answer, moves the focus and only then presses F3.
TEST_F(TituloPagarPesquisas, F3SearchesTheGrantedSpeciesTheCurrencyAndTheBank) {
    fixtures::add_currency(*connection, {.codigo_indice = 2, .descricao = "Dolar", .cifra = "US$"});
    fixtures::add_bank(*connection, {.codigo_banco = 237, .nome = "Bradesco"});
    fixtures::add_bank(*connection, {.codigo_banco = 341, .nome = "Itau"});
    // A new title, whose code fields the show leaves open.
    t->Cancel();
    t->Insert();
    d->Show();
    std::vector<std::string> especies;
    escolhe<TF_PesquisaGlobal>("F_PesquisaGlobal", 1, "TIT", &especies);
    d->DBEdit15->SetFocus();
    ui::press_key(*d, VK_F3);
    EXPECT_EQ(especies, (std::vector<std::string>{"DUP", "TIT"}));  // never XYZ, granted to nobody
    EXPECT_EQ(f("CODIGO_ESPECIE")->AsString(), "TIT");
    EXPECT_EQ(f("DESCRICAO_ESPECIE_TITULO")->AsString(), "Título");

    escolhe<TF_PesquisaGlobal>("F_PesquisaGlobal", 1, "2");
    d->DBEdit4->SetFocus();
    ui::press_key(*d, VK_F3);
    EXPECT_EQ(f("CODIGO_INDICE")->AsInteger(), 2);
    EXPECT_EQ(f("DESCRICAO_INDICE")->AsString(), "Dolar");

    escolhe<TF_PesquisaGlobal>("F_PesquisaGlobal", 1, "341");
    d->DBEdit10->SetFocus();
    ui::press_key(*d, VK_F3);
    EXPECT_EQ(f("CODIGO_BANCO")->AsInteger(), 341);
    EXPECT_EQ(f("NOME_BANCO")->AsString(), "Itau");
    d->Hide();
}

// Without a supplier the payee search shows its error and then raises EAbort, which reaches the
// caller because the handler is called directly.
TEST_F(TituloPagarPesquisas, ThePayeeNeedsTheSupplierAndF3WaitsForItsButton) {
    f("CODIGO_FORNECEDOR")->Clear();
    script_.expect_dialog("Informe o Fornecedor!", mtError, mrOk);
    EXPECT_THROW(d->btnFavorecidoClick(d->btnFavorecido), EAbort);
    // F3 in the payee's field does nothing while its button is disabled.
    t->Cancel();
    t->Insert();
    d->Show();
    d->PageControl1->SetActivePage(d->tbFavorecido);
    // No search dialog is scripted for the key press below, as none should open.
    d->btnFavorecido->SetEnabled(false);
    d->edtFavorecido->SetFocus();
    ui::press_key(*d, VK_F3);
    d->Hide();
}

// The order's description goes to a label while its id goes to the dataset. Two contracts of the
// same type exist, one for another supplier, so a contract search that ignored the title's
// supplier would offer 11 as well as 10.
TEST_F(TituloPagarPesquisas, TheSalesOrderAndTheContractAreWrittenAsChosen) {
    connection->execute("INSERT INTO VESKA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, DESCRICAO) VALUES (41, 'Exportacao Lote 41')");
    connection->execute("INSERT INTO VESKA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO')");
    connection->execute("INSERT INTO VESKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (10, 1, :1)",
                        {Variant::FromInt64(fornecedor)});
    const int64_t outro = fixtures::add_supplier(*connection, {.razao_social = "Outro"});
    connection->execute("INSERT INTO VESKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO, CODIGO_FORNECEDOR) VALUES (11, 1, :1)",
                        {Variant::FromInt64(outro)});
    d->Show();
    escolhe<TF_PesquisaGlobal5>("F_PesquisaGlobal5", 1, "41");
    d->btnOrdemVendaClick(d->btnOrdemVenda);
    EXPECT_EQ(f("ID_ORDEM_VENDA")->AsInteger(), 41);
    EXPECT_EQ(d->lblOrdemVenda->Caption, "Exportacao Lote 41");
    std::vector<std::string> contratos;
    escolhe<TF_PesquisaGlobal5>("F_PesquisaGlobal5", 1, "10", &contratos);
    d->B_ContratoClick(d->B_Contrato);
    EXPECT_EQ(contratos, (std::vector<std::string>{"10"}));  // only the supplier's
    EXPECT_EQ(f("ID_CONTRATO")->AsInteger(), 10);
    d->Hide();
}

}  // namespace
