// TF_Titulo_Pagar_Detalhe: the tab "Ocorrências". The title's occurrences are added in their
// editor and deleted here, under the user's permission; an occurrence of the logistics screen,
// an automatic one of an invoice's fixed-day rule, and a title-updating one that is not the
// latest of its kind cannot be deleted.
#include <memory>
#include <string>

#include "payables/title_list.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/occurrences/U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "payables/occurrences/U_Titulo_Pagar_Ocorrencia.h"
#include "payables/temporary_query.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

TF_Titulo_Pagar_Detalhe_Ocorrencia* F_Titulo_Pagar_Detalhe_Ocorrencia = nullptr;

namespace {

using payables::temporaria;

// Names the type explicitly instead of leaving it to be taken from the Variant, which can be null,
// as when an occurrence is posted before its type is filled in.
void numero(TQuery& q, const char* nome, const Variant& valor) {
    TParam* p = q.ParamByName(nome);
    p->DataType = ftFloat;
    p->SetValue(valor);
}

}  // namespace

// Builds the tab in order of need: the update statements, the query that uses them, the data
// source, the grid, the menu and last the editor, which is given the data source. TabSheet5 and
// the two buttons must exist beforehand, since they are only used here, not created.
void TF_Titulo_Pagar_Detalhe::cria_aba_ocorrencias() {
    Upd_HistoricoOcorrencia = new TUpdateSQL(this);
    Upd_HistoricoOcorrencia->Name = "Upd_HistoricoOcorrencia";
    Upd_HistoricoOcorrencia->InsertSQL.SetText(
        "INSERT /*PRG #4044*/ INTO VESKA_FIN.HISTORICO_OCORRENCIA (ID_HISTORICO_OCORRENCIA, ID_OCORRENCIA_PAGAR,\r\n"
        "       SEQUENCIAL_TITULO_PAGAR, DATA, USUARIO, COMPLEMENTO, OBSERVACAO, DATA_CRIACAO)\r\n"
        "VALUES (:ID_HISTORICO_OCORRENCIA, :ID_OCORRENCIA_PAGAR, :SEQUENCIAL_TITULO_PAGAR, :DATA, :USUARIO,\r\n"
        "        :COMPLEMENTO, :OBSERVACAO, :DATA_CRIACAO)");
    // DATA_CRIACAO is written by the insert but left out here, so editing an occurrence does not
    // move it in the creation order that Q_HistoricoOcorrenciaBeforeDelete relies on. The :OLD_
    // parameter finds the row by the key it had when it was read.
    Upd_HistoricoOcorrencia->ModifySQL.SetText(
        "UPDATE /*PRG #4044*/ VESKA_FIN.HISTORICO_OCORRENCIA SET ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR,\r\n"
        "       SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, DATA = :DATA, USUARIO = :USUARIO,\r\n"
        "       COMPLEMENTO = :COMPLEMENTO, OBSERVACAO = :OBSERVACAO\r\n"
        " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    Upd_HistoricoOcorrencia->DeleteSQL.SetText(
        "DELETE /*PRG #4044*/ FROM VESKA_FIN.HISTORICO_OCORRENCIA\r\n"
        " WHERE ID_HISTORICO_OCORRENCIA = :OLD_ID_HISTORICO_OCORRENCIA");
    Q_HistoricoOcorrencia = new TQuery(this);
    Q_HistoricoOcorrencia->Name = "Q_HistoricoOcorrencia";
    Q_HistoricoOcorrencia->DatabaseName = "Data_Base";
    // Both joins are outer, so an occurrence without a known type or a logistics link is still
    // listed. H.* also brings the columns that only the delete checks read, such as ORIGEM and
    // SEQUENCIAL_NOTA_ENTRADA. The joined columns do not belong to HISTORICO_OCORRENCIA and so
    // must stay out of the update statements.
    Q_HistoricoOcorrencia->SQL.SetText(
        "SELECT /*PRG #4044*/ H.*, O.DESCRICAO DESCRICAO_OCORRENCIA, O.CAMPO_MODIFICACAO,\r\n"
        "       SUBSTR(H.OBSERVACAO, 1, 250) OBSERVACAO_MOSTRAR, L.ID_OCORRENCIA_LOGISTICA\r\n"
        "  FROM VESKA_FIN.HISTORICO_OCORRENCIA H\r\n"
        "  LEFT JOIN VESKA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\r\n"
        "  LEFT JOIN VESKA_FIN.OCORRENCIA_LOGISTICA L ON L.ID_HISTORICO_OCORRENCIA = H.ID_HISTORICO_OCORRENCIA\r\n"
        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar\r\n"
        " ORDER BY H.DATA_CRIACAO, H.SEQUENCIAL_TITULO_PAGAR");
    // A select with joins cannot be written back by itself, so posts and deletes are held in the
    // cache and applied through the statements of Upd_HistoricoOcorrencia.
    Q_HistoricoOcorrencia->CachedUpdates = true;
    Q_HistoricoOcorrencia->UpdateObject = Upd_HistoricoOcorrencia;
    Upd_HistoricoOcorrencia->DataSet = Q_HistoricoOcorrencia;
    // The two Before handlers can veto: they call Abort, whose exception stops the post or the
    // delete before the row changes. The two After handlers only fill in the new row and write the
    // log text.
    Q_HistoricoOcorrencia->AfterInsert = [this](TDataSet* d) { Q_HistoricoOcorrenciaAfterInsert(d); };
    Q_HistoricoOcorrencia->BeforePost = [this](TDataSet* d) { Q_HistoricoOcorrenciaBeforePost(d); };
    Q_HistoricoOcorrencia->AfterPost = [this](TDataSet* d) { Q_HistoricoOcorrenciaAfterPost(d); };
    Q_HistoricoOcorrencia->BeforeDelete = [this](TDataSet* d) { Q_HistoricoOcorrenciaBeforeDelete(d); };
    DS_HistoricoOcorrencia = new TDataSource(this);
    DS_HistoricoOcorrencia->SetDataSet(Q_HistoricoOcorrencia);

    DBGrid4 = new TDBGrid(this);
    DBGrid4->Name = "DBGrid4";
    DBGrid4->SetParent(TabSheet5);
    DBGrid4->DataSource = DS_HistoricoOcorrencia;
    DBGrid4->ReadOnly = true;
    // The order matters beyond the display: DBGrid4CellClick knows "Descrição" by its place, the
    // fifth entry, so a column inserted before it would move the click that opens the viewer.
    const char* colunas[][2] = {{"ID_HISTORICO_OCORRENCIA", "Id"},   {"DATA", "Data"},
                                {"USUARIO", "Usuário"},              {"ID_OCORRENCIA_PAGAR", "Ocorrência"},
                                {"DESCRICAO_OCORRENCIA", "Descrição"}, {"COMPLEMENTO", "Complemento"},
                                {"OBSERVACAO_MOSTRAR", "Observação"}};
    for (const auto& c : colunas) {
        TColumn* col = DBGrid4->Columns.Add();
        col->FieldName = c[0];
        col->Title.Caption = c[1];
    }
    DBGrid4->OnCellClick = [this](TColumn* c) { DBGrid4CellClick(c); };
    b_add_ocorrencia->OnClick = [this](TObject* s) { b_add_ocorrenciaClick(s); };
    b_del_ocorrencia->OnClick = [this](TObject* s) { b_del_ocorrenciaClick(s); };
    PopupMenu4 = new TPopupMenu(this);
    PopupMenu4->Name = "PopupMenu4";
    // The action is a member pointer called on this form, so one helper serves both entries. The
    // handler captures `this` and `acao` by value because it runs long after the helper has
    // returned.
    auto item = [this](const char* name, const char* caption, TShortCut atalho, void (TF_Titulo_Pagar_Detalhe::*acao)(TObject*)) {
        auto* m = new TMenuItem(this);
        m->Name = name;
        m->Caption = caption;
        m->ShortCut = atalho;
        m->OnClick = [this, acao](TObject* s) { (this->*acao)(s); };
        PopupMenu4->Items().Add(m);
    };
    item("Adiciona2", "Adiciona", ShortCut(VK_INSERT, 0), &TF_Titulo_Pagar_Detalhe::Adiciona2Click);
    item("Exclui2", "Exclui", ShortCut(VK_DELETE, ssCtrl), &TF_Titulo_Pagar_Detalhe::Exclui2Click);
    DBGrid4->PopupMenu = PopupMenu4;
    // The editor lives as long as this form: its controls are bound to this form's list.
    auto* editor = ui::create<TF_Titulo_Pagar_Detalhe_Ocorrencia>(this, DS_HistoricoOcorrencia, this);
    editor->BindGlobal(F_Titulo_Pagar_Detalhe_Ocorrencia);
    // The add and delete handlers use this global without testing it, so it must be set before
    // either button can be clicked; only the post check allows for null.
    F_Titulo_Pagar_Detalhe_Ocorrencia = editor;
}

// Reloads the list for the title on the current row. The key is bound while the query is closed,
// because an open query would go on showing the rows of the earlier key.
void TF_Titulo_Pagar_Detalhe::AbreOcorrencias() {
    Q_HistoricoOcorrencia->Close();
    numero(*Q_HistoricoOcorrencia, "sequencial_titulo_pagar", tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_HistoricoOcorrencia->Open();
}

// The shortcut goes through the button, so it does nothing while the button is disabled, and the
// steps of adding stay in one handler.
void TF_Titulo_Pagar_Detalhe::Adiciona2Click(TObject*) {
    if (b_add_ocorrencia->Enabled()) b_add_ocorrencia->Click();
}

void TF_Titulo_Pagar_Detalhe::Exclui2Click(TObject*) {
    if (b_del_ocorrencia->Enabled()) b_del_ocorrencia->Click();
}

// Saves the title, lets the editor add the occurrence, then rereads the title, since some
// occurrence types update it. The save must come first: a new title has to be stored before an
// occurrence refers to it, and the reread would otherwise drop what was typed.
void TF_Titulo_Pagar_Detalhe::b_add_ocorrenciaClick(TObject*) {
    TQuery& t = *tabela();
    // A title only looked at is never put into edit nor saved; its occurrences are still its own.
    const bool altera = AtivaOuDesativa && !NO_Update;
    // A title in dsInsert is saved whatever its DATA_BAIXA; one in dsEdit is saved only while
    // DATA_BAIXA is null. Either way it goes back into edit, so the user can carry on.
    if (altera && ((t.FieldByName("DATA_BAIXA")->IsNull() && t.State() == dsEdit) || t.State() == dsInsert)) {
        Grava();
        t.Edit();
    }
    F_Titulo_Pagar_Detalhe_Ocorrencia->NovoRegistro(Q_HistoricoOcorrencia);
    if (altera) {
        RecarregaTitulo();
        if (!editando()) t.Edit();
    }
    // Done in both modes, so the list is also refreshed for a title only looked at. Reopening
    // brings the joined columns of the new row, such as its description, from the select.
    AbreOcorrencias();
}

// Fills what the user does not type: key, title, user and dates. The key is taken when the row is
// started, not when it is saved, so a cancelled occurrence uses up a number.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_HISTORICO_OCORRENCIA")->SetAsFloat(GetProximaSequencia("veska_fin.sq_historico_ocorrencia"));
    DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    DataSet->FieldByName("USUARIO")->SetAsString(GetUsuario());
    const TDateTime agora = GetDataHoraServidor();
    // The cast drops the time of day: 45000.75, which is 18:00, becomes 45000, midnight of the
    // same day. DATA_CRIACAO below keeps the time, because the delete check needs it to tell apart
    // occurrences of one day.
    DataSet->FieldByName("DATA")->SetAsDateTime(static_cast<double>(static_cast<long long>(agora)));
    DataSet->FieldByName("DATA_CRIACAO")->SetAsDateTime(agora);
}

// Lets the row through only when the user may use its type and the complement is filled. The
// permission comes first, so a row that fails both shows the permission message alone.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforePost(TDataSet* DataSet) {
    // Abort raises an exception, so nothing after a call to this helper runs and the row stays in
    // edit for correction. The focus is moved before that, and only if the editor exists and its
    // field can take it.
    auto recusa = [](const std::string& texto, TMsgDlgType tipo) {
        MessageDlg(texto, tipo, {mbOK});
        TF_Titulo_Pagar_Detalhe_Ocorrencia* e = F_Titulo_Pagar_Detalhe_Ocorrencia;
        if (e && e->DBEdit1->CanFocus()) e->DBEdit1->SetFocus();
        Abort();
    };
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ DESCRICAO,\r\n"
                        "       VESKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO\r\n"
                        "  FROM VESKA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR");
    numero(*q, "ID_OCORRENCIA_PAGAR", DataSet->FieldByName("ID_OCORRENCIA_PAGAR")->Value());
    q->Open();
    if (!q->IsEmpty() && q->FieldByName("PERMISSAO_USUARIO")->AsInteger() == 0)
        recusa(ocorrencia_nao_permitida(q->FieldByName("DESCRICAO")->AsString()), mtError);
    if (DataSet->FieldByName("COMPLEMENTO")->AsString().empty())
        recusa("Por Favor informe o Complemento!", mtWarning);
}

// Replaces the list's log text with a description of the title, not of the occurrence just posted,
// read from the title's current row.
void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaAfterPost(TDataSet*) {
    TQuery& t = *tabela();
    // A null field becomes empty text and its label stays, so an unsettled title reads "Baixa: ;
    // Valor Pago: ...".
    auto texto = [&t](const char* campo) { return t.FieldByName(campo)->IsNull() ? std::string() : t.FieldByName(campo)->AsString(); };
    lista_->log_veska() = "Chave: " + t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsString() +
                        "; Emissao: " + texto("DATA_EMISSAO") + "; Vencimento: " + texto("DATA_VENCIMENTO") +
                        "; Valor: " + FormatFloat("###,###,##0.00", t.FieldByName("VALOR")->AsFloat()) +
                        "; Baixa: " + texto("DATA_BAIXA") +
                        "; Valor Pago: " + FormatFloat("###,###,##0.00", t.FieldByName("VALOR_PAGO")->AsFloat()) +
                        "; Local de cobrança: " + texto("CODIGO_EMPRESA_LOCAL");
}

// Each step can end the deletion: the user's right to delete, the right over the type, then the
// logistics link. The delete made by ExcluiRegistro fires Q_HistoricoOcorrenciaBeforeDelete, which
// holds the remaining checks.
void TF_Titulo_Pagar_Detalhe::b_del_ocorrenciaClick(TObject*) {
    TQuery& h = *Q_HistoricoOcorrencia;
    if (!h.Active() || h.IsEmpty()) return;
    TQuery& t = *tabela();
    {
        // Selecting from DUAL returns one row even for a user with no FUNCIONARIO record: the
        // inner select then gives null, which is refused below just like 0.
        auto q = temporaria(this,
                            "SELECT /*PRG #4044*/\r\n"
                            "       (SELECT F.PERMITE_EXCLUIR_OCORRENCIA FROM VESKA_RH.FUNCIONARIO F\r\n"
                            "         WHERE F.USERNAME = :USUARIO) PERMITE_EXCLUIR_OCORRENCIA,\r\n"
                            "       VESKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(:ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO\r\n"
                            "  FROM DUAL");
        q->ParamByName("USUARIO")->SetAsString(Trim(GetUsuario()));
        numero(*q, "ID_OCORRENCIA_PAGAR", h.FieldByName("ID_OCORRENCIA_PAGAR")->Value());
        q->Open();
        const TField* exclui = q->FieldByName("PERMITE_EXCLUIR_OCORRENCIA");
        if (exclui->IsNull() || exclui->AsInteger() == 0) {
            MessageDlg("Usuário não possui permissão para excluir a Ocorrência !", mtInformation, {mbOK});
            Abort();
        }
        if (q->FieldByName("PERMISSAO_USUARIO")->AsInteger() == 0) {
            MessageDlg("Operação não permitida! Usuário: \"" + GetUsuario() +
                           "\", não tem permissão na Ocorrência à pagar.  Por favor, verifique!",
                       mtError, {mbOK});
            Abort();
        }
    }
    const bool altera = AtivaOuDesativa && !NO_Update;
    // Stores the pending edits before RecarregaTitulo rereads the title. Unlike the add handler,
    // this one does not save a title in dsInsert. The save comes before the checks that follow, so
    // it stands even if one of them refuses the deletion.
    if (altera && t.FieldByName("DATA_BAIXA")->IsNull() && t.State() == dsEdit) {
        Grava();
        t.Edit();
    }
    // This column comes from the outer join, so null means that no logistics occurrence points to
    // this row.
    const TField* logistica = h.FieldByName("ID_OCORRENCIA_LOGISTICA");
    if (!logistica->IsNull() && logistica->AsFloat() > 0) {
        MessageDlg("Operação não permitida! A Ocorrência pertence a Ocorrência de Logística (" + logistica->AsString() +
                       "). Por favor, efetue a exclusão pela tela de Ocorrência de Logística.",
                   mtInformation, {mbOK});
        Abort();
    }
    F_Titulo_Pagar_Detalhe_Ocorrencia->ExcluiRegistro(Q_HistoricoOcorrencia);
    // Deleting an occurrence can change the title too, so it is reread. The list needs no
    // reopening, as the delete already took the row out of the query.
    if (altera) {
        RecarregaTitulo();
        if (!editando()) t.Edit();
    }
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoOcorrenciaBeforeDelete(TDataSet* DataSet) {
    // All three marks must be present: an entry invoice, origin "A" and an observation that starts
    // with "(CVF)". rfind with position 0 tests the start only, so "x (CVF)" does not match.
    if (!DataSet->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull() && DataSet->FieldByName("ORIGEM")->AsString() == "A" &&
        DataSet->FieldByName("OBSERVACAO")->AsString().rfind("(CVF)", 0) == 0) {
        MessageDlg("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de Vencimento em "
                   "dias Fixo. Por favor verifique.",
                   mtError, {mbOK});
        Abort();
    }
    const Variant atualiza = GetValorCampo("VESKA_FIN.OCORRENCIA_PAGAR", "ATUALIZA_TITULO", "ID_OCORRENCIA_PAGAR", "",
                                           DataSet->FieldByName("ID_OCORRENCIA_PAGAR")->Value());
    // Types that do not update the title can be deleted in any order, so the search for the latest
    // one is skipped.
    if (atualiza.IsNullOrEmpty() || atualiza.AsFloat() != 1) return;
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ MAX(H.DATA_CRIACAO) FROM VESKA_FIN.HISTORICO_OCORRENCIA H\r\n"
                        "  JOIN VESKA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR\r\n"
                        " WHERE H.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR AND O.ATUALIZA_TITULO = 1");
    numero(*q, "SEQUENCIAL_TITULO_PAGAR", DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
    const TField* ultima = q->Fields[0];
    // With updating occurrences created at 10:00 and 11:00, the 10:00 one is refused until the
    // 11:00 one is gone. Two rows with the same DATA_CRIACAO both count as the latest, and a null
    // maximum, when none is stored, lets the deletion through.
    if (!ultima->IsNull() && ultima->AsDateTime() != DataSet->FieldByName("DATA_CRIACAO")->AsDateTime()) {
        MessageDlg("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo devem "
                   "ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser a primeira a "
                   "ser excluída.",
                   mtError, {mbOK});
        Abort();
    }
}

void TF_Titulo_Pagar_Detalhe::DBGrid4CellClick(TColumn* Column) {
    // The fifth column ("Descrição") opens the viewer, with what the grid shows of the observation.
    if (DBGrid4->Columns.Count() < 5 || Column != DBGrid4->Columns[4]) return;
    // The select cuts this column at 250 characters, so a longer observation is shown only up to
    // there.
    const std::string observacao = Q_HistoricoOcorrencia->FieldByName("OBSERVACAO_MOSTRAR")->AsString();
    if (observacao.empty()) return;
    // The unique_ptr destroys the viewer once its modal window closes, even if an exception ends
    // it. The text is added after creation because FormCreate clears the memo.
    std::unique_ptr<TF_Titulo_Pagar_Ocorrencia> viewer(ui::create<TF_Titulo_Pagar_Ocorrencia>(Application()));
    viewer->mObservacao->Lines.Add(observacao);
    viewer->ShowModal();
}
