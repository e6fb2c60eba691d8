#pragma once
// TF_PesquisaGlobal5Report: the multi-select search dialog for report parameters. The library
// creates its one instance F_PesquisaGlobal5Report at load, owned by the application object.
#include "platform/ui/Forms.h"

class TF_PesquisaGlobal5Report : public TForm {
public:
    explicit TF_PesquisaGlobal5Report(TComponent* AOwner);
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
