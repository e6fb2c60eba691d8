/*
 * Runs a data module's OnCreate and OnDestroy handlers, when set, inside ui::run_guarded.
 */
#include "platform/ui/DataModule.h"

#include "platform/ui/Application.h"

void TDataModule::AfterConstruction() {
    ui::run_guarded(this, [this] {
        if (OnCreate) OnCreate(this);
    });
}

void TDataModule::BeforeDestruction() {
    ui::run_guarded(this, [this] {
        if (OnDestroy) OnDestroy(this);
    });
}
