// The editor's lookups as a person meets them: the search buttons and F3 answered or
// cancelled, the Citibank branch of an administrative cheque chosen from its list and left, the
// paying bank typed and left. The person acts only through the screen (tests/fixtures).
#include <gtest/gtest.h>

#include <string>

#include "forms/C_PesquisaGlobal.h"
#include "platform/ui/Keys.h"
#include "tests/fixtures/modality_code_lists.h"
#include "tests/fixtures/modality_editor_person.h"
#include "tests/modality/modality_editor_fixture.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Hands = fixtures::ModalityEditorHands;

class EditorPersonTest : public ModalityEditorTest {
protected:
    EditorPersonTest() {
        // Bank 33 has a default bar-code type (7) and another (8); 341 has none.
        connection->execute_script(R"(
            INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                 VALUES (7, 33, 'Santander padrão', 1);
            INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO, CODIGO_BARRA_PADRAO)
                 VALUES (8, 33, 'Santander outro', 0);
            INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)
                 VALUES (745, 'Citibank', 'CITI', 'CNAB 240');
        )");
        app_->CreateForm(F_PesquisaGlobal);
    }
    ~EditorPersonTest() override { F_PesquisaGlobal = nullptr; }

    // A new row of `bank` and `kind` whose slip bank is `supplier` and bar-code type `type`
    // (0: none), played by the person.
    void row(int bank, const char* kind, int supplier, int type, std::function<void(Hands&)> play) {
        nova_row(
            bank, kind,
            [&](TDataSet& d) {
                if (supplier) d.FieldByName("CODIGO_BANCO_FORNECEDOR")->SetAsInteger(supplier);
                if (type) d.FieldByName("ID_TIPO_CODBAR")->SetAsInteger(type);
            },
            [&](Editor& e) {
                Hands hands(e);
                play(hands);
            });
    }

    fixtures::ModalityEditorPerson person{script_};
};

TEST_F(EditorPersonTest, ABankSearchAnsweredWritesTheBankAndRunsTheExitACancelledOneChangesNothing) {
    row(1, "30", 33, 8, [&](Hands& e) {
        person.answer_search("Código", Variant(341));
        e.click("psqBancoBB");
        EXPECT_EQ(e.column("CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_EQ(e.text("lblBancoForn"), "Itaú");
        // 341 has no default type: the row keeps its own.
        EXPECT_EQ(e.column("ID_TIPO_CODBAR"), "8");

        person.cancel_search();
        e.click("psqBancoBB");
        EXPECT_EQ(e.column("CODIGO_BANCO_FORNECEDOR"), "341");
        EXPECT_EQ(e.text("lblBancoForn"), "Itaú");

        // F3 in the code edit searches too; another bank brings its default type.
        person.answer_search("Código", Variant(33));
        e.focus("dbtCodBancoFornBB").press(VK_F3);
        EXPECT_EQ(e.column("CODIGO_BANCO_FORNECEDOR"), "33");
        EXPECT_EQ(e.text("lblBancoForn"), "Santander");
        EXPECT_EQ(e.column("ID_TIPO_CODBAR"), "7");
        EXPECT_EQ(e.text("lblTipoCodBarBB"), "Santander padrão");
    });
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(EditorPersonTest, TheBranchChosenFromItsListIsNamedWhenLeftAndATypedCodeIsComparedAsText) {
    row(745, "073", 0, 0, [&](Hands& e) {
        person.answer_search("Código", Variant("010"));
        e.focus("dbeFilialCitiBank").press(VK_F3);
        EXPECT_EQ(e.column("CODIGO_FILIAL"), "010");
        e.leave();
        EXPECT_EQ(e.text("lblFilialCitiBank"), "CURITUBA");
        // "10" is not the code "010": no branch, no message.
        e.type("dbeFilialCitiBank", "10").leave();
        EXPECT_EQ(e.column("CODIGO_FILIAL"), "10");
        EXPECT_EQ(e.text("lblFilialCitiBank"), "");
    });
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

TEST_F(EditorPersonTest, ThePayingBankTypedAndLeftChoosesItsPageAndKindListAndAnUnknownOneIsRefused) {
    connection->execute("UPDATE VESKA_FIN.BANCO SET LEIAUTE_PAGFOR = 'CNAB 240' WHERE CODIGO_BANCO = 237");
    row(1, "01", 0, 0, [&](Hands& e) {
        EXPECT_EQ(bank_tabs(*dynamic_cast<Editor*>(&e.form())), std::vector<std::string>{"TabBrasil"});
        e.bank(237);
        EXPECT_EQ(e.text("DBText2"), "Bradesco");
        EXPECT_EQ(e.find<TPageControl>("PageControl1").ActivePage()->Name, "TabBradescoCNAB240");
        e.bank(33);
        EXPECT_EQ(e.find<TPageControl>("PageControl1").ActivePage()->Name, "TabSantander");

        // A bank that sends no electronic payments: the message, no page, the focus kept.
        script_.expect_dialog("Banco não Localizado! Por favor, verifique!", mtError, mrOk);
        e.type("DBEdit2", "104").leave();
        EXPECT_EQ(e.focused(), "DBEdit2");
        EXPECT_TRUE(bank_tabs(*dynamic_cast<Editor*>(&e.form())).empty());
        e.type("DBEdit2", "1").leave();
        EXPECT_EQ(bank_tabs(*dynamic_cast<Editor*>(&e.form())), std::vector<std::string>{"TabBrasil"});

        // Banrisul's kinds are the bank registry's: chosen from its list, the code and the text.
        e.bank(41).kind("DOC/TED");
        EXPECT_EQ(e.column("MODALIDADE_PAGAMENTO"), "03");
        EXPECT_EQ(e.column("DESCRICAO_MODALIDADE"), "DOC/TED");
    });
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// The four code lists of the view banks follow the paying bank the person types: each holds
// only that bank's rows, the kinds in the order of their descriptions, and a kind added to the
// bank's list is offered and chosen like the others.
TEST_F(EditorPersonTest, TheViewBanksCodeListsFollowThePayingBankTyped) {
    using fixtures::ModalityList;
    connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
                        " VALUES (756, 'Sicoob', 'SICOOB', 'CNAB 240')");
    for (const int bank : {41, 756}) {
        const std::string b = std::to_string(bank);
        fixtures::add_modality_code(*connection, {.codigo_banco = bank, .codigo = "9" + b.substr(0, 1),
                                                  .descricao = "A pagar em " + b});
        fixtures::add_modality_code(*connection, {.lista = ModalityList::DocPurpose, .codigo_banco = bank,
                                                  .codigo = "D" + b, .descricao = "DOC " + b});
        fixtures::add_modality_code(*connection, {.lista = ModalityList::TedPurpose, .codigo_banco = bank,
                                                  .codigo = "T" + b, .descricao = "TED " + b});
        fixtures::add_modality_code(*connection, {.lista = ModalityList::ServiceType, .codigo_banco = bank,
                                                  .codigo = "S" + b, .descricao = "Serviço " + b});
    }
    // The first value of each list, and its count.
    const auto lists = [](Editor& e) {
        std::vector<std::string> out;
        for (TQuery* q : {e.Q_ModalidadePagFor, e.Q_FinalidadeDocPagto, e.Q_CompTipoServicoPagto,
                          e.Q_FinalidadeTedPagto}) {
            q->First();
            out.push_back(q->Fields[0]->AsString() + " of " + std::to_string(q->RecordCount()));
        }
        return out;
    };
    row(1, "01", 0, 0, [&](Hands& e) {
        auto& editor = *dynamic_cast<Editor*>(&e.form());
        e.bank(41);
        // 41 has 14 kinds of its own; "A pagar em 41" comes first by its description.
        EXPECT_EQ(lists(editor), (std::vector<std::string>{"94 of 15", "D41 of 1", "S41 of 1", "T41 of 1"}));
        e.kind("A pagar em 41");
        EXPECT_EQ(e.column("MODALIDADE_PAGAMENTO"), "94");
        EXPECT_EQ(e.column("DESCRICAO_MODALIDADE"), "A pagar em 41");
        e.bank(756);
        EXPECT_EQ(lists(editor), (std::vector<std::string>{"97 of 8", "D756 of 1", "S756 of 1", "T756 of 1"}));
        // Another bank does not read the lists again: they stay as the last view bank left them.
        e.bank(1);
        EXPECT_EQ(lists(editor), (std::vector<std::string>{"97 of 8", "D756 of 1", "S756 of 1", "T756 of 1"}));
    });
    script_.verify();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

}  // namespace
