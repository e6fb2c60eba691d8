// TF_Titulo_Pagar_Detalhe, tab "Histórico Pagamento": the payment history grid (reversing
// movements drawn red), the summary totals by currency bound to the panel, the printed
// history; and the grid of tab "Histórico Aprovação".
#include <cmath>
#include <memory>

#include "forms/U_Preview.h"
#include "payables/title_list.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/history/history_queries.h"
#include "payables/screen_parts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace {

using payables::consulta;
using payables::controle;

using payables::colunas;

// The owner passed in is the form, so the pipeline lives as long as the window and needs no
// delete. It reads whatever row its source stands on at print time.
TppDBPipeline* pipeline(TComponent* owner, const char* name, TDataSource* source) {
    auto* p = new TppDBPipeline(owner);
    p->Name = name;
    p->DataSource = source;
    return p;
}

// Every object of the printed history is created through here and so starts from the same last two
// arguments, 4.5 and 8. A caller that needs another size changes Height or Font.Size on the
// result, as the logo, the title and the column captions do.
template <class Component>
Component* no_relatorio(TppBand* band, double left, double top, double width) {
    return payables::no_relatorio<Component>(band, left, top, width, 4.5, 8);
}

TppLabel* texto(TppBand* band, const std::string& caption, double left, double top, double width = 25) {
    auto* l = no_relatorio<TppLabel>(band, left, top, width);
    l->Caption = caption;
    return l;
}

// Binds by field name only, so a wrong campo is not caught when compiling. With the default empty
// formato the field's value is printed without a mask.
TppDBText* dado(TppBand* band, TppDBPipeline* p, const char* campo, double left, double top, double width,
                const char* formato = "", TAlignment alinhamento = taLeftJustify) {
    auto* t = no_relatorio<TppDBText>(band, left, top, width);
    t->DataPipeline = p;
    t->DataField = campo;
    t->DisplayFormat = formato;
    t->TextAlignment = alinhamento;
    return t;
}

// The second section serves negative amounts: 1234.5 prints with grouping and two decimals,
// -1234.5 the same with a leading minus, and zero falls under the first section as a plain zero
// with two decimals.
const char* const kValor = "#,0.00;-#,0.00";

}  // namespace

// Wires the history once for the life of the window and opens no query. Q_Baixa,
// DS_HistoricoAprovacao, lista_ and the panels, labels and texts it uses without creating must
// already exist. Opening Q_Baixa later sets the rest going: its AfterOpen formats the fields,
// picks the source of the open value and runs the two summary queries.
void TF_Titulo_Pagar_Detalhe::CriaHistorico() {
    // The server's moment is cut to its day, since the whole part of a date-time counts days:
    // 45000.75, six in the evening, becomes 45000, midnight. Setting it in BeforeOpen gives each
    // reopening the current day, even in a window left open overnight.
    Q_Baixa->BeforeOpen = [this](TDataSet*) { Q_Baixa->ParamByName("HOJE")->SetAsDateTime(std::floor(GetDataHoraServidor())); };
    Q_Baixa->AfterOpen = [this](TDataSet* d) { Q_BaixaAfterOpen(d); };
    DSQ_Baixa = new TDataSource(this);
    DSQ_Baixa->SetDataSet(Q_Baixa);
    DBGrid1 = controle<TDBGrid>(this, TabSheet3, "DBGrid1");
    DBGrid1->DataSource = DSQ_Baixa;
    DBGrid1->ReadOnly = true;
    colunas(DBGrid1, {{"CONCILIADO", "Conc."}, {"DATA", "Data"}, {"CODIGO_TIPO_BAIXA", "Tipo"}, {"CIFRA", "Moeda"},
                      {"VALOR_BRUTO", "Bruto"}, {"ACRESCIMOS", "Acréscimos"}, {"DESCONTOS", "Descontos"},
                      {"VALOR_LIQUIDO", "Líquido"}, {"VALOR_COTACAO", "Cotação"}, {"CODIGO_BANCO", "Banco"},
                      {"CODIGO_AGENCIA", "Agência"}, {"NUMERO_CONTA", "Conta"}, {"SITUACAO", "Situação"},
                      {"DOCUMENTO", "Documento"}, {"OBSERVACAO", "Observações"}, {"USUARIO", "Usuário"},
                      {"DATA_CRIACAO", "Data Criação"}, {"ORIGEM", "Origem"}});
    DBGrid1->OnDrawColumnCell = [this](TObject* s, const TRect& r, int c, TColumn* col, TGridDrawState st) {
        DBGrid1DrawColumnCell(s, r, c, col, st);
    };
    controle<TLabel>(this, pLegenda, "Label_Liquidacao", "Liquidação");
    controle<TLabel>(this, pLegenda, "Label_Estorno", "Estorno")->Font.Color = clRed;

    // Created here but left closed: both this query and Q_Resumo need the title's key, which
    // Q_BaixaAfterOpen supplies.
    Q_ConfigVeska = consulta(this, "Q_ConfigVeska", payables::config_moedas_sql());
    Q_Resumo = consulta(this, "Q_Resumo", payables::resumo_sql());
    // The formats are set after each opening, when the fields surely exist. The names must match
    // the columns of the summary statement, because FieldByName raises on an unknown one.
    Q_Resumo->AfterOpen = [](TDataSet* q) {
        for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
            q->FieldByName(c)->DisplayFormat = ",0.00";
    };
    DS_Resumo = new TDataSource(this);
    DS_Resumo->SetDataSet(Q_Resumo);

    // The summary rows: the title's own values, what each currency paid, what is open.
    TDataSource* titulo = lista_->DS_TituloPagar;
    TLabel* original = controle<TLabel>(this, pMoedaNacional, "Label_Original", "Original");
    DBTextOriginal = controle<TDBText>(this, pMoedaNacional, "DBTextOriginal");
    DBTextOriginal->DataSource = titulo;
    DBTextOriginal->DataField = "VALOR_TITULO";
    TLabel* atualizado = controle<TLabel>(this, pMoedaNacional, "Label_Atualizado", "Atualizado");
    DBTextAtualizado = controle<TDBText>(this, pMoedaNacional, "DBTextAtualizado");
    DBTextAtualizado->DataSource = titulo;
    DBTextAtualizado->DataField = "VALOR_ATUALIZADO";
    DBTextNacional = controle<TDBText>(this, pMoedaNacional, "DBTextNacional");
    // The three paid totals share the single row of DS_Resumo. DBText27 and DBText15 are not
    // created here, so they must exist before this loop dereferences them.
    for (auto [texto, campo] : {std::pair<TDBText*, const char*>{DBTextNacional, "VALOR_LIQUIDADO_N"},
                                {DBText27, "VALOR_LIQUIDADO1_E"}, {DBText15, "VALOR_LIQUIDADO2_E"}}) {
        texto->DataSource = DS_Resumo;
        texto->DataField = campo;
    }
    // Each row's value right after its caption, in the order the rows read.
    for (TControl* c : std::initializer_list<TControl*>{
             lbMoedaNacional, original, DBTextOriginal, atualizado,
             DBTextAtualizado, LbNacional, DBTextNacional, LbEstrangeira1, DBText27, LbEstrangeira2, DBText15, Label42,
             DBText11}) {
        // Taking a control off its parent and putting it back moves it to the end of the parent's
        // child list. Doing so for each control in turn makes that list follow the sequence above,
        // so a new row must be added at its reading position here.
        c->SetParent(nullptr);
        c->SetParent(pMoedaNacional);
    }
    controle<TLabel>(this, pCotacao, "Label_Cambio", "Câmbio");
    // These amounts come from the title's own row and not from the history, so they follow the
    // list's current record. The field name also forms the control's name, which means a field can
    // stand here only once.
    const std::pair<TPanel*, const char*> do_titulo[] = {{pCotacao, "VALOR_CAMBIO"},
                                                         {pCotacao, "COTACAO_HOJE"},
                                                         {pMoedaEstrangeira, "VALOR_TOTAL"},
                                                         {pMoedaEstrangeira, "VALOR_ATUALIZADO_DOLAR"},
                                                         {pMoedaEstrangeira, "VALOR_LIQUIDO_DOLAR"}};
    for (const auto& [painel, campo] : do_titulo) {
        auto* t = controle<TDBText>(this, painel, (std::string("DBText_") + campo).c_str());
        t->DataSource = titulo;
        t->DataField = campo;
    }
    b_imprimir->OnClick = [this](TObject* s) { b_imprimirClick(s); };
    PopupMenuHistorico = new TPopupMenu(this);
    PopupMenuHistorico->Name = "PopupMenuHistorico";
    MenuItem6 = new TMenuItem(PopupMenuHistorico);
    MenuItem6->Name = "MenuItem6";
    MenuItem6->Caption = "Imprime";
    PopupMenuHistorico->Items().Add(MenuItem6);
    MenuItem6->OnClick = [this](TObject* s) { MenuItem6Click(s); };
    // The menu is built after the grid, so the grid receives it here. Its one item goes through
    // MenuItem6Click, which shares the print button's path.
    DBGrid1->PopupMenu = PopupMenuHistorico;

    DBGridAprovacao = controle<TDBGrid>(this, tbsHistoricoAprovacao, "DBGridAprovacao");
    DBGridAprovacao->DataSource = DS_HistoricoAprovacao;
    DBGridAprovacao->ReadOnly = true;
    colunas(DBGridAprovacao, {{"TIPO", "Tipo"}, {"USUARIO", "Usuário"}, {"DATA", "Data"}});

    // The printed history: the title's header, one line per movement, the totals.
    RB_Relatorio = new TppReport(this);
    // One report object serves every print of this window. What depends on the title's state is
    // kept in RB_ members and adjusted by b_imprimirClick before each preview.
    RB_Relatorio->Name = "RB_Relatorio";
    RB_Relatorio->PrinterSetup.DocumentName = "Histórico Pagamento";
    TppDBPipeline* baixas = pipeline(this, "ppDBPipelineBaixa", DSQ_Baixa);
    TppDBPipeline* dados = pipeline(this, "ppDBPipelineTitulo", titulo);
    TppDBPipeline* resumo = pipeline(this, "ppDBPipelineResumo", DS_Resumo);
    // The movements drive the report: the detail band prints once per row of Q_Baixa. The title
    // and summary pipelines only feed single values to the header and summary bands.
    RB_Relatorio->DataPipeline = baixas;
    TppBand* h = RB_Relatorio->HeaderBand();
    RB_Logo = no_relatorio<TppImage>(h, 0, 0, 30);
    RB_Logo->Height = 12;
    RB_Logo->Stretch = true;
    auto* titulo_rel = texto(h, "Histórico Pagamento", 70, 0, 70);
    titulo_rel->Font.Size = 12;
    titulo_rel->Font.Style = fsBold;
    texto(h, "Empresa:", 0, 14, 18);
    dado(h, dados, "RAZAO_SOCIAL_EMPRESA", 19, 14, 90);
    texto(h, "N° Título:", 115, 14, 18);
    dado(h, dados, "NUMERO_TITULO", 134, 14, 60);
    texto(h, "Fornecedor:", 0, 19, 18);
    dado(h, dados, "RAZAO_SOCIAL_FORNECEDOR", 19, 19, 90);
    texto(h, "Vencimento:", 115, 19, 18);
    dado(h, dados, "DATA_VENCIMENTO", 134, 19, 20, "dd/mm/yyyy");
    texto(h, "Valor:", 155, 19, 10);
    dado(h, dados, "VALOR", 166, 19, 31, kValor, taRightJustify);
    // The columns touch each other: 35 + 21.5 = 56.5 is where the next one starts, and the last
    // ends at 179 + 18 = 197. Widening one means moving every column to its right. The valor flag
    // picks right alignment and the amount format.
    struct Coluna { const char* titulo; const char* campo; double left, width; bool valor; };
    // In 7 points, so that four amount columns take 99.999.999.999,99 each.
    const Coluna cols[] = {{"Conc.", "CONCILIADO", 0, 7, false},          {"Data", "DATA", 7, 15, false},
                           {"Tipo", "CODIGO_TIPO_BAIXA", 22, 6, false},   {"Moeda", "CIFRA", 28, 7, false},
                           {"Bruto", "VALOR_BRUTO", 35, 21.5, true},      {"Acréscimos", "ACRESCIMOS", 56.5, 21.5, true},
                           {"Descontos", "DESCONTOS", 78, 21.5, true},    {"Líquido", "VALOR_LIQUIDO", 99.5, 21.5, true},
                           {"Banco", "CODIGO_BANCO", 121, 7, false},      {"Agência", "CODIGO_AGENCIA", 128, 10, false},
                           {"Conta", "NUMERO_CONTA", 138, 15, false},     {"Documento", "DOCUMENTO", 153, 26, false},
                           {"Usuário", "USUARIO", 179, 18, false}};
    // The column captions stand at 25 and are 4.5 high, ending at 29.5, so the header needs 30 to
    // hold them.
    h->Height = 30;
    TppBand* d = RB_Relatorio->DetailBand();
    d->Height = 4.5;
    // Caption and data of a column take left and width from the same entry, which keeps them
    // aligned.
    for (const Coluna& c : cols) {
        TppLabel* cabecalho = texto(h, c.titulo, c.left, 25, c.width);
        cabecalho->TextAlignment = c.valor ? taRightJustify : taLeftJustify;
        cabecalho->Font.Size = 7;
        // The comparison goes through std::string so that the text is compared; two const char
        // pointers would compare addresses. DATA is the only column given a date format.
        dado(d, baixas, c.campo, c.left, 0, c.width, c.valor ? kValor : (c.campo == std::string("DATA") ? "dd/mm/yyyy" : ""),
             c.valor ? taRightJustify : taLeftJustify)
            ->Font.Size = 7;
    }
    // The summary rows stand 5 apart, from 2 to 22. b_imprimirClick relies on that step when it
    // places the open value.
    TppBand* s = RB_Relatorio->SummaryBand();
    s->Visible = true;
    s->Height = 30;
    texto(s, "Original", 120, 2);
    dado(s, dados, "VALOR", 150, 2, 30, kValor, taRightJustify);
    texto(s, "Atualizado", 120, 7);
    dado(s, dados, "VALOR_LIQUIDO", 150, 7, 30, kValor, taRightJustify);
    // This label and the following ones are kept in members because b_imprimirClick renames, hides
    // or moves them according to the currencies on the panel.
    RB_Liquidado1 = texto(s, "Liquidado", 120, 12);
    RB_ValorLiquidado1 = dado(s, resumo, "VALOR_LIQUIDADO_N", 150, 12, 30, kValor, taRightJustify);
    RB_Liquidado2 = texto(s, "Liquidado", 120, 17);
    RB_ValorLiquidado2 = dado(s, resumo, "VALOR_LIQUIDADO1_E", 150, 17, 30, kValor, taRightJustify);
    RB_EmAberto = texto(s, "Em Aberto", 120, 22);
    // Written when the print starts: by the summary the print has passed the history's last row.
    RB_ValorAberto = texto(s, "", 150, 22, 30);
    RB_ValorAberto->TextAlignment = taRightJustify;
    TppBand* f = RB_Relatorio->FooterBand();
    texto(f, "VESKA - Sistemas Corporativos (RB)", 0, 2, 70);
    texto(f, "Emissão :", 110, 2, 15);
    auto* emissao = no_relatorio<TppSystemVariable>(f, 126, 2, 35);
    emissao->VarType = vtPrintDateTime;
    auto* pagina = no_relatorio<TppSystemVariable>(f, 165, 2, 32);
    pagina->VarType = vtPageNoDesc;
    // The logo is fetched at the first print and not when the window is built. Tag marks the
    // attempt and is set before the fetch, so a failed fetch is not repeated at the next print.
    // The Exception is swallowed because the history can be printed without a logo.
    RB_Relatorio->BeforePrint = [this](TObject*) {
        if (!RB_Logo->Visible || RB_Logo->Tag != 0) return;
        RB_Logo->Tag = 1;
        try {
            auto logo = GetLogotipoEmpresa();
            RB_Logo->Picture.SetBitmap(logo.get());
        } catch (const Exception&) {
        }
    };
}

// The formats of the amounts; "Em Aberto" shows the history's open value, or the title's
// updated value while nothing was paid. The totals by currency follow the history.
void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(TDataSet*) {
    // FieldByName raises on a missing column, so the history statement must return all seven,
    // including those that the grid does not show.
    for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO",
                          "VALOR_COTACAO"})
        Q_Baixa->FieldByName(c)->DisplayFormat = "##,###,##0.00";
    // Must follow the loop, since it copies the format that the loop has just given VALOR_ABERTO.
    Q_Baixa->FieldByName("VALOR_LIQUIDADO")->DisplayFormat = Q_Baixa->FieldByName("VALOR_ABERTO")->DisplayFormat;
    // With no movement there is no history row to read an open value from. Both branches set
    // source and field, so the text switches back and forth correctly when the history is reopened
    // for another title or after a first payment.
    if (Q_Baixa->IsEmpty()) {
        DBText11->DataSource = lista_->DS_TituloPagar;
        DBText11->DataField = "VALOR_ATUALIZADO";
    } else {
        DBText11->DataSource = DSQ_Baixa;
        DBText11->DataField = "VALOR_ABERTO";
    }
    // The title's own values show as its amount does.
    TQuery& titulo = *tabela();
    // Only an empty format is filled in, so one set elsewhere stands. When VALOR itself has no
    // format, both fields fall back to two decimals with grouping.
    const std::string formato = titulo.FieldByName("VALOR")->DisplayFormat;
    for (const char* c : {"VALOR_TITULO", "VALOR_ATUALIZADO"})
        if (titulo.FieldByName(c)->DisplayFormat.empty())
            titulo.FieldByName(c)->DisplayFormat = formato.empty() ? ",0.00" : formato;
    // The key is read from the title and not from the history, so the summary also works when the
    // history has no rows.
    const Variant chave = titulo.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    // Each query is closed before its parameters change, because Open on an active query does
    // nothing and would leave the previous title's figures.
    Q_ConfigVeska->Close();
    Q_ConfigVeska->ParamByName("sequencial")->SetValue(chave);
    Q_ConfigVeska->Open();
    Q_Resumo->Close();
    Q_Resumo->ParamByName("sequencial")->SetValue(chave);
    // Q_ConfigVeska has to be open by now: its row supplies the two foreign currencies by which
    // the summary splits what was paid. Reversing the two openings would feed the summary the
    // currencies of the title before.
    Q_Resumo->ParamByName("moeda_internacional1")->SetValue(Q_ConfigVeska->FieldByName("MOEDA_INTERNACIONAL1")->Value());
    Q_Resumo->ParamByName("moeda_internacional2")->SetValue(Q_ConfigVeska->FieldByName("MOEDA_INTERNACIONAL2")->Value());
    Q_Resumo->Open();
}

// A reversing movement in red, the selected cell of the focused grid in white.
void TF_Titulo_Pagar_Detalhe::DBGrid1DrawColumnCell(TObject*, const TRect& Rect, int DataCol, TColumn* Column,
                                                    TGridDrawState State) {
    // ESTORNO is read from the dataset's current record, which works because the grid points the
    // dataset at the row being painted. The colour has to be set before DefaultDrawColumnCell,
    // which draws the text with the canvas font.
    TCanvas& canvas = *DBGrid1->Canvas();
    // White applies only while the grid has the focus; in an unfocused grid the selected row keeps
    // red or black, so a reversal stays recognisable.
    if ((State & gdSelected) && DBGrid1->Focused())
        canvas.Font.Color = clWhite;
    else
        canvas.Font.Color = Q_Baixa->FieldByName("ESTORNO")->AsInteger() == 1 ? clRed : clBlack;
    DBGrid1->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

// Adapts the shared report to the currencies shown on the panel, writes the open value and
// previews it. The layout is worked out again at each click.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick(TObject*) {
    // Abort raises a silent exception, so nothing below runs on a closed or empty history, and a
    // caller of this method is left as well. The code below may therefore count on a current row.
    if (!Q_Baixa->Active() || Q_Baixa->IsEmpty()) {
        MessageDlg("Não há Dados para Imprimir! ", mtInformation, {mbOK});
        Abort();
    }
    // Without the first foreign row on the panel, the report closes its gap.
    const bool sem_estrangeira = !LbEstrangeira1->Visible() && !DBText27->Visible();
    // Both objects of the row are hidden together; the place they leave is taken by the open value
    // below.
    RB_Liquidado2->Visible = !sem_estrangeira;
    RB_ValorLiquidado2->Visible = !sem_estrangeira;
    // Computed from the fixed position of RB_Liquidado2 and not from its own last position, so
    // repeated prints do not shift it. With that row at 17 the open value stands at 22, or at 17
    // when the row is hidden.
    RB_EmAberto->Top = RB_ValorAberto->Top = sem_estrangeira ? RB_Liquidado2->Top : RB_Liquidado2->Top + 5;
    if (sem_estrangeira) RB_Liquidado1->Caption = LbNacional->Caption;
    // The open value is the same on every row of the history.
    RB_ValorAberto->Caption = FormatFloat(kValor, Q_Baixa->FieldByName("VALOR_ABERTO")->AsFloat());
    RB_Relatorio->DeviceType = "Screen";
    RB_Relatorio->AllowPrintToFile = true;
    // The pointer frees the preview when the method ends, also when Execute throws, so previews do
    // not pile up under the form.
    std::unique_ptr<TF_Preview> preview(new TF_Preview(this));
    preview->Execute(RB_Relatorio);
}

void TF_Titulo_Pagar_Detalhe::MenuItem6Click(TObject* Sender) {
    // The menu item has no enabled state of its own here; it obeys the button's, so disabling the
    // button blocks both ways of printing.
    if (b_imprimir->Enabled()) b_imprimirClick(Sender);
}
