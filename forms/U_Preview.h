#pragma once
// TF_Preview: the library's preview window for pipeline reports. A maximised modal window
// around the page viewer, with page navigation, a page-number field, a zoom list, printing
// and a status line; a report that allows printing to a file is also offered to a PDF file. The caller creates it, calls Execute with its report (once or more) and
// frees it; the report stays the caller's.
#include "forms/NumEdit.h"
#include "platform/report/ppViewer.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Preview : public TForm {
public:
    explicit TF_Preview(TComponent* AOwner);

    // Attaches the report to the viewer and shows the window modally until it is closed.
    void Execute(TppReport* Report);

    TppViewer* ppViewer1;
    TPanel* Panel1;
    TLabel* L_Status;
    TToolBar* ToolBar1;
    TButton* B_Sair;
    TButton* B_Imprime;
    TButton* B_Arquivo;  // shown for a report that allows printing to a file
    TGroupBox* GroupBox1;  // "Paginação"
    TLabel* Label2;
    TSpeedButton* SpeedButton3;
    TSpeedButton* SpeedButton4;
    TNumEdit* NumEdit1;
    TSpeedButton* SpeedButton5;
    TSpeedButton* SpeedButton6;
    TGroupBox* GroupBox2;  // "Zoom"
    TLabel* Label3;
    TComboBox* AdrockComboBox1;
    TPopupMenu* PopupMenu1;
    TMenuItem* Imprime1;
    TMenuItem* Irparapgina1;
    TMenuItem* Zoom1;
    TMenuItem* Sair1;

    void FormShow(TObject* Sender);
    void NumEdit1Enter(TObject* Sender);
    void NumEdit1Exit(TObject* Sender);
    void NumEdit1KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void AdrockComboBox1Change(TObject* Sender);
    void ppViewer1PageChange(TObject* Sender);
    void ppViewer1StatusChange(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void SpeedButton5Click(TObject* Sender);
    void SpeedButton6Click(TObject* Sender);
    void B_ImprimeClick(TObject* Sender);
    // Saves the pages shown as a PDF file the person names.
    void B_ArquivoClick(TObject* Sender);
    void B_SairClick(TObject* Sender);
    void Irparapgina1Click(TObject* Sender);
    void Zoom1Click(TObject* Sender);

private:
    // Goes to the page typed in the page field.
    void IrParaPagina();
    bool Executed = false;
};
