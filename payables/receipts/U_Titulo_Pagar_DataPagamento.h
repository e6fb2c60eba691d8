#pragma once
// TF_Titulo_Pagar_DataPagamento ("Informe a data"): the payment-date prompt of the payable
// titles' receipts, and the holder of the receipts' statements and of their six layouts
// (ppReport1 to ppReport5, ppRLayout_F). The titles reach the statements through key list 0
// (VESKA.CLAUSULA_IN), filled by the list; a receipt is one payee's, of one company and one
// settled state.
#include <string>
#include <vector>

#include "forms/C_Filter.h"
#include "platform/components/Extenso.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/report/ppCtrls.h"
#include "platform/report/ppReport.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/StdCtrls.h"

// The labels a layout's handlers fill in one copy of a receipt.
struct ReciboVia {
    std::vector<TppLabel*> valores;      // the amount received, in the box and in the text
    TppMemo* extenso = nullptr;          // "(" + the amount in words + ")"
    TppLabel* referente = nullptr;       // "referente ao pagamento do(s):" or its C/D variant
    std::vector<TppMemo*> formas;        // layout C: the payment descriptions
    std::vector<TppMemo*> observacoes;   // layout C: the observations
    std::vector<TppLabel*> titulos_obs;  // layout C: the title of each observation
    TppLabel* fechamento = nullptr;      // the closing text
};

class TF_Titulo_Pagar_DataPagamento : public TFilter {
public:
    explicit TF_Titulo_Pagar_DataPagamento(TComponent* AOwner);

    TLabel* Label1;  // "Data Pagamento"
    TDateEdit* data_pagamento;
    TExtenso* Extenso1;
    TQuery* Q_Empresa_Report;  // the receipt's company, with its formatted documents
    TQuery* Q_Firma;           // the same company, as the receipt's body names it
    TQuery* Q_Recibo;          // one row per receipt
    TQuery* Q_Pagamento;       // valor_pago of a receipt
    TQuery* Q_HistoricoPagamento;
    TQuery* Q_FormaPagamento;
    TQuery* Q_Recibo_layoutA;  // one row per chosen title
    TppDBPipeline* ppBDEPipeline1;  // Q_Recibo
    TppDBPipeline* ppBDEPipeline2;  // Q_Empresa_Report
    TppDBPipeline* ppBDEPipeline3;  // Q_Firma
    TppDBPipeline* ppBDEPipeline4;  // Q_HistoricoPagamento
    TppDBPipeline* ppBDEPipelinePagamento;
    TppDBPipeline* ppBDEPipelineForma;
    TppDBPipeline* ppBDEPipelineReciboLayoutA;
    TppReport* ppReport1;    // layout B
    TppReport* ppReport2;    // layout C
    TppReport* ppReport3;    // layout D
    TppReport* ppReport4;    // layout A
    TppReport* ppReport5;    // layout E
    TppReport* ppRLayout_F;  // layout F

    // The logo images of each report, loaded once (their Tag records it).
    std::vector<TppImage*> logos1, logos2, logos3, logos5, logosF;
    std::vector<ReciboVia> vias1, vias2, vias3, vias5, viasF;
    ReciboVia viaA;

    // The paid total of the receipt printing (layouts C and D).
    double v_valor_titulo = 0;
    // The statements' LISTA_VALOR_LIQUIDADO: 'N' (the titles of key list 0 only).
    std::string v_lista_valor_liquidado;

    void FormCreate(TObject* Sender);
    void B_OKClick(TObject* Sender) override;
    void B_CancelaClick(TObject* Sender) override;
    void Q_ReciboBeforeOpen(TDataSet* DataSet);
    void Q_FormaPagamentoBeforeOpen(TDataSet* DataSet);
    void ppReport1BeforePrint(TObject* Sender);
    void ppReport2BeforePrint(TObject* Sender);
    void ppReport3BeforePrint(TObject* Sender);
    void ppReport5BeforePrint(TObject* Sender);
    void ppRLayout_FBeforePrint(TObject* Sender);
    void ppDetailBand1BeforePrint(TObject* Sender);  // layout C
    void ppDetailBand3BeforePrint(TObject* Sender);  // layout B
    void ppDetailBand5BeforePrint(TObject* Sender);  // layout E
    void ppDetailBand6BeforePrint(TObject* Sender);  // layout F
    void ppGroupHeaderBand2BeforePrint(TObject* Sender);  // layout D
    void ppGroupHeaderBand4BeforePrint(TObject* Sender);  // layout A

    // Reopens Q_Pagamento for the receipt on the current row of Q_Recibo.
    void AbrePagamento();
    // The paid total of the open Q_Pagamento (0 when none).
    double ValorPago() const;
    // The closing of the receipt's copies: a full quittance only when its titles are settled.
    void Fechamento(std::vector<ReciboVia>& vias);

private:
    void CriaLayouts();
    // Reopens Q_HistoricoPagamento for the current receipt and the prompt's date, and writes
    // the "referente" text, v_valor_titulo and the payment descriptions (at most `limite`
    // into the copies' memos, every one when `limite` is 0).
    void PreencheHistorico(std::vector<ReciboVia>& vias, size_t limite);
    // "(" + the amount in words + ")" into each copy.
    void Extenso(std::vector<ReciboVia>& vias, double valor);
    // Loads the session company's logo into each image not loaded before.
    static void CarregaLogos(std::vector<TppImage*>& logos);
};
