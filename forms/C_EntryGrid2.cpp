/*
 * Runs a list screen over a query: opening, filtering, ordering, refreshing one row and printing.
 * FormShow takes the query's first statement into SQL_INICIAL_Filtro, and both Filtra and
 * AtualizaValueFields build on that text, so neither can work properly before the screen was
 * shown. Filtra remembers the last criterion, ordering and extra condition to fill the next filter
 * dialog, and a title click updates the remembered ordering as well. Menu items and shortcuts go
 * through the toolbar buttons.
 */
#include "forms/C_EntryGrid2.h"

#include <memory>

#include "forms/detail_protocol.h"
#include "forms/C_FiltroGlobal.h"
#include "forms/U_Listagem.h"
#include "forms/U_Listagem5.h"
#include "forms/window_parts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/cxGrid.h"

namespace {

// Marks where the generated ordering starts: text before it is kept, and the rest is replaced at
// the next click. kAsc is searched for literally as well, so these texts must stay exactly as they
// are written into the statement.
const char* const kOrderComment = "/* Clausula ORDER BY */";
const char* const kAsc = " ASC /* ORDER ASC */";
const char* const kDesc = " DESC /* ORDER DESC */";

using forms::menu_item;

// Makes a quoted SQL name by doubling the quotes inside it: A"B becomes "A""B".
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

// Rewrites the statement of the column's dataset to order by the column (with `direction`, or
// none) and reopens it. The list screen owning that dataset remembers the ordering.
void ordena_por_coluna(TColumn* Column, bool with_direction) {
    if (!Column || !Column->Grid()) throw EInvalidOperation("Ordenação: coluna sem grade");
    ui::CursorScope cursor(crSQLWait);
    TDataSet* dataset = Column->Grid()->DataSet();
    // A missing dataset, a column that names no field and a field of something other than a TQuery
    // all leave query null, so the exception comes before any statement was touched.
    TField* field = dataset ? dataset->FindField(Column->FieldName) : nullptr;
    auto* query = field ? dynamic_cast<TQuery*>(field->DataSet()) : nullptr;
    if (!query)
        throw EDatabaseError("Ordenação: a coluna '" + Column->FieldName + "' não é campo de uma consulta");
    const std::string q = quoted(Column->FieldName);
    const std::string text = query->SQL.Text();
    std::string direction;
    // The direction is read back from the statement itself. The first click on NOME writes it with
    // kAsc; the second finds that text and writes kDesc; the third no longer finds it and writes
    // kAsc again. Another column starts at ascending.
    if (with_direction) direction = text.find("ORDER BY " + q + kAsc) != std::string::npos ? kDesc : kAsc;

    const size_t comment = text.find(kOrderComment);
    query->Close();
    // A statement without the marker is wrapped once: SELECT A FROM T becomes SELECT * FROM
    // (SELECT A FROM T) X, so the outer ORDER BY applies whatever clauses the inner one ends with.
    // Later clicks find the marker and keep the wrapped text before it, with no second wrapping.
    query->SQL.SetText(comment != std::string::npos ? text.substr(0, comment) : "SELECT * FROM (" + text + ") X");
    query->SQL.Add(kOrderComment);
    query->SQL.Add("ORDER BY " + q + direction);
    query->Open();

    // The remembered ordering is later read as comma text, which uses the same quoting rule, so
    // the filter dialog gets the plain column name back. A query that is not its owner's filter
    // query leaves the list alone.
    if (auto* list = dynamic_cast<TF_EntryGrid2*>(query->Owner()); list && list->MainTableFiltro == query)
        list->ULTIMO_ORDER_BY_Filtro = q;
}

}  // namespace

TF_EntryGrid2::TF_EntryGrid2(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_EntryGrid2";
    Position = poScreenCenter;
    KeyPreview = true;
    forms::build_toolbar_area_into(*this);

    B_Novo = forms::toolbar_button(*this, *ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = forms::toolbar_button(*this, *ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente",
                                     [this](TObject* Sender) { B_AlteraClick(Sender); });
    B_Exclui = forms::toolbar_button(*this, *ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente",
                                     [this](TObject* Sender) { B_ExcluiClick(Sender); });
    B_Filtro = forms::toolbar_button(*this, *ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados",
                                     [this](TObject* Sender) { B_FiltroClick(Sender); });
    B_Print = forms::toolbar_button(*this, *ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência",
                                    [this](TObject* Sender) { B_PrintClick(Sender); });
    // Starts disabled: B_PrintClick has nothing to print until Grid, cxGridTV or cxGridBandTV is
    // set.
    B_Print->SetEnabled(false);
    B_Sair = forms::toolbar_button(*this, *ToolBar1, "B_Sair", "&Sair", "Fechar a tela",
                                   [this](TObject* Sender) { B_SairClick(Sender); });

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Name = "PopupMenu1";
    Novo1 = menu_item(*this, *PopupMenu1, "Novo1", "&Novo", ShortCut(VK_INSERT, ssNone));
    Novo1->OnClick = [this](TObject* Sender) { Novo1Click(Sender); };
    Altera1 = menu_item(*this, *PopupMenu1, "Altera1", "&Altera", ShortCut(VK_RETURN, ssAlt));
    Altera1->OnClick = [this](TObject* Sender) { Altera1Click(Sender); };
    Exclui1 = menu_item(*this, *PopupMenu1, "Exclui1", "&Exclui", ShortCut(VK_DELETE, ssCtrl));
    Exclui1->OnClick = [this](TObject* Sender) { Exclui1Click(Sender); };
    N1 = menu_item(*this, *PopupMenu1, "N1", "-", 0);
    Filtro1 = menu_item(*this, *PopupMenu1, "Filtro1", "&Filtro", ShortCut('F', ssCtrl));
    Filtro1->OnClick = [this](TObject* Sender) { Filtro1Click(Sender); };
    Imprime1 = menu_item(*this, *PopupMenu1, "Imprime1", "&Imprime", ShortCut('P', ssCtrl));
    Imprime1->OnClick = [this](TObject* Sender) { Imprime1Click(Sender); };
    N2 = menu_item(*this, *PopupMenu1, "N2", "-", 0);
    Sair1 = menu_item(*this, *PopupMenu1, "Sair1", "&Sair", ShortCut(VK_F4, ssAlt));
    Sair1->OnClick = [this](TObject* Sender) { Sair1Click(Sender); };
    N3 = menu_item(*this, *PopupMenu1, "N3", "-", 0);
    Permisses1 = menu_item(*this, *PopupMenu1, "Permisses1", "Permissões", 0);
    PopupMenu = PopupMenu1;

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnDestroy = [this](TObject* Sender) { FormDestroy(Sender); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

void TF_EntryGrid2::FormCreate(TObject*) {}

void TF_EntryGrid2::FormShow(TObject*) {
    // A screen that filters a query other than MainTable must set MainTableFiltro before it is
    // shown.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    // Taken before this showing's filters. Filtra builds on this text and not on the current
    // statement, so a new filter replaces the previous one instead of piling up on it.
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL.Text();
    // Handles waiting messages, so the window can paint before the permissions are read and the
    // query is opened.
    if (TApplication* app = Application()) app->ProcessMessages();

    const forms::Permissoes p = forms::le_permissoes(this);
    NO_Insert = p.no_insert;
    NO_Update = p.no_update;
    NO_Delete = p.no_delete;
    B_Novo->SetEnabled(!NO_Insert);
    // A user who may not change still opens the detail, read-only.
    B_Altera->Caption = NO_Update ? "&Visualiza" : "&Altera";
    B_Altera->Hint = NO_Update ? "Visualiza o registro corrente" : "Altera o registro corrente";
    B_Exclui->SetEnabled(!NO_Delete);
    // Copied after the buttons are settled, so that a menu shortcut is no way round a button
    // disabled by the permissions.
    Novo1->Enabled = B_Novo->Enabled();
    Altera1->Enabled = B_Altera->Enabled();
    Exclui1->Enabled = B_Exclui->Enabled();

    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(TObject*) {
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(TObject*, char& Key) {
    if (Key != '\r') return;
    // Clearing the key keeps Enter from the focused control. No control type is exempt here,
    // unlike in the detail screens, where a memo keeps it.
    Key = 0;
    SelectNext(ActiveControl(), true);
}

// Serves both the Filtro button and AplicaFiltro; oculto is handed to the dialog and also decides
// whether the extra condition is remembered.
void TF_EntryGrid2::Filtra(const std::string& condicao_extra, bool oculto) {
    if (!MainTableFiltro) throw EInvalidOperation("'" + Name + "': a lista não tem consulta a filtrar");
    const std::string old_statement = MainTableFiltro->SQL.Text();

    std::unique_ptr<TF_FiltroGlobal> dialog(ui::create<TF_FiltroGlobal>(Application()));
    dialog->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialog->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    dialog->CONDICAO_EXTRA = condicao_extra;
    dialog->ListFieldOrderSelect->Items.SetCommaText(ULTIMO_ORDER_BY_Filtro);
    const std::string new_statement = dialog->Filtro(MainTableFiltro, oculto);
    // Everything needed later is copied out, because the dialog is destroyed before the query is
    // reopened.
    const int count = dialog->ParametersCount;
    const std::vector<std::vector<Variant>> values = dialog->ParametersValues;
    const std::string criterio = dialog->MemoWhere->Text();
    const std::string ordem = dialog->ListFieldOrderSelect->Items.CommaText();
    const std::string extra = dialog->CONDICAO_EXTRA;
    dialog.reset();

    // Compared as the query would hold it: a built statement lacks the final line end.
    TStrings as_held;
    // A string list ends each line with a line break when read back as Text, so SELECT 1 reads
    // back longer than it was set. Passing the new statement through a list gives both sides of
    // the comparison the same form.
    as_held.SetText(new_statement);
    // An unchanged statement leaves the open query and the remembered filter values as they were.
    if (AnsiUpperCase(as_held.Text()) == AnsiUpperCase(old_statement)) return;
    ULTIMO_CRITERIO_Filtro = criterio;
    ULTIMO_ORDER_BY_Filtro = ordem;
    // Only a condition from AplicaFiltro is stored. B_FiltroClick passes it in again, so a
    // condition set by code stays in force when the user then filters by hand.
    if (oculto) ULTIMA_CONDICAO_EXTRA = extra;
    ui::CursorScope cursor(crSQLWait);
    MainTableFiltro->Close();
    MainTableFiltro->SQL.SetText(new_statement);
    // Each entry holds the value, the parameter name and the field type, in that order. The
    // parameters exist only once the new SQL is set, so this must come after SetText and before
    // Open.
    for (int i = 0; i < count && i < static_cast<int>(values.size()); ++i) {
        TParam* param = MainTableFiltro->ParamByName(values[i][1].AsString());
        param->DataType = static_cast<TFieldType>(values[i][2].AsInteger());
        param->SetValue(values[i][0]);
    }
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_FiltroClick(TObject*) { Filtra(ULTIMA_CONDICAO_EXTRA, false); }

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) { Filtra(Condicao, true); }

// Rereads the current row from the database without reopening the list. A separate query fetches
// the row by its key, the values are copied into the list's row, and the cached change this
// creates is applied with a harmless statement and then committed. The list must be open, have an
// update object and hold no pending changes.
void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    if (!MainTable || !MainTable->Active())
        throw EDatabaseError("'" + Name + "': a lista não está aberta para atualizar o registro");
    TUpdateSQL* update = MainTable->UpdateObject;
    if (!update) throw EDatabaseError("'" + MainTable->Name + "': sem objeto de atualização para atualizar o registro");
    // Applying the cache is how the row loses its pending mark; with other changes waiting it
    // would run or forget them too, so the refresh is refused instead.
    if (MainTable->State() != dsBrowse || MainTable->UpdatesPending())
        throw EDatabaseError("'" + MainTable->Name +
                             "': há alterações pendentes; grave-as ou cancele-as antes de atualizar o registro");
    TField* key = MainTable->FieldByName(pChaveUnica);

    const std::string kept_modify = update->ModifySQL.Text();
    auto query = std::make_unique<TQuery>(nullptr);
    // Puts the real ModifySQL back on every way out, the early return and exceptions included. It
    // holds references, so kept_modify must be declared before it and thus outlive it.
    struct Restore {
        TUpdateSQL& update;
        const std::string& text;
        ~Restore() { update.ModifySQL.SetText(text); }
    } restore{*update, kept_modify};

    query->DatabaseName = "Data_Base";
    // Wrapping lets the key condition apply whatever WHERE the list has: with key ID the text is
    // SELECT * FROM ( initial statement ) WHERE ID = :pChaveUnica.
    query->SQL.Add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
    query->SQL.Add(" WHERE " + pChaveUnica + " = :pChaveUnica");
    // The other parameters are matched by position. With two in the initial statement, 0 and 1 are
    // copied from MainTable and 2 is the key, so MainTable must list its parameters in the same
    // order.
    for (int i = 0; i < query->ParamCount(); ++i) {
        TParam* param = query->Params[i];
        if (SameText(param->Name, "pChaveUnica")) {
            param->DataType = key->DataType();
            param->SetValue(key->Value());
        } else if (i < MainTable->ParamCount()) {
            const TParam* source = MainTable->Params[i];
            param->DataType = source->DataType;
            param->SetValue(source->Value());
        } else {
            throw EDatabaseError("'" + MainTable->Name + "': sem valor para o parâmetro '" + param->Name + "'");
        }
    }
    query->Open();
    // The row is no longer there, or no longer meets the initial statement; the list keeps its old
    // values and nothing is raised.
    if (query->IsEmpty()) return;

    // Posting creates a cached change that ApplyUpdates sends through ModifySQL. The real text
    // would write the row back to its table; this one assigns a column to itself.
    update->ModifySQL.SetText("UPDATE DUAL SET DUMMY = DUMMY");
    MainTable->Edit();
    try {
        // Copies by position, so both queries must deliver their columns in the same order; the
        // shorter of the two ends the loop.
        for (int i = 0; i < query->FieldCount() && i < MainTable->FieldCount(); ++i)
            MainTable->Fields[i]->SetValue(query->Fields[i]->Value());
        MainTable->Post();
        MainTable->ApplyUpdates();
    } catch (...) {
        // Cancel leaves the edit state first, then CancelUpdates drops a change that was already
        // posted to the cache; the caller still gets the exception.
        if (MainTable->State() != dsBrowse) MainTable->Cancel();
        MainTable->CancelUpdates();
        throw;
    }
    // Clears the row's pending mark. Without it UpdatesPending would stay true and the next call
    // would be refused.
    MainTable->CommitUpdates();
}

void TF_EntryGrid2::B_PrintClick(TObject*) {
    // Grid comes first, then cxGridTV, then cxGridBandTV; with none of them set, the click does
    // nothing.
    if (Grid) {
        std::unique_ptr<TF_Listagem> report(new TF_Listagem(Application()));
        report->CriaRelatorio(Grid);
        report->QRLabel1->Caption = "Listagem " + Caption;
        report->Preview();
    } else if (cxGridTV || cxGridBandTV) {
        std::unique_ptr<TF_Listagem5> report(new TF_Listagem5(Application()));
        if (cxGridTV)
            report->CriaRelatorio(cxGridTV);
        else
            report->CriaRelatorio(cxGridBandTV);
        report->QRLabel1->Caption = "Listagem " + Caption;
        report->Preview();
    }
}

void TF_EntryGrid2::B_SairClick(TObject*) { Close(); }
void TF_EntryGrid2::B_AlteraClick(TObject*) {}
void TF_EntryGrid2::B_ExcluiClick(TObject*) {}
void TF_EntryGrid2::Novo1Click(TObject*) { B_Novo->Click(); }
void TF_EntryGrid2::Altera1Click(TObject*) { B_Altera->Click(); }
void TF_EntryGrid2::Exclui1Click(TObject*) { B_Exclui->Click(); }
void TF_EntryGrid2::Filtro1Click(TObject*) { B_Filtro->Click(); }
void TF_EntryGrid2::Imprime1Click(TObject*) { B_Print->Click(); }
void TF_EntryGrid2::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_EntryGrid2::OnCliqueTitulo(TColumn* Column) { ordena_por_coluna(Column, true); }

// Ignores its grid argument, since the column knows its own grid. No direction is written, so
// repeated clicks give the same order instead of alternating as OnCliqueTitulo does.
void OrdenaColunaGrid(TDBGrid*, TColumn* Column) { ordena_por_coluna(Column, false); }
