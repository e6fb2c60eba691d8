// TF_Titulo_Pagar_Detalhe: the due dates of an incoming invoice ("&Vencimentos" on the tab "Nota
// Entrada") and the tab "Hist. Cancelamento Baixa" with the title's cancelled settlements.
#include <memory>

#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/invoices/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menus.h"

// Creates the button, its pop-up twin and the cancellation grid. The history query only gets its
// text here; AbreHistoricoCancelamento() binds the title and opens it.
void TF_Titulo_Pagar_Detalhe::cria_vencimentos_e_cancelamentos() {
    SpeedButton6 = new TSpeedButton(this);
    SpeedButton6->Name = "SpeedButton6";
    SpeedButton6->SetParent(TabSheet6);
    SpeedButton6->Caption = "&Vencimentos";
    SpeedButton6->OnClick = [this](TObject* s) { SpeedButton6Click(s); };
    Vencimentos1 = new TMenuItem(this);
    Vencimentos1->Name = "Vencimentos1";
    Vencimentos1->Caption = "&Vencimentos";
    // The menu item has no enabled state of its own: it asks the button's, so disabling
    // SpeedButton6 closes both ways to the due dates.
    Vencimentos1->OnClick = [this](TObject*) {
        if (SpeedButton6->Enabled()) SpeedButton6->Click();
    };
    auto* menu = new TPopupMenu(this);
    menu->Name = "PopupMenuNotaEntrada";
    menu->Items().Add(Vencimentos1);
    gbNotaEntrada->PopupMenu = menu;

    Q_HistoricoCancelamento = new TQuery(this);
    Q_HistoricoCancelamento->Name = "Q_HistoricoCancelamento";
    Q_HistoricoCancelamento->DatabaseName = "Data_Base";
    Q_HistoricoCancelamento->SQL.SetText(
        "SELECT data_criacao, data, usuario, valor\r\n"
        "  FROM veska_fin.historico_cancelamento_liquida\r\n"
        " WHERE tipo = 'P' AND id_documento = :sequencial_titulo\r\n"
        " ORDER BY data_criacao DESC");
    Q_HistoricoCancelamento->ParamByName("sequencial_titulo")->DataType = ftFloat;
    Q_HistoricoCancelamento->AfterOpen = [this](TDataSet* d) { Q_HistoricoCancelamentoAfterOpen(d); };
    dsHistoricoCancelamento = new TDataSource(this);
    dsHistoricoCancelamento->SetDataSet(Q_HistoricoCancelamento);
    grdHistorico = new TcxGrid(this);
    grdHistorico->Name = "grdHistorico";
    grdHistorico->SetParent(tbHistoricoCancelamentoBaixa);
    grdHistoricoDBTableView1 = new TcxGridDBTableView(this);
    grdHistoricoDBTableView1->Name = "grdHistoricoDBTableView1";
    grdHistoricoDBTableView1->DataController.DataSource = dsHistoricoCancelamento;
    // The grid is a plain history: the three switches keep a person from changing, adding or
    // removing rows through it.
    grdHistoricoDBTableView1->OptionsData.Editing = false;
    grdHistoricoDBTableView1->OptionsData.Inserting = false;
    grdHistoricoDBTableView1->OptionsData.Deleting = false;
    grdHistoricoDBTableView1->OptionsView.GroupByBox = false;
    grdHistorico->ActiveView = grdHistoricoDBTableView1;
    // Field name, then heading. DATA_CRIACAO is shown as the moment of the cancellation and DATA
    // as that of the settlement that was cancelled.
    const char* colunas[][2] = {{"DATA_CRIACAO", "Cancelamento"}, {"USUARIO", "Usuário"}, {"DATA", "Baixa"},
                                {"VALOR", "Valor"}};
    for (const auto& c : colunas) {
        TcxGridDBColumn* col = grdHistoricoDBTableView1->CreateColumn();
        col->DataBinding.FieldName = c[0];
        col->Caption = c[1];
    }
}

// Closing first matters: an open query would keep the rows of the title it was opened for. A title
// without cancellations simply gives an empty grid.
void TF_Titulo_Pagar_Detalhe::AbreHistoricoCancelamento() {
    Q_HistoricoCancelamento->Close();
    Q_HistoricoCancelamento->ParamByName("sequencial_titulo")->SetValue(tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_HistoricoCancelamento->Open();
}

void TF_Titulo_Pagar_Detalhe::Q_HistoricoCancelamentoAfterOpen(TDataSet* DataSet) {
    DataSet->FieldByName("VALOR")->DisplayFormat = "##,###,##0.00";
}

void TF_Titulo_Pagar_Detalhe::SpeedButton6Click(TObject*) {
    // An invoice has to be loaded; with the query closed there would be no current row to read the
    // key from.
    if (!Q_NotaEntrada->Active() || Q_NotaEntrada->IsEmpty()) return;
    const TField* nota = Q_NotaEntrada->FieldByName("SEQUENCIAL_NOTA_ENTRADA");
    // An empty key or one below 1, such as 0, stands for no invoice, so nothing is opened.
    if (nota->IsNull() || nota->AsFloat() < 1) return;
    Application()->CreateForm(F_Titulo_Pagar_Vencimentos_Notas_Entrada);
    // The destructor frees the form on every way out of this method, an exception from ShowModal()
    // included, and clears the global pointer so that it does not dangle.
    struct Libera {
        ~Libera() { FreeAndNil(F_Titulo_Pagar_Vencimentos_Notas_Entrada); }
    } libera;
    // Has to be set before ShowModal(), which returns only once the form has been closed.
    F_Titulo_Pagar_Vencimentos_Notas_Entrada->pb_Sequencial_Nota_Entrada = nota->AsInteger();
    F_Titulo_Pagar_Vencimentos_Notas_Entrada->ShowModal();
}
