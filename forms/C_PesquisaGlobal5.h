#pragma once
// TF_PesquisaGlobal5: one of the library's single-select search dialogs. The library creates its one
// instance F_PesquisaGlobal5 at load, owned by the application object.
#include "platform/ui/Forms.h"

class TF_PesquisaGlobal5 : public TForm {
public:
    explicit TF_PesquisaGlobal5(TComponent* AOwner);
};

extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
