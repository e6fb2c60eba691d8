// The payee's bank typed into the credit pages of 41, 422 and 637 as a person does: the focus
// in the edit of the shown page, the text typed, then the focus moved on.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Dialogs.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;

class CreditBankEntryTest : public ModalityEditorTest {
protected:
    CreditBankEntryTest() {
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (422, 'Safra', 'SAFRA', 'CNAB 240');
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (637, 'Sofisa', 'SOFISA', 'CNAB 240');
        )");
    }
};

TEST_F(CreditBankEntryTest, BlanksPassWithoutALookupAnUnknownBankKeepsTheFocus) {
    struct Case {
        int bank;
        const char* kind;
        const char* page;
        const char* edit;
    };
    // A new row starts with the supplier's bank, 237; three backspaces empty it.
    const Case cases[] = {
        {41, "05", "tabBanrisul", "edtBanrisulBancoFornecedor"},
        {422, "DOC", "tabSafra", "edtSafraBancoFornecedor"},
        {637, "03", "tabSofisa", "edtSofisaBancoFornecedor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        nova(
            [&](TDataSet& d) {
                d.FieldByName("CODIGO_BANCO_MODALIDADE")->SetAsInteger(c.bank);
                d.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString(c.kind);
            },
            [&](Editor& e) {
                // The person opens the bank's page.
                e.PageControl1->SetActivePage(e.Control<TTabSheet>(c.page));
                auto* edit = e.Control<TWinControl>(c.edit);
                ASSERT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "237");

                // Blanks: no lookup, no message, the focus moves on and the name stays. (Leaving
                // the paying bank's code ran the page's rules, which named the bank.)
                edit->SetFocus();
                ASSERT_EQ(e.ActiveControl(), edit);
                EXPECT_EQ(col(e, "BANCO_CREDITO"), "Bradesco");
                e.MainTable->FieldByName("BANCO_CREDITO")->SetAsString("Antigo");
                ui::type_text(e, "\b\b\b   ");
                // The table is gone: a lookup would fail.
                connection->execute("CREATE TABLE VESKA_FIN.BANCO_SALVO AS SELECT * FROM VESKA_FIN.BANCO");
                connection->execute("DROP TABLE VESKA_FIN.BANCO");
                e.DBEdit1->SetFocus();
                connection->execute("CREATE TABLE VESKA_FIN.BANCO AS SELECT * FROM VESKA_FIN.BANCO_SALVO");
                connection->execute("DROP TABLE VESKA_FIN.BANCO_SALVO");
                EXPECT_EQ(e.ActiveControl(), e.DBEdit1);
                EXPECT_TRUE(e.MainTable->FieldByName("CODIGO_BANCO_FORNECEDOR")->IsNull());
                EXPECT_EQ(col(e, "BANCO_CREDITO"), "Antigo");
                EXPECT_TRUE(errors.empty());

                // An unknown bank: the message, the name cleared, the focus kept in the edit.
                edit->SetFocus();
                ui::type_text(e, "999");
                script_.expect_dialog("Banco do Fornecedor não Localizado! Por favor, verifique!", mtError, mrOk);
                e.DBEdit1->SetFocus();
                EXPECT_EQ(e.ActiveControl(), edit);
                EXPECT_EQ(col(e, "CODIGO_BANCO_FORNECEDOR"), "999");
                EXPECT_EQ(col(e, "BANCO_CREDITO"), "");

                // A known bank lets the focus go and shows its name.
                ui::type_text(e, "\b\b\b341");
                e.DBEdit1->SetFocus();
                EXPECT_EQ(e.ActiveControl(), e.DBEdit1);
                EXPECT_EQ(col(e, "BANCO_CREDITO"), "Itaú");
            });
        EXPECT_TRUE(errors.empty());
    }
}

}  // namespace
