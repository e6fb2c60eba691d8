/*
 * Builds the toolbar area and small controls of the window bases, and handles their Enter key.
 * Each control is made with the form as owner, while its parent decides where it shows, so callers
 * get pointers they don't free. The toolbar must exist before its buttons, which take their height
 * from it.
 */
#include "forms/window_parts.h"

#include "platform/ui/DBGrids.h"
#include "platform/ui/cxGrid.h"

namespace forms {

namespace {

TPanel* strip(TForm& form, TWinControl& parent, const char* name, TColor color, int height) {
    auto* panel = new TPanel(&form);
    panel->Name = name;
    panel->Color = color;
    panel->Height = height;
    panel->SetParent(&parent);
    return panel;
}

}  // namespace

// Panel_ToolBar is made first because the other three are placed on it.
ToolbarArea build_toolbar_area(TForm& form, TColor color) {
    ToolbarArea area{};
    area.Panel_ToolBar = strip(form, form, "Panel_ToolBar", color, 37);
    area.Bevel_Panel = new TBevel(&form);
    area.Bevel_Panel->Name = "Bevel_Panel";
    area.Bevel_Panel->Shape = bsBottomLine;
    area.Bevel_Panel->SetParent(area.Panel_ToolBar);
    area.Panel_TopToolBar = strip(form, *area.Panel_ToolBar, "Panel_TopToolBar", color, 5);
    area.ToolBar1 = new TToolBar(&form);
    area.ToolBar1->Name = "ToolBar1";
    area.ToolBar1->Color = color;
    area.ToolBar1->ButtonHeight = 26;
    area.ToolBar1->SetParent(area.Panel_ToolBar);
    return area;
}

TSpeedButton* toolbar_button(TForm& form, TToolBar& bar, const char* name, const char* caption, const char* hint) {
    auto* button = new TSpeedButton(&form);
    button->Name = name;
    button->Caption = caption;
    button->Hint = hint;
    button->ShowHint = true;
    button->Flat = true;
    // Read once here, so ButtonHeight must be set before the button is made; build_toolbar_area
    // sets 26.
    button->Height = bar.ButtonHeight;
    button->Font.Color = clNavy;
    button->Font.Style = fsBold;
    button->SetParent(&bar);
    return button;
}

TSpeedButton* toolbar_button(TForm& form, TToolBar& bar, const char* name, const char* caption, const char* hint,
                             TNotifyEvent on_click) {
    TSpeedButton* button = toolbar_button(form, bar, name, caption, hint);
    button->OnClick = std::move(on_click);
    return button;
}

TBevel* toolbar_separator(TForm& form, TToolBar& bar, const char* name) {
    auto* bevel = new TBevel(&form);
    bevel->Name = name;
    bevel->Shape = bsLeftLine;
    bevel->SetParent(&bar);
    return bevel;
}

// The DBGrid test comes before the rule, so no rule setting changes it. With the default rule a
// multi-line control keeps Enter, while a TcxGrid loses it to the focus move.
void enter_to_next_control(TForm& form, char& Key, EnterRule rule) {
    if (Key != '\r') return;
    TWinControl* focused = form.ActiveControl();
    if (auto* grid = dynamic_cast<TDBGrid*>(focused)) {
        grid->SelectNextColumn();
        return;
    }
    if (focused && rule.memo_keeps_enter && focused->MultiLine()) return;
    if (rule.grid_view_keeps_enter && dynamic_cast<TcxGrid*>(focused)) return;
    // Zero tells the caller that the key is used up; the earlier returns leave '\r' in place for
    // the control.
    Key = 0;
    form.SelectNext(focused, true);
}

TMenuItem* menu_item(TForm& form, TPopupMenu& menu, const char* name, const char* caption, TShortCut shortcut) {
    auto* item = new TMenuItem(&form);
    item->Name = name;
    item->Caption = caption;
    item->ShortCut = shortcut;
    menu.Items().Add(item);
    return item;
}

// A null table counts as not being edited.
bool editing(const TDataSet* table) { return table && (table->State() == dsEdit || table->State() == dsInsert); }

}  // namespace forms
