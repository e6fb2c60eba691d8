#include "forms/C_DetailGrid2.h"

#include "forms/detail_protocol.h"
#include "forms/window_parts.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace {

using forms::menu_item;
using forms::editing;

}  // namespace

TF_DetailGrid2::TF_DetailGrid2(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_DetailGrid2";
    Position = poScreenCenter;
    KeyPreview = true;
    forms::ToolbarArea area = forms::build_toolbar_area(*this);
    Panel_ToolBar = area.Panel_ToolBar;
    Bevel_Panel = area.Bevel_Panel;
    Panel_TopToolBar = area.Panel_TopToolBar;
    ToolBar1 = area.ToolBar1;

    B_Novo = forms::toolbar_button(*this, *ToolBar1, "B_Novo", "&Novo", "Grava e insere um novo registro");
    B_Novo->OnClick = [this](TObject* Sender) { B_NovoClick(Sender); };
    B_Grava = forms::toolbar_button(*this, *ToolBar1, "B_Grava", "&Grava", "Grava e fecha a tela");
    B_Grava->OnClick = [this](TObject* Sender) { B_GravaClick(Sender); };
    B_Sair = forms::toolbar_button(*this, *ToolBar1, "B_Sair", "&Sair", "Fechar a tela");
    B_Sair->OnClick = [this](TObject* Sender) { B_SairClick(Sender); };

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Name = "PopupMenu1";
    Novo1 = menu_item(*this, *PopupMenu1, "Novo1", "&Novo", ShortCut(VK_INSERT, ssNone));
    Novo1->OnClick = [this](TObject* Sender) { Novo1Click(Sender); };
    Grava1 = menu_item(*this, *PopupMenu1, "Grava1", "&Grava", ShortCut('S', ssCtrl));
    Grava1->OnClick = [this](TObject* Sender) { Grava1Click(Sender); };
    N1 = menu_item(*this, *PopupMenu1, "N1", "-", 0);
    Sair1 = menu_item(*this, *PopupMenu1, "Sair1", "&Sair", ShortCut(VK_ESCAPE, ssNone));
    Sair1->OnClick = [this](TObject* Sender) { Sair1Click(Sender); };
    PopupMenu = PopupMenu1;

    // For the grids of derived screens, which bind the items.
    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->Name = "PopupMenu2";
    Adiciona1 = menu_item(*this, *PopupMenu2, "Adiciona1", "&Adiciona", ShortCut(VK_INSERT, ssNone));
    Modifica1 = menu_item(*this, *PopupMenu2, "Modifica1", "&Modifica", ShortCut(VK_RETURN, ssAlt));
    Exclui1 = menu_item(*this, *PopupMenu2, "Exclui1", "&Exclui", ShortCut(VK_DELETE, ssCtrl));

    // The menu items follow the library's language; the buttons keep their captions.
    siLang_F_DetailGrid2 = new TsiLang(this);
    siLang_F_DetailGrid2->Name = "siLang_F_DetailGrid2";
    siLang_F_DetailGrid2->SetCaptions("Novo1", {"&Novo", "&Nuevo", "&New"});
    siLang_F_DetailGrid2->SetCaptions("Sair1", {"&Sair", "&Salir", "E&xit"});
    siLang_F_DetailGrid2->SetCaptions("Adiciona1", {"&Adiciona", "&Añade", "&Adds"});
    siLang_F_DetailGrid2->SetCaptions("Exclui1", {"&Exclui", "&Borra", "&Delete"});
    siLang_F_DetailGrid2->SetStrings("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?",
                                                "Do you delete record?"});
    siLang_F_DetailGrid2->SetStrings("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                                "Desea gravar el registro?", "Do you save record?"});
    if (DataModule_Library) siLang_F_DetailGrid2->SetDispatcher(DataModule_Library->siLangDispatcher_Main);

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

void TF_DetailGrid2::Novo() { MainTable->Insert(); }

void TF_DetailGrid2::Altera() { MainTable->Edit(); }

void TF_DetailGrid2::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    forms::em_transacao(
        *MainTable,
        [this] {
            MainTable->Post();
            MainTable->ApplyUpdates();
            if (OnCommit) OnCommit(0);
        },
        [this] { Altera(); });
}

void TF_DetailGrid2::ExecutaOnExit() {
    auto* edit = dynamic_cast<TDBEdit*>(ActiveControl());
    if (!edit) return;
    TNotifyEvent handler = std::move(edit->OnExit);
    edit->OnExit = nullptr;
    struct GiveBack {
        TForm& form;
        TDBEdit& edit;
        TNotifyEvent& handler;
        ~GiveBack() {
            edit.OnExit = std::move(handler);
            try {
                if (edit.CanFocus()) form.SetActiveControl(&edit);
            } catch (...) {
            }
        }
    } give_back{*this, *edit, handler};
    SetActiveControl(nullptr);  // the edit writes its text into its field
    if (handler) handler(edit);
}

void TF_DetailGrid2::LePermissoes() {
    forms::Permissoes p = forms::le_permissoes(this);
    NO_Insert = p.no_insert;
    NO_Update = p.no_update;
    NO_Delete = p.no_delete;
}

void TF_DetailGrid2::ShowAndCancelPending() {
    struct CancelPending {
        TQuery*& table;
        ~CancelPending() {
            try {
                if (editing(table)) table->Cancel();
            } catch (...) {
            }
        }
    } cancel_pending{MainTable};
    ShowModal();
}

void TF_DetailGrid2::NovoRegistro(TQuery* MTable) {
    LePermissoes();
    forms::restore_saved_states(*this, SavedObjects);
    SavedObjectsCount = 0;
    MainTable = MTable;
    SaveObjectsNow = false;
    Novo();
    ShowAndCancelPending();
}

void TF_DetailGrid2::AlteraRegistro(TQuery* MTable) {
    MainTable = MTable;
    LePermissoes();
    if (!OnShow && SavedObjectsCount > 0) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowAndCancelPending();
}

void TF_DetailGrid2::ConsultaRegistro(TQuery* MTable) {
    MainTable = MTable;
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->Enabled = false;
    Novo1->Enabled = false;
    struct Enable {
        TF_DetailGrid2& f;
        ~Enable() {
            f.B_Grava->SetEnabled(true);
            f.B_Novo->SetEnabled(true);
            f.Grava1->Enabled = true;
            f.Novo1->Enabled = true;
        }
    } enable{*this};
    ShowModal();
}

void TF_DetailGrid2::ExcluiRegistro(TQuery* MTable) {
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
    MainTable = MTable;
    forms::em_transacao(
        *MainTable,
        [this] {
            MainTable->Delete();
            MainTable->ApplyUpdates();
            if (OnCommit) OnCommit(1);
        },
        [this] { Cancela(); });
}

void TF_DetailGrid2::B_NovoClick(TObject* Sender) {
    Grava();
    Novo();
    if (OnShow) OnShow(Sender);  // the derived screen prepares itself for the next row
}

void TF_DetailGrid2::B_GravaClick(TObject*) {
    Grava();
    Close();
}

void TF_DetailGrid2::B_SairClick(TObject*) { Close(); }

void TF_DetailGrid2::Novo1Click(TObject*) { B_Novo->Click(); }

void TF_DetailGrid2::Grava1Click(TObject*) { B_Grava->Click(); }

void TF_DetailGrid2::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_DetailGrid2::FormCreate(TObject*) {
    OnCommit = [](int) {};
    OnCancel = [] {};
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::FormShow(TObject*) {
    try {
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus()) FirstTabField->SetFocus();
    } catch (...) {
        // Where the screen starts typing is a convenience: it never stops the screen.
    }
}

void TF_DetailGrid2::FormActivate(TObject*) {
    if (!SaveObjectsNow) return;
    forms::save_read_only_states(*this, SavedObjects);
    SavedObjectsCount = static_cast<int>(SavedObjects.size());
    SaveObjectsNow = false;
}

void TF_DetailGrid2::FormClose(TObject*, TCloseAction& Action) {
    if (!MainTable || NO_Update) return;
    if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable))) return;
    switch (MessageDlg("Dados alterados. Deseja gravar o registro?", mtConfirmation, {mbYes, mbNo, mbCancel})) {
        case mrYes: Grava(); break;
        case mrNo: Cancela(); break;
        default: Action = caNone; break;
    }
}

void TF_DetailGrid2::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = true, .grid_view_keeps_enter = false});
}
