#pragma once
// TF_Banco_Detalhe: the bank detail ("Detalhes do Banco"). Its top panel and its tabs
// "Pagamento Eletrônico" and "Cheque" edit the bank list's current row (F_Banco.DS_Banco);
// the tabs "Tipos de Códigos de Barra", "Extrato Bancário" and "Produtos Financeiros" keep the
// bank's bar-code types, statement mappings and financial products, each stored on its own,
// after the bank row itself was saved.
#include "forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Banco_Detalhe : public TF_DetailGrid2 {
public:
    explicit TF_Banco_Detalhe(TComponent* AOwner);

    // Identification.
    TPanel* Panel1;
    TLabel* Label1;
    TDBEdit* DBEdit1;  // CODIGO_BANCO
    TLabel* Label2;
    TDBEdit* DBEdit_Nome;
    TLabel* Label3;
    TDBEdit* DBEdit_HomePage;
    TDBCheckBox* DBCheckBox1;  // "Banco Correspondente"

    TPageControl* PageControl1;
    TTabSheet* ts_PagamentoEletronico;
    TTabSheet* ts_Cheque;
    TTabSheet* ts_TiposCodBar;
    TTabSheet* ts_ExtratoBancario;
    TTabSheet* ts_ProdutosFinanceiros;

    // "Pagamento Eletrônico".
    TDBEdit* edtRemessa;
    TDBEdit* edtRetorno;
    TDBComboBox* cbLeiaute;
    TDBEdit* edtCodigoISPB;
    TDBEdit* edtVersaoLeiaute;
    TDBEdit* edtDensidade;
    TDBEdit* edtNumeroInicial;

    // "Cheque": the form's quantities, and buttons laid out like a cheque.
    TDBEdit* edtQuantidadeCheques;
    TDBEdit* edtQuantidadeLinhas;
    TDBEdit* edtLargura;
    TDBEdit* edtDigitoImpressora;
    TButton* b_valor;
    TButton* b_extenso1;
    TButton* b_extenso2;
    TButton* b_nominal;
    TButton* b_cidade;
    TButton* b_ano;
    TButton* btVencimento;

    // "Tipos de Códigos de Barra".
    TQuery* Q_TipoCodBar;
    TUpdateSQL* Upd_TipoCodBar;
    TDataSource* DS_TipoCodBar;
    TDBGrid* DBGrid1;
    TLabel* L_CodigoBarraPadrao;
    TSpeedButton* bt_AdicionaTpCodBar;
    TSpeedButton* bt_ModificaTpCodBar;
    TSpeedButton* bt_ExcluirTpCodBar;
    TSpeedButton* b_copiaTpCodBar;
    TPopupMenu* PopupMenu3;
    TMenuItem* Adiciona2;
    TMenuItem* Modifica2;
    TMenuItem* Exclui2;
    TMenuItem* Cpia1;

    // "Extrato Bancário".
    TQuery* Q_HistConcBanco;
    TUpdateSQL* Upd_HistConcBanco;
    TDataSource* DS_HistConcBanco;
    TDBGrid* DBGrid3;
    TSpeedButton* b_adiciona;
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TPopupMenu* PopupMenu4;
    TMenuItem* MenuItem1;
    TMenuItem* MenuItem2;
    TMenuItem* MenuItem3;

    // "Produtos Financeiros".
    TQuery* Q_ProdutoFinanceiro;
    TUpdateSQL* Upd_BancoProdutoFinanceiro;
    TDataSource* DS_ProdutoFinanceiro;
    TDBGrid* DBGrid2;
    TSpeedButton* SpeedButton2;  // "Adiciona"
    TSpeedButton* SpeedButton4;  // "Exclui"

    // Binds the identification, payment and cheque controls to the bank list's data source.
    void bind_bank_source(TDataSource* source);
    TDataSource* bank_source() const { return bank_source_; }

    void FormCreate(TObject* Sender) override;
    virtual void FormDestroy(TObject* Sender);
    void FormShow(TObject* Sender) override;
    void DBEdit1Exit(TObject* Sender);
    void edtCodigoISPBChange(TObject* Sender);
    void edtCodigoISPBKeyPress(TObject* Sender, char& Key);
    void b_valorClick(TObject* Sender);
    void b_extenso1Click(TObject* Sender);
    void b_extenso2Click(TObject* Sender);
    void b_nominalClick(TObject* Sender);
    void b_cidadeClick(TObject* Sender);
    void b_anoClick(TObject* Sender);
    void btVencimentoClick(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void Q_ProdutoFinanceiroAfterInsert(TDataSet* DataSet);
    void Q_ProdutoFinanceiroAfterPost(TDataSet* DataSet);
    void Q_ProdutoFinanceiroAfterDelete(TDataSet* DataSet);

    // Statement mapping (tab "Extrato Bancário").
    void b_adicionaClick(TObject* Sender);
    void b_modificaClick(TObject* Sender);
    void b_excluiClick(TObject* Sender);
    void MenuItem1Click(TObject* Sender);
    void MenuItem2Click(TObject* Sender);
    void MenuItem3Click(TObject* Sender);
    void DBGrid3DblClick(TObject* Sender);
    void DBGrid3TitleClick(TColumn* Column);
    void Q_HistConcBancoAfterInsert(TDataSet* DataSet);
    void Q_HistConcBancoBeforePost(TDataSet* DataSet);

    // Bar-code types (tab "Tipos de Códigos de Barra").
    void bt_AdicionaTpCodBarClick(TObject* Sender);
    void bt_ModificaTpCodBarClick(TObject* Sender);
    void bt_ExcluirTpCodBarClick(TObject* Sender);
    void b_copiaTpCodBarClick(TObject* Sender);
    void Adiciona2Click(TObject* Sender);
    void Modifica2Click(TObject* Sender);
    void Exclui2Click(TObject* Sender);
    void Cpia1Click(TObject* Sender);
    void DBGrid1DblClick(TObject* Sender);
    void DBGrid1TitleClik(TColumn* Column);
    void DBGrid1DrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column, TGridDrawState State);
    void Q_TipoCodBarAfterInsert(TDataSet* DataSet);
    void Q_TipoCodBarBeforePost(TDataSet* DataSet);

private:
    bool BancoPossuiHomologacaoBoleto(double CodigoBanco);
    void HabilitaIdentificacaoBanco(bool Habilita);
    bool ExisteOutroTipoCodBarPadrao(const Variant& CodigoBanco, const Variant& IdTipoCodBar);

    // The bank row saved first when it is being edited or inserted, then in edit again, so
    // that a child row points to a stored bank.
    void GravaBancoEAltera();
    void build_identification();
    void build_payment_tab();
    void build_cheque_tab();
    void build_barcode_tab();
    void build_statement_tab();
    void build_products_tab();

    TDataSource* bank_source_ = nullptr;
};

extern TF_Banco_Detalhe* F_Banco_Detalhe;
