/*
 * Builds the same kind of record-detail screen as TF_DetailGrid2 from the shared functions in
 * forms, steered by kDetailGrid5. Its questions are looked up in the translator when they are
 * needed, so they follow the current language. Saving, viewing and closing pass the form and the
 * option set on to the shared code. CliqueTitulo stands apart: it edits the SQL of whatever query
 * feeds the clicked grid, using comment lines in the statement as markers, and reopens it.
 */
#include "forms/C_DetailGrid5.h"

#include "forms/detail_grid_body.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"

namespace {

// The "5" family: the buttons and the close question take the focused control's text before
// they save, the questions come from the translator, a viewing gives the commands back the
// states they had.
constexpr forms::DetailFamily kDetailGrid5{
    .name = "F_DetailGrid5",
    .novo_hint = "Gravar e inserir um registro",
    .grava_hint = "Gravar e fechar a tela",
    .sair_hint = "Fechar a janela",
    .modifica_shortcut = ShortCut(VK_RETURN, ssNone),
    .exit_inside_grava = false,
    .exit_from_any_control = true,
    .keeps_command_states = true,
    .table_before_permissions = true,
};

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(TComponent* AOwner) : TForm(AOwner) {
    BorderStyle = bsSingle;
    forms::build_detail_window(*this, kDetailGrid5);

    siLang_F_DetailGrid5 = new TsiLang(this);
    siLang_F_DetailGrid5->Name = "siLang_F_DetailGrid5";
    // A button and its menu item have separate entries, so a changed text must be changed in both.
    // The order is Portuguese, Spanish, English.
    siLang_F_DetailGrid5->SetCaptions("B_Novo", {"&Novo", "&Nuevo", "&New"});
    siLang_F_DetailGrid5->SetCaptions("Novo1", {"&Novo", "&Nuevo", "&New"});
    siLang_F_DetailGrid5->SetCaptions("B_Sair", {"&Sair", "&Salir", "E&xit"});
    siLang_F_DetailGrid5->SetCaptions("Sair1", {"&Sair", "&Salir", "E&xit"});
    siLang_F_DetailGrid5->SetCaptions("Adiciona1", {"&Adiciona", "&Añade", "&Adds"});
    siLang_F_DetailGrid5->SetCaptions("Exclui1", {"&Exclui", "&Borra", "&Delete"});
    siLang_F_DetailGrid5->SetStrings("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                                "Do you delete record?"});
    siLang_F_DetailGrid5->SetStrings("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                                "Desea gravar el registro?", "Do you save record?"});
    if (DataModule_Library) siLang_F_DetailGrid5->SetDispatcher(DataModule_Library->siLangDispatcher_Main);

    forms::bind_detail_events(*this);
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::Grava() { forms::grava(*this, kDetailGrid5); }

void TF_DetailGrid5::ExecutaOnExit() { forms::executa_on_exit(*this, kDetailGrid5.exit_from_any_control); }

void TF_DetailGrid5::LePermissoes() { forms::read_permissions(*this); }

void TF_DetailGrid5::ShowAndCancelPending() { forms::show_and_cancel_pending(*this, MainTable); }

void TF_DetailGrid5::NovoRegistro(TQuery* MTable) { forms::novo_registro(*this, MTable, kDetailGrid5); }

void TF_DetailGrid5::AlteraRegistro(TQuery* MTable) { forms::altera_registro(*this, MTable); }

void TF_DetailGrid5::ConsultaRegistro(TQuery* MTable) { forms::consulta_registro(*this, MTable, kDetailGrid5); }

void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno) {
    // With Pergunta set, the answer overwrites whatever Retorno the caller passed; without it, the
    // caller's value goes on untouched and no dialog appears.
    if (Pergunta) Retorno = MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), mtConfirmation, {mbYes, mbNo});
    forms::exclui_registro(*this, MTable, Retorno);
}

void TF_DetailGrid5::B_NovoClick(TObject* Sender) { forms::novo_click(*this, Sender, kDetailGrid5); }

void TF_DetailGrid5::B_GravaClick(TObject*) { forms::grava_click(*this, kDetailGrid5); }

void TF_DetailGrid5::B_SairClick(TObject*) { Close(); }

void TF_DetailGrid5::Novo1Click(TObject*) { B_Novo->Click(); }

void TF_DetailGrid5::Grava1Click(TObject*) { B_Grava->Click(); }

void TF_DetailGrid5::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_DetailGrid5::FormCreate(TObject*) {
    OnCommit = [](int) {};
    OnCancel = [] {};
    // Remembers the control that is active at this moment; it may be null, which FormShow tests
    // for.
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(TObject*) {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(TObject*) { forms::save_states_on_activate(*this); }

void TF_DetailGrid5::FormClose(TObject*, TCloseAction& Action) {
    forms::ask_to_save_on_close(*this, Action, siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), kDetailGrid5);
}

void TF_DetailGrid5::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = true, .grid_view_keeps_enter = false});
}

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
    ui::CursorScope wait(crSQLWait);
    TDBGrid* grid = Column ? Column->Grid() : nullptr;
    auto* query = dynamic_cast<TQuery*>(grid ? grid->DataSet() : nullptr);
    // A null Column ends here too, because it leaves grid and query null; that is why Column can
    // be used below without another test.
    if (!query) throw EInvalidOperation("'" + Name + "': the grid's dataset is not a query");
    TStrings& sql = query->SQL;
    int found = -1;
    // Searches from the end, so the last marker decides where the cut falls and any earlier one
    // stays in the statement.
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].find("/* Clausula ORDER BY */") != std::string::npos) {
            found = i;
            break;
        }
    // Groups the line edits, so that the query is not notified of each half-built statement.
    sql.BeginUpdate();
    if (found > 0) {
        while (sql.Count() > found) sql.Delete(sql.Count() - 1);
    } else {
        sql.Add("/* Clausula WHERE */");
    }
    sql.Add("/* Clausula ORDER BY */");
    // A double quote inside a quoted SQL name is written twice: the field A"B becomes "A""B".
    sql.Add("ORDER BY \"" + StringReplace(Column->FieldName, "\"", "\"\"") + "\"");
    sql.EndUpdate();
    // The new text takes effect only when the query is opened again, which also fetches the rows
    // anew.
    query->Close();
    query->Open();
}
