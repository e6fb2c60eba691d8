#pragma once
// TF_Recibo_Cheque: the payment receipts of cheques, one block a row of Q_Recibo, on which the
// payee acknowledges receiving the cheque's amount from the company: the amounts, the amount in
// words, the titles paid, the company's city and the cheque's date, and the payee's data under
// the signature rule.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/components/Extenso.h"
#include "platform/report/QRCtrls.h"
#include "platform/report/QuickRpt.h"

class TQuery;

class TF_Recibo_Cheque : public TQuickRep {
public:
    explicit TF_Recibo_Cheque(TComponent* AOwner);

    TQuery* Q_Recibo;
    TQuery* Q_Titulos;  // the titles one receipt's payments paid
    TExtenso* Extenso1;
    TQRBand* QRBand1;  // one receipt
    TQRLabel* QRLabel_Documento;
    TQRLabel* QRLabel_Banco;
    std::vector<TQRLabel*> QRValores;  // gross, two surcharges, two discounts, net
    TQRLabel* QRLabel_Recebemos;       // "Recebemos de " + the company
    TQRLabel* QRRichText1;             // the amount in words
    TQRLabel* QRRichText2;             // their second line, when they need one
    TQRLabel* QRLabel_Referente;       // the titles paid
    TQRLabel* QRLabel_Data;            // the company's city and the cheque's date
    TQRLabel* QRLabel_Razao;
    TQRLabel* QRLabel_Endereco;
    TQRLabel* QRLabel_Cidade;
    TQRLabel* QRLabel_Cgc;

    // Replaces the statement by the receipts of the movements `chaves` of the account `conta`,
    // for the current company (every value bound).
    void DefineChaves(const std::vector<int64_t>& chaves, int64_t conta);

private:
    // The current receipt's titles, each species + " " + number, by number, joined by ", ".
    std::string TitulosDoRecibo();
};
