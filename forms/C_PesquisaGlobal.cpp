#include "forms/C_PesquisaGlobal.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_PesquisaGlobal";
    Caption = "Pesquisa ";
    BorderStyle = bsSingle;
    Position = poScreenCenter;
}
