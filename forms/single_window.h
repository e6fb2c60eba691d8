#pragma once
// The one body of the two window families: the root (TF_Global_Form, TF_Global_Form5) and the
// single window standing on it (TF_Single_Form, TF_Single_Form5). Each unit says only what its
// family does its own way.
#include "forms/window_parts.h"

namespace forms {

// A root window: its name, the caption a screen replaces, a single border, centred, the
// toolbar strip at the top.
template <class Form>
void build_root_window(Form& form, const char* name) {
    form.Name = name;
    form.Caption = "<Inserir um Título>";
    form.BorderStyle = bsSingle;
    form.Position = poScreenCenter;
    build_toolbar_area_into(form);
}

// Where the two single windows differ.
struct SingleWindowStyle {
    const char* name;
    const char* sair_hint;     // the exit button's hint
    const char* sair1_caption;  // the Esc item's caption
};

// A single window: sizeable, key preview, the exit button B_Sair, the popup PopupMenu3 whose
// item Sair1 (Esc) runs it, and the form's events bound to its handlers.
template <class Form>
void build_single_window(Form& form, const SingleWindowStyle& style) {
    form.Name = style.name;
    form.BorderStyle = bsSizeable;
    form.KeyPreview = true;

    form.B_Sair = toolbar_button(form, *form.ToolBar1, "B_Sair", "&Sair", style.sair_hint,
                                 [&form](TObject* Sender) { form.B_SairClick(Sender); });

    form.PopupMenu3 = new TPopupMenu(&form);
    form.PopupMenu3->Name = "PopupMenu3";
    form.Sair1 = menu_item(form, *form.PopupMenu3, "Sair1", style.sair1_caption, ShortCut(VK_ESCAPE, ssNone));
    form.Sair1->OnClick = [&form](TObject* Sender) { form.Sair1Click(Sender); };
    form.PopupMenu = form.PopupMenu3;

    form.OnCreate = [&form](TObject* Sender) { form.FormCreate(Sender); };
    form.OnShow = [&form](TObject* Sender) { form.FormShow(Sender); };
    form.OnDestroy = [&form](TObject* Sender) { form.FormDestroy(Sender); };
    form.OnKeyPress = [&form](TObject* Sender, char& Key) { form.FormKeyPress(Sender, Key); };
}

// A single window's FormCreate: what waits in the message queue is handled first.
void single_window_created();

}  // namespace forms
