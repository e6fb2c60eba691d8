#pragma once
// The payable-title screens on a small data set: company 1 (the session's) and company 3, the
// currency, the species DUP and TIT granted to the session user VESKA and XYZ granted to
// nobody, one supplier, and the list screen created under the plug-in's application. The
// clocks stand at 19/12/2025 (a Friday).
#include <algorithm>
#include <string>
#include <vector>

#include "payables/U_Titulo_Pagar.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/Clock.h"
#include "tests/fixtures/payables.h"
#include "tests/forms/forms_fixture.h"

class PayablesTest : public ScreenTest {
protected:
    static constexpr TDateTime kHoje = 46010;  // 19/12/2025

    PayablesTest() {
        core::clock::fix_local(kHoje + 0.4);
        core::clock::fix_server(kHoje + 0.4);
        fixtures::add_currency(*connection, {});
        fixtures::add_payables_company(*connection, {.codigo_empresa = 1});
        fixtures::add_payables_company(*connection, {.codigo_empresa = 3, .razao_social = "Filial Tres Ltda"});
        dup = fixtures::add_species(*connection, {.codigo = "DUP", .usuarios = {"VESKA"}});
        tit = fixtures::add_species(*connection, {.codigo = "TIT", .descricao = "Título", .usuarios = {"VESKA"}});
        xyz = fixtures::add_species(*connection, {.codigo = "XYZ", .descricao = "Outra"});
        fornecedor = fixtures::add_supplier(*connection, {});
        fixtures::add_employee(*connection, "VESKA", 1);
        forbid(false, false, false);
    }
    ~PayablesTest() override { core::clock::reset(); }

    // A title of the supplier, species DUP unless told.
    int64_t titulo(fixtures::Payable p) {
        if (p.fornecedor == 0) p.fornecedor = fornecedor;
        if (p.especie == 0) p.especie = dup;
        return fixtures::add_payable(*connection, p);
    }

    TF_Titulo_Pagar* abre_lista() {
        lista = ui::create<TF_Titulo_Pagar>(app_);
        lista->Show();
        return lista;
    }

    // The title numbers the list shows, sorted.
    std::vector<std::string> listados() {
        std::vector<std::string> out;
        TQuery* q = lista->Q_TituloPagar;
        if (!q->Active()) return out;
        for (q->First(); !q->Eof(); q->Next()) out.push_back(q->FieldByName("NUMERO_TITULO")->AsString());
        std::sort(out.begin(), out.end());
        return out;
    }

    bool localiza(const std::string& numero) {
        return lista->Q_TituloPagar->Locate("NUMERO_TITULO", Variant(numero));
    }

    int64_t dup = 0, tit = 0, xyz = 0, fornecedor = 0;
    TF_Titulo_Pagar* lista = nullptr;
};
