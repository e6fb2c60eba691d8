/*
 * Form for entering an occurrence on a payable title. The occurrence code, typed or picked from
 * the search, is looked up on leaving its box, and the row found decides whether a complement is
 * accepted, with what mask and what initial text. The complement box is not bound to data: its
 * change handler copies the text into the record. The title's own values come from the detail form
 * passed to the constructor.
 */
#include "payables/occurrences/U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include <cmath>

#include "forms/C_PesquisaGlobal.h"
#include "payables/screen_parts.h"
#include "payables/temporary_query.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

namespace {

using payables::controle;

}  // namespace

// Only builds the text; DBEdit1Exit shows it and then aborts.
std::string ocorrencia_nao_permitida(const std::string& descricao) {
    return "Operação não permitida! Usuário: \"" + GetUsuario() + "\", não tem permissão na oocorrencia a pagar: \"" +
           descricao + "\".  Por favor, verifique!";
}

// Detalhe is kept as a plain pointer and read on each lookup that takes a complement, so it must
// outlive this form.
TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(TComponent* AOwner, TDataSource* Ocorrencias,
                                                                       TF_DetailGrid2* Detalhe)
    : TF_DetailGrid2(AOwner), detalhe_(Detalhe) {
    Name = "F_Titulo_Pagar_Detalhe_Ocorrencia";
    Caption = "Detalhes Ocorrências";
    TDataSource* ds = Ocorrencias;
    // Each box with its caption, so that the complement is told from the observation.
    TLabel* data = controle<TLabel>(this, this, "Label1", "Data");
    AdrockDBDateTimeEdit1 = controle<TDBDateEdit>(this, this, "AdrockDBDateTimeEdit1");
    data->FocusControl = AdrockDBDateTimeEdit1;
    AdrockDBDateTimeEdit1->DataSource = ds;
    AdrockDBDateTimeEdit1->DataField = "DATA";
    TLabel* ocorrencia = controle<TLabel>(this, this, "Label2", "Ocorrência");
    DBEdit1 = controle<TDBEdit>(this, this, "DBEdit1");
    ocorrencia->FocusControl = DBEdit1;
    DBEdit1->DataSource = ds;
    DBEdit1->DataField = "ID_OCORRENCIA_PAGAR";
    b_ocorrencia = controle<TSpeedButton>(this, this, "b_ocorrencia");
    b_ocorrencia->Hint = "Pesquisa a ocorrência (F3)";
    DBText1 = controle<TDBText>(this, this, "DBText1");
    DBText1->DataSource = ds;
    DBText1->DataField = "DESCRICAO_OCORRENCIA";
    TLabel* complemento = controle<TLabel>(this, this, "Label3", "Complemento");
    // Left without a data source because its mask and state change with the occurrence;
    // AdrockMaskEdit1Change does the storing.
    AdrockMaskEdit1 = controle<TMaskEdit>(this, this, "AdrockMaskEdit1");
    complemento->FocusControl = AdrockMaskEdit1;
    TLabel* observacao = controle<TLabel>(this, this, "Label4", "Observação");
    DBMemo1 = controle<TDBMemo>(this, this, "DBMemo1");
    observacao->FocusControl = DBMemo1;
    DBMemo1->DataSource = ds;
    DBMemo1->DataField = "OBSERVACAO";
    DBMemo1->MaxLength = 1024;
    FirstTabField = AdrockDBDateTimeEdit1;

    b_ocorrencia->OnClick = [this](TObject* s) { b_ocorrenciaClick(s); };
    DBEdit1->OnExit = [this](TObject* s) { DBEdit1Exit(s); };
    // F3 acts as the search button and respects its disabled state.
    DBEdit1->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
        if (Key == VK_F3 && b_ocorrencia->Enabled()) b_ocorrencia->Click();
    };
    AdrockMaskEdit1->OnChange = [this](TObject* s) { AdrockMaskEdit1Change(s); };
}

// The date box is enabled just long enough to take the focus, then disabled so that the date
// cannot be typed over.
void TF_Titulo_Pagar_Detalhe_Ocorrencia::FormShow(TObject* Sender) {
    AdrockDBDateTimeEdit1->SetEnabled(true);
    if (AdrockDBDateTimeEdit1->CanFocus()) AdrockDBDateTimeEdit1->SetFocus();
    // The whole part of a date value is the day and the fraction the time, so floor turns 45000.75
    // into midnight of day 45000. Opening an existing record for editing also renews its date.
    if (MainTable && (MainTable->State() == dsInsert || MainTable->State() == dsEdit))
        MainTable->FieldByName("DATA")->SetAsDateTime(std::floor(GetDataHoraServidor()));
    AdrockDBDateTimeEdit1->SetEnabled(false);
    // Clears what an earlier occurrence left in the box: mask, text, disabled state and colour.
    AdrockMaskEdit1->EditMask.clear();
    AdrockMaskEdit1->SetText("");
    AdrockMaskEdit1->SetEnabled(true);
    AdrockMaskEdit1->Color = clWindow;
    TF_DetailGrid2::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::b_ocorrenciaClick(TObject*) {
    TQuery* q = F_PesquisaGlobal->Query;
    q->Close();
    // Offers only occurrences the user is permitted to use; a code typed by hand skips this filter
    // and is tested in DBEdit1Exit.
    q->SQL.SetText(
        "SELECT /*PRG #4044*/ O.DESCRICAO \"Descrição\", O.ID_OCORRENCIA_PAGAR \"Código\"\r\n"
        "  FROM VESKA_FIN.OCORRENCIA_PAGAR O\r\n"
        " WHERE O.DESCRICAO LIKE :WordSearch\r\n"
        "   AND VESKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(O.ID_OCORRENCIA_PAGAR) = 1\r\n"
        " ORDER BY O.DESCRICAO");
    // The second column is the code, which goes into ID_OCORRENCIA_PAGAR below.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const Variant v = F_PesquisaGlobal->Open();
    // A null result means nothing was picked, and the record stays as it was.
    if (v.IsNull()) return;
    MainTable->FieldByName("ID_OCORRENCIA_PAGAR")->SetValue(v);
    // Setting the field does not leave the box, so the lookup is called directly.
    DBEdit1Exit(DBEdit1);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit1Exit(TObject*) {
    TQuery& h = *MainTable;
    auto q = payables::temporaria(
        this,
        "SELECT /*PRG #4044*/ TIPO_COMPLEMENTO, DESCRICAO, CAMPO_MODIFICACAO, COMPLEMENTO,\r\n"
        "       VESKA_FIN.PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO(ID_OCORRENCIA_PAGAR) PERMISSAO_USUARIO\r\n"
        "  FROM VESKA_FIN.OCORRENCIA_PAGAR WHERE ID_OCORRENCIA_PAGAR = :ID_OCORRENCIA_PAGAR");
    TParam* tipo = q->ParamByName("ID_OCORRENCIA_PAGAR");
    tipo->DataType = ftFloat;
    // An empty code matches no row, which ends in a cleared description.
    tipo->SetValue(h.FieldByName("ID_OCORRENCIA_PAGAR")->Value());
    q->Open();
    TField* complemento = h.FieldByName("COMPLEMENTO");
    if (!q->IsEmpty()) {
        complemento->EditMask.clear();
        // On refusal, Abort leaves before the description and complement are touched, but the
        // refused code is still in the record.
        if (q->FieldByName("PERMISSAO_USUARIO")->AsInteger() == 0) {
            MessageDlg(ocorrencia_nao_permitida(q->FieldByName("DESCRICAO")->AsString()), mtError, {mbOK});
            if (DBEdit1->CanFocus()) DBEdit1->SetFocus();
            Abort();
        }
        auto desabilita = [this](TColor cor) {
            AdrockMaskEdit1->SetEnabled(false);
            AdrockMaskEdit1->Color = cor;
        };
        // This COMPLEMENTO is the occurrence's flag, not the record's field of that name. Anything
        // but 1 stores a dot and closes the box.
        if (q->FieldByName("COMPLEMENTO")->AsInteger() != 1) {
            complemento->SetAsString(".");
            desabilita(clMenu);
        } else {
            AdrockMaskEdit1->SetEnabled(true);
            AdrockMaskEdit1->Color = clWindow;
            const std::string tipo_complemento = q->FieldByName("TIPO_COMPLEMENTO")->AsString();
            TQuery& titulo = *detalhe_->MainTable;
            if (tipo_complemento == "D") {
                // In a VCL mask the 0 after the semicolon drops the literals, so 05/03/2024 is
                // read as 05032024.
                AdrockMaskEdit1->EditMask = "!99/99/0000;0;";
            } else if (tipo_complemento == "C") {
                AdrockMaskEdit1->EditMask.clear();
                const std::string campo = q->FieldByName("CAMPO_MODIFICACAO")->AsString();
                // U and R start from the title's current number or bank number, ready to be
                // changed; G fixes a dot.
                if (campo == "U") {
                    AdrockMaskEdit1->SetText(titulo.FieldByName("NUMERO_TITULO")->AsString());
                } else if (campo == "R") {
                    AdrockMaskEdit1->SetText(titulo.FieldByName("NUMERO_TITULO_BANCO")->AsString());
                } else if (campo == "G") {
                    AdrockMaskEdit1->SetText(".");
                    desabilita(clBtnFace);
                }
            } else if (tipo_complemento == "V") {
                complemento->SetAsString(".");
                AdrockMaskEdit1->SetEnabled(false);
            }
        }
    }
    // An unknown code clears the description, so that the previous one does not remain beside it.
    h.FieldByName("DESCRICAO_OCORRENCIA")->SetValue(q->IsEmpty() ? Variant::Null() : q->FieldByName("DESCRICAO")->Value());
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::AdrockMaskEdit1Change(TObject*) {
    // FormShow clears the box in any table state, while a VCL field accepts values only during
    // insert or edit.
    if (!MainTable || (MainTable->State() != dsInsert && MainTable->State() != dsEdit)) return;
    MainTable->FieldByName("COMPLEMENTO")->SetAsString(AdrockMaskEdit1->Text());
}
