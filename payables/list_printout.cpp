// The listing of the payable-title list: the titles the list shows, with the state boxes and
// the company it was searched with, and the totals of the four amounts.
#include <memory>

#include "forms/U_Preview.h"
#include "payables/U_Titulo_Pagar.h"
#include "platform/ui/Application.h"
#include "routines/U_VESKA.h"

namespace {

// Shared by the detail and the totals so that both read alike. It has a single section, so a
// negative amount takes the same form with a minus sign.
constexpr const char* kFormatoValorListagem = "##,##0.00";

// One table of these entries drives the captions, the detail texts and the totals, which is what
// keeps the three aligned. The valor flag selects right alignment, the amount format and a total
// in the summary.
struct ColunaListagem {
    const char* cabecalho;
    const char* campo;
    double left, width;
    bool valor;
};

// The columns of the detail, left to right, in millimetres of the printable width (197 mm).
constexpr ColunaListagem kColunasListagem[] = {
    {"Emp.", "CODIGO_EMPRESA", 0, 8, false},
    {"Chave", "SEQUENCIAL_TITULO_PAGAR", 9, 14, false},
    {"Esp.", "CODIGO_ESPECIE", 24, 8, false},
    {"Número", "NUMERO_TITULO", 33, 20, false},
    {"Favorecido", "RAZAO_SOCIAL_FORNECEDOR", 54, 31, false},
    {"Emissão", "DATA_EMISSAO", 86, 14, false},
    {"Vencimento", "DATA_VENCIMENTO", 101, 14, false},
    // Each amount takes the width of the largest its column holds, 99.999.999.999,99, and of
    // a total a little past it (100.000.000.000,00), so that no amount is drawn cut.
    {"Vr. Original", "VALOR", 116, 19.5, true},
    {"Vr. Aberto", "VALOR_ABERTO", 136.5, 19.5, true},
    {"Vr. Atualizado", "VALOR_ATUALIZADO", 157, 19.5, true},
    {"Vr.Pago", "VALOR_PAGO", 177.5, 19.5, true},
};

// The band is the owner, so the objects go with the report. Every object starts 4 high; the logo,
// the title, the boxes and the lines change Height afterwards.
template <class T>
T* coloca(TppBand* band, const char* nome, double left, double top, double width, int tamanho) {
    auto* c = new T(band);
    c->Name = nome;
    c->Left = left;
    c->Top = top;
    c->Width = width;
    c->Height = 4;
    c->Font.Size = tamanho;
    return c;
}

TppLabel* rotulo(TppBand* band, const std::string& nome, const std::string& texto, double left,
                 double top, double width, int tamanho = 7) {
    auto* l = coloca<TppLabel>(band, nome.c_str(), left, top, width, tamanho);
    l->Caption = texto;
    return l;
}

// Spans the full printable width of 197, the same at which the last column ends: 177.5 + 19.5.
void linha(TppBand* band, const char* nome, double top) {
    auto* l = coloca<TppLine>(band, nome, 0, top, 197, 7);
    l->Height = 1;
}

}  // namespace

// Builds the report once and leaves blank what is known only at print time: the state boxes and
// the company are filled by B_PrintClick, the logo and the user by ppRelatorioBeforePrint.
// DS_TituloPagar and B_Print must exist before the call.
void TF_Titulo_Pagar::CriaRelatorio() {
    B_Print->SetEnabled(true);  // the list prints its own listing
    ppDBPipeline1 = new TppDBPipeline(this);
    ppDBPipeline1->Name = "ppDBPipeline1";
    ppDBPipeline1->UserName = "Q_TituloPagar";
    ppDBPipeline1->DataSource = DS_TituloPagar;

    ppRelatorio = new TppReport(this);
    ppRelatorio->Name = "ppRelatorio";
    ppRelatorio->DataPipeline = ppDBPipeline1;
    ppRelatorio->PrinterSetup.DocumentName = "Listagem de Títulos a Pagar";
    ppRelatorio->BeforePrint = [this](TObject* s) { ppRelatorioBeforePrint(s); };

    TppBand* header = ppRelatorio->HeaderBand();
    header->Height = 27;
    ppImage1 = coloca<TppImage>(header, "ppImage1", 0, 0, 30, 7);
    ppImage1->Height = 12;
    ppImage1->Stretch = true;
    auto* titulo = rotulo(header, "ppLabelTitulo", "Listagem de Títulos a Pagar", 0, 2, 197, 12);
    titulo->TextAlignment = taCenter;
    titulo->Font.Style = fsBold;
    titulo->Height = 6;  // room for the letters' feet at 12 points
    // Holds the addresses of the members so that the loop can assign them. The order must match
    // estados and the copies in B_PrintClick, or a box would stand beside the wrong state.
    TmyCheckBox** caixas[] = {&myCheckBox1, &myCheckBox2, &myCheckBox3, &myCheckBox4};
    const char* estados[] = {"Abertos", "Liquidados", "Vencidos", "PagFor"};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        *caixas[i] = coloca<TmyCheckBox>(header, ("myCheckBox" + n).c_str(), 24.0 * i, 14, 3, 7);
        (*caixas[i])->Height = 3;
        // Each state takes 24 mm, with its text 4 mm after the box: for the third, i = 2, the box
        // stands at 48 and the text at 52.
        rotulo(header, "ppLabelEstado" + n, estados[i], 24.0 * i + 4, 14, 18);
    }
    rotulo(header, "ppLabelEmpresaTitulo", "Empresa:", 100, 14, 14);
    ppLabelEmpresa = rotulo(header, "ppLabelEmpresa", "", 114, 14, 83);
    int n = 0;
    for (const ColunaListagem& c : kColunasListagem) {
        auto* l = rotulo(header, "ppLabelColuna" + std::to_string(++n), c.cabecalho, c.left, 21, c.width);
        l->Font.Style = fsBold;
        if (c.valor) l->TextAlignment = taRightJustify;
    }
    // The captions start at 21 and are 4 high, so the line at 25.5 passes just below them and
    // within the 27 of the band.
    linha(header, "ppLineCabecalho", 25.5);

    TppBand* detail = ppRelatorio->DetailBand();
    detail->Height = 4.5;
    n = 0;
    for (const ColunaListagem& c : kColunasListagem) {
        // Left and width are those of the caption above. At 0.25 from the top and 4 high the text
        // fits in the band's 4.5.
        auto* t = coloca<TppDBText>(detail, ("ppDBText" + std::to_string(++n)).c_str(), c.left, 0.25, c.width, 7);
        t->DataPipeline = ppDBPipeline1;
        t->DataField = c.campo;
        if (c.valor) {
            t->DisplayFormat = kFormatoValorListagem;
            t->TextAlignment = taRightJustify;
        }
    }

    TppBand* summary = ppRelatorio->SummaryBand();
    summary->Visible = true;
    summary->Height = 6;
    linha(summary, "ppLineTotal", 0.5);
    rotulo(summary, "ppLabelTotal", "Total", 54, 1.5, 20)->Font.Style = fsBold;
    n = 0;
    for (const ColunaListagem& c : kColunasListagem) {
        // Only amounts are totalled. The counter grows after this test, so the totals are named
        // ppDBCalc1 to ppDBCalc4 whatever the position of their columns.
        if (!c.valor) continue;
        auto* t = coloca<TppDBCalc>(summary, ("ppDBCalc" + std::to_string(++n)).c_str(), c.left, 1.5, c.width, 7);
        t->DataPipeline = ppDBPipeline1;
        t->DataField = c.campo;
        t->DisplayFormat = kFormatoValorListagem;
        t->TextAlignment = taRightJustify;
        t->Font.Style = fsBold;
    }

    TppBand* footer = ppRelatorio->FooterBand();
    footer->Height = 8;
    linha(footer, "ppLineRodape", 1);
    rotulo(footer, "ppLabelSistema", "VESKA - Sistemas Corporativos", 0, 2.5, 50);
    rotulo(footer, "ppLabelEmissao", "Emissão:", 62, 2.5, 12);
    auto* data = coloca<TppSystemVariable>(footer, "ppSystemVariable1", 74, 2.5, 30, 7);
    data->VarType = vtPrintDateTime;
    // In this format nn stands for the minutes, as mm is taken by the month.
    data->DisplayFormat = "mm/dd/yyyy h:nn:ss";
    auto* pagina = coloca<TppSystemVariable>(footer, "ppSystemVariable2", 110, 2.5, 30, 7);
    pagina->VarType = vtPageNoDesc;
    ppLabelUsuario = rotulo(footer, "ppLabelUsuario", "", 147, 2.5, 50);
    ppLabelUsuario->TextAlignment = taRightJustify;
}

void TF_Titulo_Pagar::ppRelatorioBeforePrint(TObject*) {
    // Tag turns to 1 after the first attempt, successful or not, so the logo is asked for once per
    // window and a failure is not repeated at each print.
    if (ppImage1->Tag == 0) {
        // A missing or unreadable logo leaves the image empty; the listing prints without it.
        try {
            std::unique_ptr<TBitmap> logo = GetLogotipoEmpresa();
            ppImage1->Picture.SetBitmap(logo.get());
        } catch (const std::exception&) {
            ppImage1->Picture.SetBitmap(nullptr);
        }
        ppImage1->Tag = 1;
    }
    // Outside the Tag test on purpose of order: the user's name is written again at every print.
    ppLabelUsuario->Caption = "Usuário: " + GetUsuario();
}

void TF_Titulo_Pagar::B_PrintClick(TObject* Sender) {
    // Any other sender is ignored, so calling this handler from code with another object prints
    // nothing.
    if (Sender != B_Print) return;
    // The boxes are copied at the moment of printing, since the report is built only once and
    // would otherwise keep the states of an earlier print.
    myCheckBox1->Checked = CheckBox1->Checked();
    myCheckBox2->Checked = CheckBox2->Checked();
    myCheckBox3->Checked = CheckBox3->Checked();
    myCheckBox4->Checked = CheckBox4->Checked();
    // The company is left blank when its query is closed, lacks the column or stands past its last
    // row; the pointer is tested before it is used.
    TField* empresa = Q_Empresa->Active() ? Q_Empresa->FindField("RAZAO_SOCIAL") : nullptr;
    ppLabelEmpresa->Caption = empresa && !Q_Empresa->Eof() ? empresa->AsString() : "";

    // The listing walks the list's rows; the list comes back to the row it was on.
    const int linha_atual = Q_TituloPagar->Active() ? Q_TituloPagar->RecNo() : 0;
    // A row number of 0 means the list was closed or had no current row, and then nothing is
    // restored. The query is tested again because it may have been closed while the preview was
    // open.
    auto restaura = [&] {
        if (linha_atual > 0 && Q_TituloPagar->Active()) Q_TituloPagar->SetRecNo(linha_atual);
    };
    std::unique_ptr<TF_Preview> preview(new TF_Preview(Application()));
    try {
        preview->Execute(ppRelatorio);
    } catch (...) {
        // The preview is destroyed before the row is restored, here and on the normal path, so
        // that nothing it does while closing can move the list again. The exception then goes on
        // to the caller.
        preview.reset();
        restaura();
        throw;
    }
    preview.reset();
    restaura();
}
