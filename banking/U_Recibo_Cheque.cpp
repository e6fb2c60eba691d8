/*
 * Builds a cheque receipt report in code, with one detail band for each row of Q_Recibo. The
 * constructor creates the labels and two print handlers but gives the queries no SQL, so
 * DefineChaves must be called before the report is printed. At print time the report's handler
 * reopens Q_Recibo, then the band's handler fills the labels from the current row. For a row with
 * a supplier it calls TitulosDoRecibo, which runs the second query to name the titles paid.
 */
#include "banking/U_Recibo_Cheque.h"

#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"
#include "platform/report/PageDraw.h"
#include "routines/U_VESKA.h"

namespace {

// The band owns the label, so nobody deletes it by hand. With width 0 the label sizes itself to
// its text; a positive width switches that off, which a right-aligned amount needs in order to
// keep its right edge in place.
TQRLabel* rotulo(TQRBand* banda, const std::string& nome, const std::string& texto, int left, int top,
                 int width = 0, TAlignment alinhamento = taLeftJustify) {
    auto* l = new TQRLabel(banda);
    l->Name = nome;
    l->Caption = texto;
    l->Left = left;
    l->Top = top;
    l->Alignment = alinhamento;
    if (width > 0) {
        l->AutoSize = false;
        l->Width = width;
    }
    return l;
}

// Owned by the band like the labels, and drawn as a horizontal line inside a box 2 high.
TQRShape* regua(TQRBand* banda, int left, int top, int width) {
    auto* s = new TQRShape(banda);
    s->Shape = qrsHorLine;
    s->Left = left;
    s->Top = top;
    s->Width = width;
    s->Height = 2;
    return s;
}

// The titles a cheque's receipt counts: the company's, a receivable's species only when the
// title came from the finance module, and, where the configuration asks for it, with a bank.
const char* const kTitulosQueContam =
    "   AND T.CODIGO_EMPRESA = :EMPRESA AND (S.CODIGO_ESPECIE <> 'REC' OR T.ORIGEM = 'F')\n"
    "   AND ((SELECT NVL(MAX(C.OBRIGATORIO_BANCO_PAGAR), 0) FROM VESKA.CONFIG_VESKA C) <> 1\n"
    "        OR T.CODIGO_BANCO IS NOT NULL)\n";

// Indexed by month number minus one. Written in capitals because the caller joins the name to the
// date line without changing its case.
const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARÇO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                              "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

}  // namespace

// Everything created here has the report or its band as owner and is freed with it. The handlers
// capture this and read the member labels, so each label they use must be created and kept in its
// member.
TF_Recibo_Cheque::TF_Recibo_Cheque(TComponent* AOwner) : TQuickRep(AOwner) {
    Name = "F_Recibo_Cheque";
    ReportTitle = "Recibo";
    Page.PaperSize = A4;
    Page.Units = MM;
    Font.Name = "Courier New";
    Font.Size = 10;

    Q_Recibo = new TQuery(this);
    Q_Recibo->Name = "Q_Recibo";
    Q_Recibo->DatabaseName = "Data_Base";
    // Makes the receipt query drive the detail band: three rows print three receipts, and no rows
    // print none.
    DataSet = Q_Recibo;
    Q_Titulos = new TQuery(this);
    Q_Titulos->Name = "Q_Titulos";
    Q_Titulos->DatabaseName = "Data_Base";
    Extenso1 = new TExtenso(this);
    Extenso1->Name = "Extenso1";

    QRBand1 = new TQRBand(this);
    QRBand1->Name = "QRBand1";
    QRBand1->BandType = rbDetail;
    QRBand1->Height = 520;
    // Takes over the report's font, so it must come after the name and size are set above.
    QRBand1->Font = Font;

    auto* titulo = rotulo(QRBand1, "QRLabel1", "R E C I B O", 300, 8);
    titulo->Font.Name = "Arial";
    titulo->Font.Size = 16;
    titulo->Font.Style = fsBold;
    rotulo(QRBand1, "QRLabel2", "NUMERO DO CHEQUE:", 0, 44);
    QRLabel_Documento = rotulo(QRBand1, "QRLabel_Documento", "", 170, 44);
    QRLabel_Documento->Font.Style = fsBold | fsItalic;
    rotulo(QRBand1, "QRLabel3", "Banco: ", 330, 44);
    QRLabel_Banco = rotulo(QRBand1, "QRLabel_Banco", "", 400, 44, 300);
    regua(QRBand1, 0, 66, 700);

    // These captions and the field names in the band's handler are parallel lists: entry i of one
    // belongs to entry i of the other, and both must change together. The rows stand 20 apart from
    // 76 to 176, just above the rule at 200.
    const char* linhas[] = {"VALOR............... R$", "ACRÉSCIMOS.......... R$", ".....................R$",
                            "DESCONTOS........... R$", ".....................R$", "LÍQUIDO............. R$"};
    for (int i = 0; i < 6; ++i) {
        rotulo(QRBand1, "QRLabel_Linha" + std::to_string(i + 1), linhas[i], 0, 76 + 20 * i);
        // Wide enough for the largest amount, 99.999.999.999,99.
        QRValores.push_back(
            rotulo(QRBand1, "QRValor" + std::to_string(i + 1), "", 230, 76 + 20 * i, 140, taRightJustify));
    }
    regua(QRBand1, 0, 200, 700);

    QRLabel_Recebemos = rotulo(QRBand1, "QRLabel_Recebemos", "Recebemos de ", 0, 212, 700);
    rotulo(QRBand1, "QRLabel4", "A Importância de :", 0, 236);
    QRRichText1 = rotulo(QRBand1, "QRRichText1", "", 0, 256, 700);
    QRRichText2 = rotulo(QRBand1, "QRRichText2", "", 0, 272, 700);
    rotulo(QRBand1, "QRLabel5", "Referente a:", 0, 286);
    QRLabel_Referente = rotulo(QRBand1, "QRLabel_Referente", "", 0, 306, 700);
    QRLabel_Data = rotulo(QRBand1, "QRLabel_Data", "", 0, 346, 700);
    regua(QRBand1, 200, 410, 400);
    QRLabel_Razao = rotulo(QRBand1, "QRLabel_Razao", "", 200, 416, 500);
    QRLabel_Endereco = rotulo(QRBand1, "QRLabel_Endereco", "", 200, 436, 500);
    QRLabel_Cidade = rotulo(QRBand1, "QRLabel_Cidade", "", 200, 456, 500);
    rotulo(QRBand1, "QRLabel6", "CNPJ/CPF", 200, 476);
    QRLabel_Cgc = rotulo(QRBand1, "QRLabel_Cgc", "", 290, 476, 300);

    // Runs before each band is printed, with Q_Recibo already on that receipt's row. Every caption
    // must be set on every row, since the labels are reused and would otherwise show the previous
    // receipt's text.
    QRBand1->BeforePrint = [this](TQRBand*, bool&) {
        TQuery& q = *Q_Recibo;
        auto texto = [&](const char* campo) { return q.FieldByName(campo)->AsString(); };
        QRLabel_Documento->Caption = texto("DOCUMENTO");
        QRLabel_Banco->Caption = texto("NOME_BANCO");
        const char* valores[] = {"VALOR_BRUTO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1", "DESCONTO2", "VALOR_LIQUIDO"};
        // The order of the fields follows the captions built in the constructor, because QRValores
        // was filled in that order.
        for (int i = 0; i < 6; ++i)
            QRValores[static_cast<size_t>(i)]->Caption =
                FormatFloat("##,###,##0.00", q.FieldByName(valores[i])->AsCurrency().ToDouble());
        // Only the letters a to z change case, as the receipt always showed them.
        QRLabel_Recebemos->Caption = "Recebemos de " + UpperCase(texto("RAZAO_SOCIAL_EMPRESA"));
        // A receipt reads in words its own net amount and names the titles it pays: those of its
        // payee, of the company, that its figures sum (a cheque pays more than one payee).
        // The words wrap onto a second line rather than run past the paper.
        const std::vector<std::string> extenso =
            report::wrap_to_width(UpperCase(Extenso1->Extenso(q.FieldByName("VALOR_LIQUIDO")->AsCurrency())),
                                  report::print_font(QRRichText1->Font), report::screen_to_mm(QRRichText1->Width));
        // The first wrapped line goes to the first label and whatever remains is joined with
        // spaces into the second. With lines A, B and C the second label shows "B C"; with A alone
        // it is cleared.
        QRRichText1->Caption = extenso.front();
        std::string resto;
        for (size_t i = 1; i < extenso.size(); ++i) resto += (i > 1 ? " " : "") + extenso[i];
        QRRichText2->Caption = resto;
        // Without a supplier there is nothing to bind to the titles query, so the row's own list,
        // computed by the database for the whole movement, is used. Cheques that paid no title
        // come this way, as their half of the query returns a null supplier.
        QRLabel_Referente->Caption = q.FieldByName("CODIGO_FORNECEDOR")->IsNull() ? texto("RELACAO_TITULOS")
                                                                                  : TitulosDoRecibo();
        // The parts are cut by position from the fixed dd/mm/yyyy layout. "05/03/2024" gives day
        // "05", month 3, hence kMeses[2], and year "2024", printed as "05 de MARÇO de 2024" after
        // the city.
        const std::string data = FormatDateTime("dd/mm/yyyy", q.FieldByName("DATA")->AsDateTime());
        const int mes = std::stoi(data.substr(3, 2));
        QRLabel_Data->Caption = UpperCase(texto("CIDADE_EMPRESA")) + ", " + data.substr(0, 2) + " de " +
                                kMeses[mes - 1] + " de " + data.substr(6, 4);
        QRLabel_Razao->Caption = texto("RAZAO_SOCIAL");
        QRLabel_Endereco->Caption = texto("ENDERECO");
        QRLabel_Cidade->Caption = texto("CIDADE") + " " + texto("UF");
        QRLabel_Cgc->Caption = texto("CGC");
    };

    // Reopening on each run makes a print after a preview start again at the first row with
    // current data.
    BeforePrint = [this](TQuickRep*, bool&) {
        Q_Recibo->Close();
        Q_Recibo->Open();
    };
}

// Must be called while Q_Recibo stands on the receipt's row, whose movement and supplier it binds.
// The two columns are read by position, so the select list in DefineChaves must keep species first
// and number second. Two titles come out as "NF 123, NF 456"; no titles give an empty text.
std::string TF_Recibo_Cheque::TitulosDoRecibo() {
    Q_Titulos->Close();
    Q_Titulos->ParamByName("MOVIMENTO")->SetValue(Q_Recibo->FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO")->Value());
    Q_Titulos->ParamByName("FORNECEDOR")->SetValue(Q_Recibo->FieldByName("CODIGO_FORNECEDOR")->Value());
    Q_Titulos->ParamByName("EMPRESA")->SetValue(GetEmpresa());
    Q_Titulos->Open();
    std::string texto;
    for (Q_Titulos->First(); !Q_Titulos->Eof(); Q_Titulos->Next())
        texto += (texto.empty() ? "" : ", ") + Q_Titulos->Fields[0]->AsString() + " " + Q_Titulos->Fields[1]->AsString();
    Q_Titulos->Close();
    return texto;
}

// Writes the SQL of both queries and binds the receipt query to the chosen movements of one
// account. The titles query is only given its text here; its parameters are bound for each receipt
// by TitulosDoRecibo.
void TF_Recibo_Cheque::DefineChaves(const std::vector<int64_t>& chaves, int64_t conta) {
    std::string lista;
    // Three keys give ":K1, :K2, :K3"; the values themselves never enter the SQL text. An empty IN
    // list is not valid SQL, so without keys the condition becomes "1 = 0" and the report has no
    // receipts.
    for (size_t i = 0; i < chaves.size(); ++i) lista += (i ? ", :K" : ":K") + std::to_string(i + 1);
    const std::string em = chaves.empty() ? "1 = 0" : "M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (" + lista + ")";
    // Shared by both halves of the union, which must each name the movement M before it.
    const std::string banco =
        "  JOIN VESKA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = M.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN VESKA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA\n"
        "  JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n";
    Q_Recibo->Close();
    // The first half groups payments by movement, payee and adjustment accounts, so a cheque
    // paying 300 to one supplier and 200 to another gives two receipts. The second half takes
    // movements with no title payment, with the cheque's own value and nominee. Its test ignores
    // the title filter, so a cheque whose titles are all filtered out gets no receipt at all. The
    // halves must keep the same column order; ORDER BY 3, 4 means document, then date.
    Q_Recibo->SQL.SetText(
        "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,\n"
        "       CA1.DESCRICAO DESCRICAO_ACRESCIMO1, CA2.DESCRICAO DESCRICAO_ACRESCIMO2,\n"
        "       CD1.DESCRICAO DESCRICAO_DESCONTO1, CD2.DESCRICAO DESCRICAO_DESCONTO2,\n"
        "       SUM(P.VALOR_BRUTO) VALOR_BRUTO, SUM(P.ACRESCIMO1) ACRESCIMO1, SUM(P.ACRESCIMO2) ACRESCIMO2,\n"
        "       SUM(P.DESCONTO1) DESCONTO1, SUM(P.DESCONTO2) DESCONTO2, SUM(P.VALOR_LIQUIDO) VALOR_LIQUIDO,\n"
        "       M.VALOR LIQUIDO, T.CODIGO_FORNECEDOR, VESKA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR) RAZAO_SOCIAL,\n"
        "       F.ENDERECO || ' ' || F.NUMERO ENDERECO, F.UF, F.CIDADE, F.CGC,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,\n"
        "       VESKA_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO) RELACAO_TITULOS,\n"
        "       B.CODIGO_BANCO || ' - ' || B.NOME NOME_BANCO\n"
        "  FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
        "  JOIN VESKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN VESKA_FIN.ESPECIE_TITULO S ON S.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        "  JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n" +
        banco +
        "  LEFT OUTER JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "  LEFT OUTER JOIN VESKA_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = P.CONTA_ACRESCIMO1\n"
        "  LEFT OUTER JOIN VESKA_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = P.CONTA_ACRESCIMO2\n"
        "  LEFT OUTER JOIN VESKA_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = P.CONTA_DESCONTO1\n"
        "  LEFT OUTER JOIN VESKA_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = P.CONTA_DESCONTO2\n"
        " WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND " + em + "\n" + kTitulosQueContam +
        " GROUP BY M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,\n"
        "       CA1.DESCRICAO, CA2.DESCRICAO, CD1.DESCRICAO, CD2.DESCRICAO, M.VALOR, T.CODIGO_FORNECEDOR,\n"
        "       VESKA_FIN.DESCRICAO_TITULO(T.SEQUENCIAL_TITULO_PAGAR), F.ENDERECO, F.NUMERO, F.UF, F.CIDADE, F.CGC,\n"
        "       E.RAZAO_SOCIAL, E.CIDADE, B.CODIGO_BANCO, B.NOME\n"
        "UNION ALL\n"
        "SELECT M.SEQUENCIAL_MOVIMENTO_BANCARIO, M.CODIGO_ESPECIE_MOVIMENTO, M.DOCUMENTO, M.DATA,\n"
        "       NULL, NULL, NULL, NULL, M.VALOR, 0, 0, 0, 0, M.VALOR, M.VALOR, NULL, M.NOMINAL, NULL, NULL, NULL, NULL,\n"
        "       E.RAZAO_SOCIAL, E.CIDADE, VESKA_FIN.F_TITULOS_PAGOS_CHEQUE(M.SEQUENCIAL_MOVIMENTO_BANCARIO),\n"
        "       B.CODIGO_BANCO || ' - ' || B.NOME\n"
        "  FROM VESKA_FIN.MOVIMENTO_BANCARIO M\n" +
        banco +
        "  JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = :EMPRESA\n"
        " WHERE M.SEQUENCIAL_CONTA_CORRENTE = :CONTA AND " + em + "\n"
        "   AND NOT EXISTS (SELECT 1 FROM VESKA_FIN.PAGAMENTO_TITULO X\n"
        "                    WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "                      AND X.SEQUENCIAL_TITULO_PAGAR > 0)\n"
        " ORDER BY 3, 4");
    // Uses the same title filter as the sums above, so that the titles named are those the figures
    // count. The filter needs the aliases T and S here too.
    Q_Titulos->SQL.SetText(
        "SELECT S.CODIGO_ESPECIE, T.NUMERO_TITULO FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
        "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        "  JOIN VESKA_FIN.ESPECIE_TITULO S ON S.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\n"
        " WHERE P.SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO AND T.CODIGO_FORNECEDOR = :FORNECEDOR\n" +
        std::string(kTitulosQueContam) + " ORDER BY T.NUMERO_TITULO");
    // Bound after the text is set, as the parameters come from it. Key names count from 1,
    // matching the list built above, and the same names stand in both halves of the union.
    Q_Recibo->ParamByName("EMPRESA")->SetValue(GetEmpresa());
    Q_Recibo->ParamByName("CONTA")->SetValue(Variant::FromInt64(conta));
    for (size_t i = 0; i < chaves.size(); ++i)
        Q_Recibo->ParamByName("K" + std::to_string(i + 1))->SetValue(Variant::FromInt64(chaves[i]));
}
