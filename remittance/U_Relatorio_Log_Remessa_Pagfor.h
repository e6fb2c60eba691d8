#pragma once
// The rejection report of a remittance: every row of the rejection log with its title's number
// and its supplier's name, under the batch's company, payment date and number.
#include "forms/U_Relatorio_Default.h"

class TF_Enviar_Pagamento_Banco;
class TQuery;

class TF_Relatorio_Log_Remessa_Pagfor : public TF_Relatorio_Default {
public:
    explicit TF_Relatorio_Log_Remessa_Pagfor(TComponent* AOwner);

    TQuery* Q_Relatorio;  // the whole rejection log, with title number and supplier name
    TQRBand* QRBand1;     // column header: the batch and the column titles
    TQRLabel* QRLabel2;   // "Empresa: ..."
    TQRLabel* QRLabel3;   // "Data Pagamento: ..."
    TQRLabel* QRLabel11;  // "Número Pagamento: ..."
    TQRLabel* QRLabel7;   // column titles, in the order of the row's texts
    TQRLabel* QRLabel10;
    TQRLabel* QRLabel8;
    TQRLabel* QRLabel12;
    TQRLabel* QRLabel9;
    TQRBand* QRBand3;     // one log row
    TQRDBText* QRDBText1;  // title sequence
    TQRDBText* QRDBText4;  // title number
    TQRDBText* QRDBText2;  // supplier code
    TQRDBText* QRDBText5;  // supplier name
    TQRDBText* QRDBText3;  // the reason
};

// Creates the report owned by the send screen, captions it with the screen's batch, opens its
// query, shows the preview (modal) and frees it, also when showing fails.
void MostraRelatorioLogRemessa(TF_Enviar_Pagamento_Banco& Envio);
