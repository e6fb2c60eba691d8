// A bank's bar-code types and their field maps, worked from the bank detail's tab "Tipos de
// Códigos de Barra": the one default type and how the grid draws it, the fields' order and
// column names, the deletion of a type with fields, and the copy of a type to another bank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "banking/U_Config_Boleto.h"
#include "banking/U_Copia_Config_Boleto.h"
#include "banking/U_TipoCodBar.h"
#include "banking_session.h"
#include "forms/C_PesquisaGlobal.h"

namespace {

// The fixture drives the real forms and then reads the tables back with its own queries, so a test
// sees both what the person is shown and what was stored. Bank 341 holds two types and bank 237
// starts with none, which makes 237 the place for new types and for copies.
class BarcodeTypes : public BankingSession {
protected:
    void SetUp() override {
        BankingSession::SetUp();
        // This type is the bank's default, is described as "Boleto padrão" and carries three
        // fields; the tests below count on all of that.
        bank = fixtures::add_bank_with_barcode_type(*connection, {.codigo_banco = 341, .nome = "Itaú"});
        // Added after the default one, so it comes second wherever rows are ordered by
        // ID_TIPO_CODBAR. It has no fields, and so its deletion asks one question instead of two.
        other_type = fixtures::add_barcode_type(*connection, {.codigo_banco = 341, .descricao = "Concessionárias"});
        fixtures::add_bank(*connection, {.codigo_banco = 237, .nome = "Bradesco"});
    }

    // The detail of a bank opened on its types' tab.
    void with_types(int banco, const std::function<void(TF_Banco_Detalhe&)>& actions) {
        with_bank_list([&](TF_Banco& list) {
            // The list must stand on the bank before B_Altera is clicked. A failed ASSERT leaves
            // just this lambda, and with_bank_list then closes the list as usual.
            ASSERT_TRUE(list.Q_Banco->Locate("CODIGO_BANCO", Variant(banco)));
            detail(list, *list.B_Altera, [&](TF_Banco_Detalhe& d) {
                d.PageControl1->SetActivePage(d.ts_TiposCodBar);
                actions(d);
                // Actions that closed the detail themselves have set a modal result, and a second
                // click on B_Sair would then act on a form already closing.
                if (d.ModalResult() == mrNone) ui::click(*d.B_Sair);
            });
        });
    }

    std::vector<std::string> types_of(int banco) {
        std::vector<std::string> out;
        // Gives one "DESCRICAO|CODIGO_BARRA_PADRAO" string per type, the flag being 1 for the
        // default. The order by key keeps whole-vector comparisons stable.
        for (const auto& row : connection->query("SELECT DESCRICAO, CODIGO_BARRA_PADRAO FROM VESKA_FIN.TIPO_CODBAR"
                                                 " WHERE CODIGO_BANCO = :1 ORDER BY ID_TIPO_CODBAR",
                                                 {Variant(banco)}))
            out.push_back(row[0].AsString() + "|" + row[1].AsString());
        return out;
    }
    // "ORDEM|NOME_CAMPO|DESCRICAO|POSICAO|TAMANHO|TIPO|CODIGO_BANCO" of a type's fields.
    std::vector<std::string> fields_of(int64_t tipo) {
        std::vector<std::string> out;
        // ORDEM counts within a TIPO, so the order needs TIPO first to bring the fields out in
        // sequence.
        for (const auto& row : connection->query(
                 "SELECT ORDEM, NOME_CAMPO, DESCRICAO, POSICAO, TAMANHO, TIPO, CODIGO_BANCO FROM VESKA_FIN.CONFIG_BOLETO"
                 " WHERE ID_TIPO_CODBAR = :1 ORDER BY TIPO, ORDEM",
                 {Variant::FromInt64(tipo)})) {
            std::string line;
            // The bar is left out while the line is still empty, which works because ORDEM comes
            // first and has a value. A null CODIGO_BANCO adds an empty text, so such a line ends
            // in a bare "|".
            for (const Variant& v : row) line += (line.empty() ? "" : "|") + v.AsString();
            out.push_back(line);
        }
        return out;
    }

    // A cast to a reference throws std::bad_cast when another form has opened, so a test can't go
    // on with the wrong editor.
    static TF_TipoCodBar& type_editor(TForm& f) { return dynamic_cast<TF_TipoCodBar&>(f); }
    static TF_Config_Boleto& field_editor(TForm& f) { return dynamic_cast<TF_Config_Boleto&>(f); }

    void copy_to_237_failing();

    fixtures::BankWithBarcodeType bank;
    int64_t other_type = 0;
};

// The refusal is tried on the type that is not the default, then the default itself is saved again
// to show that it doesn't count as its own rival.
TEST_F(BarcodeTypes, OnlyOneTypeOfABankIsItsDefault) {
    with_types(341, [&](TF_Banco_Detalhe& d) {
        ASSERT_TRUE(d.Q_TipoCodBar->Locate("ID_TIPO_CODBAR", Variant::FromInt64(other_type)));
        person.expect_modal("F_TipoCodBar", [&](TForm& f) {
            auto& t = type_editor(f);
            EXPECT_EQ(f.ActiveControl(), t.DBEdit2);
            t.DBCheckBox1->SetFocus();
            ui::click(*t.DBCheckBox1);
            // The expectation is set after the check box was clicked, which ties the refusal to
            // saving and not to ticking the box.
            person.expect_dialog(
                "Operação não permitida! Já existe um Tipo de Codigo de Barras Padrão para este Banco.", mrOk);
            ui::click(*t.B_Grava);
            // The refused save keeps the editor open with its data; the next click unticks the
            // box, so the second save goes through without a dialog.
            EXPECT_TRUE(f.Visible());
            ui::click(*t.DBCheckBox1);
            ui::click(*t.B_Grava);
        });
        ui::click(*d.bt_ModificaTpCodBar);

        ASSERT_TRUE(d.Q_TipoCodBar->Locate("ID_TIPO_CODBAR", Variant::FromInt64(bank.tipo_codbar)));
        person.expect_modal("F_TipoCodBar", [&](TForm& f) {
            auto& t = type_editor(f);
            EXPECT_TRUE(t.DBCheckBox1->Checked());
            // Typed without moving the focus, so it lands at the end of the description the editor
            // opens on: "Boleto padrão" becomes "Boleto padrão 2".
            ui::type_text(f, " 2");
            ui::click(*t.B_Grava);  // the default itself stays the default
        });
        // The expectation above is met through the keyboard this time, from the grid and not from
        // bt_ModificaTpCodBar.
        d.DBGrid1->SetFocus();
        ui::press_key(d, VK_RETURN, ssAlt);  // the popup's "Modifica"
    });
    EXPECT_EQ(types_of(341), (std::vector<std::string>{"Boleto padrão 2|1", "Concessionárias|0"}));

    // A bank may have no default: a new type is not one.
    with_types(237, [&](TF_Banco_Detalhe& d) {
        person.expect_modal("F_TipoCodBar", [&](TForm& f) {
            EXPECT_FALSE(type_editor(f).DBCheckBox1->Checked());
            ui::type_text(f, "Tributos");
            ui::click(*type_editor(f).B_Grava);
        });
        ui::click(*d.bt_AdicionaTpCodBar);
    });
    EXPECT_EQ(types_of(237), (std::vector<std::string>{"Tributos|0"}));
}

// Three rules meet in one cell here: the focused cell is white, the rest of the default type's row
// is blue, and other rows are black.
TEST_F(BarcodeTypes, TheDefaultTypeIsDrawnBlueAndASelectedCellWhite) {
    with_types(341, [&](TF_Banco_Detalhe& d) {
        auto font_at = [&](int column, int recno) {
            const TRect r = d.DBGrid1->CellRect(column, recno);
            // Looks one pixel inside the cell's top left corner, to stay clear of the border
            // shared with its neighbours.
            const TCanvas::Cell* cell = d.DBGrid1->Canvas()->CellAt({r.Left + 1, r.Top + 1});
            // With nothing drawn at that point the result is -1, so the comparison fails with a
            // readable value and no null pointer is followed.
            return cell ? cell->Font.Color : -1;
        };
        d.DBGrid1->SetFocus();
        d.Q_TipoCodBar->First();  // the default type, on the first row
        d.DBGrid1->Paint();
        // The cursor is on row 1, column 0. White wins over blue there, and column 1 of the same
        // row shows the blue underneath.
        EXPECT_EQ(font_at(0, 1), clWhite);
        EXPECT_EQ(font_at(1, 1), clBlue);
        EXPECT_EQ(font_at(0, 2), clBlack);
        EXPECT_EQ(font_at(1, 2), clBlack);
        d.Q_TipoCodBar->Next();
        d.DBGrid1->Paint();
        // Once the cursor has moved to row 2, the first cell of the default type goes back to
        // blue, and white moves on with the selection.
        EXPECT_EQ(font_at(0, 1), clBlue);
        EXPECT_EQ(font_at(0, 2), clWhite);

        // A title click orders by that column, ascending only, and the colours follow the rows.
        connection->execute("UPDATE VESKA_FIN.TIPO_CODBAR SET DESCRICAO = 'Zona' WHERE ID_TIPO_CODBAR = :1",
                            {Variant::FromInt64(bank.tipo_codbar)});
        // The second click would reverse the order if the title toggled it. The rename was made
        // straight in the table, so the click must also read the rows again: by the old name
        // "Boleto padrão" the default would still sort before "Concessionárias", by "Zona" it
        // comes after.
        for (int click = 0; click < 2; ++click) {
            d.DBGrid1->TitleClick(1);
            d.Q_TipoCodBar->First();
            EXPECT_EQ(d.Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsLargeInt(), other_type);
        }
        d.DBGrid1->Paint();
        // The cursor is on row 1, so column 1 is checked, where white can't hide the row's own
        // colour. The default type now sits on row 2.
        EXPECT_EQ(font_at(1, 1), clBlack);
        EXPECT_EQ(font_at(1, 2), clBlue);
    });
}

// One new type gets two fields: the first takes the plain path, the second goes through the
// refusals and the search window before it is saved.
TEST_F(BarcodeTypes, FieldsAreNumberedInTheirKindAndNameAColumnOfThePaymentModality) {
    int64_t tipo = 0;
    with_types(237, [&](TF_Banco_Detalhe& d) {
        person.expect_modal("F_TipoCodBar", [&](TForm& f) {
            auto& t = type_editor(f);
            ui::type_text(f, "Arrecadação");
            // The first field: the type is stored first; a valid column copied into the description.
            person.expect_modal("F_Config_Boleto", [&](TForm& c) {
                auto& e = field_editor(c);
                // The type's own editor has not been saved yet, but a field needs the key of a
                // stored type, so its row must already be there when the field editor opens.
                EXPECT_EQ(connection->query("SELECT COUNT(*) FROM VESKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237")[0][0]
                              .AsInteger(),
                          1);
                EXPECT_EQ(c.ActiveControl(), e.DBEdit2);
                // The editor proposes the next ORDEM by itself: 1 for the first field, 2 for the
                // one after it.
                EXPECT_EQ(e.DBEdit1->Text(), "1");
                EXPECT_EQ(e.rgTipo->ItemIndex(), 0);
                ui::type_text(c, "CAMPO_LIVRE");
                // Moving the focus to DBEdit4 is what leaves the name field, and leaving it with a
                // valid name fills the empty description checked on the next line.
                type_into(c, *e.DBEdit4, "20");
                EXPECT_EQ(e.DBEdit3->Text(), "CAMPO_LIVRE");
                type_into(c, *e.DBEdit5, "25");
                ui::click(*e.B_Grava);
            });
            ui::click(*t.b_Adiciona);
            EXPECT_EQ(t.Q_Config_Boleto->RecordCount(), 1);

            // The next one: a name in small letters or of no column is refused, on leaving the
            // field and on saving; a valid name keeps a description already typed.
            person.expect_modal("F_Config_Boleto", [&](TForm& c) {
                auto& e = field_editor(c);
                EXPECT_EQ(e.DBEdit1->Text(), "2");
                for (const char* wrong : {"codigo_compensacao", "NAO_EXISTE"}) {
                    SCOPED_TRACE(wrong);
                    // Thirty backspaces are more than any name tried here needs
                    // (codigo_compensacao has 18 characters), so each round starts from an empty
                    // field.
                    type_into(c, *e.DBEdit2, std::string(30, '\b') + wrong);
                    // Set up only after the name was typed: the dialog belongs to the focus change
                    // made by the next call, and "Banco" must still reach DBEdit3 after it.
                    person.expect_dialog("Nome de Campo Inválido!", mtError, mrOk);
                    type_into(c, *e.DBEdit3, std::string(30, '\b') + "Banco");
                    EXPECT_EQ(e.DBEdit3->Text(), "Banco");
                    // The same message is expected a second time because saving checks the name
                    // again, even though the person has already dismissed it once.
                    person.expect_dialog("Nome de Campo Inválido!", mtError, mrOk);
                    ui::click(*e.B_Grava);
                    EXPECT_TRUE(c.Visible());
                }
                // Queued before F3 is pressed, since the search window runs modally inside that
                // key press. The name it returns replaces the last refused one.
                person.expect_modal("F_PesquisaGlobal", [](TForm& s) {
                    auto& search = dynamic_cast<TF_PesquisaGlobal&>(s);
                    EXPECT_EQ(search.Query->Fields[0]->FieldName, "Nome do Campo");
                    ASSERT_TRUE(search.Query->Locate("Nome do Campo", Variant("CODIGO_COMPENSACAO")));
                    ui::click(*search.B_OK);
                });
                e.DBEdit2->SetFocus();
                ui::press_key(c, VK_F3);
                type_into(c, *e.DBEdit4, "1");
                // The description typed during the refusals survives the valid name; the automatic
                // copy seen with the first field fills an empty description only.
                EXPECT_EQ(e.DBEdit3->Text(), "Banco");
                type_into(c, *e.DBEdit5, "3");
                ui::click(*e.B_Grava);
            });
            ui::click(*t.b_Adiciona);
            // The key is read while the editor and its table are still open, for the query made
            // after the forms are gone.
            tipo = t.MainTable->FieldByName("ID_TIPO_CODBAR")->AsLargeInt();
            ui::click(*t.B_Grava);
        });
        ui::click(*d.bt_AdicionaTpCodBar);
    });
    // The fields carry no bank of their own, hence the bar at the end with nothing behind it.
    EXPECT_EQ(fields_of(tipo), (std::vector<std::string>{"1|CAMPO_LIVRE|CAMPO_LIVRE|20|25|0|",
                                                         "2|CODIGO_COMPENSACAO|Banco|1|3|0|"}));
}

// The answers are played through in turn: no at the first question, yes then no, and then plain
// deletions until the list is empty.
TEST_F(BarcodeTypes, DeletingATypeWithFieldsAsksTwiceAndTheFieldsGoFirst) {
    with_types(341, [&](TF_Banco_Detalhe& d) {
        ASSERT_TRUE(d.Q_TipoCodBar->Locate("ID_TIPO_CODBAR", Variant::FromInt64(bank.tipo_codbar)));
        // A no here ends the deletion at once, so no second question is queued and the three
        // fields stay.
        person.expect_dialog(ui::Containing("Existem registros de campos para esse tipo de CodBar."), mrNo);
        ui::click(*d.bt_ExcluirTpCodBar);
        EXPECT_EQ(fields_of(bank.tipo_codbar).size(), 3u);

        person.expect_dialog("Existem registros de campos para esse tipo de CodBar.\r\n"
                             "Deseja excluir eles para poder continuar?",
                             mrYes)
            .expect_dialog("Deseja excluir registro?", mtConfirmation, mrNo);
        ui::click(*d.bt_ExcluirTpCodBar);
        // The first yes already removes the fields, and refusing the second question does not
        // bring them back; just the type remains.
        EXPECT_TRUE(fields_of(bank.tipo_codbar).empty());
        EXPECT_EQ(types_of(341).size(), 2u);
        // Deleting in the tab must not post or cancel the bank's own record, which the detail
        // still holds in edit.
        EXPECT_EQ(d.MainTable->State(), dsEdit);

        // With the fields gone, the question about them is not asked again. The other type has
        // none either, so each deletion takes a single yes.
        person.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
        ui::click(*d.bt_ExcluirTpCodBar);
        person.expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
        ui::click(*d.bt_ExcluirTpCodBar);
        EXPECT_TRUE(types_of(341).empty());

        // On an empty list both buttons answer with a message and stop, before any question or
        // copy window.
        person.expect_dialog("Não foi encontrado nenhum \"Tipo de CodBar\" para ser excluído!", mrOk);
        ui::click(*d.bt_ExcluirTpCodBar);
        person.expect_dialog("Não foi encontrado nenhum \"Tipo de CodBar\" para ser copiado!", mrOk);
        ui::click(*d.b_copiaTpCodBar);
    });
}

// A type that a title's modality row names stays, and its fields with it: they go in the type's
// own delete, which the database refuses.
TEST_F(BarcodeTypes, ATypeThatAModalityNamesKeepsItsFieldsWhenItsDeleteIsRefused) {
    // This row refers to the type by its key, which is what makes the database refuse the delete.
    connection->execute("INSERT INTO VESKA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR,"
                        " CODIGO_BANCO_MODALIDADE, ID_TIPO_CODBAR) VALUES (1, 1, 341, :1)",
                        {Variant::FromInt64(bank.tipo_codbar)});
    std::string shown;
    with_types(341, [&](TF_Banco_Detalhe& d) {
        ASSERT_TRUE(d.Q_TipoCodBar->Locate("ID_TIPO_CODBAR", Variant::FromInt64(bank.tipo_codbar)));
        person.expect_dialog(ui::Containing("Existem registros de campos para esse tipo de CodBar."), mrYes)
            .expect_dialog("Deseja excluir registro?", mtConfirmation, mrYes);
        expect_error_window(&shown);
        // The click may end with EAbort after the error window has shown the reason, and the test
        // accepts that as well as a quiet return. Any other exception still fails it.
        try {
            ui::click(*d.bt_ExcluirTpCodBar);
        } catch (const EAbort&) {
        }
        // The refusal must not leave a transaction open behind the form.
        EXPECT_FALSE(connection->in_transaction());
    });
    EXPECT_EQ(shown,
              "o tipo de código de barras não pode ser excluído: há modalidades de pagamento de títulos com ele "
              "(TITULO_PAGAR_MODALIDADE)\r\n");
    EXPECT_EQ(types_of(341).size(), 2u);
    // All three fields are back, which shows that their removal was undone together with the
    // refused delete.
    EXPECT_EQ(fields_of(bank.tipo_codbar).size(), 3u);
}

// An unknown bank is tried first and then corrected in the same window, so the copy also proves
// that a refusal leaves the form usable.
TEST_F(BarcodeTypes, ATypeIsCopiedWithItsFieldsToAValidBankOnly) {
    with_types(341, [&](TF_Banco_Detalhe& d) {
        ASSERT_TRUE(d.Q_TipoCodBar->Locate("ID_TIPO_CODBAR", Variant::FromInt64(bank.tipo_codbar)));
        person.expect_modal("F_Copia_Config_Boleto", [&](TForm& f) {
            auto& c = dynamic_cast<TF_Copia_Config_Boleto&>(f);
            EXPECT_EQ(c.L_BancoOrigem->Caption, "341 - Itaú");
            EXPECT_EQ(c.L_TipoCodBarOrigem->Caption, std::to_string(bank.tipo_codbar) + " - Boleto padrão");
            type_into(f, *c.edtBanco, "999");
            person.expect_dialog("Banco Destino informado (999) não encontrado !\r\nInforme um Banco válido!", mrOk);
            ui::click(*c.B_OK);
            EXPECT_TRUE(f.Visible());
            // The refusal puts the focus back on the bank number, where three backspaces remove
            // "999" before the valid code is typed.
            EXPECT_EQ(f.ActiveControl(), c.edtBanco);
            type_into(f, *c.edtBanco, "\b\b\b237");
            ui::press_key(f, VK_TAB);
            // Taking the focus away altogether makes sure the edit has been left before the bank's
            // name is read from the label.
            f.SetActiveControl(nullptr);
            EXPECT_EQ(c.L_NomeBancoDestino->Caption, "Bradesco");
            ui::click(*c.B_OK);
        });
        ui::click(*d.b_copiaTpCodBar);
        // The list must still stand on the source type after the copy, so that the person's next
        // action doesn't hit another row.
        EXPECT_EQ(d.Q_TipoCodBar->FieldByName("ID_TIPO_CODBAR")->AsLargeInt(), bank.tipo_codbar);
    });
    // The copy arrives with the flag 0 although its source is the default, so it can't bring a
    // second default into the destination bank.
    EXPECT_EQ(types_of(237), (std::vector<std::string>{"Boleto padrão|0"}));
    const int64_t copia = connection->query("SELECT ID_TIPO_CODBAR FROM VESKA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 237")
                              .at(0).at(0).AsInt64();
    std::vector<std::string> expected = fields_of(bank.tipo_codbar);
    // The lines of fields_of end in an empty bank column, so adding the code gives for example
    // "...|0|237", which is what the copied fields must hold.
    for (std::string& line : expected) line += "237";  // the source's fields carry no bank
    EXPECT_EQ(fields_of(copia), expected);
    EXPECT_FALSE(connection->in_transaction());
}

// The round without a host transaction must come first: the product added in the second round
// stays committed and would spoil the first round's count of 0.
TEST_F(BarcodeTypes, ACopyThatFailsHalfwayLeavesNothingOfIt) {
    for (bool host_transaction : {false, true}) {
        SCOPED_TRACE(host_transaction);
        // The key the copy's second field will take is already used.
        const int64_t next = fixtures::next_value(*connection, "VESKA_FIN.SQ_CONFIG_BOLETO");
        // Clears the field planted by the round before, so that a single row holds the blocked
        // key.
        connection->execute("DELETE FROM VESKA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = :1",
                            {Variant::FromInt64(other_type)});
        fixtures::add_barcode_field(*connection, {.tipo_codbar = other_type});
        // If next is 100, the fixture's field takes 101 and the copy's fields would take 102 and
        // 103. Moving the planted field to next + 3, which is 103, lets the first copied field in
        // and makes the second one collide.
        connection->execute("UPDATE VESKA_FIN.CONFIG_BOLETO SET SEQUENCIAL_CONFIG_BOLETO = :1 WHERE ID_TIPO_CODBAR = :2",
                            {Variant::FromInt64(next + 3), Variant::FromInt64(other_type)});
        // Inside the host's transaction, its own work stands and is committed with the copy's end.
        if (host_transaction) {
            connection->start_transaction();
            // Stands for work the host had pending. The product must survive although the copy
            // made in the same transaction is undone.
            fixtures::add_product(*connection, 9, "Do anfitrião");
        }
        copy_to_237_failing();
        EXPECT_TRUE(types_of(237).empty());
        EXPECT_EQ(count("VESKA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 237"), 0);
        // Holds in both rounds: after the failed copy, the transaction the host had started is
        // over as well.
        EXPECT_FALSE(connection->in_transaction());
        EXPECT_EQ(count("VESKA_FIN.PRODUTO_FINANCEIRO"), host_transaction ? 1 : 0);
    }
}

void BarcodeTypes::copy_to_237_failing() {
    with_types(341, [&](TF_Banco_Detalhe& d) {
        ASSERT_TRUE(d.Q_TipoCodBar->Locate("ID_TIPO_CODBAR", Variant::FromInt64(bank.tipo_codbar)));
        person.expect_modal("F_Copia_Config_Boleto", [&](TForm& f) {
            auto& c = dynamic_cast<TF_Copia_Config_Boleto&>(f);
            type_into(f, *c.edtBanco, "237");
            // The beginning of the message is fixed and the cause follows it, so the match is on
            // the fixed part. The failure is reported in this dialog, and the click on B_OK
            // returns normally.
            person.expect_dialog(ui::Containing("Problemas ao Copiar Tipo. Processo Cancelado!\r\n\r\n"), mrOk);
            ui::click(*c.B_OK);
        });
        ui::click(*d.b_copiaTpCodBar);
    });
}

}  // namespace
