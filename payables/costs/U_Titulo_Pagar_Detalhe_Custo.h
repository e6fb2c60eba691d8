#pragma once
// TF_Titulo_Pagar_Detalhe_Custo, "Distribuição Financeira": the editor of one cost row of a
// payable title, the current row of the title detail's Q_Custo_Titulo_Pagar. It shows the
// value, the commitment (under the unified chart of accounts, the ledger account it names), the
// cost object, the observation and the accounting history, with their searches and exits, and
// follows the account of the chosen commitment: an account with one cost object fills and locks
// the object, an account without cost centres clears and locks it. The rules that decide whether
// the row may be stored run when it is posted (the detail's Q_Custo_Titulo_PagarBeforePost).
#include <functional>

#include "forms/C_DetailGrid2.h"
#include "platform/db/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace payables {

// What the cost-row editor edits, as the title detail hands it over: the title's cost rows with
// their source and totals, the screen whose MainTable is the title (read when needed), and the
// reopening of the totals when the editor closes.
struct CustosTitulo {
    TQuery* linhas = nullptr;
    TDataSource* fonte = nullptr;
    TDataSource* totais = nullptr;
    TF_DetailGrid2* detalhe = nullptr;
    std::function<void()> reabre_totais;
};

}  // namespace payables

class TF_Titulo_Pagar_Detalhe_Custo : public TF_DetailGrid2 {
public:
    TF_Titulo_Pagar_Detalhe_Custo(TComponent* AOwner, payables::CustosTitulo Custos);

    TDBEdit* DBEdit1;  // VALOR
    TGroupBox* GroupBox1;  // "Destino"
    TLabel* Label3;        // "Empenho" or "Conta Contábil"
    TDBEdit* DBEdit3;      // CODIGO_EMPENHO
    TSpeedButton* b_empenho;
    TDBText* DBText1;  // DESCRICAO_EMPENHO
    TLabel* Label2;    // "Objeto Custo"
    TDBEdit* DBEdit2;  // CODIGO_OBJETO_CUSTO
    TSpeedButton* b_objeto;
    TDBText* DBText2;  // DESCRICAO_OBJETO_CUSTO
    TLabel* L_Conta_Contabil;  // CONTA - DESCRICAO of the row's ledger account
    TDBMemo* DBMemo1;          // OBSERVACAO
    TPanel* Panelhistorico;    // "Histórico Contábil"
    TDBEdit* DBEdit4;          // CODIGO_HISTORICO
    TSpeedButton* btn_historico;
    TDBText* DBText3;  // DESCRICAO_HISTORICO
    TDBText* DBText4;  // "Distribuído"
    TDBText* DBText5;  // "A Distribuir"
    // The ledger account of a commitment in the title's company or its head.
    TQuery* Q_ContaContabil;

    int plano_contas_unificado = 0;

    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(TObject* Sender) override;
    void b_empenhoClick(TObject* Sender);
    void b_objetoClick(TObject* Sender);
    void btn_historicoClick(TObject* Sender);
    void DBEdit2Exit(TObject* Sender);
    void DBEdit3Exit(TObject* Sender);
    void DBEdit4Exit(TObject* Sender);

    // Reloads Q_ContaContabil for the commitment and the title's company and fills, frees or
    // clears and locks the cost object by the account's cost centres.
    void verifica_conta_contabil(double codigo_empenho);
    // Only reloads Q_ContaContabil (the rules before a row is stored read it).
    void CarregaContaContabil(double codigo_empenho);
    // Q_ContaContabil's current row: its counts (0 without a row) and account key (Null).
    int PossuiObjetoCusto() const;
    int PossuiCentroCusto() const;
    Variant CodigoContaContabil() const;

private:
    payables::CustosTitulo custos_;
    TQuery& linha() const;
    TQuery& titulo() const;
    bool unificado() const { return plano_contas_unificado == 1; }
    // CONTA - DESCRICAO of the account that VESKA_FIN.PROCURA_CONTA_EMPENHO finds ("" when none).
    std::string conta_do_empenho(const Variant& empenho, const Variant& objeto);
    void ajusta_objeto(bool livre);
};

extern TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo;
