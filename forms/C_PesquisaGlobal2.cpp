#include "forms/C_PesquisaGlobal2.h"

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_PesquisaGlobal2";
    Caption = "Pesquisa ";
    BorderStyle = bsSingle;
    Position = poScreenCenter;
}
