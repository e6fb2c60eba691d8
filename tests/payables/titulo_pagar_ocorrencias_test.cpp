/*
 * Drives a payable title's occurrence tab through its screen handlers: adding an occurrence in a
 * modal editor, refusing or allowing a deletion, and opening a long observation in its viewer. The
 * fixture stores one title and six occurrence types, then holds the title in edit while a test
 * acts on the tab. Expected modals and dialogs are queued in the script before the call that
 * raises them, because a modal's callback runs while that call is still in progress. Refusals are
 * checked as a dialog followed by EAbort, and the outcome is read back from the database as well
 * as from the screen's datasets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/C_PesquisaGlobal.h"
#include "payables/occurrences/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/occurrences/U_Titulo_Pagar_Ocorrencia.h"
#include "payables_fixture.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

// The tab "Ocorrências" of the detail, on the list's current title in edit.
class TituloPagarOcorrencias : public PayablesTest {
protected:
    // The rows are stored before abre_lista, and the title is in edit before AbreOcorrencias loads
    // the tab. Tests that insert occurrences directly call AbreOcorrencias again to load them.
    TituloPagarOcorrencias() {
        chave = titulo({.numero_titulo = "OC-7", .data_vencimento = kHoje + 20});
        // The bank's number must differ from the title's own OC-7, or the first test could not
        // tell which of the two a type proposed.
        connection->execute("UPDATE VESKA_FIN.TITULO_PAGAR SET NUMERO_TITULO_BANCO = 'BCO-9'");
        // Granted up front so that the deletion tests get past the permission check to the rules
        // behind it.
        connection->execute("UPDATE VESKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
        // Types: 1 asks nothing, 2 proposes the number, 3 the bank's number, 4 a typed date,
        // 5 updates the title, 6 is barred to the user.
        tipo(1, "Aviso", "U", "U", 0);
        tipo(2, "Renegociação", "C", "U", 1);
        // Apart from the description, only CAMPO_MODIFICACAO differs from type 2: "U" proposes the
        // title's number, "R" the bank's.
        tipo(3, "Banco", "C", "R", 1);
        tipo(4, "Prorrogação", "D", "U", 1);
        // The last 1 is ATUALIZA_TITULO, which puts this type under the newest-first rule for
        // deletion.
        tipo(5, "Abatimento", "U", "U", 1, 1);
        tipo(6, "Protesto", "U", "U", 1);
        // A bar is a pair of type and user, so VESKA can still use the other types.
        connection->execute("INSERT INTO VESKA_FIN.OCORRENCIA_PAGAR_BLOQUEIO VALUES (6, 'VESKA')");
        abre_lista();
        d = lista->Detalhe;
        t = lista->Q_TituloPagar;
        EXPECT_TRUE(localiza("OC-7"));
        d->MainTable = t;
        t->Edit();
        d->AbreOcorrencias();
    }
    // A derived destructor runs before its base's, so the title leaves edit before the base
    // fixture is torn down.
    ~TituloPagarOcorrencias() override {
        if (t->State() != dsBrowse) t->Cancel();
    }
    void tipo(int id, const char* descricao, const char* tipo_complemento, const char* campo, int complemento,
              int atualiza = 0) {
        connection->execute("INSERT INTO VESKA_FIN.OCORRENCIA_PAGAR (ID_OCORRENCIA_PAGAR, DESCRICAO, TIPO_COMPLEMENTO,"
                            " CAMPO_MODIFICACAO, COMPLEMENTO, ATUALIZA_TITULO) VALUES (:1, :2, :3, :4, :5, :6)",
                            {Variant(id), Variant(descricao), Variant(tipo_complemento), Variant(campo),
                             Variant(complemento), Variant(atualiza)});
    }
    // A stored occurrence; returns its key.
    int ocorrencia(int tipo_id, TDateTime criacao, const std::string& observacao = "x", const char* origem = "",
                   bool nota = false) {
        // Keys start at 101 and grow with each call, so insertion order is also key order.
        const int id = ++ultima;
        // The creation day goes into both DATA and DATA_CRIACAO, and nota = true stores 70 as the
        // invoice key.
        connection->execute("INSERT INTO VESKA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, SEQUENCIAL_TITULO_PAGAR,"
                            " ID_OCORRENCIA_PAGAR, COMPLEMENTO, DATA, USUARIO, OBSERVACAO, DATA_CRIACAO,"
                            " SEQUENCIAL_NOTA_ENTRADA, ORIGEM) VALUES (:1, :2, :3, '.', :4, 'VESKA', :5, :6, :7, :8)",
                            {Variant(id), Variant::FromInt64(chave), Variant(tipo_id), Variant::FromDate(criacao),
                             Variant(observacao), Variant::FromDate(criacao), nota ? Variant(70) : Variant::Null(),
                             Variant(origem)});
        return id;
    }
    // One "type:complement:user:date" string per stored row in key order, such as
    // "2:OC-7A:VESKA:19/12/2025". It reads the table, so a row still pending in the editor does
    // not appear.
    std::vector<std::string> guardadas() {
        std::vector<std::string> out;
        for (const auto& r : connection->query("SELECT ID_OCORRENCIA_PAGAR, COMPLEMENTO, USUARIO, DATA FROM"
                                               " VESKA_FIN.HISTORICO_OCORRENCIA ORDER BY ID_HISTORICO_OCORRENCIA"))
            out.push_back(r.at(0).AsString() + ":" + r.at(1).AsString() + ":" + r.at(2).AsString() + ":" +
                          DateToStr(r.at(3).AsDateTime()));
        return out;
    }
    // Moves the tab's cursor as well as reporting a match; the delete button then acts on that
    // row.
    bool localiza_ocorrencia(int id) { return d->Q_HistoricoOcorrencia->Locate("ID_HISTORICO_OCORRENCIA", Variant(id)); }
    int64_t chave = 0;
    int ultima = 100;
    TF_Titulo_Pagar_Detalhe* d = nullptr;
    TQuery* t = nullptr;
};

TEST_F(TituloPagarOcorrencias, ANewOccurrenceTakesTheComplementItsTypeAsksForAndTheServersDay) {
    struct Caso {
        int tipo;
        const char* digitado;  // typed into the complement edit after the type (nullptr: nothing)
        const char* proposto;  // what the edit shows after the type
        bool livre;            // the edit can be typed in
        const char* guardado;
    };
    const Caso casos[] = {
        {1, nullptr, "", false, "."},             // no complement: a full stop
        {2, nullptr, "OC-7", true, "OC-7"},       // the title's number
        {2, "OC-7A", "OC-7", true, "OC-7A"},      // which the person may change
        {3, nullptr, "BCO-9", true, "BCO-9"},     // the bank's number
        {4, "01022026", "", true, "01022026"},    // a date, typed
    };
    // Grows by one row per case, since the cases share one title and nothing is deleted between
    // them.
    std::vector<std::string> esperadas;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        script_.expect_modal("F_Titulo_Pagar_Detalhe_Ocorrencia", [&](TForm& f) {
            auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
            EXPECT_FALSE(e.AdrockDBDateTimeEdit1->Enabled());
            // The type is set on the dataset, not typed, so the edit's exit handler has to be
            // called by hand to work out the proposal.
            d->Q_HistoricoOcorrencia->FieldByName("ID_OCORRENCIA_PAGAR")->SetAsInteger(c.tipo);
            e.DBEdit1Exit(e.DBEdit1);
            EXPECT_EQ(e.AdrockMaskEdit1->Text(), c.proposto);
            EXPECT_EQ(e.AdrockMaskEdit1->Enabled(), c.livre);
            // The middle 0 of the mask keeps the slashes out of the text, so 01/02/2026 is held
            // and stored as 01022026.
            EXPECT_EQ(e.AdrockMaskEdit1->EditMask, c.tipo == 4 ? "!99/99/0000;0;" : "");
            if (c.digitado) e.AdrockMaskEdit1->SetText(c.digitado);
            ui::click(*e.B_Grava);
        });
        d->b_add_ocorrenciaClick(d->b_add_ocorrencia);
        esperadas.push_back(std::to_string(c.tipo) + ":" + c.guardado + ":VESKA:19/12/2025");
        EXPECT_EQ(guardadas(), esperadas);
        // Saving an occurrence must neither post nor cancel the edit of the title around it.
        EXPECT_EQ(t->State(), dsEdit);
        EXPECT_EQ(d->Q_HistoricoOcorrencia->RecordCount(), static_cast<int>(esperadas.size()));
    }
    // The due date is still 19/12/2025 plus 20 days, 08/01/2026, although the last case typed
    // 01022026 as its complement.
    EXPECT_EQ(lista->Log_Veska,
              "Chave: " + std::to_string(chave) +
                  "; Emissao: 09/12/2025; Vencimento: 08/01/2026; Valor: 1.000,00; Baixa: ; Valor Pago: 0,00;"
                  " Local de cobrança: 1");
}

TEST_F(TituloPagarOcorrencias, AnOccurrenceWithoutComplementOrOfABarredTypeIsNotPosted) {
    script_.expect_modal("F_Titulo_Pagar_Detalhe_Ocorrencia", [&](TForm& f) {
        auto& e = dynamic_cast<TF_Titulo_Pagar_Detalhe_Ocorrencia&>(f);
        TField* tipo = d->Q_HistoricoOcorrencia->FieldByName("ID_OCORRENCIA_PAGAR");
        tipo->SetAsInteger(6);
        EXPECT_THROW(e.DBEdit1Exit(e.DBEdit1), EAbort);
        // The person leaves the type for the complement and empties it.
        tipo->SetAsInteger(2);
        // No direct call to the exit handler here: moving the focus is what triggers it, as the
        // proposed OC-7 shows.
        e.AdrockMaskEdit1->SetFocus();
        EXPECT_EQ(e.AdrockMaskEdit1->Text(), "OC-7");
        e.AdrockMaskEdit1->SetText("");
        EXPECT_THROW(e.B_GravaClick(e.B_Grava), EAbort);
        // The refused save leaves the new row pending, so the person can correct it and try again.
        EXPECT_EQ(d->Q_HistoricoOcorrencia->State(), dsInsert);
        // A type barred after it was chosen is refused when the row is posted.
        connection->execute("INSERT INTO VESKA_FIN.OCORRENCIA_PAGAR_BLOQUEIO VALUES (2, 'VESKA')");
        // Any non-empty complement will do; it gets the save past the complement check so that the
        // new bar on type 2 is what refuses it.
        e.AdrockMaskEdit1->SetText("algo");
        EXPECT_THROW(e.B_GravaClick(e.B_Grava), EAbort);
        // Answering No on the way out drops the pending row, which is why the table is empty at
        // the end.
        script_.expect_dialog("Dados alterados. Deseja gravar o registro?", mtConfirmation, mrNo);
        f.SetModalResult(mrCancel);
    });
    // In the order raised: type 6 on leaving the type, the empty complement on the first save, and
    // type 2 on the second.
    script_
        .expect_dialog(ui::Exactly("Operação não permitida! Usuário: \"VESKA\", não tem permissão na oocorrencia a pagar:"
                               " \"Protesto\".  Por favor, verifique!"),
                       mtError, mrOk)
        .expect_dialog("Por Favor informe o Complemento!", mtWarning, mrOk)
        .expect_dialog(ui::Containing("na oocorrencia a pagar: \"Renegociação\""), mtError, mrOk);
    d->b_add_ocorrenciaClick(d->b_add_ocorrencia);
    EXPECT_TRUE(guardadas().empty());
}

TEST_F(TituloPagarOcorrencias, DeletionKeepsTheLogisticsAutomaticAndOlderTitleUpdatingOccurrences) {
    const int logistica = ocorrencia(1, kHoje - 5);
    connection->execute("INSERT INTO VESKA_FIN.OCORRENCIA_LOGISTICA VALUES (44, :1)", {Variant(logistica)});
    // Differs from manual_cvf only in its origin, "A" against "M". The text and the invoice are
    // the same, so the origin alone decides the refusal.
    const int automatica = ocorrencia(1, kHoje - 4, "(CVF) vencimento fixo", "A", true);
    const int manual_cvf = ocorrencia(1, kHoje - 4, "(CVF) vencimento fixo", "M", true);
    const int antiga = ocorrencia(5, kHoje - 3);
    const int nova = ocorrencia(5, kHoje - 2);
    d->AbreOcorrencias();
    struct Caso {
        int id;
        const char* recusa;  // nullptr: deleted (after the confirmation)
    };
    // The order matters: antiga is refused while nova exists, and goes through once nova has been
    // deleted.
    const Caso casos[] = {
        {logistica, "Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (44). Por favor, efetue a"
                    " exclusão pela tela de Ocorrência de Logística."},
        {automatica, "Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em"
                     " dias Fixo. Por favor verifique."},
        {manual_cvf, nullptr},
        {antiga, "Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem ser"
                 " excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a ser"
                 " excluída."},
        {nova, nullptr},
        {antiga, nullptr},
    };
    auto existe = [this](int id) {
        return !connection->query("SELECT 1 FROM VESKA_FIN.HISTORICO_OCORRENCIA WHERE ID_HISTORICO_OCORRENCIA = :1",
                                  {Variant(id)}).empty();
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(localiza_ocorrencia(c.id));
        // False only for the logistics row, whose refusal comes before the question. The other
        // refusals appear after the person has answered Yes.
        const bool pergunta = c.recusa == nullptr || c.id != logistica;
        if (pergunta) script_.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
        if (c.recusa) script_.expect_dialog(c.recusa, mrOk);
        if (c.recusa)
            EXPECT_THROW(d->b_del_ocorrenciaClick(d->b_del_ocorrencia), EAbort);
        else
            d->b_del_ocorrenciaClick(d->b_del_ocorrencia);
        EXPECT_EQ(existe(c.id), c.recusa != nullptr);
        EXPECT_EQ(t->State(), dsEdit);
    }
}

TEST_F(TituloPagarOcorrencias, AUserWithoutTheDeletePermissionCanAddButNotDelete) {
    const int id = ocorrencia(1, kHoje - 1);
    d->AbreOcorrencias();
    // A null permission has to count as none, just like 0. The value is joined into the SQL text
    // so that NULL arrives as the keyword.
    for (const char* valor : {"0", "NULL"}) {
        SCOPED_TRACE(valor);
        connection->execute(std::string("UPDATE VESKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = ") + valor);
        script_.expect_dialog("Usuário não possui permissão para excluir a Ocorrência !", mtInformation, mrOk);
        EXPECT_THROW(d->b_del_ocorrenciaClick(d->b_del_ocorrencia), EAbort);
    }
    // With the permission back, the bar on type 1 is the only thing left to refuse the deletion.
    connection->execute("UPDATE VESKA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_OCORRENCIA = 1");
    connection->execute("INSERT INTO VESKA_FIN.OCORRENCIA_PAGAR_BLOQUEIO VALUES (1, 'VESKA')");
    script_.expect_dialog("Operação não permitida! Usuário: \"VESKA\", não tem permissão na Ocorrência à pagar.  Por"
                          " favor, verifique!",
                          mtError, mrOk);
    EXPECT_THROW(d->b_del_ocorrenciaClick(d->b_del_ocorrencia), EAbort);
    EXPECT_EQ(guardadas().size(), 1u);
    (void)id;
}

TEST_F(TituloPagarOcorrencias, TheDescriptionColumnShowsTheFirst250CharactersOfALongObservation) {
    std::string longa;
    // Each block is 4 + 6 = 10 characters, so 60 blocks make 600. In UTF-8 "ação" takes 6 bytes,
    // so cutting by bytes instead of characters would give a different length.
    for (int i = 0; i < 60; ++i) longa += "ação" + std::string(6, char('a' + i % 26));
    ASSERT_EQ(Length(longa), 600);
    ocorrencia(1, kHoje - 1, longa);
    d->AbreOcorrencias();
    const std::string mostrada = d->Q_HistoricoOcorrencia->FieldByName("OBSERVACAO_MOSTRAR")->AsString();
    EXPECT_EQ(Length(mostrada), 250);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(longa.rfind(mostrada, 0), 0u);
    // The observation column itself opens nothing; the description column opens the viewer.
    d->DBGrid4CellClick(d->DBGrid4->Columns[6]);
    // Queued after the click on Columns[6], so only the click on Columns[4] can meet it.
    script_.expect_modal("F_Titulo_Pagar_Ocorrencia", [&](TForm& f) {
        // The viewer gets the 250 characters of the description column, not the stored 600;
        // Lines.Text ends the line with "\r\n".
        EXPECT_EQ(dynamic_cast<TF_Titulo_Pagar_Ocorrencia&>(f).mObservacao->Lines.Text(), mostrada + "\r\n");
        f.Close();
    });
    d->DBGrid4CellClick(d->DBGrid4->Columns[4]);
}

}  // namespace
