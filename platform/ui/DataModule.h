#pragma once
// TDataModule: a non-visual container of components (connections, queries, translators).
#include "platform/ui/Component.h"
#include "platform/ui/Controls.h"

class TDataModule : public TComponent {
public:
    explicit TDataModule(TComponent* AOwner) : TComponent(AOwner) {}
    ~TDataModule() override { DestroyComponents(); }
    void AfterConstruction() override;   // OnCreate
    void BeforeDestruction() override;   // OnDestroy
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
};
