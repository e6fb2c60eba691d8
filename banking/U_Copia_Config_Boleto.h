#pragma once
// TF_Copia_Config_Boleto ("Copiar Configuração do Boleto de um Banco para Outro"): copies a
// bar-code type with its field map to a destination bank, in one transaction, all or nothing.
// The copy is never the destination's default type.
#include "forms/C_Filter.h"
#include "forms/NumEdit.h"
#include "platform/db/Query.h"
#include "platform/ui/StdCtrls.h"

class TF_Copia_Config_Boleto : public TFilter {
public:
    explicit TF_Copia_Config_Boleto(TComponent* AOwner);

    TLabel* Label1;              // "Banco Origem"
    TLabel* L_BancoOrigem;
    TLabel* Label2;              // "Tipo CodBar"
    TLabel* L_TipoCodBarOrigem;
    TLabel* Label3;              // "Banco Destino"
    TNumEdit* edtBanco;
    TSpeedButton* b_banco;
    TLabel* L_NomeBancoDestino;
    TQuery* Q_ExecCopia;

    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;

    void b_bancoClick(TObject* Sender);
    void edtBancoExit(TObject* Sender);
    void edtBancoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void B_OKClick(TObject* Sender) override;
};
