/*
 * Builds the library's data module and prepares the database session when Database1 logs in by
 * itself. The constructor creates the components and wires two events: creation loads the grid
 * texts, and AfterConnect sets the role, the national-language settings and the company, in that
 * order. The temporary queries find the connection by the name "Data_Base", so that name must
 * match the one given to Database1.
 */
#include "frame/U_Datamodule_Library.h"

#include <memory>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// The role's password from the deployment's setting. It reaches the statement text (the role
// command takes no bind variable), so only letters, digits and '_' are accepted.
std::string senha_do_papel() {
    const std::string senha = GetEnvironmentVariable(frame::kRolePasswordVariable);
    if (senha.empty())
        throw EDatabaseError(std::string("A senha do papel VESKA_USER não está configurada (variável ") +
                             frame::kRolePasswordVariable + ").");
    // The test goes byte by byte over plain ASCII: "abc_1" passes, while "a-b" or an accented
    // letter is refused. Both error texts name the variable and leave its value out.
    for (unsigned char c : senha) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            throw EDatabaseError(std::string("A senha do papel VESKA_USER (variável ") +
                                 frame::kRolePasswordVariable + ") contém caracteres inválidos.");
    }
    return senha;
}

std::unique_ptr<TQuery> consulta_temporaria() {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    return q;
}

// Clears the statement first because Database1AfterConnect passes a query it has already used. The
// company code travels as a bind value.
void define_empresa(TQuery& q, double codigo) {
    q.SQL.Clear();
    q.SQL.Add("BEGIN VESKA.PKG_VESKA.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa")->SetAsFloat(codigo);
    q.ExecSQL();
}

}  // namespace

TDataModule_Library::TDataModule_Library(TComponent* AOwner) : TDataModule(AOwner) {
    Name = "DataModule_Library";

    Database1 = new TDatabase(this);
    Database1->Name = "Database1";
    Database1->DatabaseName = "Data_Base";
    Database1->DriverName = "ORACLE";
    Database1->LoginPrompt = false;
    Database1->SessionName = "Default";
    Database1->AfterConnect = [this](TObject* Sender) { Database1AfterConnect(Sender); };

    siLangDispatcher_Main = new TsiLangDispatcher(this);
    siLangDispatcher_Main->Name = "siLangDispatcher_Main";

    cxLocalizer = new TcxLocalizer(this);
    cxLocalizer->Name = "cxLocalizer";

    Main_StyleRepository = new TComponent(this);
    Main_StyleRepository->Name = "Main_StyleRepository";

    OnCreate = [this](TObject* Sender) { DataModuleCreate(Sender); };
}

void TDataModule_Library::DataModuleCreate(TObject*) {
    // The grid and editor texts of the deployment, beside the host's executable.
    const std::string arquivo = ExtractFilePath(ui::executable_path()) + "traducaodevexpress.ini";
    if (!FileExists(arquivo)) return;
    cxLocalizer->LoadFromFile(arquivo);
    const int idiomas = cxLocalizer->LanguageCount();
    // Prefers the second language of the file: three languages give index 1, a single one gives 0,
    // and none gives -1. The count is valid only after the file is loaded.
    cxLocalizer->SetLanguageIndex(idiomas > 1 ? 1 : idiomas - 1);
    cxLocalizer->SetActive(true);
}

// One query runs the steps in turn, and an exception in one of them keeps the later ones from
// running.
void TDataModule_Library::Database1AfterConnect(TObject*) {
    auto q = consulta_temporaria();
    q->SQL.Add("SET ROLE VESKA_USER IDENTIFIED BY " + senha_do_papel());
    q->ExecSQL();

    q->SQL.Clear();
    q->SQL.Add("BEGIN VESKA.SET_NLS_PARAMETERS; END;");
    q->ExecSQL();

    double empresa = 1;
    // A missing or unreadable value falls back to company 1; the reset avoids relying on what a
    // failed conversion leaves in the variable.
    if (!TryStrToFloat(Database1->Params.Values("DEFAULT COMPANY"), empresa, FormatSettings())) empresa = 1;
    define_empresa(*q, empresa);
}

void TDataModule_Library::SetEmpresa(double CodigoEmpresa) {
    auto q = consulta_temporaria();
    define_empresa(*q, CodigoEmpresa);
}
