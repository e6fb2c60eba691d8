#include "forms/C_Form.h"

#include "forms/single_window.h"

TF_Single_Form::TF_Single_Form(TComponent* AOwner) : TF_Global_Form(AOwner) {
    forms::build_single_window(*this,
                               {.name = "F_Single_Form", .sair_hint = "Cerra la pantalla", .sair1_caption = "&Salir"});
}

void TF_Single_Form::FormCreate(TObject*) { forms::single_window_created(); }

void TF_Single_Form::FormShow(TObject*) {}

void TF_Single_Form::FormDestroy(TObject*) {}

// A memo does not keep Enter here: the screens of this family move on from it too.
void TF_Single_Form::FormKeyPress(TObject*, char& Key) {
    forms::enter_to_next_control(*this, Key, {.memo_keeps_enter = false, .grid_view_keeps_enter = false});
}

void TF_Single_Form::B_SairClick(TObject*) { Close(); }

void TF_Single_Form::Sair1Click(TObject*) { B_Sair->Click(); }
