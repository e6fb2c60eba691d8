// TF_Titulo_Pagar_Detalhe: the totals panel of an advance on the "Compensação" tab: for each
// advance value, what was compensated, what was refunded and the balance.
#include <string>

#include "payables/detail/U_Titulo_Pagar_Detalhe.h"

namespace {

// The conditions every source but the settlements shares: an advance not refused, with a cost
// row (of a known commitment, unless `qualquer_custo`), that pays no trip.
std::string adiantamento(bool qualquer_custo) {
    return std::string(
               "   AND T.ORIGEM = 'A' AND NVL(T.SITUACAO_APROVACAO, 'N') <> 'R'\r\n"
               "   AND EXISTS (SELECT 1 FROM VESKA_FIN.CUSTO_TITULO_PAGAR C") +
           (qualquer_custo ? "" : ", VESKA_GER.EMPENHO G") +
           " WHERE C.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR" +
           (qualquer_custo ? "" : " AND G.CODIGO_EMPENHO = C.CODIGO_EMPENHO") +
           ")\r\n"
           "   AND NOT EXISTS (SELECT 1 FROM VESKA_VEN.ADIANTAMENTO_VIAGEM V"
           " WHERE V.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR)\r\n";
}

std::string sql_total() {
    const std::string titulo = "  FROM VESKA_FIN.TITULO_PAGAR T";
    const std::string chave = " WHERE T.SEQUENCIAL_TITULO_PAGAR = :CHAVE\r\n";
    // The totals are amounts (FLOAT), whatever type the sources' values come in.
    return "SELECT /*PRG #4044*/ CAST(VALOR_ADIANTAMENTO AS FLOAT) VALOR_ADIANTAMENTO,\r\n"
           "       CAST(SUM(T_COMPENSADO) AS FLOAT) T_COMPENSADO, CAST(SUM(T_RESARCIDO) AS FLOAT) T_RESARCIDO,\r\n"
           "       CAST(VALOR_ADIANTAMENTO - (SUM(T_COMPENSADO) + SUM(T_RESARCIDO)) AS FLOAT) SALDO\r\n"
           "  FROM (\r\n"
           // Refunds: the receivables that pay the advance back, as far as they were received.
           "SELECT AF.VALOR_ADIANTAMENTO, 0 T_COMPENSADO,\r\n"
           "       R.VALOR - VESKA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER, SYSDATE) T_RESARCIDO\r\n" +
           titulo +
           ", VESKA_FIN.ADIANTAMENTO_FORNECEDOR AF, VESKA_FIN.ADIANTAMENTO_RESARCIMENTO AR,"
           " VESKA_FIN.TITULO_RECEBER R\r\n" +
           chave +
           "   AND AF.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR\r\n"
           "   AND AR.ID_ADIANTAMENTO_FORNECEDOR = AF.ID_ADIANTAMENTO_FORNECEDOR\r\n"
           "   AND R.SEQUENCIAL_TITULO_RECEBER = AR.SEQUENCIAL_TITULO_RECEBER\r\n" +
           adiantamento(false) +
           "UNION ALL\r\n"
           // Invoice due dates that the advance paid.
           "SELECT T.VALOR, V.VALOR_PAGO, 0\r\n" + titulo + ", VESKA_MAT.VENCIMENTOS_NOTA V\r\n" + chave +
           "   AND V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n" + adiantamento(false) +
           "UNION ALL\r\n"
           // The company's advance occurrence on the title: the part its due dates did not take.
           "SELECT T.VALOR, T.VALOR - (SELECT NVL(SUM(V.VALOR_PAGO), 0) FROM VESKA_MAT.VENCIMENTOS_NOTA V"
           " WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0\r\n" +
           titulo + ", VESKA_FIN.PARAMETROS P, VESKA_FIN.HISTORICO_OCORRENCIA H\r\n" + chave +
           "   AND P.CODIGO_EMPRESA = T.CODIGO_EMPRESA AND H.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "   AND H.ID_OCORRENCIA_PAGAR = P.OCORRENCIA_ADIANTAMENTO\r\n" +
           adiantamento(true) +
           "UNION ALL\r\n"
           // One invoice named by the title and no due dates: the lesser of the two values.
           "SELECT T.VALOR, CASE WHEN N.VALOR_TOTAL < T.VALOR THEN N.VALOR_TOTAL ELSE T.VALOR END, 0\r\n" + titulo + ", VESKA_MAT.NOTA_ENTRADA N\r\n" + chave +
           "   AND N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\r\n"
           "   AND NOT EXISTS (SELECT 1 FROM VESKA_MAT.VENCIMENTOS_NOTA V"
           " WHERE V.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\r\n" +
           adiantamento(false) +
           "UNION ALL\r\n"
           // Titles settled with the advance.
           "SELECT T.VALOR, A.VALOR_PAGO, 0\r\n" + titulo + ", VESKA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO A\r\n" + chave +
           "   AND A.SEQUENCIAL_TITULO_ADIANTAMENTO = T.SEQUENCIAL_TITULO_PAGAR\r\n"
           "UNION ALL\r\n"
           // The advance itself, when no invoice and no refund name it.
           "SELECT T.VALOR, 0, 0\r\n" + titulo + "\r\n" + chave +
           "   AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL\r\n"
           "   AND NOT EXISTS (SELECT 1 FROM VESKA_FIN.ADIANTAMENTO_RESARCIMENTO AR"
           " WHERE AR.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR)\r\n" +
           adiantamento(false) +
           ") GROUP BY VALOR_ADIANTAMENTO";
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::cria_total() {
    Q_Total = new TQuery(this);
    Q_Total->Name = "Q_Total";
    Q_Total->DatabaseName = "Data_Base";
    Q_Total->SQL.SetText(sql_total());
    Q_Total->AfterOpen = [this](TDataSet* d) { Q_TotalAfterOpen(d); };
    Ds_Total = new TDataSource(this);
    Ds_Total->Name = "Ds_Total";
    Ds_Total->SetDataSet(Q_Total);
    struct Coluna {
        const char* legenda;
        const char* campo;
    };
    int i = 0;
    for (const Coluna& c : {Coluna{"Valor Título", "VALOR_ADIANTAMENTO"}, Coluna{"Compensado", "T_COMPENSADO"},
                            Coluna{"Ressarcido", "T_RESARCIDO"}, Coluna{"Saldo", "SALDO"}}) {
        auto* l = new TLabel(this);
        l->Name = "lblTotal" + std::to_string(i);
        l->Caption = c.legenda;
        l->SetParent(p_Total);
        auto* t = new TDBText(this);
        t->Name = "dbtTotal" + std::to_string(i);
        t->DataSource = Ds_Total;
        t->DataField = c.campo;
        t->SetParent(p_Total);
        ++i;
    }
}

void TF_Titulo_Pagar_Detalhe::ReabreTotal(const Variant& Chave) {
    Q_Total->Close();
    Q_Total->ParamByName("Chave")->SetValue(Chave);
    Q_Total->Open();
}

void TF_Titulo_Pagar_Detalhe::Q_TotalAfterOpen(TDataSet*) {
    for (const char* c : {"SALDO", "VALOR_ADIANTAMENTO", "T_RESARCIDO", "T_COMPENSADO"})
        if (TField* f = Q_Total->FindField(c)) f->DisplayFormat = "##,###,##0.00";
}
