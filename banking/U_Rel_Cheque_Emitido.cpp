/*
 * Prints the issued cheques report and works out its groups. DefineChaves loads the statement with
 * the chosen movements; when the report starts, its BeforePrint hook runs Agrupa, which reads the
 * query once to mark the rows where a supplier's run begins and ends and to add up the values.
 * While printing, the group header and group total bands look up the current row's marks to decide
 * whether they appear. The marks are found by record number, so the query must keep the same rows
 * in the same order between Agrupa and the last band.
 */
#include "banking/U_Rel_Cheque_Emitido.h"

#include "platform/core/SysUtils.h"
#include "platform/db/Query.h"

namespace {

// The width counts only for labels that are not left-aligned: those need a fixed box to align in,
// so AutoSize goes off, while a left-aligned label grows with its text.
TQRLabel* rotulo_relatorio(TQRBand* banda, const std::string& nome, const std::string& texto, int left, int top,
                 TAlignment alinhamento = taLeftJustify, int width = 65) {
    auto* l = new TQRLabel(banda);
    l->Name = nome;
    l->Caption = texto;
    l->Left = left;
    l->Top = top;
    l->Alignment = alinhamento;
    if (alinhamento != taLeftJustify) {
        l->AutoSize = false;
        l->Width = width;
    }
    return l;
}

TQRBand* banda(TQuickRep* report, const char* nome, TQRBandType tipo, int altura) {
    auto* b = new TQRBand(report);
    b->Name = nome;
    b->BandType = tipo;
    b->Height = altura;
    return b;
}

// Two decimals in every case, so zero prints its 0 and both decimals rather than a blank.
std::string valor(Currency v) { return FormatFloat("###,###,##0.00", v.ToDouble()); }

// Left of each detail column, screen units; heads and row share them. The value's column is
// wide enough for a total past the largest amount (100.000.000.000,00) up to the right margin.
constexpr int kColunas[] = {0, 70, 160, 250, 320, 390, 585};
constexpr int kLarguraValor = 133;

}  // namespace

TF_Rel_Cheque_Emitido::TF_Rel_Cheque_Emitido(TComponent* AOwner) : TF_Relatorio_Default(AOwner) {
    Name = "F_Rel_Cheque_Emitido";
    ReportTitle = "Relação Cheques Emitidos";
    QRLabel1->Caption = "Relação Cheques Emitidos";
    Options.FirstPageHeader = true;
    QRBand4->Enabled = false;  // no page footer

    Q_Relatorio = new TQuery(this);
    Q_Relatorio->Name = "Q_Relatorio";
    Q_Relatorio->DatabaseName = "Data_Base";
    DataSet = Q_Relatorio;

    QRLabel_Banco = rotulo_relatorio(QRBand2, "QRLabel_Banco", "Banco:", 0, 36);
    // The name is read when the header prints, so NomeBanco may be set at any moment between the
    // construction and the printing.
    QRBand2->BeforePrint = [this](TQRBand*, bool&) { QRLabel_Banco->Caption = "Banco: " + NomeBanco; };

    QRBand1 = banda(this, "QRBand1", rbColumnHeader, 20);
    const char* cabecalhos[] = {"Cta. Contabil", "No. Título", "No. Tit. Banco", "Data", "Cheque", "Favorecido", "Valor"};
    // The value's head gets the same left and width as the figures below it, so both end at 585 +
    // 133 = 718.
    for (int i = 0; i < 7; ++i)
        rotulo_relatorio(QRBand1, "QRLabel_Cabecalho" + std::to_string(i + 1), cabecalhos[i], kColunas[i], 2,
               i == 6 ? taRightJustify : taLeftJustify, kLarguraValor);
    QRBand1->Frame.DrawBottom = true;

    // Header, row and total are three plain detail bands created in the order in which they are to
    // appear; which rows show the first and the last comes from the marks Agrupa leaves, not from
    // a group expression.
    QRGroup1 = banda(this, "QRGroup1", rbDetail, 18);
    QRLabel_Fornecedor = rotulo_relatorio(QRGroup1, "QRLabel_Fornecedor", "Fornecedor", 0, 1);
    QRLabel_Fornecedor->Font.Style = fsItalic;
    QRGroup1->BeforePrint = [this](TQRBand*, bool& imprime) {
        // Record numbers start at 1 and the marks at 0, so record 1 reads inicio_[0]. A record
        // number of 0 gives -1, which the range test turns into no header instead of a read
        // outside the vector.
        const int linha = Q_Relatorio->RecNo() - 1;
        imprime = linha >= 0 && linha < static_cast<int>(inicio_.size()) && inicio_[static_cast<size_t>(linha)];
        QRLabel_Fornecedor->Caption = "Fornecedor " + Q_Relatorio->FieldByName("RAZAO_SOCIAL_FORNECEDOR")->AsString();
    };

    QRBand3 = banda(this, "QRBand3", rbDetail, 16);
    // The account is right-aligned in a box of 60, which leaves 10 units before the title column
    // at 70.
    for (int i = 0; i < 7; ++i)
        QRDetalhe.push_back(rotulo_relatorio(QRBand3, "QRDetalhe" + std::to_string(i + 1), "", kColunas[i], 0,
                                   i == 0 ? taRightJustify : i == 6 ? taRightJustify : taLeftJustify,
                                   i == 0 ? 60 : kLarguraValor));
    QRBand3->BeforePrint = [this](TQRBand*, bool&) {
        TQuery& q = *Q_Relatorio;
        // The order must follow the column heads, as the position in this list picks the label;
        // the seventh column, the value, is formatted apart.
        const char* campos[] = {"CODIGO_CONTA_CONTABIL", "NUMERO_TITULO", "NUMERO_TITULO_BANCO", "DATA", "DOCUMENTO",
                                "NOMINAL"};
        for (int i = 0; i < 6; ++i) QRDetalhe[static_cast<size_t>(i)]->Caption = q.FieldByName(campos[i])->AsString();
        QRDetalhe[6]->Caption = valor(q.FieldByName("VALOR")->AsCurrency());
    };

    QRBand_Rodape = banda(this, "QRBand_Rodape", rbDetail, 18);
    QRLabel_TotalGrupo =
        rotulo_relatorio(QRBand_Rodape, "QRLabel_TotalGrupo", "", kColunas[6], 1, taRightJustify, kLarguraValor);
    QRLabel_TotalGrupo->Font.Style = fsItalic;
    QRBand_Rodape->BeforePrint = [this](TQRBand*, bool& imprime) {
        const int linha = Q_Relatorio->RecNo() - 1;
        imprime = linha >= 0 && linha < static_cast<int>(fim_.size()) && fim_[static_cast<size_t>(linha)];
        // The sum kept for each row is a running one, so only at the group's last row is it the
        // group's whole total.
        if (imprime) QRLabel_TotalGrupo->Caption = valor(soma_grupo_[static_cast<size_t>(linha)]);
    };

    QRBand5 = banda(this, "QRBand5", rbSummary, 20);
    QRLabel_Total = rotulo_relatorio(QRBand5, "QRLabel_Total", "", kColunas[6], 2, taRightJustify, kLarguraValor);
    QRLabel_Total->Font.Style = fsBold;
    QRBand5->BeforePrint = [this](TQRBand*, bool&) { QRLabel_Total->Caption = valor(total_); };

    // The handler already set on the report is kept and runs first; replacing it outright would
    // lose what the base form does there. Agrupa has to run before any band prints, because the
    // bands read its marks.
    auto base = BeforePrint;
    BeforePrint = [this, base](TQuickRep* report, bool& imprime) {
        if (base) base(report, imprime);
        Agrupa();
    };
}

// Writes one parameter for each key: three keys give "IN (:K1, :K2, :K3)". With no keys the
// condition becomes "1 = 0", since an empty IN list is not valid SQL, and the report comes out
// without rows. The query is left closed; Agrupa opens it.
void TF_Rel_Cheque_Emitido::DefineChaves(const std::vector<int64_t>& chaves) {
    std::string lista;
    for (size_t i = 0; i < chaves.size(); ++i) lista += (i ? ", :K" : ":K") + std::to_string(i + 1);
    const std::string em = chaves.empty() ? "1 = 0" : "M.SEQUENCIAL_MOVIMENTO_BANCARIO IN (" + lista + ")";
    Q_Relatorio->Close();
    // The first part gives one row per title paid, with the payment's net value, and takes name,
    // code and account from the client when the title has no supplier. The second adds the cheques
    // without such a payment, with the movement's own value, the payee in place of the supplier's
    // name and 0 as the code. Both parts must keep the same column order, because the final ORDER
    // BY goes by position: 11 is the date, 4 the supplier or client code, 1 the document.
    Q_Relatorio->SQL.SetText(
        "SELECT M.DOCUMENTO,\n"
        "       CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_CONTA_CONTABIL ELSE C.CODIGO_CONTA_CONTABIL END"
        " CODIGO_CONTA_CONTABIL,\n"
        "       CASE WHEN T.CODIGO_FORNECEDOR IS NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END"
        " RAZAO_SOCIAL_FORNECEDOR,\n"
        "       CASE WHEN T.CODIGO_FORNECEDOR IS NULL THEN T.CODIGO_CLIENTE ELSE T.CODIGO_FORNECEDOR END"
        " CODIGO_FORNECEDOR,\n"
        "       M.NOMINAL, P.VALOR_LIQUIDO VALOR, T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, T.NUMERO_TITULO_BANCO,\n"
        "       T.DATA_VENCIMENTO, M.DATA\n"
        "  FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
        "  JOIN VESKA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = P.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR\n"
        "  LEFT OUTER JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
        "  LEFT OUTER JOIN VESKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
        " WHERE " + em + "\n"
        "UNION ALL\n"
        "SELECT M.DOCUMENTO, 0, M.NOMINAL, 0, M.NOMINAL, M.VALOR, 0, NULL, NULL, NULL, M.DATA\n"
        "  FROM VESKA_FIN.MOVIMENTO_BANCARIO M\n"
        " WHERE " + em + "\n"
        "   AND NOT EXISTS (SELECT 1 FROM VESKA_FIN.PAGAMENTO_TITULO X\n"
        "                    WHERE X.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO\n"
        "                      AND X.SEQUENCIAL_TITULO_PAGAR > 0)\n"
        " ORDER BY 11, 4, 1");
    for (size_t i = 0; i < chaves.size(); ++i)
        Q_Relatorio->ParamByName("K" + std::to_string(i + 1))->SetValue(Variant::FromInt64(chaves[i]));
}

// Two passes: the first copies codes and values out of the query, the second compares neighbours,
// which needs the next row's code. Codes 7, 7, 9 with values 10, 5, 8 give starts at rows 1 and 3,
// ends at rows 2 and 3, running sums 10, 15, 8 and a total of 23. Everything is cleared first, so
// previewing and then printing does not add the values twice.
void TF_Rel_Cheque_Emitido::Agrupa() {
    inicio_.clear();
    fim_.clear();
    soma_grupo_.clear();
    total_ = Currency();
    TQuery& q = *Q_Relatorio;
    if (!q.Active()) q.Open();
    std::vector<std::string> grupos;
    std::vector<Currency> valores;
    for (q.First(); !q.Eof(); q.Next()) {
        grupos.push_back(q.FieldByName("CODIGO_FORNECEDOR")->AsString());
        valores.push_back(q.FieldByName("VALOR")->AsCurrency());
    }
    // Back to the first row, as the loop above left the query at its end.
    q.First();
    const size_t n = grupos.size();
    inicio_.resize(n);
    fim_.resize(n);
    soma_grupo_.resize(n);
    Currency soma;
    for (size_t i = 0; i < n; ++i) {
        // A group is a run of neighbouring rows with one code. The rows are sorted by date before
        // code, so a code that returns on a later date, after another one, starts a new group.
        inicio_[i] = i == 0 || grupos[i] != grupos[i - 1];
        if (inicio_[i]) soma = Currency();
        soma += valores[i];
        total_ += valores[i];
        // The test for the last row comes first, so the row after it is never read.
        fim_[i] = i + 1 == n || grupos[i + 1] != grupos[i];
        soma_grupo_[i] = soma;
    }
}
