#pragma once
// TF_Titulo_Pagar: the list of payable titles. It owns the title dataset Q_TituloPagar, which
// the title detail edits, and the record rules of a title (defaults of a new one, the checks
// before a post, the update statements and the guards of a delete). The list filters by
// company, state, electronic-payment batch and one search field; its statement is rebuilt at
// every opening from the saved text, with the condition blocks of the current filters on.
#include <string>

#include "forms/C_EntryGrid2.h"
#include "payables/title_list.h"
#include "platform/report/ppCtrls.h"
#include "platform/report/ppReport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;

class TF_Titulo_Pagar : public TF_EntryGrid2, public payables::ListaTitulos {
public:
    explicit TF_Titulo_Pagar(TComponent* AOwner);
    ~TF_Titulo_Pagar() override;

    TDBLookupComboBox* Combo_Empresa;
    TComboBox* ComboBox1;  // search field
    TComboBox* ComboBox2;  // search operator
    TEdit* Word_Search;
    TRadioButton* RadioMaiuscula;
    TRadioButton* RadioMinuscula;
    TRadioButton* RadioIdentico;
    TCheckBox* CheckBox1;  // "Abertos"
    TCheckBox* CheckBox2;  // "Liquidados"
    TCheckBox* CheckBox3;  // "Vencidos"
    TCheckBox* CheckBox4;  // "PagFor"
    TButton* B_Pesquisa;
    TDBGrid* DBGrid1;
    TSpeedButton* B_Recibo;
    TImage* Image1;  // PagFor column: no unanswered batch item
    TImage* Image2;  // PagFor column: waiting in an electronic-payment batch
    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    // Q_TituloPagar, DS_TituloPagar and Q_BloqueiaAlteracaoTitulo: what the detail edits
    // through (payables/title_list.h).
    TUpdateSQL* UpdateSQL1;
    TQuery* Q_Ocorrencias;
    TQuery* Q_ValidaEmpresa;

    // The listing of the titles on the list, with the state boxes and the company searched.
    TppDBPipeline* ppDBPipeline1;
    TppReport* ppRelatorio;
    TmyCheckBox* myCheckBox1;  // "Abertos"
    TmyCheckBox* myCheckBox2;  // "Liquidados"
    TmyCheckBox* myCheckBox3;  // "Vencidos"
    TmyCheckBox* myCheckBox4;  // "PagFor"
    TppLabel* ppLabelEmpresa;  // the company searched
    TppImage* ppImage1;        // the company logo, loaded once (Tag 1)
    TppLabel* ppLabelUsuario;  // "Usuário: " + user name

    std::string sql_titulo_pagar;  // the statement as designed; every opening starts from it
    TF_Titulo_Pagar_Detalhe* Detalhe = nullptr;  // owned by this list
    // The receipts' date prompt and layouts, made with the list and freed with it.
    TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento = nullptr;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void FormKeyPress(TObject* Sender, char& Key) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void B_PesquisaClick(TObject* Sender);
    void Combo_EmpresaCloseUp(TObject* Sender);
    void ComboBox1Change(TObject* Sender);
    void CheckBox4Click(TObject* Sender);
    void CheckBox2Click(TObject* Sender);
    void B_NovoClick(TObject* Sender);
    void B_AlteraClick(TObject* Sender) override;
    void B_ExcluiClick(TObject* Sender) override;
    void DBGrid1DrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column,
                               TGridDrawState State);
    void DBGrid1MouseUp(TObject* Sender);
    void B_PrintClick(TObject* Sender) override;
    // The payment receipts of the titles chosen in the grid (payables/receipts/).
    void B_ReciboClick(TObject* Sender);
    void ppRelatorioBeforePrint(TObject* Sender);

    void Q_TituloPagarBeforeOpen(TDataSet* DataSet);
    void Q_TituloPagarAfterOpen(TDataSet* DataSet);
    void Q_TituloPagarAfterScroll(TDataSet* DataSet);

    // The record rules of a title.
    void Q_TituloPagarAfterInsert(TDataSet* DataSet);
    void Q_TituloPagarAfterEdit(TDataSet* DataSet);
    void Q_TituloPagarBeforePost(TDataSet* DataSet);
    void Q_TituloPagarAfterPost(TDataSet* DataSet);
    void Q_TituloPagarBeforeDelete(TDataSet* DataSet);
    // A title that a payment or an electronic-payment batch refers to is not deleted: the message
    // names what holds it.
    void RecusaExclusaoReferenciada(TDataSet* DataSet);
    // Whether a new title of origin 'D' has an issue-date window.
    bool habilitarDataEmissao(TDataSet* DataSet) override;
    // Writes the audit text when the configuration asks for it, then empties it.
    void Registra_Log_Veska(std::string& Log, const std::string& Acao, const std::string& Form);

    // The search parameters of the next opening, as a search or a company change sets them.
    struct Abertura {
        int empresa = 0;
        int64_t chave = 0;  // a key from outside: only that title, whatever the state boxes
        bool aberto = true, liquidado = false, vencido = false;
        int retorno_pagfor = 0;
    };
    const Abertura& abertura() const { return abertura_; }
    // Reopens the list on one key (the instalment generator's reopening).
    void AbreChave(int64_t chave) override;
    // After a new title is saved: its row takes the stored title as the list's statement reads
    // it (the joined and computed columns too), read for that one key (saved_row.cpp).
    void MostraLinhaGravada() override;

    // What the detail asks of the list besides (payables/title_list.h).
    bool lista_visivel() const override { return Visible(); }
    std::string sql_principal() const override { return GetSQLPrincipal(); }
    void mostra_abertos_todas_empresas() override;
    std::string& log_veska() override { return Log_Veska; }

private:
    void CriaRelatorio();
    bool RestringeTitulosUsuario();
    void AplicaOperadorPesquisa(const std::string& bloco);
    bool ValidaDataEmissao(TDataSet* DataSet);
    int DiasEmissaoAvulso();
    void AjustaTipoDesconto();
    void RegrasOrigem();
    void SetAbertura(bool restaura_sql);
    int empresa_escolhida() const;
    std::string texto_log(bool com_local) const;
    Abertura abertura_;
    // The text the last opening started from, and the text it opened: an opening whose
    // statement nobody replaced since starts again from the former.
    std::string sql_base_, sql_aberto_;
};

extern TF_Titulo_Pagar* F_Titulo_Pagar;
