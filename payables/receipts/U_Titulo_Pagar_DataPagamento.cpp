/*
 * Asks for the payment date and fills the receipt reports. The constructor creates the statements,
 * their pipelines and the layouts; the report events then write amounts, words and closing texts
 * into each copy while it prints. Q_Recibo leads: its opening takes the prompt's date, and its
 * current row identifies the receipt to which the payment statements are bound before they are
 * reopened. It must therefore be open and on the right row before the bands of layouts B to F
 * print; layout A takes its amount from Q_Recibo_layoutA.
 */
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"

#include <cmath>

#include "payables/receipts/receipt_queries.h"
#include "payables/screen_parts.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace {

using payables::consulta;

// Puts a query behind a data source and a report pipeline, both owned by `owner`, so nothing here
// frees them. The query must already have its name, which becomes the pipeline's UserName.
TppDBPipeline* pipeline(TComponent* owner, const char* name, TQuery* query) {
    auto* source = new TDataSource(owner);
    source->SetDataSet(query);
    auto* p = new TppDBPipeline(owner);
    p->Name = name;
    p->UserName = query->Name;
    p->DataSource = source;
    return p;
}

// The company, its address lines as the receipt header writes them.
const char* const kEmpresaColunas =
    "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.UF,\n"
    "       E.ENDERECO || ' ' || E.NUMERO \"Filial\",\n"
    "       E.CIDADE || '-' || E.CEP \"Endereço\",\n"
    "       E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF, E.FONE FAX, E.CGC,\n";

// The prompt's date, or 0 when it holds none.
TDateTime data_digitada(TDateEdit& edit) {
    try {
        // Text that is no date raises EConvertError; turning it into 0 lets the callers treat it
        // like an empty prompt.
        return edit.Date();
    } catch (const EConvertError&) {
        return 0;
    }
}

}  // namespace

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(TComponent* AOwner) : TFilter(AOwner) {
    Name = "F_Titulo_Pagar_DataPagamento";
    Caption = "Informe a data";
    Width = 347;
    Height = 174;
    Label1 = new TLabel(this);
    Label1->Name = "Label1";
    Label1->Caption = "Data Pagamento";
    Label1->SetParent(this);
    data_pagamento = new TDateEdit(this);
    data_pagamento->Name = "data_pagamento";
    data_pagamento->SetParent(this);
    Extenso1 = new TExtenso(this);
    Extenso1->Name = "Extenso1";

    const std::string empresa = " FROM VESKA_FIS.EMPRESA E WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
    // kEmpresaColunas ends in a comma, so each statement built on it must add at least one column
    // before the FROM.
    Q_Empresa_Report = consulta(
        this, "Q_Empresa_Report",
        std::string(kEmpresaColunas) +
            "       CASE WHEN E.TIPO_PESSOA = 'J' THEN VESKA.FORMATA_CNPJ(E.CGC) ELSE VESKA.FORMATA_CPF(E.CGC) END"
            " CGC_FORMATADO,\n"
            "       E.INSCRICAO_ESTADUAL, VESKA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_FORMATADO\n" +
            empresa);
    Q_Firma = consulta(this, "Q_Firma", std::string(kEmpresaColunas) + "       E.INSCRICAO_ESTADUAL\n" + empresa);
    Q_Recibo = consulta(this, "Q_Recibo", payables::recibo_sql());
    // Binding in BeforeOpen makes each opening of Q_Recibo take the date the prompt holds at that
    // moment.
    Q_Recibo->BeforeOpen = [this](TDataSet* d) { Q_ReciboBeforeOpen(d); };
    Q_Pagamento = consulta(this, "Q_Pagamento", payables::pagamento_sql());
    Q_HistoricoPagamento = consulta(this, "Q_HistoricoPagamento", payables::historico_pagamento_sql());
    Q_FormaPagamento = consulta(this, "Q_FormaPagamento", payables::forma_pagamento_sql());
    Q_FormaPagamento->BeforeOpen = [this](TDataSet* d) { Q_FormaPagamentoBeforeOpen(d); };
    Q_Recibo_layoutA = consulta(this, "Q_Recibo_layoutA", payables::recibo_layout_a_sql());

    ppBDEPipeline1 = pipeline(this, "ppBDEPipeline1", Q_Recibo);
    ppBDEPipeline2 = pipeline(this, "ppBDEPipeline2", Q_Empresa_Report);
    ppBDEPipeline3 = pipeline(this, "ppBDEPipeline3", Q_Firma);
    ppBDEPipeline4 = pipeline(this, "ppBDEPipeline4", Q_HistoricoPagamento);
    ppBDEPipelinePagamento = pipeline(this, "ppBDEPipelinePagamento", Q_Pagamento);
    ppBDEPipelineForma = pipeline(this, "ppBDEPipelineForma", Q_FormaPagamento);
    ppBDEPipelineReciboLayoutA = pipeline(this, "ppBDEPipelineReciboLayoutA", Q_Recibo_layoutA);
    CriaLayouts();
    OnCreate = [this](TObject* s) { FormCreate(s); };
}

void TF_Titulo_Pagar_DataPagamento::FormCreate(TObject*) { v_lista_valor_liquidado = "N"; }

// Returning without a modal result keeps the prompt open. Only a missing date is refused here; one
// such as 1 January 1960 is accepted and later taken for none by Q_ReciboBeforeOpen.
void TF_Titulo_Pagar_DataPagamento::B_OKClick(TObject*) {
    if (data_digitada(*data_pagamento) == 0) {
        MessageDlg("Informe uma data válida !", mtError, {mbOK});
        data_pagamento->SetFocus();
        return;
    }
    SetModalResult(mrOk);
}

void TF_Titulo_Pagar_DataPagamento::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

// A date outside 1970 to ten years ahead is taken for none: the receipt is then dated by the
// server and no title counts as paid on it.
void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen(TDataSet*) {
    const TDateTime dia = data_digitada(*data_pagamento);
    TParam* data = Q_Recibo->ParamByName("data");
    // The limit is 3650 days, a little under ten calendar years. floor drops the time of day, so
    // 45000.75 is passed as 45000.
    if (dia != 0 && dia >= EncodeDate(1970, 1, 1) && dia - Date() <= 3650)
        data->SetAsDateTime(std::floor(dia));
    else {
        // Sends null, with the type named so that the statement still receives a date parameter.
        data->Clear();
        data->DataType = ftDateTime;
    }
    Q_Recibo->ParamByName("LISTA_VALOR_LIQUIDADO")->SetAsString(v_lista_valor_liquidado);
}

void TF_Titulo_Pagar_DataPagamento::Q_FormaPagamentoBeforeOpen(TDataSet*) {
    payables::vincula_recibo(*Q_FormaPagamento, *Q_Recibo);
    Q_FormaPagamento->ParamByName("lista_valor_liquidado")->SetAsString("N");
}

// Closes first because an open query would keep the total of the receipt printed before.
void TF_Titulo_Pagar_DataPagamento::AbrePagamento() {
    Q_Pagamento->Close();
    payables::vincula_recibo(*Q_Pagamento, *Q_Recibo);
    Q_Pagamento->ParamByName("lista_valor_liquidado")->SetAsString("N");
    Q_Pagamento->Open();
}

double TF_Titulo_Pagar_DataPagamento::ValorPago() const {
    if (!Q_Pagamento->Active() || Q_Pagamento->IsEmpty()) return 0;
    TField* valor = Q_Pagamento->FieldByName("valor_pago");
    // A row can be there with a null total, as a SUM over nothing gives, so testing for an empty
    // result is not enough.
    return valor->IsNull() ? 0 : valor->AsFloat();
}

void TF_Titulo_Pagar_DataPagamento::CarregaLogos(std::vector<TppImage*>& logos) {
    for (TppImage* image : logos) {
        if (image->Tag != 0) continue;
        // Marked before the load, so a logo that fails is not tried again at each print; the image
        // is left blank and the receipt still prints.
        image->Tag = 1;
        try {
            auto logo = GetLogotipoEmpresa();
            image->Picture.SetBitmap(logo.get());
        } catch (const Exception&) {
            image->Picture.SetBitmap(nullptr);
        }
    }
}

void TF_Titulo_Pagar_DataPagamento::Extenso(std::vector<ReciboVia>& vias, double valor) {
    // A negative amount is put in words as zero, whereas mostra_valor prints its sign.
    const std::string texto = "(" + Extenso1->Extenso(Currency::FromDouble(std::max(valor, 0.0))) + ")";
    for (ReciboVia& via : vias)
        if (via.extenso) via.extenso->Lines.SetText(texto);
}

void TF_Titulo_Pagar_DataPagamento::ppReport1BeforePrint(TObject*) { CarregaLogos(logos1); }
void TF_Titulo_Pagar_DataPagamento::ppReport2BeforePrint(TObject*) { CarregaLogos(logos2); }
// Layout D also loads the images of layout C; those already marked by ppReport2 are skipped.
void TF_Titulo_Pagar_DataPagamento::ppReport3BeforePrint(TObject*) {
    CarregaLogos(logos2);
    CarregaLogos(logos3);
}
void TF_Titulo_Pagar_DataPagamento::ppReport5BeforePrint(TObject*) { CarregaLogos(logos5); }
void TF_Titulo_Pagar_DataPagamento::ppRLayout_FBeforePrint(TObject*) { CarregaLogos(logosF); }

namespace {

void mostra_valor(std::vector<ReciboVia>& vias, double valor) {
    const std::string texto = FormatFloat("#,0.00;-#,0.00", valor);
    for (ReciboVia& via : vias)
        for (TppLabel* label : via.valores) label->Caption = texto;
}

}  // namespace

// A payment that leaves a title open is acknowledged for what it paid, never as the title's
// quittance.
void TF_Titulo_Pagar_DataPagamento::Fechamento(std::vector<ReciboVia>& vias) {
    // The field is compared as text, and any value other than "0" selects the quittance wording.
    const std::string texto =
        Q_Recibo->FieldByName("BAIXA_LIQUIDADA")->AsString() != "0"
            ? "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a "
              "receber. "
            : "Por ser verdade, firmo o presente recibo. ";
    for (ReciboVia& via : vias)
        if (via.fechamento) via.fechamento->Caption = texto;
}

// Layouts B and E: the paid total of the receipt's own titles, in figures and in words.
void TF_Titulo_Pagar_DataPagamento::ppDetailBand3BeforePrint(TObject*) {
    // Must come before ValorPago, which only reads the row this call opens.
    AbrePagamento();
    mostra_valor(vias1, ValorPago());
    Extenso(vias1, ValorPago());
    Fechamento(vias1);
}

void TF_Titulo_Pagar_DataPagamento::ppDetailBand5BeforePrint(TObject*) {
    AbrePagamento();
    mostra_valor(vias5, ValorPago());
    Extenso(vias5, ValorPago());
    Fechamento(vias5);
}

void TF_Titulo_Pagar_DataPagamento::PreencheHistorico(std::vector<ReciboVia>& vias, size_t limite) {
    // The same labels serve one receipt after another: without this clearing, a receipt with one
    // payment printed after one with three would still show the other two.
    for (ReciboVia& via : vias) {
        for (TppMemo* m : via.formas) m->Lines.Clear();
        for (TppMemo* m : via.observacoes) m->Lines.Clear();
        for (TppLabel* l : via.titulos_obs) l->Caption = "";
    }
    v_valor_titulo = 0;
    TQuery& h = *Q_HistoricoPagamento;
    h.Close();
    // Takes the date from Q_Recibo's parameter, not from the prompt, so the history works with the
    // same day, or the same null, as the receipt.
    h.ParamByName("Data")->SetValue(Q_Recibo->ParamByName("data")->Value());
    payables::vincula_recibo(h, *Q_Recibo);
    h.Open();
    std::string referente;
    if (!h.IsEmpty()) {
        h.First();
        const int baixas = h.FieldByName("qtd_baixas")->AsInteger();
        TField* baixa = h.FieldByName("Data_Baixa");
        // True when the title has no Data_Baixa or when its day is not the payment's; floor leaves
        // the time out. With qtd_baixas 3 and both dates on 10 May the text says "final", with
        // Data_Baixa on 12 May "parcial"; a single payment on the same day says "total". Only the
        // first row is examined.
        const bool difere = baixa->IsNull() || std::floor(baixa->AsDateTime()) !=
                                                   std::floor(h.FieldByName("Data_Pagamento")->AsDateTime());
        if (baixas == 1)
            referente = difere ? "referente ao pagamento parcial do(s):" : "referente ao pagamento total do(s):";
        else if (baixas > 1)
            referente = difere ? "referente ao pagamento parcial do(s):" : "referente ao pagamento final do(s):";
        v_valor_titulo = h.FieldByName("total_valor_liquido")->AsFloat();
    }
    std::vector<std::string> formas;
    std::vector<std::pair<std::string, std::string>> observacoes;
    std::string ultimo_titulo;
    // Rows without an observation still give their description. A title is named once per run of
    // its observations: titles 10, 10, 11 give "10", " ", "11".
    for (h.First(); !h.Eof(); h.Next()) {
        formas.push_back(h.FieldByName("descricao")->AsString());
        const std::string obs = h.FieldByName("observacao")->AsString();
        if (obs.empty()) continue;
        const std::string titulo = h.FieldByName("numero_titulo")->AsString();
        observacoes.emplace_back(obs, titulo != ultimo_titulo ? titulo : " ");
        ultimo_titulo = titulo;
    }
    for (ReciboVia& via : vias) {
        if (via.referente) via.referente->Caption = referente;
        // With `limite` 0 the descriptions share the first memo, one per line. Otherwise each has
        // its own memo, so with a limit of 4 and six payments the last two are not printed.
        if (limite == 0 && !via.formas.empty()) {
            std::string todas;
            for (const std::string& f : formas) todas += (todas.empty() ? "" : "\n") + f;
            via.formas[0]->Lines.SetText(todas);
        }
        for (size_t i = 0; limite && i < std::min({limite, formas.size(), via.formas.size()}); ++i)
            via.formas[i]->Lines.SetText(formas[i]);
        // At most four observations are printed, whatever `limite` is. titulos_obs is indexed by
        // the same position without a check of its own, so it needs a label for each observation
        // memo.
        for (size_t i = 0; i < std::min({size_t{4}, observacoes.size(), via.observacoes.size()}); ++i) {
            via.observacoes[i]->Lines.SetText(observacoes[i].first);
            via.titulos_obs[i]->Caption = observacoes[i].second;
        }
    }
    mostra_valor(vias, v_valor_titulo);
    Extenso(vias, v_valor_titulo);
    Fechamento(vias);
}

void TF_Titulo_Pagar_DataPagamento::ppDetailBand1BeforePrint(TObject*) { PreencheHistorico(vias2, 4); }

void TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand2BeforePrint(TObject*) { PreencheHistorico(vias3, 0); }

// Layout F: the words, the closing by whether the titles are settled, and the receipt's
// payment lines and paid total.
void TF_Titulo_Pagar_DataPagamento::ppDetailBand6BeforePrint(TObject*) {
    AbrePagamento();
    Extenso(viasF, ValorPago());
    Fechamento(viasF);
    // Reopening fires Q_FormaPagamentoBeforeOpen, which binds the payment lines to the receipt now
    // printing.
    Q_FormaPagamento->Close();
    Q_FormaPagamento->Open();
    AbrePagamento();
    mostra_valor(viasF, ValorPago());
}

void TF_Titulo_Pagar_DataPagamento::ppGroupHeaderBand4BeforePrint(TObject*) {
    // Extenso takes a list, so viaA is copied into one; the copy holds the same pointers, and the
    // words reach the printed memo.
    std::vector<ReciboVia> via{viaA};
    Extenso(via, Q_Recibo_layoutA->FieldByName("VALOR")->AsFloat());
}
