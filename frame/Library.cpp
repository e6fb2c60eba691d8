#include "frame/Library.h"

#include <string>

#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal2.h"
#include "forms/C_PesquisaGlobal5.h"
#include "forms/C_PesquisaGlobal5Report.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/GridUnits.h"
#include "routines/U_VESKA.h"

namespace frame {

namespace {

// Made on first use: the library's constructor may run before the dynamic initialization of
// this file's globals, whatever the link order.
core::Context& context_of_library() {
    static core::Context context;
    return context;
}

std::string& startup_failure() {
    static std::string failure;  // empty: the load succeeded
    return failure;
}

TApplication* g_application = nullptr;
std::span<const Unit> g_initialized;  // the units whose initialization ran, in order

void keep_failure(const std::string& reason) {
    startup_failure() = "A biblioteca " + context_of_library().name + " não pôde ser iniciada: " + reason;
}

// The application's exception handler as DBSync installs it: the error window's Translate.
// After LibExit freed the window, errors fall back to the platform's own dialog.
void translate_exception(TObject* Sender, const Exception& E) {
    if (F_Erro != nullptr) {
        F_Erro->Translate(Sender, E);
    } else if (g_application != nullptr) {
        g_application->ShowException(E);
    }
}

}  // namespace

core::Context& library_context() { return context_of_library(); }

TApplication* application() { return g_application; }

void library_load(const std::string& name, std::span<const Unit> units) noexcept {
    try {
        library_context().name = name;
        startup_failure().clear();
        g_initialized = {};
        core::ContextScope scope(library_context());

        // The forms unit comes first in link order: its initialization makes the application.
        g_application = new TApplication(library_context());
        for (size_t i = 0; i < units.size(); ++i) {
            g_initialized = units.first(i + 1);  // finalized at unload even if it fails halfway
            if (units[i].initialization) units[i].initialization();
        }

        // The main block.
        TdxUnitsLoader::Initialize();
        g_application->CreateForm(F_PesquisaGlobal);
        g_application->CreateForm(F_PesquisaGlobal2);
        g_application->CreateForm(F_PesquisaGlobal5);
        g_application->CreateForm(F_PesquisaGlobal5Report);
        g_application->CreateForm(F_Erro);
        g_application->CreateForm(DataModule_Library);
        FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    } catch (const std::exception& e) {
        keep_failure(e.what());
    } catch (...) {
        keep_failure("erro desconhecido");
    }
}

void library_unload() noexcept {
    core::ContextScope scope(library_context());
    try {
        // Frees F_PesquisaGlobal5Report, any form still open and whatever LibExit left.
        TApplication* app = g_application;
        g_application = nullptr;
        if (app != nullptr) app->Free();
    } catch (...) {
        // nothing may escape the unload
    }
    for (auto unit = g_initialized.rbegin(); unit != g_initialized.rend(); ++unit) {
        try {
            if (unit->finalization) unit->finalization();
        } catch (...) {
            // one unit's failure does not keep the others from finalizing
        }
    }
    g_initialized = {};
}

void check_loaded() {
    if (!startup_failure().empty()) throw Exception(startup_failure());
}

void DBSync(db::Connection* handle) {
    if (DataModule_Library == nullptr || F_Erro == nullptr)
        throw Exception("DBSync: a biblioteca " + library_context().name + " já foi encerrada por LibExit.");
    g_application->CreateHandle();
    g_application->OnException = translate_exception;

    TDatabase* Database1 = DataModule_Library->Database1;
    Database1->CloseDataSets();
    Database1->Close();
    Database1->SetHandle(handle);
    std::string parametros;
    LeParametrosSessaoBDE(parametros);
    Database1->SetHandle(nullptr);
    Database1->Params.SetText(parametros);
    Database1->SetHandle(handle);

    const int idioma = StrToIntDef(Database1->Params.Values("LANGUAGE"), 1);
    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(idioma);
}

void LibExit() {
    FreeAndNil(F_PesquisaGlobal);
    FreeAndNil(F_PesquisaGlobal2);
    FreeAndNil(F_PesquisaGlobal5);
    FreeAndNil(F_Erro);
    FreeAndNil(DataModule_Library);
    dxFinalize();
}

}  // namespace frame
