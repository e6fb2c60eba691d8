// The "Cadastrar Bancos" buttons: the bank registry's list opened modally from the editor, so
// a bank missing from the list can be entered without leaving the modality. Nothing is read
// again afterwards: the next lookup finds the new bank.
#include "banking/U_Banco.h"
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/parts.h"
#include "platform/ui/Application.h"
#include "platform/ui/Buttons.h"

namespace modality {

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

// The collection pages' buttons create the list with no owner; the others under the
// application. Either way the list is freed when it closes, also when showing it fails.
enum class Owner { None, Application };

struct RegistryButton {
    const char* button;
    const char* parent;  // where the button sits when the pages did not build it
    Owner owner;
};

// clang-format off
const RegistryButton kRegistryButtons[] = {
    {"cadBanco",              "TabDupBancariaBB",        Owner::None},
    {"SpeedButton15",         "TabDupBancariaReal",      Owner::None},
    {"SpeedButton17",         "TabDupBancariaUnb",       Owner::None},
    {"SpeedButton19",         "TabDupBancariaCtb",       Owner::None},
    {"SpeedButton21",         "TabDupBancariaItau",      Owner::None},
    {"SpeedButton14",         "TabDupBancariaSantander", Owner::None},
    {"SpeedButton25",         "TabDupBancariaBradesco",  Owner::None},
    {"SpeedButton5",          "TabSheet_terceiro",       Owner::Application},
    {"SpeedButton7",          "Panel1",                  Owner::Application},
    {"SpeedButton11",         "TabSheet2",               Owner::Application},
    {"SpeedButton31",         "TbSDupBancariaSicoob",    Owner::Application},
    {"SpeedButton36",         "tabSofisa",               Owner::Application},
    {"SpeedButton35",         "tabBanrisul",             Owner::Application},
    {"btnCadastraBancoSafra", "tabSafra",                Owner::Application},
};
// clang-format on

void show_bank_list(Owner owner) {
    if (owner == Owner::Application) {
        ::Application()->CreateForm(F_Banco);
    } else {
        // As the application's CreateForm does: the global is set before the list's OnCreate.
        F_Banco = nullptr;
        auto* list = new TF_Banco(nullptr);
        F_Banco = list;
        try {
            list->AfterConstruction();
        } catch (...) {
            delete list;
            throw;
        }
    }
    struct Release {
        ~Release() { FreeAndNil(F_Banco); }
    } release;
    F_Banco->ShowModal();
}

}  // namespace

void bind_bank_registry_buttons(Editor& e) {
    Builder b(e);
    for (const RegistryButton& r : kRegistryButtons) {
        auto* button = dynamic_cast<TSpeedButton*>(e.FindComponent(r.button));
        if (!button) button = b.add<TSpeedButton>(*e.Control<TWinControl>(r.parent), r.button);
        button->Hint = "Cadastrar Bancos";
        button->OnClick = [owner = r.owner](TObject*) { show_bank_list(owner); };
    }
}

}  // namespace modality
