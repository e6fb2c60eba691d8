// Titles opened to be looked at, or by a user without the update permission, worked as a clerk
// works them: opened from the list, typed into key by key, the tab changed, closed. Nothing of
// theirs is ever written; one title after another on the same screen shows each its own data
// and its own locks; the title opened for change afterwards is the only one saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "payables_fixture.h"
#include "platform/ui/Dialogs.h"
#include "tests/fixtures/modality_editor_person.h"

namespace {

using Hands = fixtures::Hands;

class TituloPagarConsulta : public PayablesTest {
protected:
    TituloPagarConsulta() {
        abre_lista();
        d = lista->Detalhe;
        t = lista->Q_TituloPagar;
    }

    // An approved title of the supplier, which the list opens only for viewing, with one modality
    // of 400,00 of its 1000,00 (its opening would keep the remaining 600,00 as its wallet value).
    int64_t aprovado(const std::string& numero, int64_t modalidade) {
        const int64_t k = titulo({.numero_titulo = numero, .data_vencimento = kHoje + 9, .situacao_aprovacao = "A"});
        fixtures::add_approval(*connection, k, "A");
        fixtures::add_payable_modality(*connection, k, {.id = modalidade, .valor = 400});
        return k;
    }
    // A title without approval, which the list opens for change, with one modality.
    int64_t alteravel(const std::string& numero, int64_t modalidade) {
        const int64_t k = titulo({.numero_titulo = numero, .data_vencimento = kHoje + 9});
        fixtures::add_payable_modality(*connection, k, {.id = modalidade, .valor = 250});
        return k;
    }

    // Every stored column of the title and of its modalities, as text.
    std::string guardado(int64_t k) {
        std::string out;
        for (const char* sql : {"SELECT * FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                                "SELECT * FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :1"
                                " ORDER BY ID_TITULO_PAGAR_MODALIDADE"})
            for (const auto& row : connection->query(sql, {Variant::FromInt64(k)}))
                for (const Variant& v : row) out += v.AsString() + "|";
        return out;
    }
    // The statements that wrote or committed since the trace began, one a line.
    std::string escritas() {
        std::string out;
        for (const std::string& s : connection->trace()) {
            const std::string palavra = s.substr(0, s.find_first_of(" /\r\n"));
            for (const char* escrita : {"UPDATE", "INSERT", "DELETE", "MERGE", "BEGIN", "COMMIT"})
                if (palavra == escrita) out += s + "\n";
        }
        return out;
    }

    // Opens the title `numero` from the list ("Altera", as a double click does) and plays the
    // person on the detail.
    void abre(const std::string& numero, const std::function<void(Hands&)>& pessoa) {
        ASSERT_TRUE(localiza(numero)) << numero;
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& form) {
            Hands h(form);
            pessoa(h);
        });
        ui::click(*lista->B_Altera);
        script_.verify();
    }

    // What the detail shows of its title: the number and the keys of the modality rows.
    std::string mostrado() {
        std::string out = d->DBEdit1->Text() + ":";
        TQuery* m = d->Q_Titulo_Modalidade;
        for (m->First(); !m->Eof(); m->Next())
            out += " " + m->FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsString() + "/" +
                   m->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString();
        return out;
    }

    TF_Titulo_Pagar_Detalhe* d = nullptr;
    TQuery* t = nullptr;
};

// Opened, typed into, the tab "Modalidade Pagamento" chosen, closed: for a title opened for
// viewing and for a user without the update permission, the title and its modalities stay as
// stored after each step, nothing is committed and closing asks nothing.
TEST_F(TituloPagarConsulta, ATitleThatMayNotBeChangedIsNeverWrittenWhateverThePersonDoes) {
    struct Caso {
        const char* nome;
        bool sem_permissao;
        const char* campo;  // an edit the person can reach in that case
        const char* texto;
    };
    for (const Caso& c : {Caso{"viewing", false, "DBEdit20", "3"}, Caso{"no update permission", true, "DBEdit14", "30,00"}}) {
        SCOPED_TRACE(c.nome);
        forbid(false, c.sem_permissao, false);
        const std::string numero = std::string("C") + (c.sem_permissao ? "2" : "1");
        const int64_t k = c.sem_permissao ? alteravel(numero, c.sem_permissao ? 12 : 11) : aprovado(numero, 11);
        ui::click(*lista->B_Pesquisa);
        const std::string antes = guardado(k);
        connection->clear_trace();
        abre(numero, [&](Hands& h) {
            EXPECT_EQ(d->grava_permitido(), false);
            EXPECT_EQ(guardado(k), antes) << "opened";
            EXPECT_EQ(escritas(), "") << "opened";
            h.type(c.campo, c.texto).leave();
            EXPECT_EQ(guardado(k), antes) << "typed";
            h.tab("TabSheet4");
            EXPECT_EQ(guardado(k), antes) << "tab changed";
            EXPECT_EQ(escritas(), "") << "tab changed";
            // The modality's "Adiciona" cannot act here: disabled, and its handler, reached
            // anyway, opens no editor and writes no row.
            EXPECT_FALSE(d->SpeedButton1->Enabled());
            d->SpeedButton1Click(d->SpeedButton1);
            EXPECT_EQ(escritas(), "") << "modality added";
            // An attachment is the title's own row: a title looked at takes one, a user who may
            // not change titles does not.
            h.tab("tabAnexos");
            EXPECT_EQ(d->B_AdicionaAnexos->Enabled(), !c.sem_permissao);
            if (c.sem_permissao) d->B_AdicionaAnexosClick(d->B_AdicionaAnexos);
            EXPECT_EQ(escritas(), "") << "attachment added";
            // The cost distribution's regeneration and the instalments save the title first:
            // reached anyway, they ask nothing and write nothing.
            d->Edit2->SetText("1");
            d->SpeedButton5Click(d->SpeedButton5);
            d->b_parcelaClick(d->b_parcela);
            EXPECT_EQ(escritas(), "") << "costs regenerated, instalments made";
            EXPECT_EQ(guardado(k), antes) << "costs regenerated, instalments made";
            h.click("B_Sair");  // no question: the script fails on any dialog
        });
        EXPECT_EQ(guardado(k), antes) << "closed";
        EXPECT_EQ(escritas(), "") << "closed";
        EXPECT_FALSE(connection->in_transaction());
        EXPECT_FALSE(t->UpdatesPending());
        EXPECT_EQ(t->State(), dsBrowse);
        EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    }
}

// A user without the update permission opens a title (read-only), then an approved one for
// viewing: the second screen runs its show, with the second title's modalities and its locks.
TEST_F(TituloPagarConsulta, AfterAReadOnlyTitleTheNextOneShowsItsOwnDataAndLocks) {
    forbid(false, true, false);
    alteravel("R1", 21);
    aprovado("R2", 22);
    ui::click(*lista->B_Pesquisa);
    abre("R1", [&](Hands& h) {
        EXPECT_EQ(mostrado(), "R1: 21/" + t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString());
        h.click("B_Sair");
    });
    abre("R2", [&](Hands& h) {
        EXPECT_EQ(mostrado(), "R2: 22/" + t->FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString());
        EXPECT_FALSE(d->AtivaOuDesativa);
        EXPECT_FALSE(d->DBEdit7->Enabled());
        EXPECT_FALSE(d->DBEdit14->Enabled());
        EXPECT_TRUE(d->RG_Origem->Properties.ReadOnly);
        EXPECT_EQ(d->PageControl1->ActivePage(), d->TabSheet1);
        h.click("B_Sair");
    });
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The clerk's road: a title looked at, another, a third opened for change and saved. Each
// screen shows its own title; only the third's row changed, with what was typed.
TEST_F(TituloPagarConsulta, ThreeTitlesOneAfterAnotherOnlyTheOneChangedAndSavedIsWritten) {
    const int64_t v1 = aprovado("S1", 31);
    const int64_t v2 = aprovado("S2", 32);
    const int64_t e3 = alteravel("S3", 33);
    ui::click(*lista->B_Pesquisa);
    const std::string antes1 = guardado(v1), antes2 = guardado(v2), antes3 = guardado(e3);
    for (const auto& [numero, modalidade, chave] :
         {std::tuple{"S1", "31", v1}, std::tuple{"S2", "32", v2}}) {
        abre(numero, [&, numero = numero, modalidade = modalidade, chave = chave](Hands& h) {
            EXPECT_EQ(mostrado(), std::string(numero) + ": " + modalidade + "/" + std::to_string(chave));
            EXPECT_FALSE(d->DBEdit7->Enabled());
            h.tab("TabSheet4").tab("TabSheet1");
            h.click("B_Grava");  // a title looked at closes without being written
        });
    }
    abre("S3", [&](Hands& h) {
        EXPECT_EQ(mostrado(), "S3: 33/" + std::to_string(e3));
        EXPECT_TRUE(d->DBEdit14->Enabled());
        h.type("DBEdit14", "30,00").leave();
        h.click("B_Grava");
    });
    EXPECT_EQ(guardado(v1), antes1);
    EXPECT_EQ(guardado(v2), antes2);
    EXPECT_NE(guardado(e3), antes3);
    const auto linha = connection->query("SELECT DESPESAS FROM VESKA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :1",
                                         {Variant::FromInt64(e3)});
    EXPECT_DOUBLE_EQ(linha.at(0).at(0).AsFloat(), 30);
    EXPECT_FALSE(connection->in_transaction());
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The contract fields show only for a contract title and the enrolment fields only for an
// academic one, at every opening as at a change of origin.
TEST_F(TituloPagarConsulta, TheContractAndEnrolmentFieldsFollowTheOriginAtShow) {
    struct Caso {
        const char* numero;
        const char* origem;
        bool contrato, matricula;
    };
    const Caso casos[] = {{"O1", "T", true, false}, {"O2", "D", false, false}, {"O3", "C", false, true},
                          {"O4", "P", false, false}};
    for (const Caso& c : casos) titulo({.numero_titulo = c.numero, .data_vencimento = kHoje + 9, .origem = c.origem});
    // The contract title carries its contract, as the record rules ask of any save.
    connection->execute("INSERT INTO VESKA_FIN.TIPO_CONTRATO (ID_TIPO_CONTRATO, TIPO) VALUES (1, 'FO')");
    connection->execute("INSERT INTO VESKA_FIN.CONTRATO (ID_CONTRATO, ID_TIPO_CONTRATO) VALUES (1, 1)");
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET ID_CONTRATO = 1 WHERE ORIGEM = 'T'");
    // The academic title is approved: the list opens it for viewing, with its enrolment unchecked.
    connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET SITUACAO_APROVACAO = 'A' WHERE ORIGEM = 'C'");
    fixtures::add_approval(*connection, connection->query("SELECT SEQUENCIAL_TITULO_PAGAR FROM VESKA_FIN.TITULO_PAGAR"
                                                          " WHERE ORIGEM = 'C'").at(0).at(0).AsInt64(), "A");
    ui::click(*lista->B_Pesquisa);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        abre(c.numero, [&](Hands& h) {
            for (TControl* k : std::initializer_list<TControl*>{d->Label40, d->DBEdit18, d->B_Contrato})
                EXPECT_EQ(k->Visible(), c.contrato) << k->Name;
            for (TControl* k : std::initializer_list<TControl*>{d->lblDocumento, d->dbdtDocumento, d->b_Matricula})
                EXPECT_EQ(k->Visible(), c.matricula) << k->Name;
            h.click("B_Sair");
        });
    }
}

}  // namespace
