#include "forms/C_Form5.h"

#include "forms/single_window.h"

TF_Single_Form5::TF_Single_Form5(TComponent* AOwner) : TF_Global_Form5(AOwner) {
    forms::build_single_window(*this,
                               {.name = "F_Single_Form5", .sair_hint = "Fechar a tela", .sair1_caption = "&Sair"});
}

void TF_Single_Form5::FormCreate(TObject*) { forms::single_window_created(); }

void TF_Single_Form5::FormShow(TObject*) {}

void TF_Single_Form5::FormDestroy(TObject*) {}

// A memo and a grid view's data area keep Enter: a new line, the grid's own move.
void TF_Single_Form5::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = true, .grid_view_keeps_enter = true});
}

void TF_Single_Form5::B_SairClick(TObject*) { Close(); }

void TF_Single_Form5::Sair1Click(TObject*) { B_Sair->Click(); }
