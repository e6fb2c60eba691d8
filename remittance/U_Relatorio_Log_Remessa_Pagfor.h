#pragma once
// The rejection report of a remittance: every row of the rejection log (title, supplier and
// the reason), under the batch's company, payment date and number.
#include "forms/U_Relatorio_Default.h"

class TF_Enviar_Pagamento_Banco;
class TQuery;

class TF_Relatorio_Log_Remessa_Pagfor : public TF_Relatorio_Default {
public:
    explicit TF_Relatorio_Log_Remessa_Pagfor(TComponent* AOwner);

    TQuery* Q_Relatorio;  // the whole rejection log
    TQRBand* QRBand1;     // column header: the batch and the column titles
    TQRLabel* QRLabel2;   // "Empresa: ..."
    TQRLabel* QRLabel3;   // "Data Pagamento: ..."
    TQRLabel* QRLabel11;  // "Número Pagamento: ..."
    TQRLabel* QRLabel7;
    TQRLabel* QRLabel8;
    TQRLabel* QRLabel9;
    TQRBand* QRBand3;     // one log row
    TQRDBText* QRDBText1;
    TQRDBText* QRDBText2;
    TQRDBText* QRDBText3;
};

// Creates the report owned by the send screen, captions it with the screen's batch, opens its
// query, shows the preview (modal) and frees it, also when showing fails.
void MostraRelatorioLogRemessa(TF_Enviar_Pagamento_Banco& Envio);
