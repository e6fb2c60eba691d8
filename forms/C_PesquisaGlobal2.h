#pragma once
// TF_PesquisaGlobal2: one of the library's single-select search dialogs. The library creates its one
// instance F_PesquisaGlobal2 at load, owned by the application object.
#include "platform/ui/Forms.h"

class TF_PesquisaGlobal2 : public TForm {
public:
    explicit TF_PesquisaGlobal2(TComponent* AOwner);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
