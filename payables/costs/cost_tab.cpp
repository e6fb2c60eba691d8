// TF_Titulo_Pagar_Detalhe: the tab "Distribuição Financeira". The title's cost rows with their
// commitment and object descriptions, the totals of what is distributed and what is left, the
// add, modify and delete buttons that open the row editor, and the apportionment bar that adds
// an apportionment table's rows. A row that cannot be stored as it is, is refused when it is
// posted (cost_row_rules.cpp).
#include <utility>

#include "forms/C_PesquisaGlobal5.h"
#include "payables/title_list.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/screen_parts.h"
#include "payables/costs/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/temporary_query.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

namespace {

using payables::temporaria;

// The rows, their descriptions by join (a row whose commitment does not exist is not shown),
// ordered by cost object.
constexpr const char* kCustos =
    "SELECT /*PRG #4044*/ C.SEQUENCIAL_TITULO_PAGAR, C.ID_CUSTO_TITULO_PAGAR, C.CODIGO_OBJETO_CUSTO, C.VALOR,\r\n"
    "       C.CODIGO_EMPENHO, C.ORIGEM, C.OBSERVACAO, C.ID_HISTORICO,\r\n"
    "       CASE WHEN C.CODIGO_OBJETO_CUSTO IS NULL THEN NULL\r\n"
    "            ELSE '(' || TRIM(C.CODIGO_OBJETO_CUSTO) || ') ' || TRIM(O.DESCRICAO) END DESCRICAO_OBJETO_CUSTO,\r\n"
    "       '(' || TRIM(C.CODIGO_EMPENHO) || ') ' || TRIM(E.DESCRICAO) DESCRICAO_EMPENHO,\r\n"
    "       H.CODIGO_HISTORICO, H.DESCRICAO DESCRICAO_HISTORICO\r\n"
    "  FROM VESKA_FIN.CUSTO_TITULO_PAGAR C\r\n"
    "  JOIN VESKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = C.CODIGO_EMPENHO\r\n"
    "  LEFT OUTER JOIN VESKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = C.CODIGO_OBJETO_CUSTO\r\n"
    "  LEFT OUTER JOIN VESKA_FIS.HISTORICO H ON H.ID_HISTORICO = C.ID_HISTORICO\r\n"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :sequencial\r\n"
    " ORDER BY C.CODIGO_OBJETO_CUSTO";

// The grouping by T.VALOR makes a title without cost rows return no row at all, and the readers of
// Q_Total_Custo test IsEmpty for that case and use the title's whole value instead. A title of
// 1.000,00 with rows of 300,00 and 450,00 gives 750,00 distributed and 250,00 left. Both the
// title's value and the rows are read as stored, so a value still being typed does not count.
constexpr const char* kTotal =
    "SELECT /*PRG #4044*/ CAST(ROUND(SUM(C.VALOR), 2) AS FLOAT) VALOR_DISTRIBUIDO,\r\n"
    "       CAST(ROUND(T.VALOR - SUM(C.VALOR), 2) AS FLOAT) A_DISTRIBUIR\r\n"
    "  FROM VESKA_FIN.CUSTO_TITULO_PAGAR C\r\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = C.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE C.SEQUENCIAL_TITULO_PAGAR = :sequencial\r\n"
    " GROUP BY T.VALOR";

// The verb goes into the refusal messages of PermissaoDistribuicao. A number other than 0 or 1
// reads as "excluir".
const char* palavra_da_acao(int acao) { return acao == 0 ? "adicionar" : acao == 1 ? "alterar" : "excluir"; }

// Compares the title's value with the one it had when read, so it is true while a typed value is
// not yet saved. GeraCustoTituloPagar makes the same comparison to decide whether to regenerate
// the rows.
bool valor_mudou(TQuery& t) {
    TField* v = t.FieldByName("VALOR");
    return v->OldValue().AsFloat() != v->AsFloat();
}

}  // namespace

// Builds the data side first, then the controls bound to it, and the row editor last, because the
// editor receives pointers to the queries and sources created here.
void TF_Titulo_Pagar_Detalhe::cria_aba_custo() {
    Upd_Custo_Titulo_Pagar = new TUpdateSQL(this);
    Upd_Custo_Titulo_Pagar->Name = "Upd_Custo_Titulo_Pagar";
    // A row posted without a value is stored as 0 instead of null. The descriptions and
    // CODIGO_HISTORICO come from the joins of kCustos and are left out of the writes; what is
    // stored for the history is ID_HISTORICO, which the BeforePost rules look up from the code.
    Upd_Custo_Titulo_Pagar->InsertSQL.SetText(
        "INSERT /*PRG #4044*/ INTO VESKA_FIN.CUSTO_TITULO_PAGAR\r\n"
        "  (SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, VALOR, ID_CUSTO_TITULO_PAGAR, OBSERVACAO,\r\n"
        "   ID_HISTORICO)\r\n"
        "VALUES (:SEQUENCIAL_TITULO_PAGAR, :CODIGO_OBJETO_CUSTO, :CODIGO_EMPENHO, NVL(:VALOR, 0), :ID_CUSTO_TITULO_PAGAR,\r\n"
        "        :OBSERVACAO, :ID_HISTORICO)");
    // The row is found by its own key, so its object, commitment and value may all change in one
    // update.
    Upd_Custo_Titulo_Pagar->ModifySQL.SetText(
        "UPDATE /*PRG #4044*/ VESKA_FIN.CUSTO_TITULO_PAGAR\r\n"
        "   SET SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR, CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO,\r\n"
        "       CODIGO_EMPENHO = :CODIGO_EMPENHO, VALOR = :VALOR, OBSERVACAO = :OBSERVACAO, ID_HISTORICO = :ID_HISTORICO\r\n"
        " WHERE ID_CUSTO_TITULO_PAGAR = :ID_CUSTO_TITULO_PAGAR");
    // The OLD_ prefix makes TUpdateSQL bind the key as it was read, not a value edited since.
    Upd_Custo_Titulo_Pagar->DeleteSQL.SetText(
        "DELETE /*PRG #4044*/ FROM VESKA_FIN.CUSTO_TITULO_PAGAR WHERE ID_CUSTO_TITULO_PAGAR = :OLD_ID_CUSTO_TITULO_PAGAR");
    Q_Custo_Titulo_Pagar = new TQuery(this);
    Q_Custo_Titulo_Pagar->Name = "Q_Custo_Titulo_Pagar";
    Q_Custo_Titulo_Pagar->DatabaseName = "Data_Base";
    Q_Custo_Titulo_Pagar->SQL.SetText(kCustos);
    // The query joins four tables, so its rows cannot be written back directly; the three
    // statements of the update object do the writing.
    Q_Custo_Titulo_Pagar->CachedUpdates = true;
    Q_Custo_Titulo_Pagar->UpdateObject = Upd_Custo_Titulo_Pagar;
    Upd_Custo_Titulo_Pagar->DataSet = Q_Custo_Titulo_Pagar;
    Q_Custo_Titulo_Pagar->AfterOpen = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterOpen(d); };
    Q_Custo_Titulo_Pagar->AfterInsert = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterInsert(d); };
    // The rules hang on the dataset and not on a button, so they run however the post is started.
    // An Abort inside them stops the post before AfterPost is reached.
    Q_Custo_Titulo_Pagar->BeforePost = [this](TDataSet* d) { Q_Custo_Titulo_PagarBeforePost(d); };
    Q_Custo_Titulo_Pagar->AfterPost = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterPost(d); };
    Q_Custo_Titulo_Pagar->AfterScroll = [this](TDataSet* d) { Q_Custo_Titulo_PagarAfterScroll(d); };
    Q_Custo_Titulo_Pagar->BeforeDelete = [this](TDataSet* d) { Q_Custo_Titulo_PagarBeforeDelete(d); };
    DS_Custo_Titulo_Pagar = new TDataSource(this);
    DS_Custo_Titulo_Pagar->SetDataSet(Q_Custo_Titulo_Pagar);
    Q_Total_Custo = new TQuery(this);
    Q_Total_Custo->Name = "Q_Total_Custo";
    Q_Total_Custo->DatabaseName = "Data_Base";
    Q_Total_Custo->SQL.SetText(kTotal);
    Q_Total_Custo->AfterOpen = [this](TDataSet* d) { Q_Total_CustoAfterOpen(d); };
    DS_Total_Custo = new TDataSource(this);
    DS_Total_Custo->SetDataSet(Q_Total_Custo);

    Panel12 = payables::controle<TPanel>(this, TabSheet2, "Panel12");
    DBGrid2 = payables::controle<TDBGrid>(this, TabSheet2, "DBGrid2");
    DBGrid2->DataSource = DS_Custo_Titulo_Pagar;
    // Read-only so that a row is changed through the editor and not typed into the grid, which
    // would go round the permission check of b_modificaClick.
    DBGrid2->ReadOnly = true;
    const char* colunas[][2] = {{"VALOR", "Valor"}, {"DESCRICAO_OBJETO_CUSTO", "Objeto Custo"},
                                {"DESCRICAO_EMPENHO", "Empenho"}};
    for (const auto& c : colunas) {
        TColumn* col = DBGrid2->Columns.Add();
        col->FieldName = c[0];
        col->Title.Caption = c[1];
    }
    DBGrid2->OnDblClick = [this](TObject* s) { b_modificaClick(s); };
    // The tab's context menu: the three buttons' actions (Insert, Alt+Enter, Ctrl+Del).
    DBGrid2->PopupMenu = PopupMenu2;
    Adiciona1->OnClick = [this](TObject* s) { b_adicionaClick(s); };
    Modifica1->OnClick = [this](TObject* s) { b_modificaClick(s); };
    Exclui1->OnClick = [this](TObject* s) { b_excluiClick(s); };
    b_adiciona->OnClick = [this](TObject* s) { b_adicionaClick(s); };
    b_modifica->OnClick = [this](TObject* s) { b_modificaClick(s); };
    b_exclui->OnClick = [this](TObject* s) { b_excluiClick(s); };

    auto rotulo = [this](const char* name, const char* caption) {
        auto* l = payables::controle<TLabel>(this, TabSheet2, name);
        l->Caption = caption;
        return l;
    };
    auto valor = [this](const char* name, TDataSource* fonte, const char* campo) {
        auto* t = payables::controle<TDBText>(this, TabSheet2, name);
        t->DataSource = fonte;
        t->DataField = campo;
        return t;
    };
    Label_ValorTitulo = rotulo("Label_ValorTitulo", "Valor Título");
    DBText_ValorTitulo = valor("DBText_ValorTitulo", lista_->DS_TituloPagar, "VALOR");
    Label_Distribuido = rotulo("Label_Distribuido", "Distribuído");
    DBText_Distribuido = valor("DBText_Distribuido", DS_Total_Custo, "VALOR_DISTRIBUIDO");
    Label_ADistribuir = rotulo("Label_ADistribuir", "A Distribuir");
    // Starts on the title's value because no totals are open yet. Q_Total_CustoAfterOpen moves it
    // to A_DISTRIBUIR once the title has cost rows, and back when it has none.
    DBText_ADistribuir = valor("DBText_ADistribuir", lista_->DS_TituloPagar, "VALOR");

    Label43 = rotulo("Label43", "Tabela");
    Edit2 = payables::controle<TEdit>(this, TabSheet2, "Edit2");
    SpeedButton4 = payables::controle<TSpeedButton>(this, TabSheet2, "SpeedButton4");
    SpeedButton4->Hint = "Pesquisa a tabela de rateio";
    SpeedButton5 = payables::controle<TSpeedButton>(this, TabSheet2, "SpeedButton5");
    SpeedButton5->Caption = "Aplica";
    SpeedButton5->Hint = "Inclui a distribuição da tabela de rateio";
    Label44 = rotulo("Label44", "");
    SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
    Edit2->OnKeyDown = [this](TObject* s, Word& Key, TShiftState Shift) { Edit2KeyDown(s, Key, Shift); };

    // The row editor lives as long as this form: its controls are bound to this form's rows.
    payables::CustosTitulo custos{.linhas = Q_Custo_Titulo_Pagar,
                                  .fonte = DS_Custo_Titulo_Pagar,
                                  .totais = DS_Total_Custo,
                                  .detalhe = this,
                                  .reabre_totais = [this] { ReabreTotalCusto(); }};
    auto* editor = ui::create<TF_Titulo_Pagar_Detalhe_Custo>(this, std::move(custos));
    editor->BindGlobal(F_Titulo_Pagar_Detalhe_Custo);
    // The buttons, the BeforePost rules and Q_Total_CustoAfterOpen reach the editor through this
    // global, so it must be set before a row is added, changed or posted.
    F_Titulo_Pagar_Detalhe_Custo = editor;
}

// Opening the totals fires Q_Total_CustoAfterOpen, which also rebinds the "A Distribuir" texts.
// The editor gets this method as its reabre_totais callback.
void TF_Titulo_Pagar_Detalhe::ReabreTotalCusto() { reabre_para_titulo(Q_Total_Custo); }

// The format is set after each opening because a query without fields defined beforehand creates
// them when it opens.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterOpen(TDataSet* DataSet) {
    DataSet->FieldByName("VALOR")->DisplayFormat = "##,###,##0.00";
}

void TF_Titulo_Pagar_Detalhe::Q_Total_CustoAfterOpen(TDataSet* DataSet) {
    // FindField gives null where FieldByName would raise, so a title query without MASCARA, or
    // with an empty one, falls back to the plain two-decimal format.
    TField* mascara = tabela()->FindField("MASCARA");
    const std::string formato = mascara && !mascara->AsString().empty() ? mascara->AsString() : ",0.00";
    DataSet->FieldByName("VALOR_DISTRIBUIDO")->DisplayFormat = formato;
    DataSet->FieldByName("A_DISTRIBUIR")->DisplayFormat = formato;
    // What is left: the totals' remainder, or the whole title while it has no cost row.
    const bool linhas = !DataSet->IsEmpty();
    // The tab and the editor each show what is left, and both must follow the same source. The
    // editor may not exist yet when the totals open, hence the null check.
    for (TDBText* a : {DBText_ADistribuir, F_Titulo_Pagar_Detalhe_Custo ? F_Titulo_Pagar_Detalhe_Custo->DBText5 : nullptr}) {
        if (!a) continue;
        // Source and field change as a pair, since VALOR is not a column of the totals. For a
        // title of 1.000,00 without rows both texts show 1.000,00 from the title; after a row of
        // 300,00 is stored they show 700,00 from the totals.
        a->DataSource = linhas ? DS_Total_Custo : lista_->DS_TituloPagar;
        a->DataField = linhas ? "A_DISTRIBUIR" : "VALOR";
    }
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterScroll(TDataSet*) { ReabreTotalCusto(); }

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterInsert(TDataSet* DataSet) {
    TQuery& t = *tabela();
    // The key is drawn at insert because the value check in BeforePost sums the rows whose key
    // differs from this one. With a null key that comparison would match no row and the sum would
    // come out as 0.
    DataSet->FieldByName("ID_CUSTO_TITULO_PAGAR")->SetAsFloat(GetProximaSequencia("VESKA_FIN.SQ_CUSTO_TITULO_PAGAR"));
    DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    // The totals are reopened before the default value is taken from them, so the proposal rests
    // on the rows stored at this moment.
    ReabreTotalCusto();
    // Proposes all that is left: with 750,00 stored of a title of 1.000,00 the new row starts at
    // 250,00, and the first row of a title starts at 1.000,00.
    DataSet->FieldByName("VALOR")->SetValue(Q_Total_Custo->IsEmpty() ? t.FieldByName("VALOR")->Value()
                                                                     : Q_Total_Custo->FieldByName("A_DISTRIBUIR")->Value());
}

// After a post the query has a row, so the regeneration goes ahead only for a title with an
// incoming invoice whose value was changed and not yet saved. For other titles the call ends
// without touching the rows.
void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarAfterPost(TDataSet*) { GeraCustoTituloPagar(); }

// Returns true or aborts, and never returns false, so the callers ignore the result and rely on
// Abort to end the click. It must therefore come first in them, before a title is saved or a row
// touched.
bool TF_Titulo_Pagar_Detalhe::PermissaoDistribuicao(int Acao) {
    const std::string acao = palavra_da_acao(Acao);
    {
        auto q = temporaria(this, "SELECT /*PRG #4050*/ PERMITE_EXCLUIR_DISTRIB_FIN FROM VESKA_RH.FUNCIONARIO"
                                  " WHERE USERNAME = USER");
        q->Open();
        // This one flag governs adding and modifying as well as deleting. A user without an
        // employee row is refused like one whose flag is 0.
        if (q->IsEmpty() || q->Fields[0]->AsInteger() == 0) {
            MessageDlg("Usuário não possui permissão para " + acao + " a Distribuição Financeira !", mtInformation,
                       {mbOK});
            Abort();
        }
    }
    const Variant aprovacao_pagamento = GetParametroConfig("APROVACAO_PAGAMENTO");
    // Without payment approval in use, the first flag is the whole check.
    if (aprovacao_pagamento.IsNullOrEmpty() || aprovacao_pagamento.AsFloat() != 1) return true;
    TQuery& t = *tabela();
    const std::string situacao = t.FieldByName("SITUACAO_APROVACAO")->AsString();
    if (situacao != "A" && situacao != "V") return true;
    // Titles of origin P skip the second flag even when their situation is A or V. For the others,
    // a user with the first flag set still needs ALTERAR_DISTRIBUICAO.
    if (t.FieldByName("ORIGEM")->AsString() != "P") {
        auto q = temporaria(this, "SELECT /*PRG #4044*/ ALTERAR_DISTRIBUICAO FROM VESKA_RH.FUNCIONARIO"
                                  " WHERE USERNAME = USER");
        q->Open();
        if (!q->IsEmpty() && q->Fields[0]->AsInteger() == 0) {
            MessageDlg("Usuário não possui permissão para " + acao +
                           " a Distribuição Financeira de Títulos Aprovados ou Vistados !",
                       mtInformation, {mbOK});
            Abort();
        }
    }
    return true;
}

void TF_Titulo_Pagar_Detalhe::b_adicionaClick(TObject*) {
    PermissaoDistribuicao(0);
    TQuery& t = *tabela();
    // The row's key to the title must be stored first.
    if (editando() || valor_mudou(t)) {
        Gravar(&t);
        if (!editando()) t.Edit();
        F_Titulo_Pagar_Detalhe_Custo->NovoRegistro(Q_Custo_Titulo_Pagar);
    }
    if (!editando()) t.Edit();
    desabilita_origem_avulso();
}

void TF_Titulo_Pagar_Detalhe::b_modificaClick(TObject*) {
    PermissaoDistribuicao(1);
    // The double click and the context menu also come here, so the button's disabled state has to
    // be tested in the code.
    if (!b_modifica->Enabled() || !Q_Custo_Titulo_Pagar->Active() || Q_Custo_Titulo_Pagar->IsEmpty()) return;
    TQuery& t = *tabela();
    // The totals read the title's value from the database, so a changed value is stored before the
    // editor opens. With 1.000,00 distributed and the value raised to 1.200,00, an unsaved title
    // would show 0,00 left where 200,00 is.
    if (t.State() == dsInsert || valor_mudou(t)) Gravar(&t);
    F_Titulo_Pagar_Detalhe_Custo->AlteraRegistro(Q_Custo_Titulo_Pagar);
}

void TF_Titulo_Pagar_Detalhe::b_excluiClick(TObject*) {
    PermissaoDistribuicao(2);
    if (!Q_Custo_Titulo_Pagar->Active() || Q_Custo_Titulo_Pagar->IsEmpty()) return;
    F_Titulo_Pagar_Detalhe_Custo->ExcluiRegistro(Q_Custo_Titulo_Pagar);
    // The remainder read next must reflect the rows after the deletion.
    ReabreTotalCusto();
    // What is left, in cents and in the form money is written.
    const Currency falta = Q_Total_Custo->IsEmpty() ? tabela()->FieldByName("VALOR")->AsCurrency()
                                                    : Q_Total_Custo->FieldByName("A_DISTRIBUIR")->AsCurrency();
    // The comparison is in Currency, so no floating-point residue can raise the warning, and a
    // remainder of zero or below stays silent. Deleting a row of 400,00 from a fully distributed
    // title of 1.000,00 warns of 400,00; deleting the last row warns of the whole value.
    if (falta > Currency())
        MessageDlg("Atenção! Faltam " + payables::costs::dinheiro(falta) + " a serem distribuídos na apuração dos custos!!!",
                   mtWarning, {mbOK});
}

void TF_Titulo_Pagar_Detalhe::SpeedButton4Click(TObject*) {
    if (Edit2->CanFocus()) Edit2->SetFocus();
    const std::string sql =
        "SELECT /*PRG #4044*/ ID_TABELA_RATEIO \"Tabela\", DESCRICAO \"Descrição\" FROM VESKA_GER.TABELA_RATEIO";
    F_PesquisaGlobal5->Query->Close();
    F_PesquisaGlobal5->Query->SQL.SetText(sql);
    const Variant v = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, "");
    // A Null result leaves the table key and its description as they were.
    if (v.IsNull()) return;
    Edit2->SetText(v.AsString());
    // The description is kept in the label because the confirmation in SpeedButton5Click quotes
    // it.
    Label44->Caption = GetValorCampo("VESKA_GER.TABELA_RATEIO", "DESCRICAO", "ID_TABELA_RATEIO", "", v).AsString();
}

void TF_Titulo_Pagar_Detalhe::Edit2KeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_F3) SpeedButton4->Click();
}

void TF_Titulo_Pagar_Detalhe::SpeedButton5Click(TObject*) {
    // A title that may not be changed gets no cost rows either.
    if (!grava_permitido()) return;
    const std::string texto = Trim(Edit2->Text());
    // A table key that is not a number is refused before anything is saved.
    const int tabela_rateio = texto.empty() ? 0 : StrToInt(texto);
    TQuery& t = *tabela();
    // The title counts as stored when it is not new, its value is unchanged, and it is either not
    // being edited or has a DATA_BAIXA. An open title in edit state is thus saved even if just
    // another field was touched, because the procedure below receives the title's key alone and
    // works on what the database holds.
    const bool guardado = t.State() != dsInsert && !valor_mudou(t) &&
                          (t.State() != dsEdit || !t.FieldByName("DATA_BAIXA")->IsNull());
    if (!guardado) {
        Grava();
        if (!editando()) t.Edit();
    }
    // An empty table key ends here, after the title has been saved where needed and before the
    // question is asked.
    if (texto.empty()) return;
    if (MessageDlg("Deseja incluir a Distribuição Financeira com base na Tabela " + Label44->Caption + "?",
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // The block commits on its own, so the rows stay even if the title's edit is cancelled
    // afterwards.
    auto b = temporaria(this,
                        "BEGIN\r\n"
                        "  VESKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(:p_id_tabela_rateio,"
                        " :p_sequencial_titulo_pagar);\r\n"
                        "  COMMIT;\r\n"
                        "END;");
    TParam* p = b->ParamByName("p_id_tabela_rateio");
    p->DataType = ftInteger;
    p->SetValue(Variant(tabela_rateio));
    TParam* s = b->ParamByName("p_sequencial_titulo_pagar");
    s->DataType = ftFloat;
    s->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    b->ExecSQL();
    // The procedure writes the rows in the database and not through this query, so AfterInsert and
    // BeforePost do not run for them, and the grid shows them once the query is reopened.
    reabre_para_titulo(Q_Custo_Titulo_Pagar);
}
