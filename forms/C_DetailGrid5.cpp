#include "forms/C_DetailGrid5.h"

#include "forms/detail_protocol.h"
#include "forms/window_parts.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace {

using forms::menu_item;

TBevel* separator(TForm& form, TToolBar& bar, const char* name) {
    auto* bevel = new TBevel(&form);
    bevel->Name = name;
    bevel->Shape = bsLeftLine;
    bevel->SetParent(&bar);
    return bevel;
}

using forms::editing;

}  // namespace

TF_DetailGrid5::TF_DetailGrid5(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_DetailGrid5";
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    KeyPreview = true;
    forms::ToolbarArea area = forms::build_toolbar_area(*this);
    Panel_ToolBar = area.Panel_ToolBar;
    Bevel_Panel = area.Bevel_Panel;
    Panel_TopToolBar = area.Panel_TopToolBar;
    ToolBar1 = area.ToolBar1;

    B_Novo = forms::toolbar_button(*this, *ToolBar1, "B_Novo", "&Novo", "Gravar e inserir um registro");
    B_Novo->OnClick = [this](TObject* Sender) { B_NovoClick(Sender); };
    Separador1 = separator(*this, *ToolBar1, "Separador1");
    B_Grava = forms::toolbar_button(*this, *ToolBar1, "B_Grava", "&Grava", "Gravar e fechar a tela");
    B_Grava->OnClick = [this](TObject* Sender) { B_GravaClick(Sender); };
    Separador2 = separator(*this, *ToolBar1, "Separador2");
    B_Sair = forms::toolbar_button(*this, *ToolBar1, "B_Sair", "&Sair", "Fechar a janela");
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

    PopupMenu2 = new TPopupMenu(this);
    PopupMenu2->Name = "PopupMenu2";
    Adiciona1 = menu_item(*this, *PopupMenu2, "Adiciona1", "&Adiciona", ShortCut(VK_INSERT, ssNone));
    Modifica1 = menu_item(*this, *PopupMenu2, "Modifica1", "&Modifica", ShortCut(VK_RETURN, ssNone));
    Exclui1 = menu_item(*this, *PopupMenu2, "Exclui1", "&Exclui", ShortCut(VK_DELETE, ssCtrl));

    siLang_F_DetailGrid5 = new TsiLang(this);
    siLang_F_DetailGrid5->Name = "siLang_F_DetailGrid5";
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

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    OnShow = [this](TObject* Sender) { FormShow(Sender); };
    OnActivate = [this](TObject* Sender) { FormActivate(Sender); };
    OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
    OnKeyPress = [this](TObject* Sender, char& Key) { FormKeyPress(Sender, Key); };
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::Grava() {
    forms::em_transacao(
        *MainTable,
        [this] {
            MainTable->Post();
            MainTable->ApplyUpdates();
            if (OnCommit) OnCommit(0);
        },
        [this] { Altera(); });
}

void TF_DetailGrid5::ExecutaOnExit() {
    TWinControl* focused = ActiveControl();
    if (!focused) return;
    auto* edit = dynamic_cast<TDBEdit*>(focused);
    TNotifyEvent handler;
    if (edit) {
        handler = std::move(edit->OnExit);
        edit->OnExit = nullptr;
    }
    struct GiveBack {
        TForm& form;
        TWinControl& control;
        TDBEdit* edit;
        TNotifyEvent& handler;
        ~GiveBack() {
            if (edit) edit->OnExit = std::move(handler);
            try {
                if (control.CanFocus()) form.SetActiveControl(&control);
            } catch (...) {
            }
        }
    } give_back{*this, *focused, edit, handler};
    SetActiveControl(nullptr);
    if (edit && handler) handler(edit);
}

void TF_DetailGrid5::LePermissoes() {
    forms::Permissoes p = forms::le_permissoes(this);
    NO_Insert = p.no_insert;
    NO_Update = p.no_update;
    NO_Delete = p.no_delete;
}

void TF_DetailGrid5::ShowAndCancelPending() {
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

void TF_DetailGrid5::NovoRegistro(TQuery* MTable) {
    MainTable = MTable;
    LePermissoes();
    forms::restore_saved_states(*this, SavedObjects);
    SavedObjectsCount = 0;
    SaveObjectsNow = false;
    Novo();
    ShowAndCancelPending();
}

void TF_DetailGrid5::AlteraRegistro(TQuery* MTable) {
    MainTable = MTable;
    LePermissoes();
    if (!OnShow && SavedObjectsCount > 0) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowAndCancelPending();
}

void TF_DetailGrid5::ConsultaRegistro(TQuery* MTable) {
    MainTable = MTable;
    struct Kept {
        TF_DetailGrid5& f;
        bool grava = f.B_Grava->Enabled(), novo = f.B_Novo->Enabled();
        bool grava1 = f.Grava1->Enabled, novo1 = f.Novo1->Enabled;
        ~Kept() {
            f.B_Grava->SetEnabled(grava);
            f.B_Novo->SetEnabled(novo);
            f.Grava1->Enabled = grava1;
            f.Novo1->Enabled = novo1;
        }
    } kept{*this};
    B_Grava->SetEnabled(false);
    B_Novo->SetEnabled(false);
    Grava1->Enabled = false;
    Novo1->Enabled = false;
    ShowModal();
}

void TF_DetailGrid5::ExcluiRegistro(TQuery* MTable, bool Pergunta, int Retorno) {
    if (Pergunta) Retorno = MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), mtConfirmation, {mbYes, mbNo});
    if (Retorno != mrYes) return;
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

void TF_DetailGrid5::B_NovoClick(TObject* Sender) {
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(TObject*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(TObject*) { Close(); }

void TF_DetailGrid5::Novo1Click(TObject*) { B_Novo->Click(); }

void TF_DetailGrid5::Grava1Click(TObject*) { B_Grava->Click(); }

void TF_DetailGrid5::Sair1Click(TObject*) { B_Sair->Click(); }

void TF_DetailGrid5::FormCreate(TObject*) {
    OnCommit = [](int) {};
    OnCancel = [] {};
    FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(TObject*) {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(TObject*) {
    if (!SaveObjectsNow) return;
    forms::save_read_only_states(*this, SavedObjects);
    SavedObjectsCount = static_cast<int>(SavedObjects.size());
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(TObject*, TCloseAction& Action) {
    if (!MainTable || NO_Update) return;
    if (editing(MainTable)) ExecutaOnExit();
    if (!MainTable->CachedUpdates || !(MainTable->UpdatesPending() || RegistroAlterado(MainTable))) return;
    switch (MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), mtConfirmation, {mbYes, mbNo, mbCancel})) {
        case mrYes: Grava(); break;
        case mrNo: Cancela(); break;
        default: Action = caNone; break;
    }
}

void TF_DetailGrid5::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = true, .grid_view_keeps_enter = false});
}

void TF_DetailGrid5::CliqueTitulo(TColumn* Column) {
    ui::CursorScope wait(crSQLWait);
    TDBGrid* grid = Column ? Column->Grid() : nullptr;
    auto* query = dynamic_cast<TQuery*>(grid ? grid->DataSet() : nullptr);
    if (!query) throw EInvalidOperation("'" + Name + "': the grid's dataset is not a query");
    TStrings& sql = query->SQL;
    int found = -1;
    for (int i = sql.Count() - 1; i >= 0; --i)
        if (sql[i].find("/* Clausula ORDER BY */") != std::string::npos) {
            found = i;
            break;
        }
    sql.BeginUpdate();
    if (found > 0) {
        while (sql.Count() > found) sql.Delete(sql.Count() - 1);
    } else {
        sql.Add("/* Clausula WHERE */");
    }
    sql.Add("/* Clausula ORDER BY */");
    sql.Add("ORDER BY \"" + StringReplace(Column->FieldName, "\"", "\"\"") + "\"");
    sql.EndUpdate();
    query->Close();
    query->Open();
}
