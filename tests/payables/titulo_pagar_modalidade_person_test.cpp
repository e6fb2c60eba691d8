// The modality tab as a person uses it: the title opened for change, its tab "Modalidade
// Pagamento", "Ad&iciona", the editor filled by typing and leaving fields, and "Grava". A
// refused row keeps the editor open with the row as it was and the focus where the refusal
// puts it; the corrected row is stored (tests/fixtures/modality_editor_person.h).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "payables_fixture.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/Rotinas.h"
#include "tests/fixtures/bar_code_types.h"
#include "tests/fixtures/modality_editor_person.h"

namespace {

using Hands = fixtures::ModalityEditorHands;

// A title of 1000,00 not yet due (its updated and net values are 1000,00), paid by Banco do
// Brasil into the supplier's account.
class TituloPagarModalidadePessoa : public PayablesTest {
protected:
    TituloPagarModalidadePessoa() {
        chave = titulo({.numero_titulo = "M1", .data_vencimento = kHoje + 20});
        connection->execute(
            "INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
            " VALUES (1, 'Banco do Brasil', 'BB', 'CNAB 240')");
        connection->execute("UPDATE VESKA_MAT.FORNECEDOR SET CODIGO_BANCO = 1, CODIGO_AGENCIA = '1234',"
                            " CONTA_CORRENTE_FORNECEDOR = '98765'");
    }

    // Opens M1 for change and adds one row through the editor, played by `fill`, which ends
    // with the row saved.
    void adiciona(const std::function<void(Hands&)>& fill) {
        abre_lista();
        ASSERT_TRUE(localiza("M1"));
        script_.expect_modal("F_Titulo_Pagar_Detalhe", [&](TForm& detalhe) {
            person.add(detalhe, fill);
            fixtures::Hands(detalhe).click("B_Grava");
        });
        ui::click(*lista->B_Altera);
        script_.verify();
    }

    std::vector<std::vector<Variant>> guardadas() {
        return connection->query(
            "SELECT CODIGO_BANCO_MODALIDADE, MODALIDADE_PAGAMENTO, VALOR, CODIGO_BANCO_FORNECEDOR"
            "  FROM VESKA_FIN.TITULO_PAGAR_MODALIDADE WHERE SEQUENCIAL_TITULO_PAGAR = :1",
            {Variant::FromInt64(chave)});
    }
    static TDataSet& linha(Hands& e) { return *e.find<TDataSource>("DS_Titulo_Modalidade").DataSet(); }

    int64_t chave = 0;
    fixtures::ModalityEditorPerson person{script_};
};

// One cent above the title's net value: the message, the focus back on the value edit, the
// editor open and the row in insert with what was typed; the value corrected, the row is
// stored and covers the title.
TEST_F(TituloPagarModalidadePessoa, AValueAboveTheTitleIsRefusedInTheEditorAndTheCorrectedRowIsStored) {
    adiciona([&](Hands& e) {
        e.bank(1).value("1000,01");
        script_.expect_dialog("O valor a pagar não pode ser maior que o valor do título!", mtWarning, mrOk);
        e.save();
        EXPECT_EQ(e.form().ModalResult(), mrNone);
        EXPECT_EQ(e.focused(), "DBEdit1");
        EXPECT_EQ(linha(e).State(), dsInsert);
        EXPECT_DOUBLE_EQ(linha(e).FieldByName("VALOR")->AsFloat(), 1000.01);
        EXPECT_EQ(e.column("CODIGO_BANCO_MODALIDADE"), "1");
        EXPECT_TRUE(guardadas().empty());
        e.value("1000,00").save();
    });
    const auto linhas = guardadas();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].AsInteger(), 1);
    EXPECT_EQ(linhas[0][1].AsString(), "01");
    EXPECT_DOUBLE_EQ(linhas[0][2].AsFloat(), 1000);
    EXPECT_EQ(linhas[0][3].AsInteger(), 1);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A value that is no number is refused naming the field by its label, not as a raw conversion error; the
// focus stays in the edit and the row keeps the value it had.
TEST_F(TituloPagarModalidadePessoa, AValueThatIsNoNumberIsRefusedNamingTheField) {
    adiciona([&](Hands& e) {
        // A letter is not taken by a number's edit; two decimal commas are taken, and are no number.
        e.bank(1).type("DBEdit1", "12,3x,4").leave();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors.front(), "O valor '12,3,4' do campo \"Valor\" não é um número válido (por exemplo 1.234,56).");
        errors.clear();
        EXPECT_EQ(e.focused(), "DBEdit1");
        EXPECT_DOUBLE_EQ(linha(e).FieldByName("VALOR")->AsFloat(), 1000);
        e.value("250,00").save();
    });
    const auto linhas = guardadas();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_DOUBLE_EQ(linhas[0][2].AsFloat(), 250);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

// A slip of bank 341 for `value` (ten digits, in cents), due-date factor 1500, with its general
// digit: the one of the ten that the bar-code check accepts.
std::string boleto_itau(const std::string& value) {
    for (char digit = '0'; digit <= '9'; ++digit) {
        const std::string code = std::string("3419") + digit + "1500" + value + "1570000000012345678901234";
        if (ValidaCodigoBarras(code)) return code;
    }
    ADD_FAILURE() << "no general digit for " << value;
    return {};
}

// Bradesco in the Pagfor layout pays a slip of Itaú: the slip's bank typed on the page of
// third-party slips brings its bar-code type, the bar code typed is cut into the row on Enter.
// A slip of 999,00 matches none of the title's values: refused, the focus on the kind list, the
// editor open; the slip of the title's 1000,00 is stored.
TEST_F(TituloPagarModalidadePessoa, ASlipThatMatchesNoValueOfTheTitleIsRefusedInTheEditor) {
    connection->execute(
        "INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO, LEIAUTE_PAGFOR)"
        " VALUES (237, 'Bradesco', 'PAGFOR', 'PAGFOR')");
    connection->execute("INSERT INTO VESKA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'Itaú')");
    fixtures::add_bar_code_type(*connection, {.codigo_banco = 341});
    adiciona([&](Hands& e) {
        e.bank(237).kind("Título de Terceiro (Boleto Bancário)");
        e.type("edBanco", "341").leave();
        // A bar code is read on Enter.
        e.type("ed_Codigo_Barra", boleto_itau("0000099900")).press(VK_RETURN);
        EXPECT_DOUBLE_EQ(linha(e).FieldByName("VALOR_DOCUMENTO")->AsFloat(), 999);
        script_.expect_dialog(
            "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!",
            mtWarning, mrOk);
        e.save();
        EXPECT_EQ(e.form().ModalResult(), mrNone);
        EXPECT_EQ(e.focused(), "DBComboBox1");
        EXPECT_EQ(linha(e).State(), dsInsert);
        EXPECT_TRUE(guardadas().empty());
        e.type("ed_Codigo_Barra", boleto_itau("0000100000")).press(VK_RETURN);
        EXPECT_DOUBLE_EQ(linha(e).FieldByName("VALOR_DOCUMENTO")->AsFloat(), 1000);
        e.save();
    });
    const auto linhas = guardadas();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0][0].AsInteger(), 237);
    EXPECT_EQ(linhas[0][1].AsString(), "31");
    EXPECT_EQ(linhas[0][3].AsInteger(), 341);
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
}

}  // namespace
