/*
 * Gives a record-detail screen its behaviour by handing the form and one fixed option set,
 * kDetailGrid2, to shared functions in forms. The constructor builds the window, loads the
 * translator and binds the events last. A caller's query enters through the methods ending in
 * Registro. Novo and Altera put MainTable into insert or edit state, Grava saves through the
 * shared code, and Cancela drops what is cached. Menu items click their toolbar buttons, so both
 * routes end in the same handlers.
 */
#include "forms/C_DetailGrid2.h"

#include "forms/detail_grid_body.h"
#include "frame/U_Datamodule_Library.h"

namespace {

// The classic family: Grava itself takes the focused edit's text, the questions are fixed
// Portuguese texts, a viewing enables the commands again afterwards.
constexpr forms::DetailFamily kDetailGrid2{
    .name = "F_DetailGrid2",
    .novo_hint = "Grava e insere um novo registro",
    .grava_hint = "Grava e fecha a tela",
    .sair_hint = "Fechar a tela",
    .modifica_shortcut = ShortCut(VK_RETURN, ssAlt),
    .exit_inside_grava = true,
    .exit_from_any_control = false,
    .keeps_command_states = false,
    .table_before_permissions = false,
};

}  // namespace

TF_DetailGrid2::TF_DetailGrid2(TComponent* AOwner) : TForm(AOwner) {
    forms::build_detail_window(*this, kDetailGrid2);

    // The menu items follow the library's language; the buttons keep their captions.
    siLang_F_DetailGrid2 = new TsiLang(this);
    siLang_F_DetailGrid2->Name = "siLang_F_DetailGrid2";
    // Entries are keyed by component name and list the texts as Portuguese, Spanish, English; a
    // new entry must keep that order.
    siLang_F_DetailGrid2->SetCaptions("Novo1", {"&Novo", "&Nuevo", "&New"});
    siLang_F_DetailGrid2->SetCaptions("Sair1", {"&Sair", "&Salir", "E&xit"});
    siLang_F_DetailGrid2->SetCaptions("Adiciona1", {"&Adiciona", "&Añade", "&Adds"});
    siLang_F_DetailGrid2->SetCaptions("Exclui1", {"&Exclui", "&Borra", "&Delete"});
    siLang_F_DetailGrid2->SetStrings("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                                "Do you delete record?"});
    siLang_F_DetailGrid2->SetStrings("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                                "Desea gravar el registro?", "Do you save record?"});
    // Without the library data module the form is still built, only with no dispatcher attached to
    // its translator.
    if (DataModule_Library) siLang_F_DetailGrid2->SetDispatcher(DataModule_Library->siLangDispatcher_Main);

    forms::bind_detail_events(*this);
}

void TF_DetailGrid2::Novo() { MainTable->Insert(); }

void TF_DetailGrid2::Altera() { MainTable->Edit(); }

// CancelUpdates empties the query's whole cache of changes, not just an edit in progress on the
// current row.
void TF_DetailGrid2::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid2::Grava() { forms::grava(*this, kDetailGrid2); }

void TF_DetailGrid2::ExecutaOnExit() { forms::executa_on_exit(*this, kDetailGrid2.exit_from_any_control); }

void TF_DetailGrid2::LePermissoes() { forms::read_permissions(*this); }

void TF_DetailGrid2::ShowAndCancelPending() { forms::show_and_cancel_pending(*this, MainTable); }

void TF_DetailGrid2::NovoRegistro(TQuery* MTable) { forms::novo_registro(*this, MTable, kDetailGrid2); }

void TF_DetailGrid2::AlteraRegistro(TQuery* MTable) { forms::altera_registro(*this, MTable); }

void TF_DetailGrid2::ConsultaRegistro(TQuery* MTable) { forms::consulta_registro(*this, MTable, kDetailGrid2); }

void TF_DetailGrid2::ExcluiRegistro(TQuery* MTable) {
    // The question is an argument, so the user has answered it before exclui_registro starts; the
    // answer travels on as the return code.
    forms::exclui_registro(*this, MTable, MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}));
}

void TF_DetailGrid2::B_NovoClick(TObject* Sender) { forms::novo_click(*this, Sender, kDetailGrid2); }

void TF_DetailGrid2::B_GravaClick(TObject*) { forms::grava_click(*this, kDetailGrid2); }

void TF_DetailGrid2::B_SairClick(TObject*) { Close(); }

void TF_DetailGrid2::Novo1Click(TObject*) { B_Novo->Click(); }

void TF_DetailGrid2::Grava1Click(TObject*) { B_Grava->Click(); }

void TF_DetailGrid2::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_DetailGrid2::FormCreate(TObject*) {
    // Calling an empty std::function throws std::bad_function_call, so both hooks start as
    // functions that do nothing and a caller may set just the one it needs.
    OnCommit = [](int) {};
    OnCancel = [] {};
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::FormShow(TObject*) {
    try {
        // SetFocus raises on a control that cannot take the focus, hence the tests first; the
        // catch covers what they miss.
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus()) FirstTabField->SetFocus();
    } catch (...) {
        // Where the screen starts typing is a convenience: it never stops the screen.
    }
}

void TF_DetailGrid2::FormActivate(TObject*) { forms::save_states_on_activate(*this); }

void TF_DetailGrid2::FormClose(TObject*, TCloseAction& Action) {
    forms::ask_to_save_on_close(*this, Action, "Dados alterados. Deseja gravar o registro?", kDetailGrid2);
}

void TF_DetailGrid2::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = true, .grid_view_keeps_enter = false});
}
