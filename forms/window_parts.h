#pragma once
// What the window bases share: the toolbar area at the top of a screen, the Enter key that
// moves to the next control as Tab does, and the small builders of their controls.
#include "platform/db/DataSet.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Menus.h"

namespace forms {

// Panel_ToolBar (top, 37 high, no bevel) holding Bevel_Panel (its bottom line),
// Panel_TopToolBar (a strip 5 high) and ToolBar1 (buttons 26 high), all in `color`.
struct ToolbarArea {
    TPanel* Panel_ToolBar;
    TBevel* Bevel_Panel;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
};
ToolbarArea build_toolbar_area(TForm& form, TColor color = clWhite);

// The same area, kept in the form's own members of those names.
template <class Form>
void build_toolbar_area_into(Form& form, TColor color = clWhite) {
    const ToolbarArea area = build_toolbar_area(form, color);
    form.Panel_ToolBar = area.Panel_ToolBar;
    form.Bevel_Panel = area.Bevel_Panel;
    form.Panel_TopToolBar = area.Panel_TopToolBar;
    form.ToolBar1 = area.ToolBar1;
}

// A flat toolbar button with a bold navy caption and a hint.
TSpeedButton* toolbar_button(TForm& form, TToolBar& bar, const char* name, const char* caption, const char* hint);

// The same button, its click bound to `on_click`.
TSpeedButton* toolbar_button(TForm& form, TToolBar& bar, const char* name, const char* caption, const char* hint,
                             TNotifyEvent on_click);

// A vertical line between two toolbar buttons.
TBevel* toolbar_separator(TForm& form, TToolBar& bar, const char* name);

// Where Enter stays with the control instead of moving on.
struct EnterRule {
    bool memo_keeps_enter = true;      // a memo makes a new line
    bool grid_view_keeps_enter = false;  // the grid suite's data area takes it
};

// The form's key preview for Enter (#13): on a DBGrid the next column is selected and the key
// goes on to the grid; on a control the rule leaves alone, nothing happens; elsewhere the key
// is swallowed and the focus moves to the next control of the tab order.
void enter_to_next_control(TForm& form, char& Key, EnterRule rule);

// A control of the form named `name`, with its caption, placed on `parent`.
template <class T>
T* placed(TForm& form, TWinControl& parent, const char* name, const char* caption = "") {
    auto* c = new T(&form);
    c->Name = name;
    c->Caption = caption;
    c->SetParent(&parent);
    return c;
}

// An item of a popup menu, owned by the form.
TMenuItem* menu_item(TForm& form, TPopupMenu& menu, const char* name, const char* caption, TShortCut shortcut);

// Whether the table is being edited or inserted into.
bool editing(const TDataSet* table);

}  // namespace forms
