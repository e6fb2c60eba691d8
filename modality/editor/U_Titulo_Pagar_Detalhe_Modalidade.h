#pragma once
// TF_Titulo_Pagar_Detalhe_Modalidade ("Modalidade de Pagamento"): edits one payment modality of
// a payable title (a row of VESKA_FIN.TITULO_PAGAR_MODALIDADE) on the title detail's dataset.
// One page per paying bank; the bank code on top chooses the page, the bank's kind list on the
// page chooses the payment kind, and the field rules show, lock and fill the page's fields for
// that kind.
//
// The controls the rules reach by name are built with the form and found through
// `Control<T>(name)`; the members below are those the editor's own code names.
#include <string>
#include <vector>

#include "forms/C_DetailGrid2.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"

class TComPort;
class TComDataPacket;

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(TComponent* AOwner);

    // Top panel: the paying bank.
    TPanel* Panel1;
    TDBEdit* DBEdit2;  // CODIGO_BANCO_MODALIDADE
    TSpeedButton* SpeedButton6;
    TSpeedButton* SpeedButton7;
    TDBEdit* DBText2;  // BANCO_MODALIDADE, read-only
    TDBEdit* DBEdit1;  // VALOR
    TSpeedButton* B_AtualizaCadForn;
    TSpeedButton* B_Leitor;
    TPageControl* PageControl1;

    // The bank pages, in the order in which the page choice tests them.
    TTabSheet* TabBrasil;
    TTabSheet* TabSantander;
    TTabSheet* tabBanrisul;
    TTabSheet* TabBradesco;
    TTabSheet* TabBradescoCNAB240;
    TTabSheet* TabItau;
    TTabSheet* TabReal;
    TTabSheet* TabHSBC;
    TTabSheet* TabUnibanco;
    TTabSheet* TabCitibank;
    TTabSheet* tabSofisa;
    TTabSheet* TbSSicoob;
    TTabSheet* tabSafra;

    // The kind controls of the built-in lists, and the lookup combos of the database lists.
    TDBComboBox* DBComboBox1;  // 237, Pagfor layout
    TDBComboBox* DBComboBox2;  // 399
    TDBComboBox* dbFormaLancamento;  // 1
    TDBComboBox* dbFormaLancamentoReal;
    TDBComboBox* dbFormaLancamentoUnb;
    TDBComboBox* dbFormaLancamentoCtb;
    TDBComboBox* dbFormaLancamentoItau;
    TDBComboBox* dbFormaLancamentoSantander;
    TDBComboBox* DBCBFormaLancamentoBradesco;  // 237, "CNAB 240" layout
    TDBLookupComboBox* cmbBanrisulModalidade;
    TDBLookupComboBox* cmbSafraModalidade;
    TDBLookupComboBox* cmbSofisaModalidade;
    TDBLookupComboBox* DBLkC_ModalidadeSicoob;

    TPageControl* PageControl2;  // 237 Pagfor: TabSheet_cc, TabSheet_doc, TabSheet_terceiro, TabSheet_ChequeOp, TabDDA
    TPageControl* PageControl3;  // 399: TabSheet1, TabSheet2

    // The row's data source (over MainTable) and the editor's queries.
    TDataSource* DS_Titulo_Modalidade;
    TQuery* Q_Grid;
    TDataSource* DS_Grid;
    TUpdateSQL* Upd_Grid;
    TQuery* Q_EmpresaLocal;
    TQuery* Q_ModalidadePagFor;
    TDataSource* DS_ModalidadePagFor;
    TQuery* Q_FinalidadeDocPagto;
    TDataSource* DS_FinalidadeDocPagto;
    TQuery* Q_CompTipoServicoPagto;
    TDataSource* DS_CompTipoServicoPagto;
    TQuery* Q_FinalidadeTedPagto;
    TDataSource* DS_FinalidadeTedPagto;

    std::string V_ModalidadePagamento;
    std::string leiaute_pagfor;
    double NovoCodBanco = 0;

    // The title whose modality is edited: the payable-title list's current row, unless a
    // caller (the title detail, a test) names another dataset positioned on that title.
    void set_title_row(TDataSet* row) { title_row_ = row; }
    TDataSet* title_row() const;

    // A control of the editor by name; EInvalidOperation naming it when there is none.
    template <class T>
    T* Control(const std::string& name) const {
        T* control = dynamic_cast<T*>(FindComponent(name));
        if (!control) missing_control(name);
        return control;
    }

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void MostraTabBanco();
    void AbreListasModalidadeBanco();
    void Grava() override;
    void PageControl1Change(TObject* Sender);
    void Q_GridBeforeInsert(TDataSet* DataSet);

    // The field rules of the row's paying bank and kind, then the common tail.
    void AjustaCamposModalidade();
    void SetaModalidadeBrasil();

    // Kind handlers of the built-in lists (by the position of the chosen item).
    void DBComboBox1Change(TObject* Sender);
    void DBComboBox2Change(TObject* Sender);
    void dbFormaLancamentoChange(TObject* Sender);
    void dbFormaLancamentoRealChange(TObject* Sender);
    void dbFormaLancamentoUnbChange(TObject* Sender);
    void dbFormaLancamentoCtbChange(TObject* Sender);
    void dbFormaLancamentoItauChange(TObject* Sender);
    void dbFormaLancamentoSantanderChange(TObject* Sender);
    void DBCBFormaLancamentoBradescoChange(TObject* Sender);
    void ModalidadeBancoListaChange(TObject* Sender);  // the four lookup combos
    void ComboSemTecladoKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void ComboSemTecladoKeyPress(TObject* Sender, char& Key);

    // The paying bank of the top panel: its exit reads the bank and chooses the page; F3 and
    // the search button look it up.
    void DBEdit2Exit(TObject* Sender);
    void DBEdit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void SpeedButton6Click(TObject* Sender);
    // The payee's bank of the 237 Pagfor credit page: its name.
    void DBEdit19Exit(TObject* Sender);
    // Banrisul's key type: a PIX key pays no bank account, bank data ("05") use the account.
    void ckb_Banrisul_tipo_chave_pixClick(TObject* Sender);
    // The save button checks a PIX key first; the key check of the Bradesco "CNAB 240" page.
    void B_GravaClick(TObject* Sender) override;
    // A row of a closed incoming invoice, or one left as it was shown (the show's own defaults
    // are no change of the person's), is left as it is stored: no question, nothing written.
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void DBM_chave_pixExit(TObject* Sender);
    // Banrisul's clearing group (Safra's runs it too): PIX only for the PIX kind.
    void rgpBanrisulCamaraCompensacaoClick(TObject* Sender);
    // "&Atualizar Fornecedor": the row's account, or its PIX key, into the title's supplier.
    void B_AtualizaCadFornClick(TObject* Sender);
    // The bold pages' shows: their payee-type, clearing and service groups are shown plain.
    void TabBrasilShow(TObject* Sender);
    void TabRealShow(TObject* Sender);
    void TabCreditoCCBBShow(TObject* Sender);

private:
    void AtualizaContaFornecedor();
    [[noreturn]] static void missing_control(const std::string& name);
    void build_pages();
    void build_cnab240_pages();
    void build_view_bank_pages();
    void bind_data_controls();
    // Field rules of each bank (the tail runs after them).
    void field_rules_brasil();
    void field_rules_santander();
    void field_rules_real();
    void field_rules_unibanco();
    void field_rules_citibank();
    void field_rules_bradesco_pagfor();
    void field_rules_itau();
    void field_rules_bradesco_cnab240();
    // The banks whose kinds come from the database: page and controls for the kind.
    void AjustaCamposBanrisul();
    void AjustaCamposSafra();
    void AjustaCamposSofisa();
    void AjustaCamposSicoob();
    void field_rules_tail();
    // The inner pages of 237 Pagfor and 399 set by the row's kind on show.
    void show_bradesco_pagfor_pages_of_kind();
    // `just_chosen`: the kind was just chosen in the kind list (its own captions and rules).
    void show_hsbc_pages_of_kind(bool just_chosen = false);

    // The clean rules of the banks whose kinds come from the database: on a new row, the
    // columns the kind does not use are cleared and the kind's defaults written.
    void LimpaCamposBanrisul();
    void LimpaCamposSafra();
    void LimpaCamposSofisa();
    void LimpaCamposSicoob();

    // A title of a closed incoming invoice: only leaving the editor is left. The lock of the
    // previous title is undone at the start of every show, before the show's own states.
    void unlock_closed_invoice();
    void lock_closed_invoice();
    bool closed_invoice() const;
    std::vector<TControl*> closed_invoice_controls_;
    std::vector<TMenuItem*> closed_invoice_items_;

    TDataSet* title_row_ = nullptr;
    // The row's values as the last show left them (edit state only).
    std::vector<std::string> row_as_shown() const;
    std::vector<std::string> shown_row_;
    std::string SQL_TipoDocUnb;
    std::string SQL_FilialCitiBank;
    std::string SQL_Boleto;

    // The serial bar-code reader (bar_code_reader.cpp).
public:
    // The fixed list of Citibank branches ("Código", "Filial"), built when the editor is created.
    const std::string& filial_citibank_sql() const { return SQL_FilialCitiBank; }
    // The built-in GPS list ("Código", "Descrição", "Tipo documento"), built when the editor is created.
    const std::string& tipo_doc_unb_sql() const { return SQL_TipoDocUnb; }
    TComPort* ComPortLeitor = nullptr;
    TComDataPacket* ComDataPacketLeitor = nullptr;
    TQuery* Q_ParametroPerifericos = nullptr;
    void B_LeitorClick(TObject* Sender);
    void ComDataPacketLeitorPacket(TObject* Sender, const std::string& Str);

private:
    void ConectaLeitorCodBar();
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
