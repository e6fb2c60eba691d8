// The six receipt layouts of TF_Titulo_Pagar_DataPagamento: the common block of a receipt
// (header, body, closing) laid out once per copy, and each layout's own parts.
#include "payables/receipts/U_Titulo_Pagar_DataPagamento.h"
#include "payables/screen_parts.h"
#include "platform/report/ppSubReport.h"

namespace {

constexpr double kLargura = 197;  // the printable width of an A4 page, mm
constexpr double kLinha = 4.5;    // one line of text, mm

// The three data sources the shared blocks print from, passed together so that one block serves
// several reports: recibo gives the titles and the payee, empresa the header, firma the company
// name in the declaration and the city in the closing.
struct Pipes {
    TppDBPipeline* recibo;
    TppDBPipeline* empresa;
    TppDBPipeline* firma;
};

// Creates a component in the given band or region with the module's font size 9. Positions are
// relative to that container, which is why the parts inside layout F's region start again from
// zero.
template <class Component>
Component* coloca(TComponent* owner, double left, double top, double width, double height = kLinha) {
    return payables::no_relatorio<Component>(owner, left, top, width, height, 9);
}

TppLabel* rotulo(TComponent* band, const std::string& texto, double left, double top, double width = 60) {
    auto* l = coloca<TppLabel>(band, left, top, width);
    l->Caption = texto;
    return l;
}

// The field name is only stored as text here, so renaming a column in the query needs the same
// change in the calls below. An empty format leaves the field without a display format.
TppDBText* campo(TComponent* band, TppDBPipeline* pipeline, const std::string& nome, double left, double top,
                 double width, const std::string& formato = "") {
    auto* t = coloca<TppDBText>(band, left, top, width);
    t->DataPipeline = pipeline;
    t->DataField = nome;
    t->DisplayFormat = formato;
    return t;
}

// An amount label starts empty and is listed in via.valores so that its caption can be set later.
// Each copy from the common block adds two, the header's first and the body's second.
TppLabel* valor(TComponent* band, double left, double top, ReciboVia& via) {
    auto* l = rotulo(band, "", left, top, 40);
    l->TextAlignment = taRightJustify;
    l->Font.Style = fsBold;
    via.valores.push_back(l);
    return l;
}

// The memo for the amount in words is two lines high and stretches for longer text. The copy keeps
// one pointer to it, so a second call for the same copy would replace the first.
TppMemo* extenso(TComponent* band, double top, ReciboVia& via) {
    auto* m = coloca<TppMemo>(band, 0, top, kLargura, 2 * kLinha);
    m->Font.Style = fsBold;
    m->Stretch = true;
    via.extenso = m;
    return m;
}

// Ties each part to a component above it that can stretch, so the parts keep their distance below
// it instead of being printed over.
void desloca(const std::vector<TppComponent*>& componentes, TppComponent* acima) {
    for (TppComponent* c : componentes) c->ShiftRelativeTo = acima;
}

// The company header: the logo, the title, the amount received and the company's data.
// Layout F names its registration and documents formatted, and joins the address lines.
double cabecalho(TComponent* band, double top, const Pipes& p, ReciboVia& via, std::vector<TppImage*>& logos,
                 bool layout_f) {
    // Logos go into one list per report, not per copy, so a report with two copies has two entries
    // in it.
    auto* logo = coloca<TppImage>(band, 0, top, 30, 14);
    logo->Stretch = true;
    logos.push_back(logo);
    auto* titulo = rotulo(band, "  Recibo", 35, top, 40);
    titulo->Font.Size = 14;
    titulo->Font.Style = fsBold;
    titulo->Height = 7;
    rotulo(band, "Valor Recebido", 145, top, 50);
    rotulo(band, "R$", 145, top + kLinha);
    valor(band, 152, top + kLinha, via);
    rotulo(band, "Fone/Fax", 35, top + 8, 20);
    campo(band, p.empresa, "FAX", 55, top + 8, 60);
    // The height used depends on the layout. With top 0 the plain form puts rows at 15, 19.5, 24
    // and 28.5 and returns 35; layout F has one row fewer and returns 30.5.
    double y = top + 15;
    rotulo(band, "Empresa", 0, y, 20);
    campo(band, p.empresa, "RAZAO_SOCIAL", 22, y, 170);
    y += kLinha;
    if (layout_f) {
        rotulo(band, "Endereço", 0, y, 20);
        campo(band, p.empresa, "Filial", 22, y, 80);
        campo(band, p.empresa, "Endereço", 105, y, 90);
        y += kLinha;
        rotulo(band, "Inscrição Estadual", 0, y, 30);
        campo(band, p.empresa, "INSCRICAO_ESTADUAL_FORMATADO", 32, y, 50);
        rotulo(band, "CNPJ", 100, y, 12);
        campo(band, p.empresa, "CGC_FORMATADO", 114, y, 60);
    } else {
        rotulo(band, "Filial", 0, y, 20);
        campo(band, p.empresa, "Filial", 22, y, 170);
        y += kLinha;
        rotulo(band, "Endereço", 0, y, 20);
        campo(band, p.empresa, "Endereço", 22, y, 170);
        y += kLinha;
        rotulo(band, "Inscr. Est.", 0, y, 20);
        campo(band, p.empresa, "INSCRICAO_ESTADUAL", 22, y, 60);
        rotulo(band, "CNPJ", 100, y, 12);
        campo(band, p.empresa, "CGC", 114, y, 60);
    }
    // The returned value is the top for the next block, with 2 mm of space, so callers stack
    // blocks by passing it on.
    return y + kLinha + 2;
}

// The declaration, the amount and its words, and the titles paid.
double corpo(TComponent* band, double top, const Pipes& p, ReciboVia& via, bool layout_f, bool vencimentos) {
    rotulo(band, layout_f ? "DECLARO, para os devidos fins de direito, ter recebido da empresa "
                          : "DECLARO, para os devidos fins de direito, ter recebido da firma",
           0, top, 110);
    campo(band, p.firma, "RAZAO_SOCIAL", 110, top, 87)->Font.Style = fsBold;
    rotulo(band, "a importância líquida de R$", 0, top + kLinha, 45);
    valor(band, 45, top + kLinha, via);
    extenso(band, top + 2 * kLinha, via);
    // Four lines are taken so far: the declaration, the amount and the two lines of the memo for
    // the words. A taller memo would need this step raised too.
    double y = top + 4 * kLinha;
    // Kept in the copy so that the wording can be changed when printing.
    via.referente = rotulo(band, "referente ao pagamento do(s):", 0, y, 100);
    y += kLinha;
    rotulo(band, "Título(s):", 0, y, 25);
    campo(band, p.recibo, "numero_titulo", 27, y, 170);
    y += kLinha;
    rotulo(band, layout_f ? "Data de Emissão:" : "Emissão(ões):", 0, y, 25);
    campo(band, p.recibo, "EMISSAO", 27, y, 170);
    y += kLinha;
    // Due dates take a row of their own, so the block is 32.5 mm high without them and 37 mm with
    // them.
    if (vencimentos) {
        rotulo(band, "Vencimento(s):", 0, y, 25);
        campo(band, p.recibo, "vencimento", 27, y, 170);
        y += kLinha;
    }
    return y + 1;
}

// The closing statement, the place and date, the signature and the payee's data; each part
// moved down with `acima` when it grows.
double fechamento(TComponent* band, double top, const Pipes& p, ReciboVia& via, const char* nome_via,
                  const char* cidade, TppComponent* acima = nullptr) {
    // Every component created here must also be put into this list, or it would stay in place
    // while the rest of the closing moves down.
    std::vector<TppComponent*> partes;
    auto* texto = rotulo(
        band,
        "Por ser verdade, firmo o presente recibo, dando ampla, geral e irrevogável quitação, nada mais tendo a receber. ",
        0, top, kLargura);
    // Kept in the copy as well, so the statement can be reworded without searching the band for
    // it.
    via.fechamento = texto;
    partes.push_back(texto);
    // The city column is chosen by the caller: CIDADE for most layouts and CIDADE_UF for layout F.
    // It comes from the firma pipeline, while the date beside it comes from the receipt query.
    partes.push_back(campo(band, p.firma, cidade, 0, top + kLinha + 1, 45));
    partes.push_back(rotulo(band, ",", 45, top + kLinha + 1, 3));
    partes.push_back(campo(band, p.recibo, "ATUAL_EMISSAO", 49, top + kLinha + 1, 80));
    auto* linha = coloca<TppLine>(band, 60, top + 4 * kLinha, 80, 1);
    partes.push_back(linha);
    partes.push_back(rotulo(band, "Assinatura", 90, top + 4 * kLinha + 0.5, 30));
    double y = top + 5 * kLinha + 1;
    const std::pair<const char*, const char*> dados[] = {
        {"Nome", "RAZAO_SOCIAL_FORNECEDOR"}, {"Endereço", "ENDERECO_FORNECEDOR"}, {"Cidade", "CIDADE_FORNECEDOR"}};
    for (const auto& [titulo, coluna] : dados) {
        partes.push_back(rotulo(band, titulo, 0, y, 20));
        partes.push_back(campo(band, p.recibo, coluna, 22, y, 120));
        y += kLinha;
    }
    // The loop has already stepped past the last row, so y - kLinha puts the tax number and the
    // copy's name on the city row.
    partes.push_back(rotulo(band, "CPF/CNPJ:", 100, y - kLinha, 18));
    partes.push_back(campo(band, p.recibo, "CGC", 118, y - kLinha, 50));
    partes.push_back(rotulo(band, nome_via, 175, y - kLinha, 20));
    // Without `acima` the closing stays where it was placed, which suits the layouts where nothing
    // in the same band above it is tied to a growing region.
    if (acima) desloca(partes, acima);
    // The closing takes 40 mm in all: 23.5 to the payee rows, 13.5 for the three of them and 3 of
    // space.
    return y + 3;
}

// Layout C's payment descriptions and observations, four of each.
double formas_c(TComponent* band, double top, ReciboVia& via) {
    rotulo(band, "Através das formas de pagamento:", 0, top, 55);
    // The memos are 4 mm high at a 4 mm pitch and do not stretch, so the four end at 16 mm and the
    // observations start at 17. A fifth would run into them.
    for (int i = 0; i < 4; ++i) via.formas.push_back(coloca<TppMemo>(band, 55, top + i * 4, 142, 4));
    double y = top + 17;
    rotulo(band, "Observações:", 0, y, 25);
    for (int i = 0; i < 4; ++i) {
        via.observacoes.push_back(coloca<TppMemo>(band, 27, y + i * 4, 120, 4));
        // Each observation has its own label on the right at the same index, so titulos_obs[i]
        // belongs to observacoes[i]. Both lists must keep the same length and order.
        via.titulos_obs.push_back(rotulo(band, "", 150, y + i * 4, 47));
    }
    return y + 17;
}

// The base of every layout: owned by the form, fed by one pipeline and without page header or
// footer, so whatever prints comes from the group and detail bands.
TppReport* relatorio(TComponent* owner, const char* nome, TppDBPipeline* pipeline) {
    auto* r = new TppReport(owner);
    r->Name = nome;
    r->DataPipeline = pipeline;
    r->PrinterSetup.DocumentName = "Recibo";
    r->HeaderBand()->Visible = false;
    r->FooterBand()->Visible = false;
    return r;
}

// A receipt a group of its own, kept on one page.
TppGroup* por_recibo(TppReport* r) {
    TppGroup* g = r->AddGroup();
    // CHAVE_RECIBO is built in recibo_sql from the payee's type and code, the company and the
    // settled state. The group breaks when it changes, so the query's order must keep equal keys
    // together.
    g->BreakName = "CHAVE_RECIBO";
    g->KeepTogether = true;
    return g;
}

// Layouts B, C and E: each receipt twice, "1ª Via" over "2ª Via".
void duas_vias(TppBand* band, const Pipes& p, std::vector<ReciboVia>& vias, std::vector<TppImage*>& logos,
               bool vencimentos, bool formas) {
    // Sized before references to the elements are taken; growing the vector later would leave such
    // references dangling.
    vias.resize(2);
    double y = 0;
    for (int i = 0; i < 2; ++i) {
        ReciboVia& via = vias[static_cast<size_t>(i)];
        // Each block starts where the previous one ended. A copy of layout B is 35 + 32.5 + 40 + 4
        // = 111.5 mm high, so the second one starts at 111.5.
        y = cabecalho(band, y, p, via, logos, false);
        y = corpo(band, y, p, via, false, vencimentos);
        if (formas) y = formas_c(band, y, via);
        y = fechamento(band, y, p, via, i == 0 ? "1ª Via" : "2ª Via", "CIDADE");
        y += 4;
    }
    // The height is 223 mm for layout B, 232 for E and 291 for C. Anything added to a shared block
    // counts twice here, and an A4 page is 297 mm high, so layout C has hardly any room left.
    band->Height = y;
}

// One copy of layout F: the payment lines of Q_FormaPagamento and the observation in a region
// that stretches, the closing moved down with it.
TppRegion* via_f(TppBand* band, const Pipes& p, TppDBPipeline* formas, ReciboVia& via, std::vector<TppImage*>& logos,
           const char* nome_via) {
    double y = cabecalho(band, 0, p, via, logos, true);
    y = corpo(band, y, p, via, true, false);
    // The region starts at 63 mm, after a header of 30.5 and a body of 32.5, and is 18 mm high
    // before it stretches.
    auto* regiao = coloca<TppRegion>(band, 0, y, kLargura, 4 * kLinha);
    regiao->Stretch = true;
    rotulo(regiao, "Através das formas de Pagamento:", 0, 0, 60);
    // The payment lines are a sub-report with its own pipeline, so their number can vary while the
    // outer band still prints once per receipt.
    auto* linhas = coloca<TppSubReport>(regiao, 0, kLinha, kLargura, kLinha);
    linhas->Report()->DataPipeline = formas;
    TppBand* linha = linhas->Report()->DetailBand();
    linha->Height = kLinha;
    struct Coluna { const char* nome; double left, width; };
    // No captions are placed here, because forma_pagamento_sql already returns these four columns
    // with their captions and padding in the text.
    for (const Coluna& c : {Coluna{"TIPO", 0, 50}, Coluna{"DOCUMENTO", 50, 65}, Coluna{"DATA", 115, 35},
                            Coluna{"VALOR", 150, 47}})
        campo(linha, formas, c.nome, c.left, 0, c.width);
    auto* titulo_obs = rotulo(regiao, "Observação:", 0, 2 * kLinha, 25);
    auto* obs = coloca<TppDBMemo>(regiao, 27, 2 * kLinha, 170, kLinha);
    obs->DataPipeline = p.recibo;
    obs->DataField = "observacao";
    obs->Stretch = true;
    // The observation follows the payment lines inside the region; without this shift a second
    // payment would print over it.
    titulo_obs->ShiftRelativeTo = linhas;
    obs->ShiftRelativeTo = linhas;
    // The closing is laid out from the region's design height, at 82 mm, and `regiao` as `acima`
    // moves it down when the region grows.
    y += regiao->Height + 1;
    y = fechamento(band, y, p, via, nome_via, "CIDADE_UF", regiao);
    band->Height = y + 4;
    // The caller ties the second copy to this region, the part of the first copy that grows.
    return regiao;
}

}  // namespace

// Builds every report once and fills the lists of the copies as it goes. A second call would
// create the reports again and append to the logo and amount lists, leaving old entries in front.
void TF_Titulo_Pagar_DataPagamento::CriaLayouts() {
    const Pipes p{ppBDEPipeline1, ppBDEPipeline2, ppBDEPipeline3};

    ppReport1 = relatorio(this, "ppReport1", ppBDEPipeline1);
    por_recibo(ppReport1);
    // Layouts B, E and C differ only in the two flags: B prints neither due dates nor payment
    // forms, E adds the due dates, C the payment forms and observations.
    duas_vias(ppReport1->DetailBand(), p, vias1, logos1, false, false);
    // The handlers capture the form itself, so they rely on it living as long as the reports,
    // which it owns.
    ppReport1->BeforePrint = [this](TObject* s) { ppReport1BeforePrint(s); };
    ppReport1->DetailBand()->BeforePrint = [this](TObject* s) { ppDetailBand3BeforePrint(s); };

    ppReport5 = relatorio(this, "ppReport5", ppBDEPipeline1);
    por_recibo(ppReport5);
    duas_vias(ppReport5->DetailBand(), p, vias5, logos5, true, false);
    ppReport5->BeforePrint = [this](TObject* s) { ppReport5BeforePrint(s); };
    ppReport5->DetailBand()->BeforePrint = [this](TObject* s) { ppDetailBand5BeforePrint(s); };

    ppReport2 = relatorio(this, "ppReport2", ppBDEPipeline1);
    por_recibo(ppReport2);
    duas_vias(ppReport2->DetailBand(), p, vias2, logos2, false, true);
    ppReport2->BeforePrint = [this](TObject* s) { ppReport2BeforePrint(s); };
    ppReport2->DetailBand()->BeforePrint = [this](TObject* s) { ppDetailBand1BeforePrint(s); };

    // Layout D: one copy; its header and body head the group, every payment description
    // prints in the detail, the closing in the group's footer.
    ppReport3 = relatorio(this, "ppReport3", ppBDEPipeline1);
    TppGroup* grupo = por_recibo(ppReport3);
    // The group's header, the detail and its footer all write into this one copy, so it must exist
    // before the first block is laid out.
    vias3.resize(1);
    TppBand* cabeca = grupo->HeaderBand();
    double y = cabecalho(cabeca, 0, p, vias3[0], logos3, false);
    cabeca->Height = corpo(cabeca, y, p, vias3[0], false, false);
    TppBand* detalhe = ppReport3->DetailBand();
    rotulo(detalhe, "Através das formas de pagamento:", 0, 0, 55);
    // One stretching memo replaces the four fixed ones of layout C, so via.formas has a single
    // entry here and code that fills it must go by its size.
    auto* formas = coloca<TppMemo>(detalhe, 55, 0, 142, kLinha);
    formas->Stretch = true;
    vias3[0].formas.push_back(formas);
    detalhe->Height = kLinha + 1;
    // The footer starts a band of its own, so the closing is placed from 1 mm and gives the band's
    // full height, 41 mm; it needs no shift because the detail above has already printed.
    grupo->FooterBand()->Height = fechamento(grupo->FooterBand(), 1, p, vias3[0], "1ª Via", "CIDADE");
    ppReport3->BeforePrint = [this](TObject* s) { ppReport3BeforePrint(s); };
    cabeca->BeforePrint = [this](TObject* s) { ppGroupHeaderBand2BeforePrint(s); };

    // Layout F: copy 1 in the detail, copy 2 in the sub-report that follows it.
    ppRLayout_F = relatorio(this, "ppRLayout_F", ppBDEPipeline1);
    por_recibo(ppRLayout_F);
    // Both copies are created before either is passed by reference to via_f.
    viasF.resize(2);
    TppBand* f = ppRLayout_F->DetailBand();
    // This must come before the second copy is placed, because via_f sets the band height, 126 mm,
    // that is used as the sub-report's top.
    TppRegion* primeira = via_f(f, p, ppBDEPipelineForma, viasF[0], logosF, "1ª Via");
    auto* segunda = coloca<TppSubReport>(f, 0, f->Height, kLargura, 10);
    segunda->Name = "ppSubReport1";
    // When payments stretch the first copy's region, the second copy moves down by the same rule
    // as the first copy's closing.
    segunda->ShiftRelativeTo = primeira;
    // The second copy adds its logo to the same list, and both copies print from the same payment
    // pipeline.
    via_f(segunda->Report()->DetailBand(), p, ppBDEPipelineForma, viasF[1], logosF, "2ª Via");
    ppRLayout_F->BeforePrint = [this](TObject* s) { ppRLayout_FBeforePrint(s); };
    f->BeforePrint = [this](TObject* s) { ppDetailBand6BeforePrint(s); };

    // Layout A: one receipt per chosen title.
    ppReport4 = relatorio(this, "ppReport4", ppBDEPipelineReciboLayoutA);
    TppGroup* titulo = ppReport4->AddGroup();
    // The title's own key makes the break, so two titles of the same payee give two receipts,
    // unlike the other layouts. Everything prints in the group header and the detail stays hidden.
    titulo->BreakName = "SEQUENCIAL_TITULO_PAGAR";
    ppReport4->DetailBand()->Visible = false;
    TppBand* a = titulo->HeaderBand();
    TppDBPipeline* t = ppBDEPipelineReciboLayoutA;
    auto* cabecalho_a = rotulo(a, "R E C I B O", 75, 0, 60);
    cabecalho_a->Font.Size = 16;
    cabecalho_a->Font.Style = fsBold;
    cabecalho_a->Height = 8;
    // The captions are paired with columns that recibo_layout_a_sql makes add up: the amount plus
    // surcharges minus discounts is the net value.
    const std::pair<const char*, const char*> linhas[] = {{"VALOR .....................", "VALOR"},
                                                          {"ACRÉSCIMOS..........", "acrescimos"},
                                                          {"DESCONTOS...........", "descontos"},
                                                          {"LÍQUIDO...................", "VALOR_LIQUIDO"}};
    y = 12;
    for (const auto& [texto, coluna] : linhas) {
        rotulo(a, texto, 0, y, 45);
        rotulo(a, "R$", 46, y, 6);
        // The second section of the format gives negative amounts a leading minus with the same
        // two decimals.
        campo(a, t, coluna, 52, y, 35, "#,0.00;-#,0.00")->TextAlignment = taRightJustify;
        y += kLinha;
    }
    y += 2;
    campo(a, t, "Recebemos_de", 0, y, kLargura);
    rotulo(a, "A Importância de :", 0, y + kLinha, 40);
    // Only the words memo is recorded in viaA; the amounts of this layout are data fields and need
    // no filling in.
    extenso(a, y + 2 * kLinha, viaA);
    y += 4 * kLinha;
    rotulo(a, "Referente a:", 0, y, 25);
    campo(a, t, "numero_titulo", 27, y, 170);
    campo(a, t, "data_vencimento_desc", 0, y + kLinha + 2, kLargura);
    y += 3 * kLinha;
    rotulo(a, "BANCO", 0, y, 15);
    // The bank fields are blank when the payee is a customer, since the query gives bank data for
    // suppliers only.
    campo(a, t, "CODIGO_BANCO", 16, y, 20);
    rotulo(a, "AGENCIA", 40, y, 17);
    campo(a, t, "CODIGO_AGENCIA", 58, y, 25);
    rotulo(a, "C/ CORRENTE", 86, y, 24);
    campo(a, t, "CONTA_CORRENTE_FORNECEDOR", 111, y, 40);
    y += 2 * kLinha;
    coloca<TppLine>(a, 60, y + 4, 80, 1);
    y += 5;
    for (const char* coluna : {"RAZAO_SOCIAL", "ENDERECO"}) {
        campo(a, t, coluna, 60, y, 137);
        y += kLinha;
    }
    campo(a, t, "CIDADE", 60, y, 60);
    campo(a, t, "UF", 122, y, 10);
    y += kLinha;
    rotulo(a, "CNPJ/CPF:", 60, y, 18);
    campo(a, t, "CGC", 79, y, 50);
    rotulo(a, "FONE:", 132, y, 12);
    campo(a, t, "FONE", 145, y, 40);
    // The last row starts at 91 mm, so the band is 105.5 mm high, including 10 mm of space before
    // the next title's receipt.
    a->Height = y + kLinha + 10;
    a->BeforePrint = [this](TObject* s) { ppGroupHeaderBand4BeforePrint(s); };
}
