#pragma once
// TDataModule_Library: the library's one data module. Database1 is the library's connection
// ("Data_Base"), which DBSync attaches to the host's; the translation dispatcher the screens
// follow; the grid controls' localizer; the grid style repository.
#include "platform/db/DBTables.h"
#include "platform/ui/DataModule.h"
#include "platform/ui/Localizer.h"
#include "platform/ui/Translation.h"

class TDataModule_Library : public TDataModule {
public:
    explicit TDataModule_Library(TComponent* AOwner);

    TDatabase* Database1;
    TsiLangDispatcher* siLangDispatcher_Main;
    TcxLocalizer* cxLocalizer;
    TComponent* Main_StyleRepository;  // grid styles; no screen of the library refers to them

    void DataModuleCreate(TObject* Sender);
    // Runs when Database1 logs in on its own (never under DBSync, which attaches the host's
    // session): the application's role, the session's national-language settings and the
    // default company.
    void Database1AfterConnect(TObject* Sender);
    // Makes CodigoEmpresa the current company of the database session.
    void SetEmpresa(double CodigoEmpresa);
};

extern TDataModule_Library* DataModule_Library;

namespace frame {

// Where the deployment keeps the password of the application's database role: an environment
// variable of the host's process, never a constant of the code and never shown.
constexpr const char* kRolePasswordVariable = "VESKA_ROLE_PASSWORD";

}  // namespace frame
