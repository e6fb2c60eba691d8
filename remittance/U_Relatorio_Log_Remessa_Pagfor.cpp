/*
 * Builds the rejection report in code and previews it for one send screen. The constructor creates
 * the query, then a header band of labels and a detail band whose texts are bound to that query,
 * but does not open it. MostraRelatorioLogRemessa completes three captions from the batch's
 * payment row, opens the query and previews. The query has no filter by batch: only the captions
 * come from the screen.
 */
#include "remittance/U_Relatorio_Log_Remessa_Pagfor.h"

#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "platform/core/DateTime.h"
#include "platform/db/Query.h"

namespace {

TQRLabel* rotulo(TQRBand* banda, const char* nome, const std::string& texto, int left, int top) {
    auto* l = new TQRLabel(banda);
    l->Name = nome;
    l->Caption = texto;
    l->Left = left;
    l->Top = top;
    return l;
}

// AutoSize is off so that Width holds: a long supplier name stays in its column (245 + 190 = 435)
// and does not run into the reason at 440.
TQRDBText* campo(TQRBand* banda, const char* nome, TDataSet* dados, const char* coluna, int left, int width) {
    auto* t = new TQRDBText(banda);
    t->Name = nome;
    t->DataSet = dados;
    t->DataField = coluna;
    t->AutoSize = false;
    t->Left = left;
    t->Width = width;
    return t;
}

}  // namespace

TF_Relatorio_Log_Remessa_Pagfor::TF_Relatorio_Log_Remessa_Pagfor(TComponent* AOwner)
    : TF_Relatorio_Default(AOwner) {
    Name = "F_Relatorio_Log_Remessa_Pagfor";
    QRLabel1->Caption = "Inconsistências Arquivo Remessa Pag-For";

    // Outer joins: a row of a transfer (title 0) or of a title no longer found is still listed.
    // A transfer's row holds the receiving account's company in the supplier's column, so no
    // supplier's name is looked up for it.
    Q_Relatorio = new TQuery(this);
    Q_Relatorio->Name = "Q_Relatorio";
    Q_Relatorio->DatabaseName = "Data_Base";
    Q_Relatorio->SQL.Add("SELECT L.*,");
    Q_Relatorio->SQL.Add("P.NUMERO_TITULO,");
    Q_Relatorio->SQL.Add("F.RAZAO_SOCIAL");
    Q_Relatorio->SQL.Add("  FROM VESKA_FIN.LOG_REMESSA_PAGFOR L");
    Q_Relatorio->SQL.Add("  LEFT OUTER JOIN VESKA_FIN.TITULO_PAGAR P");
    Q_Relatorio->SQL.Add("    ON P.SEQUENCIAL_TITULO_PAGAR = L.SEQUENCIAL_TITULO_PAGAR");
    Q_Relatorio->SQL.Add("  LEFT OUTER JOIN VESKA_MAT.FORNECEDOR F");
    Q_Relatorio->SQL.Add("    ON F.CODIGO_FORNECEDOR = L.CODIGO_FORNECEDOR");
    // This test belongs to the join, not to a WHERE: there it would drop the transfers' rows,
    // while here it only leaves their RAZAO_SOCIAL null.
    Q_Relatorio->SQL.Add("   AND L.SEQUENCIAL_TITULO_PAGAR <> 0");
    Q_Relatorio->SQL.Add(" ORDER BY L.SEQUENCIAL_TITULO_PAGAR, L.CODIGO_FORNECEDOR");
    DataSet = Q_Relatorio;

    QRBand1 = new TQRBand(this);
    QRBand1->Name = "QRBand1";
    QRBand1->BandType = rbColumnHeader;
    QRBand1->Height = 70;
    QRLabel2 = rotulo(QRBand1, "QRLabel2", "Empresa:", 0, 0);
    QRLabel3 = rotulo(QRBand1, "QRLabel3", "Data Pagamento:", 0, 16);
    QRLabel11 = rotulo(QRBand1, "QRLabel11", "Número Pagamento:", 0, 32);
    // The column titles share their Left values (0, 65, 180, 245, 440) with the texts of QRBand3
    // below, so a column must be moved in both bands.
    QRLabel7 = rotulo(QRBand1, "QRLabel7", "Título", 0, 52);
    QRLabel10 = rotulo(QRBand1, "QRLabel10", "Número Título", 65, 52);
    QRLabel8 = rotulo(QRBand1, "QRLabel8", "Fornecedor", 180, 52);
    QRLabel12 = rotulo(QRBand1, "QRLabel12", "Razão Social", 245, 52);
    QRLabel9 = rotulo(QRBand1, "QRLabel9", "Observação", 440, 52);

    QRBand3 = new TQRBand(this);
    QRBand3->Name = "QRBand3";
    QRBand3->BandType = rbDetail;
    QRBand3->Height = 16;
    // The texts take the Q_Relatorio pointer here, so the query has to be created before this band
    // is filled.
    QRDBText1 = campo(QRBand3, "QRDBText1", Q_Relatorio, "SEQUENCIAL_TITULO_PAGAR", 0, 60);
    QRDBText4 = campo(QRBand3, "QRDBText4", Q_Relatorio, "NUMERO_TITULO", 65, 110);
    QRDBText2 = campo(QRBand3, "QRDBText2", Q_Relatorio, "CODIGO_FORNECEDOR", 180, 60);
    QRDBText5 = campo(QRBand3, "QRDBText5", Q_Relatorio, "RAZAO_SOCIAL", 245, 190);
    QRDBText3 = campo(QRBand3, "QRDBText3", Q_Relatorio, "OBSERVACAO", 440, 278);
}

void MostraRelatorioLogRemessa(TF_Enviar_Pagamento_Banco& Envio) {
    TQuery& pagamento = *Envio.Q_Pagamento;
    auto* relatorio = new TF_Relatorio_Log_Remessa_Pagfor(&Envio);
    try {
        // Replaces the bare "Empresa:" set by the constructor; Q_Pagamento must already stand on
        // the batch's row.
        relatorio->QRLabel2->Caption = "Empresa: " + pagamento.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString();
        relatorio->QRLabel3->Caption =
            "Data Pagamento: " + FormatDateTime("dd/mm/yyyy", pagamento.FieldByName("DATA_PAGAMENTO")->AsDateTime());
        relatorio->QRLabel11->Caption =
            "Número Pagamento: " + pagamento.FieldByName("SEQUENCIAL_PAGAMENTO")->AsString();
        relatorio->Q_Relatorio->Close();
        relatorio->Q_Relatorio->Open();
        relatorio->PreviewModal();
    } catch (...) {
        // The send screen owns the report, so without this Free a failed preview would leave it
        // alive until that screen is destroyed.
        relatorio->Free();
        throw;
    }
    relatorio->Free();
}
