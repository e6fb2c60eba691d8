/*
 * Runs a modal window around a page viewer, where giving the focus to the page-number field is
 * what generates the report. Execute attaches the report and shows the window; FormShow then moves
 * the focus to NumEdit1, and NumEdit1Enter generates once per showing, guarded by Executed.
 * Navigation goes to the viewer, whose page and status events write back to the field and the
 * status line. Printing and saving to PDF both work from the pages the viewer already holds.
 */
#include "forms/U_Preview.h"

#include <algorithm>
#include <limits>

#include "platform/core/SysUtils.h"
#include "platform/report/PdfRender.h"
#include "platform/report/PrintSink.h"
#include "platform/ui/Dialogs.h"

namespace {

// Scrolling a page with Page Up / Page Down moves this many increments of the scroll bar.
constexpr int kPageScrollSteps = 10;

// A control of the window, placed on `parent`.
template <class Control>
Control* make(TForm* form, TWinControl* parent, const char* name) {
    // The form is the owner and frees the control with itself; the parent only decides where it
    // appears.
    auto* c = new Control(form);
    c->Name = name;
    c->SetParent(parent);
    return c;
}

// The menu owns the item as well as listing it. The click handler is left for the constructor to
// bind.
TMenuItem* menu_item(TPopupMenu* menu, const char* name, const char* caption, TShortCut shortcut) {
    auto* item = new TMenuItem(menu);
    item->Name = name;
    item->Caption = caption;
    item->ShortCut = shortcut;
    menu->Items().Add(item);
    return item;
}

}  // namespace

TF_Preview::TF_Preview(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_Preview";
    Caption = "Visualização";

    ToolBar1 = make<TToolBar>(this, this, "ToolBar1");
    B_Sair = make<TButton>(this, ToolBar1, "B_Sair");
    B_Sair->Caption = "&Sair";
    B_Sair->Hint = "Fechar a janela";
    B_Sair->TabStop = false;
    B_Imprime = make<TButton>(this, ToolBar1, "B_Imprime");
    B_Imprime->Caption = "&Imprime";
    B_Imprime->Hint = "Imprimir o relatório";
    B_Imprime->TabStop = false;
    B_Arquivo = make<TButton>(this, ToolBar1, "B_Arquivo");
    B_Arquivo->Caption = "&Arquivo";
    B_Arquivo->Hint = "Salvar o relatório em arquivo PDF";
    B_Arquivo->TabStop = false;
    // Execute shows this button again when the report allows printing to a file.
    B_Arquivo->SetVisible(false);

    GroupBox1 = make<TGroupBox>(this, ToolBar1, "GroupBox1");
    Label2 = make<TLabel>(this, GroupBox1, "Label2");
    Label2->Caption = "Paginação";
    SpeedButton3 = make<TSpeedButton>(this, GroupBox1, "SpeedButton3");
    SpeedButton3->Caption = "|◀";  // the glyph, drawn as text
    SpeedButton3->Hint = "Primeira página";
    SpeedButton4 = make<TSpeedButton>(this, GroupBox1, "SpeedButton4");
    SpeedButton4->Caption = "◀";  // the glyph, drawn as text
    SpeedButton4->Hint = "Página anterior";
    NumEdit1 = make<TNumEdit>(this, GroupBox1, "NumEdit1");
    NumEdit1->SetAlignment(taCenter);
    // With 0 decimals the field refuses the separator key. The call also rewrites the text as a
    // number, so the control's name no longer stands there as a placeholder.
    NumEdit1->SetDecimals(0);
    NumEdit1->Font.Style |= fsBold;
    NumEdit1->Hint = "Ir para a página ...";
    NumEdit1->TabOrder = 0;
    SpeedButton5 = make<TSpeedButton>(this, GroupBox1, "SpeedButton5");
    SpeedButton5->Caption = "▶";  // the glyph, drawn as text
    SpeedButton5->Hint = "Próxima página";
    SpeedButton6 = make<TSpeedButton>(this, GroupBox1, "SpeedButton6");
    SpeedButton6->Caption = "▶|";  // the glyph, drawn as text
    SpeedButton6->Hint = "Última página";

    GroupBox2 = make<TGroupBox>(this, ToolBar1, "GroupBox2");
    GroupBox2->TabOrder = 1;
    Label3 = make<TLabel>(this, GroupBox2, "Label3");
    Label3->Caption = "Zoom";
    AdrockComboBox1 = make<TComboBox>(this, GroupBox2, "AdrockComboBox1");
    AdrockComboBox1->Hint = "Zoom";
    AdrockComboBox1->Style = csDropDownList;
    // The order of these items is a contract with AdrockComboBox1Change, which picks the zoom by
    // index alone. An item added or moved here needs the same change there.
    for (const char* item : {"Largura da Página", "Página Inteira", "Tamanho Normal", "10%", "25%", "50%", "75%",
                             "100%", "150%"})
        AdrockComboBox1->Items.Add(item);

    ppViewer1 = new TppViewer(this);
    ppViewer1->Name = "ppViewer1";
    ppViewer1->SetParent(this);
    ppViewer1->Color = clBtnShadow;
    ppViewer1->DeadSpace = 30;
    ppViewer1->PageColor = clWindow;
    ppViewer1->SetZoomPercentage(100);
    // Page width is set last and matches item 0 of the zoom list, the one FormShow selects.
    ppViewer1->SetZoomSetting(zsPageWidth);

    Panel1 = make<TPanel>(this, this, "Panel1");
    Panel1->TabStop = false;
    L_Status = make<TLabel>(this, Panel1, "L_Status");
    L_Status->Caption = "...";
    L_Status->Font.Style |= fsBold;

    PopupMenu1 = new TPopupMenu(this);
    PopupMenu1->Name = "PopupMenu1";
    Imprime1 = menu_item(PopupMenu1, "Imprime1", "Imprime", ShortCut('P', ssCtrl));
    Irparapgina1 = menu_item(PopupMenu1, "Irparapgina1", "Ir para página ...", ShortCut('G', ssCtrl));
    Zoom1 = menu_item(PopupMenu1, "Zoom1", "Zoom", ShortCut('Z', ssCtrl));
    Sair1 = menu_item(PopupMenu1, "Sair1", "Sair", ShortCut(VK_ESCAPE, ssNone));
    PopupMenu = PopupMenu1;

    // Handlers are bound only after every control exists. Bound earlier, an event raised during
    // setup could reach a pointer not yet set: the viewer's status handler writes to L_Status,
    // which is created after the viewer.
    OnShow = [this](TObject* s) { FormShow(s); };
    NumEdit1->OnEnter = [this](TObject* s) { NumEdit1Enter(s); };
    NumEdit1->OnExit = [this](TObject* s) { NumEdit1Exit(s); };
    NumEdit1->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { NumEdit1KeyDown(s, k, sh); };
    AdrockComboBox1->OnChange = [this](TObject* s) { AdrockComboBox1Change(s); };
    ppViewer1->OnPageChange = [this](TObject* s) { ppViewer1PageChange(s); };
    ppViewer1->OnStatusChange = [this](TObject* s) { ppViewer1StatusChange(s); };
    SpeedButton3->OnClick = [this](TObject* s) { SpeedButton3Click(s); };
    SpeedButton4->OnClick = [this](TObject* s) { SpeedButton4Click(s); };
    SpeedButton5->OnClick = [this](TObject* s) { SpeedButton5Click(s); };
    SpeedButton6->OnClick = [this](TObject* s) { SpeedButton6Click(s); };
    B_Imprime->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
    B_Sair->OnClick = [this](TObject* s) { B_SairClick(s); };
    B_Arquivo->OnClick = [this](TObject* s) { B_ArquivoClick(s); };
    Imprime1->OnClick = [this](TObject* s) { B_ImprimeClick(s); };
    Irparapgina1->OnClick = [this](TObject* s) { Irparapgina1Click(s); };
    Zoom1->OnClick = [this](TObject* s) { Zoom1Click(s); };
    Sair1->OnClick = [this](TObject* s) { B_SairClick(s); };
}

// The report must be attached before ShowModal, because showing the window already generates it. A
// null report hides the PDF button, and NumEdit1Enter then has nothing to generate.
void TF_Preview::Execute(TppReport* Report) {
    ppViewer1->SetReport(Report);
    B_Arquivo->SetVisible(Report && Report->AllowPrintToFile);
    ShowModal();
}

void TF_Preview::FormShow(TObject* /*Sender*/) {
    Executed = false;
    // The list shows its first item; the viewer keeps its own zoom.
    AdrockComboBox1->OnChange = nullptr;
    // The handler is detached for another reason too: it ends by focusing NumEdit1, which would
    // start the report before the step below that is meant to do so.
    AdrockComboBox1->SetItemIndex(0);
    AdrockComboBox1->OnChange = [this](TObject* s) { AdrockComboBox1Change(s); };
    // The page field is the first control of the window: it takes the focus as the window
    // opens, which generates the report (again, on a later showing).
    if (ActiveControl() == NumEdit1) SetActiveControl(nullptr);
    // If the field was still the active control from an earlier showing, setting it again would be
    // no change of focus and its enter event would not come; clearing it first makes this a real
    // entry.
    SetActiveControl(NumEdit1);
}

// Coming back to the field later, for example from the zoom list, must not generate the report
// again. Executed is set after the call, so if generating throws, the next entry tries again.
void TF_Preview::NumEdit1Enter(TObject* /*Sender*/) {
    if (Executed) return;
    if (TppReport* report = ppViewer1->Report()) report->PrintToDevices();
    Executed = true;
}

// Leaving the field counts as confirming it, just like Enter. No range is set on NumEdit1, so its
// own exit check lets any number through to here.
void TF_Preview::NumEdit1Exit(TObject* /*Sender*/) { IrParaPagina(); }

void TF_Preview::IrParaPagina() {
    // The field holds whole numbers only; one past any page count still names the last page.
    const double typed = std::clamp(NumEdit1->Value(), 0.0, static_cast<double>(std::numeric_limits<int>::max()));
    // The clamp above keeps this conversion within int: a typed 5000000000 arrives as 2147483647,
    // and -3 arrives as 0.
    ppViewer1->GotoPage(StrToInt(FloatToStrFixed(typed, 0)));
}

// The focus normally rests in the page field, so the keys that scroll and turn pages are handled
// here. A handled key is set to 0, even when there was nowhere left to go; other keys, digits
// among them, return untouched and remain the field's.
void TF_Preview::NumEdit1KeyDown(TObject* /*Sender*/, Word& Key, TShiftState Shift) {
    TppScrollBar& vert = ppViewer1->ScrollBox.VertScrollBar;
    TppScrollBar& horz = ppViewer1->ScrollBox.HorzScrollBar;
    const bool ctrl = (Shift & ssCtrl) != 0;
    switch (Key) {
    case VK_RETURN:
        IrParaPagina();
        break;
    case VK_PRIOR:
        // Scrolls within the page first; only at its top does the key go to the previous page, and
        // then to the bottom of it, so that reading backwards carries on. With an increment of 8
        // one press moves 80.
        if (!vert.AtStart()) {
            vert.SetPosition(vert.Position() - kPageScrollSteps * vert.Increment);
        } else if (ppViewer1->AbsolutePageNo() > 1) {
            ppViewer1->PriorPage();
            vert.SetPosition(vert.Max());
        }
        break;
    case VK_NEXT:
        // The mirror of Page Up: at the bottom of a page the next one opens at its top, and on the
        // last page nothing moves.
        if (!vert.AtEnd()) {
            vert.SetPosition(vert.Position() + kPageScrollSteps * vert.Increment);
        } else if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
            ppViewer1->NextPage();
            vert.SetPosition(0);
        }
        break;
    case VK_HOME:
        // Ctrl makes Home and End jump to the first or last page; without it they move within the
        // current page.
        if (ctrl)
            ppViewer1->FirstPage();
        else
            vert.SetPosition(0);
        break;
    case VK_END:
        if (ctrl)
            ppViewer1->LastPage();
        else
            vert.SetPosition(vert.Max());
        break;
    case VK_UP: vert.SetPosition(vert.Position() - vert.Increment); break;
    case VK_DOWN: vert.SetPosition(vert.Position() + vert.Increment); break;
    case VK_LEFT: horz.SetPosition(horz.Position() - horz.Increment); break;
    case VK_RIGHT: horz.SetPosition(horz.Position() + horz.Increment); break;
    default: return;
    }
    Key = 0;
}

// The cases follow the order of the items added in the constructor. Items 2 and 7 both mean 100
// percent, and an index outside the list leaves the zoom as it is.
void TF_Preview::AdrockComboBox1Change(TObject* /*Sender*/) {
    switch (AdrockComboBox1->ItemIndex()) {
    case 0: ppViewer1->SetZoomSetting(zsPageWidth); break;
    case 1: ppViewer1->SetZoomSetting(zsWholePage); break;
    case 2: ppViewer1->SetZoomPercentage(100); break;
    case 3: ppViewer1->SetZoomPercentage(10); break;
    case 4: ppViewer1->SetZoomPercentage(25); break;
    case 5: ppViewer1->SetZoomPercentage(50); break;
    case 6: ppViewer1->SetZoomPercentage(75); break;
    case 7: ppViewer1->SetZoomPercentage(100); break;
    case 8: ppViewer1->SetZoomPercentage(150); break;
    default: break;
    }
    // The focus goes back to the page field so that the scrolling keys work again straight after a
    // zoom choice.
    NumEdit1->SetFocus();
}

// Keeps the field in step with the viewer. A stale number would do harm, since leaving the field
// goes to whatever page it holds.
void TF_Preview::ppViewer1PageChange(TObject* /*Sender*/) { NumEdit1->SetValue(ppViewer1->AbsolutePageNo()); }

void TF_Preview::ppViewer1StatusChange(TObject* /*Sender*/) { L_Status->Caption = ppViewer1->Status(); }

void TF_Preview::SpeedButton3Click(TObject* /*Sender*/) { ppViewer1->FirstPage(); }
void TF_Preview::SpeedButton4Click(TObject* /*Sender*/) { ppViewer1->PriorPage(); }
void TF_Preview::SpeedButton5Click(TObject* /*Sender*/) { ppViewer1->NextPage(); }
void TF_Preview::SpeedButton6Click(TObject* /*Sender*/) { ppViewer1->LastPage(); }

// The print dialog offers the pages shown; the chosen range and copies go to the printer.
void TF_Preview::B_ImprimeClick(TObject* /*Sender*/) {
    // These are the pages already generated, so printing does not run the report again.
    const report::Document& pages = ppViewer1->Pages();
    if (pages.page_count() == 0) return;
    TPrintDialog dialog(nullptr);
    dialog.AllowPages = true;
    dialog.MinPage = 1;
    dialog.MaxPage = pages.page_count();
    if (!dialog.Execute()) return;
    report::Document chosen;
    chosen.title = pages.title;
    // A first or last page of 0 or less counts as not chosen and means the whole report on that
    // side. The last page is also capped at the page count, as page() is called for each number in
    // the range.
    const int from = dialog.FromPage > 0 ? dialog.FromPage : 1;
    const int to = dialog.ToPage > 0 ? std::min(dialog.ToPage, pages.page_count()) : pages.page_count();
    // Copies are laid out one whole set after another: pages 8 to 12 of a 10-page report, in 2
    // copies, give 8, 9, 10, 8, 9, 10. A copy count below 1 still prints one set.
    for (int copy = 0; copy < std::max(dialog.Copies, 1); ++copy)
        for (int p = from; p <= to; ++p) chosen.pages.push_back(pages.page(p));
    // The viewer prints them and its status says where they went.
    ppViewer1->Print(chosen);
}

void TF_Preview::B_ArquivoClick(TObject* /*Sender*/) {
    const report::Document& pages = ppViewer1->Pages();
    if (pages.page_count() == 0) return;
    TSaveDialog dialog(nullptr);
    dialog.Title = "Salvar relatório";
    dialog.Filter = "Arquivo PDF (*.pdf)|*.pdf";
    dialog.DefaultExt = "pdf";
    dialog.InitialDir = report::output_folder();
    // The report's title becomes the suggested file name; an untitled report is offered as
    // "relatorio.pdf".
    dialog.FileName = (pages.title.empty() ? std::string("relatorio") : pages.title) + ".pdf";
    if (!dialog.Execute()) return;
    std::string path = dialog.FileName;
    // A bare name is placed in the dialog's initial folder, while a name containing '/' is taken
    // as the path it is.
    if (path.find('/') == std::string::npos) path = IncludeTrailingPathDelimiter(dialog.InitialDir) + path;
    // The extension is compared in lower case, so "vendas.PDF" stays as typed, whereas "vendas.v2"
    // has another extension and becomes "vendas.v2.pdf".
    if (LowerCase(ExtractFileExt(path)) != ".pdf") path += ".pdf";
    report::write_pdf(pages, path);
}

// Closing ends the modal loop, so Execute returns to its caller.
void TF_Preview::B_SairClick(TObject* /*Sender*/) { Close(); }

// Entering the field also selects its number, so the digits typed next replace it.
void TF_Preview::Irparapgina1Click(TObject* /*Sender*/) { NumEdit1->SetFocus(); }

// Moving the focus from the page field to the list fires NumEdit1Exit first, so a page number
// typed but not confirmed takes effect now.
void TF_Preview::Zoom1Click(TObject* /*Sender*/) { AdrockComboBox1->SetFocus(); }
