// TF_Titulo_Pagar_Detalhe: the tab "Conversão", the titles on the origin and on the destination
// side of the conversion the title took part in.
#include <string>

#include "payables/title_list.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/temporary_query.h"

namespace {

// One side of the conversion; `valor` is the item's value on the origin side and the title's
// on the destination side, where a title is listed once.
std::string sql_lado(const char* lado, const char* valor, bool distinto) {
    // DISTINCT collapses a destination title that several items point to, since its own T.VALOR
    // repeats on every row. The origin side does without it because I.VALOR belongs to the item:
    // two items of equal value on one title must both be listed. ORDER BY 3 means the third
    // column, "Chave", so a column inserted before it changes the order.
    return std::string("SELECT ") + (distinto ? "DISTINCT " : "") +
           "/*PRG #4044*/ T.CODIGO_EMPRESA_LOCAL \"Local\", T.CODIGO_EMPRESA \"Empresa\",\r\n"
           "       T.SEQUENCIAL_TITULO_PAGAR \"Chave\", E.CODIGO_ESPECIE \"Esp\", T.NUMERO_TITULO \"Número Título\",\r\n"
           "       T.DATA_EMISSAO \"Emissão\", T.DATA_VENCIMENTO \"Vencimento\", " +
           valor +
           " \"Valor\", T.CODIGO_FORNECEDOR \"Fornecedor\",\r\n"
           "       C.SEQUENCIAL_CONVERSAO \"Conversão\", C.DATA \"Data\"\r\n"
           "  FROM VESKA_FIN.TITULO_PAGAR T\r\n"
           "  JOIN VESKA_FIN.ITEM_CONVERSAO_PAGAR I ON I." +
           lado +
           " = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "  JOIN VESKA_FIN.CONVERSAO_TITULO_PAGAR C ON C.SEQUENCIAL_CONVERSAO = I.SEQUENCIAL_CONVERSAO\r\n"
           "                                        AND C.CODIGO_EMPRESA = I.CODIGO_EMPRESA\r\n"
           "  JOIN VESKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
           " WHERE I.SEQUENCIAL_CONVERSAO = :SEQUENCIAL_CONVERSAO\r\n"
           " ORDER BY 3";
}

}  // namespace

// Builds from the data outwards: queries, then data sources, then the panel and grids that bind to
// them. The queries stay closed here; MostraConversao() supplies the conversion number and opens
// them.
void TF_Titulo_Pagar_Detalhe::cria_aba_conversao() {
    auto consulta = [this](const char* name, const std::string& sql) {
        auto* q = new TQuery(this);
        q->Name = name;
        q->DatabaseName = "Data_Base";
        q->SQL.SetText(sql);
        // The parameter is born from the SQL text, so the text has to be set before it is looked
        // up.
        q->ParamByName("SEQUENCIAL_CONVERSAO")->DataType = ftFloat;
        // The field objects come with the opening, so the format is applied again after each one.
        q->AfterOpen = [](TDataSet* d) { d->FieldByName("Valor")->DisplayFormat = ",0.00;-,0.00"; };
        return q;
    };
    Q_ConversaoOrigem = consulta("Q_ConversaoOrigem", sql_lado("SEQUENCIAL_TITULO_ORIGEM", "I.VALOR", false));
    Q_ConversaoDestino = consulta("Q_ConversaoDestino", sql_lado("SEQUENCIAL_TITULO_DESTINO", "T.VALOR", true));
    DS_ConversaoOrigem = new TDataSource(this);
    DS_ConversaoOrigem->SetDataSet(Q_ConversaoOrigem);
    DS_ConversaoDestino = new TDataSource(this);
    DS_ConversaoDestino->SetDataSet(Q_ConversaoDestino);
    pConversao = new TPanel(this);
    pConversao->Name = "pConversao";
    pConversao->SetParent(tbs_Conversao);
    // These texts read the destination query: "Conversão" is the same on all its rows, while
    // "Valor" follows the current row of the destination grid.
    for (const char* campo : {"Conversão", "Data", "Valor"}) {
        auto* texto = new TDBText(this);
        texto->SetParent(pConversao);
        texto->DataSource = DS_ConversaoDestino;
        texto->DataField = campo;
    }
    auto grade = [this](const char* name, TDataSource* ds) {
        auto* g = new TDBGrid(this);
        g->Name = name;
        g->SetParent(tbs_Conversao);
        g->DataSource = ds;
        g->ReadOnly = true;
        // Each name is both the column's field and its heading, so it must match an alias in
        // sql_lado() to the letter, accents included.
        for (const char* c : {"Local", "Empresa", "Chave", "Esp", "Número Título", "Emissão", "Vencimento", "Valor"}) {
            TColumn* col = g->Columns.Add();
            col->FieldName = c;
            col->Title.Caption = c;
        }
        return g;
    };
    dbg_Origem = grade("dbg_Origem", DS_ConversaoOrigem);
    dbg_Destino = grade("dbg_Destino", DS_ConversaoDestino);
    dbg_Origem->OnDrawColumnCell = [this](TObject* s, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        dbg_OrigemDrawColumnCell(s, r, c, col, st);
    };
    dbg_Destino->OnDrawColumnCell = [this](TObject* s, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        dbg_DestinoDrawColumnCell(s, r, c, col, st);
    };
}

// Looks for a conversion that has the title on either side, then loads both sides of it. When the
// title is in conversions 7 and 12, only the first row is read and the ORDER BY makes that 7.
void TF_Titulo_Pagar_Detalhe::MostraConversao() {
    const Variant chave = tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    auto q = payables::temporaria(this,
                                  "SELECT /*PRG #4044*/ SEQUENCIAL_CONVERSAO FROM VESKA_FIN.ITEM_CONVERSAO_PAGAR\r\n"
                                  " WHERE SEQUENCIAL_TITULO_ORIGEM = :sequencial OR SEQUENCIAL_TITULO_DESTINO = :sequencial\r\n"
                                  " ORDER BY SEQUENCIAL_CONVERSAO");
    TParam* p = q->ParamByName("sequencial");
    p->DataType = ftFloat;
    p->SetValue(chave);
    q->Open();
    // Without a conversion the number is 0, and both sides are still reopened with it, so that the
    // rows of the title shown before do not stay in the grids.
    const double conversao = q->IsEmpty() ? 0 : q->Fields[0]->AsFloat();
    for (TQuery* lado : {Q_ConversaoOrigem, Q_ConversaoDestino}) {
        lado->Close();
        lado->ParamByName("SEQUENCIAL_CONVERSAO")->SetAsFloat(conversao);
        lado->Open();
    }
    // The origin side shows the tab first; the destination side's setting stands.
    tbs_Conversao->SetTabVisible(!Q_ConversaoOrigem->IsEmpty());
    tbs_Conversao->SetTabVisible(!Q_ConversaoDestino->IsEmpty());
}

namespace {

// Paints one cell for either grid. A selected row in the focused grid is white; otherwise the
// title being viewed is navy and bold, and the rest is black. While a row is painted, `lado`
// stands on that row, which is why its "Chave" can be compared with `atual`.
void desenha(TDBGrid& grade, TQuery& lado, const Variant& atual, const TRect& Rect, int DataCol, TColumn* Column,
             TGridDrawState State) {
    TCanvas* canvas = grade.Canvas();
    // A row selected in the grid without the focus falls through, so the viewed title keeps its
    // navy there.
    if ((State & gdSelected) && grade.Focused()) {
        canvas->Font.Color = clWhite;
        canvas->Font.Style = 0;
    } else if (!atual.IsNullOrEmpty() && lado.FieldByName("Chave")->AsFloat() == atual.AsFloat()) {
        canvas->Font.Color = clNavy;
        canvas->Font.Style = fsBold;
    } else {
        // Colour and style are set in every branch because the canvas keeps the font of the cell
        // painted before; without this the bold would spread to later rows.
        canvas->Font.Color = clBlack;
        canvas->Font.Style = 0;
    }
    // Comes last, as it draws the text with the font chosen above.
    grade.DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::dbg_OrigemDrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column,
                                                       TGridDrawState State) {
    // The key to highlight is taken from the current row of the list's query, so the bold row
    // follows the list.
    desenha(*dbg_Origem, *Q_ConversaoOrigem, lista_->Q_TituloPagar->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value(), Rect,
            DataCol, Column, State);
}

void TF_Titulo_Pagar_Detalhe::dbg_DestinoDrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column,
                                                        TGridDrawState State) {
    desenha(*dbg_Destino, *Q_ConversaoDestino, lista_->Q_TituloPagar->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value(),
            Rect, DataCol, Column, State);
}
