// The menu of `veska ui` follows the company the clerk works as: the boletos offered are the
// company's open receivables, and its list of batches waiting is read again when the company
// changes, on "Atualizar a lista" and whenever the menu comes back to the front.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/StoredPackages.h"
#include "host/UiMenu.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ScriptedInteraction.h"
#include "tests/fixtures/payment_batch.h"
#include "tests/host/host_fixture.h"

namespace {

// Drives the menu form against a scratch database on disk, which holds two companies, one client
// and three receivables before the test starts. The helpers store receivables and batches, then
// read back what the form shows: its title components by name and the rows of Q_Lotes. The checks
// run inside the callback scripted for F_Veska_Menu, while ShowModal is still running, so the
// script must be registered before the form is shown and the callback must close it.
class VeskaMenu : public ::testing::Test {
protected:
    void SetUp() override {
        fixtures::add_bank(*c, {.codigo_banco = 341});
        fixtures::add_company(*c, {});
        fixtures::add_company(*c, {.codigo_empresa = 2, .razao_social = "Distribuidora Boreal Ltda"});
        c->execute("INSERT INTO VESKA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (1, 'Mercado Bom Preço Ltda')");
        receivable(1, 1, false);
        receivable(2, 2, false);
        receivable(3, 1, true);  // settled: no boleto
    }
    // A settled receivable carries DATA_BAIXA 46000 and an open one NULL; otherwise rows differ
    // only by key, company and title number, key 1 giving "NFS 1".
    void receivable(int key, int empresa, bool baixado) {
        c->execute("INSERT INTO VESKA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_CLIENTE,"
                   " NUMERO_TITULO, VALOR, DATA_VENCIMENTO, DATA_BAIXA, SITUACAO) VALUES (:1, :2, 1, :3, 100, 46030, :4, 'A')",
                   {Variant(key), Variant(empresa), Variant("NFS " + std::to_string(key)),
                    baixado ? Variant::FromDate(46000) : Variant::Null()});
    }
    int64_t batch(int empresa) {
        // Each batch pays from an account of its own, at agency 1001, then 1002 and so on, so no
        // two calls in a test reuse an agency code.
        const int64_t conta = fixtures::add_account(*c, {.codigo_empresa = empresa,
                                                         .codigo_agencia = std::to_string(1000 + ++contas),
                                                         .parametros = false});
        return fixtures::add_batch(*c, {.codigo_empresa = empresa, .conta = conta});
    }
    std::vector<std::string> boxes(TForm& menu) {
        std::vector<std::string> out;
        for (const TComponent* k : menu.components())
            if (k->Name.rfind("CB_Titulo_Receber_", 0) == 0) out.push_back(k->Name);
        return out;
    }
    // Walks the form's own dataset from the first row to the end, so it moves the cursor: choose a
    // row with Locate after calling this, not before.
    std::vector<int64_t> lotes(host::TF_Veska_Menu& menu) {
        std::vector<int64_t> out;
        for (menu.Q_Lotes->First(); !menu.Q_Lotes->Eof(); menu.Q_Lotes->Next())
            out.push_back(menu.Q_Lotes->FieldByName("LOTE")->AsInteger());
        return out;
    }

    host_test::ScratchDir dir;
    // Must stay below dir: members are initialized in the order declared, and the lambda needs the
    // directory to exist. The database is a file, not in memory, so that the test can open a
    // second connection to the same data.
    std::shared_ptr<db::Connection> c = [this] {
        fixtures::copy_schema_to((dir.path() / "veska.db").string());
        return db::Connection::open((dir.path() / "veska.db").string());
    }();
    int contas = 0;
    ui::ScriptedInteraction person;
    ui::InteractionScope scope{person};
};

TEST_F(VeskaMenu, TheBoletosAndTheBatchesAreTheCompanysAndAreReadAgain) {
    const int64_t primeiro = batch(1), segunda = batch(2);
    host::StoredPackages packages(*c);
    core::Context context;
    context.name = "host";
    core::ContextScope in_host(context);
    TApplication application(context);
    auto* menu = new host::TF_Veska_Menu(&application, *c, packages);
    // Called by hand because new in C++ runs only the constructor.
    menu->AfterConstruction();
    // Another user, on the same database.
    auto other = db::Connection::open((dir.path() / "veska.db").string());
    person.expect_modal("F_Veska_Menu", [&](TForm& form) {
        EXPECT_EQ(boxes(form), std::vector<std::string>{"CB_Titulo_Receber_1"});
        EXPECT_EQ(lotes(*menu), std::vector<int64_t>{primeiro});

        const int64_t meanwhile = batch(1);
        // The batch just stored is not listed yet: walking the rows does not query again, only the
        // click below does.
        EXPECT_EQ(lotes(*menu), std::vector<int64_t>{primeiro});
        ui::click(*menu->B_Atualizar_Lotes);
        EXPECT_EQ(lotes(*menu), (std::vector<int64_t>{primeiro, meanwhile}));

        // Back from a screen the menu opened, the list is read again, the batch chosen kept.
        ASSERT_TRUE(menu->Q_Lotes->Locate("LOTE", Variant::FromInt64(meanwhile)));
        // Status 'E' takes the first batch off the waiting list, so a fresh read must leave only
        // the second.
        other->execute("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = 'E' WHERE SEQUENCIAL_PAGAMENTO = :1",
                       {Variant::FromInt64(primeiro)});
        TForm over(&application);
        over.Name = "F_Outra";
        // Registered before ShowModal, as for the menu; it closes the second form at once, which
        // brings the menu back to the front.
        person.expect_modal("F_Outra", [](TForm& f) { f.SetModalResult(mrOk); });
        over.ShowModal();
        EXPECT_EQ(lotes(*menu), std::vector<int64_t>{meanwhile});
        EXPECT_EQ(menu->Q_Lotes->FieldByName("LOTE")->AsInteger(), meanwhile);

        // Index 1 is company 2, as the list counts from zero.
        menu->CB_Empresa->SetItemIndex(1);
        menu->CB_Empresa->OnChange(menu->CB_Empresa);
        EXPECT_EQ(packages.current_company(), 2);
        EXPECT_EQ(boxes(form), std::vector<std::string>{"CB_Titulo_Receber_2"});
        EXPECT_EQ(lotes(*menu), std::vector<int64_t>{segunda});
        form.Close();
    });
    menu->ShowModal();
}

}  // namespace
