/*
 * Asks for a destination bank and runs a prepared block that copies one bar-code type and its
 * fields there. The source type comes from idTipoCodBarOrigem, which the caller must set before
 * OK. The bank can be typed or searched with F3 or the button, and its name is shown when the edit
 * is left; only OK refuses an unknown bank. OK then runs the copy under its own transaction, or
 * under a savepoint when one is already open, and ends in the base class's OK.
 */
#include "banking/U_Copia_Config_Boleto.h"

#include "banking/screen_parts.h"
#include "forms/C_PesquisaGlobal.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Database.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace {

// Makes a label with an empty caption, in bold navy to set the source values apart from the plain
// captions beside them.
TLabel* source_label(TForm& form, const char* name) {
    TLabel* label = banking::add_label(form, form, name, "");
    label->Font.Style = fsBold;
    label->Font.Color = clNavy;
    return label;
}

}  // namespace

TF_Copia_Config_Boleto::TF_Copia_Config_Boleto(TComponent* AOwner) : TFilter(AOwner) {
    Name = "F_Copia_Config_Boleto";
    Caption = "Copiar Configuração do Boleto de um Banco para Outro";
    Label1 = banking::add_label(*this, *this, "Label1", "Banco Origem");
    L_BancoOrigem = source_label(*this, "L_BancoOrigem");
    Label2 = banking::add_label(*this, *this, "Label2", "Tipo CodBar");
    L_TipoCodBarOrigem = source_label(*this, "L_TipoCodBarOrigem");

    edtBanco = new TNumEdit(this);
    edtBanco->Name = "edtBanco";
    edtBanco->SetParent(this);
    // A bank code is a whole number used as an identifier, so it takes no decimals and shows no
    // thousands separator.
    edtBanco->SetDecimals(0);
    edtBanco->SetShowSeparator(false);
    edtBanco->TabOrder = 0;
    edtBanco->OnExit = [this](TObject* s) { edtBancoExit(s); };
    edtBanco->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { edtBancoKeyDown(s, k, sh); };
    Label3 = banking::add_label(*this, *this, "Label3", "Banco Destino", edtBanco);
    b_banco = banking::add_speed_button(*this, *this, "b_banco", "");
    b_banco->OnClick = [this](TObject* s) { b_bancoClick(s); };
    L_NomeBancoDestino = banking::add_label(*this, *this, "L_NomeBancoDestino", "");

    // The source type and its fields are copied to the destination bank; the new type takes
    // the sequence's next value, which its fields then read back as CURRVAL. Without a source
    // type nothing is inserted.
    Q_ExecCopia = new TQuery(this);
    Q_ExecCopia->Name = "Q_ExecCopia";
    Q_ExecCopia->DatabaseName = "Data_Base";
    // Parameters are bound by name: the source id appears three times and the destination twice,
    // yet B_OKClick sets each name once. A renamed parameter must be changed there too.
    Q_ExecCopia->SQL.SetText(
        "BEGIN /*PRG #3564*/\n"
        "  INSERT INTO VESKA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO)\n"
        "  SELECT VESKA_FIN.SQ_TIPO_CODBAR.NEXTVAL, :Codigo_Banco_Destino, T.DESCRICAO\n"
        "    FROM VESKA_FIN.TIPO_CODBAR T\n"
        "   WHERE T.ID_TIPO_CODBAR = :id_tipo_codbar_origem;\n"
        "  INSERT INTO VESKA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO, ID_TIPO_CODBAR, CODIGO_BANCO, ORDEM,\n"
        "                                       DESCRICAO, NOME_CAMPO, POSICAO, TAMANHO, TIPO)\n"
        "  SELECT VESKA_FIN.SQ_CONFIG_BOLETO.NEXTVAL, VESKA_FIN.SQ_TIPO_CODBAR.CURRVAL, :Codigo_Banco_Destino,\n"
        "         C.ORDEM, C.DESCRICAO, C.NOME_CAMPO, C.POSICAO, C.TAMANHO, C.TIPO\n"
        "    FROM VESKA_FIN.CONFIG_BOLETO C\n"
        "   WHERE C.ID_TIPO_CODBAR = :id_tipo_codbar_origem\n"
        "     AND EXISTS (SELECT 1 FROM VESKA_FIN.TIPO_CODBAR T WHERE T.ID_TIPO_CODBAR = :id_tipo_codbar_origem)\n"
        "   ORDER BY C.TIPO, C.ORDEM;\n"
        "END;");
}

void TF_Copia_Config_Boleto::b_bancoClick(TObject*) {
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(
        "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM VESKA_FIN.BANCO"
        " WHERE UPPER(NOME) LIKE :wordsearch ORDER BY NOME");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant codigo = F_PesquisaGlobal->Open();
    // A cancelled search keeps the bank that was entered before.
    if (codigo.IsNullOrEmpty()) return;
    edtBanco->SetValue(codigo.AsFloat());
    // Setting the value from code does not leave the edit, so the exit handler is called directly
    // to refresh the name.
    edtBancoExit(edtBanco);
}

// Only shows the name and never blocks the user. The value 0 stands for no bank entered and clears
// the label without a lookup.
void TF_Copia_Config_Boleto::edtBancoExit(TObject*) {
    const double codigo = edtBanco->Value();
    if (codigo == 0) {
        L_NomeBancoDestino->Caption = "";
        return;
    }
    L_NomeBancoDestino->Caption =
        GetValorCampo("VESKA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", Variant(codigo)).AsString();
}

void TF_Copia_Config_Boleto::edtBancoKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_F3) b_banco->Click();
}

void TF_Copia_Config_Boleto::B_OKClick(TObject* Sender) {
    const double destino = edtBanco->Value();
    // Looking up the code by itself is an existence test. A value of 0 is looked up like any other
    // code. Abort then leaves before a transaction is opened and before the base OK runs.
    if (GetValorCampo("VESKA_FIN.BANCO", "CODIGO_BANCO", "CODIGO_BANCO", "", Variant(destino)).IsNullOrEmpty()) {
        Application()->MessageBox("Banco Destino informado (" + edtBanco->Text() + ") não encontrado !\r\n" +
                                      "Informe um Banco válido!",
                                  ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
        edtBanco->SetFocus();
        Abort();
    }
    TDatabase* database = Q_ExecCopia->Database();
    // Inside a transaction the caller has open, the copy stands or falls under a savepoint of
    // its own; the transaction is committed all the same, as the copy always ends.
    const bool own = !database->InTransaction();
    // own records who opened the transaction and decides how a failure is undone. It has to be
    // read before StartTransaction, after which InTransaction would be true in both cases.
    if (own) database->StartTransaction();
    else database->connection().savepoint("COPIA_TIPO_CODBAR");
    try {
        Q_ExecCopia->ParamByName("id_tipo_codbar_origem")->SetAsFloat(idTipoCodBarOrigem);
        Q_ExecCopia->ParamByName("Codigo_Banco_Destino")->SetAsFloat(destino);
        Q_ExecCopia->ExecSQL();
        // Releasing the savepoint only drops the marker; the copied rows stay part of the open
        // transaction.
        if (!own) database->connection().release_savepoint("COPIA_TIPO_CODBAR");
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        // A transaction opened here is rolled back whole. In the caller's transaction only the
        // work since the savepoint is undone, so the caller's earlier changes survive.
        if (own) {
            database->Rollback();
        } else {
            database->connection().rollback_to_savepoint("COPIA_TIPO_CODBAR");
            database->connection().release_savepoint("COPIA_TIPO_CODBAR");
        }
        Application()->MessageBox("Problemas ao Copiar Tipo. Processo Cancelado!\r\n\r\n" + e.Message,
                                  ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
    }
    // After a failure in a transaction opened here, Rollback has already ended it and there is
    // nothing to commit. In the caller's transaction this commits the caller's earlier work as
    // well, so the caller finds its transaction closed.
    if (database->InTransaction()) database->Commit();
    TFilter::B_OKClick(Sender);
}
