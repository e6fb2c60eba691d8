#pragma once
// The head of the search and filter dialogs (TF_PesquisaGlobal, TF_PesquisaGlobal5Report,
// the column search dialogs, TF_FiltroGlobal): a single-bordered centred window with the
// toolbar strip and its B_OK and B_Cancela (the buttons a dialog adds follow them); the two
// searches by column also share their result grid and menu.
#include "forms/search_statement.h"
#include "forms/window_parts.h"

namespace forms {

template <class Dialog>
void build_dialog_head(Dialog& dialog, const char* name, const char* caption) {
    dialog.Name = name;
    dialog.Caption = caption;
    dialog.BorderStyle = bsSingle;
    dialog.Position = poScreenCenter;

    const ToolbarArea area = build_toolbar_area(dialog);
    dialog.Panel_ToolBar = area.Panel_ToolBar;
    dialog.ToolBar1 = area.ToolBar1;
    dialog.B_OK = toolbar_button(dialog, *dialog.ToolBar1, "B_OK", "&OK", "");
    dialog.B_Cancela = toolbar_button(dialog, *dialog.ToolBar1, "B_Cancela", "&Cancela", "");
}

// B_Tabela, the table button, hidden.
template <class Dialog>
void add_hidden_table_button(Dialog& dialog) {
    dialog.B_Tabela = toolbar_button(dialog, *dialog.ToolBar1, "B_Tabela", "", "");
    dialog.B_Tabela->SetVisible(false);
}

// The result grid (Query, DataSource1, DBGrid1) and the menu PopupMenu1 with Pesquisar1 (F3),
// OK1 (Enter) and Cancela1 (Esc), kept in the dialog's members of those names; the unit says
// where the menu pops up.
template <class Dialog>
void build_results_and_menu(Dialog& dialog, const char* search_item_caption) {
    const search::ResultGrid grid = search::create_result_grid(dialog);
    dialog.Query = grid.Query;
    dialog.DataSource1 = grid.DataSource1;
    dialog.DBGrid1 = grid.DBGrid1;

    dialog.PopupMenu1 = new TPopupMenu(&dialog);
    dialog.PopupMenu1->Name = "PopupMenu1";
    dialog.Pesquisar1 = menu_item(dialog, *dialog.PopupMenu1, "Pesquisar1", search_item_caption, VK_F3);
    dialog.OK1 = menu_item(dialog, *dialog.PopupMenu1, "OK1", "&OK", VK_RETURN);
    dialog.Cancela1 = menu_item(dialog, *dialog.PopupMenu1, "Cancela1", "&Cancela", VK_ESCAPE);
}

}  // namespace forms
