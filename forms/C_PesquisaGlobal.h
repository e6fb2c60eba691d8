#pragma once
// TF_PesquisaGlobal: one of the library's single-select search dialogs. The library creates its one
// instance F_PesquisaGlobal at load, owned by the application object.
#include "platform/ui/Forms.h"

class TF_PesquisaGlobal : public TForm {
public:
    explicit TF_PesquisaGlobal(TComponent* AOwner);
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
