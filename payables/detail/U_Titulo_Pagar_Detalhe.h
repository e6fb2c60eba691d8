#pragma once
// TF_Titulo_Pagar_Detalhe: the editor of one payable title. It owns no dataset of its own for
// the title: its controls are bound to the list's DS_TituloPagar and MainTable is the list's
// Q_TituloPagar, whose record rules are the list's. This screen locks and unlocks its controls
// by the title's state, saves through the base protocol and carries the field rules of the
// header and the "Documento" tab. The tabs after "Documento" hold the sub-records of a title.
#include <string>

#include "forms/C_DetailGrid2.h"
#include "payables/instalment_origin.h"
#include "platform/report/ppCtrls.h"
#include "platform/report/ppReport.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/cxEdits.h"
#include "platform/ui/cxGrid.h"
#include "platform/ui/Menus.h"
#include "platform/components/DocumentChecks.h"
#include "platform/db/UpdateSQL.h"

namespace payables {
class ListaTitulos;
}

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2, public payables::OrigemParcelas {
public:
    // The list whose dataset the screen edits.
    TF_Titulo_Pagar_Detalhe(TComponent* AOwner, payables::ListaTitulos* Lista);

    TPanel* Panel1;  // header
    TcxDBRadioGroup* RG_Origem;
    TDBEdit* DBEdit13;  // CODIGO_EMPRESA_LOCAL
    TSpeedButton* B_Local;
    TDBEdit* DBEdit20;  // CODIGO_EMPRESA
    TSpeedButton* b_Empresa;
    TDBEdit* DBEdit15;  // CODIGO_ESPECIE
    TSpeedButton* B_Especie;
    TDBEdit* DBEdit1;  // NUMERO_TITULO
    TDBEdit* DBEdit2;  // CODIGO_FORNECEDOR
    TSpeedButton* b_Fornecedor;
    TLabel* Label40;    // "Contrato"
    TDBEdit* DBEdit18;  // ID_CONTRATO
    TSpeedButton* B_Contrato;
    TLabel* lblDocumento;    // "Matrícula"
    TDBEdit* dbdtDocumento;  // DOCUMENTO
    TSpeedButton* b_Matricula;
    TLabel* Label32;
    TLabel* Label6;
    TLabel* lblOrdemVenda;
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;  // "Documento"
    TTabSheet* TabSheet2;
    TTabSheet* tbFavorecido;
    TTabSheet* TabSheet4;
    TTabSheet* TabSheet3;
    TTabSheet* TabSheet5;
    TTabSheet* tabAnexos;
    TTabSheet* TabSheet6;
    TTabSheet* TabSheet7;
    TTabSheet* tbs_Conversao;
    TTabSheet* tabTitulosAdiantamento;
    TTabSheet* tbHistoricoCancelamentoBaixa;
    TTabSheet* tbsHistoricoAprovacao;
    TDBDateEdit* DBDateEdit1;  // DATA_EMISSAO
    TDBDateEdit* DBDateEdit2;  // DATA_VENCIMENTO_ORIGINAL
    TDBDateEdit* DBDateEdit3;  // DATA_VENCIMENTO
    TDBDateEdit* DBDateEdit4;  // DATA_DESCONTO
    TDBEdit* DBEdit4;          // CODIGO_INDICE
    TSpeedButton* b_indice;
    TDBEdit* DBEdit7;      // VALOR
    TDBEdit* DBEdit8;      // MULTA
    TDBEdit* dbMultaPerc;  // JUROS_MULTA
    TDBEdit* DBEdit9;      // MORA_DIARIA
    TDBEdit* dbMoraPerc;   // JUROS_MORA
    TDBEdit* DBEdit12;     // VALOR_JUROS
    TDBEdit* DBEdit14;     // DESPESAS
    TDBEdit* DBEdit16;     // DESCONTO_DIARIO
    TDBEdit* AdrockDBCalcEdit4;  // DESCONTO
    TDBComboBox* DBComboBox1;    // DESC_TIPO_DESCONTO
    TDBEdit* DBEdit10;           // CODIGO_BANCO
    TSpeedButton* b_Banco;
    TDBEdit* DBEdit11;         // NUMERO_TITULO_BANCO
    TDBEdit* dbEdtTaxaBoleto;  // TAXA_BOLETO
    TDBEdit* DBEdit3;          // VALOR_FECHAMENTO_CAMBIO
    TPanel* pnlFechamentoCambio;
    TPageControl* pgcObservacao;
    TTabSheet* tsObservacao;
    TTabSheet* tsObservacaoPagEletronico;
    TDBMemo* edmObservacao;
    TDBMemo* edmObservacaoPagEletronico;
    TSpeedButton* b_parcela;
    TSpeedButton* ToolButton1;
    TSpeedButton* b_adiciona;
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TSpeedButton* SpeedButton2;
    TSpeedButton* SpeedButton3;
    TSpeedButton* b_add_ocorrencia;
    TSpeedButton* b_del_ocorrencia;
    TcxGrid* cxGridAnexos;  // tab "Anexos"
    TDBEdit* edtFavorecido;  // CODIGO_FAVORECIDO
    TSpeedButton* btnFavorecido;
    TDBEdit* edtOrdemExp;  // ID_ORDEM_VENDA
    TSpeedButton* btnOrdemVenda;
    TLabel* lblCNPJ;
    TQuery* Q_Custo_Titulo_Pagar;
    TDataSource* DS_Custo_Titulo_Pagar;
    TQuery* Q_Baixa;
    TQuery* Q_NotaEntrada;
    TQuery* Q_Conversao;  // the conversion items whose destination is the title
    // Tab "Nota Entrada" ("Compensação" for an advance): the title's invoices and, for an
    // advance, its totals panel and the group of the titles settled with it.
    TGroupBox* gbNotaEntrada;
    TPanel* p_Total;
    TGroupBox* gbTipoBaixa;
    // Its grids (payables/invoices/): the invoices from their three sources, and the titles an
    // advance settled; a double click on either opens the title's current attachment.
    TDataSource* DS_NotaEntrada;
    TDBGrid* DBGrid5;
    TQuery* Q_TipoBaixa;  // :CHAVE, the advance
    TDataSource* DS_TipoBaixa;
    TDBGrid* DBGrid8;
    void Q_NotaEntradaAfterOpen(TDataSet* DataSet);
    // Opens the invoices and the titles settled by the current title.
    void AbreNotasEntrada();
    // The tab "Documento"'s sales-order panel: shown only for a title compensated in receivable
    // settlements.
    TPanel* pnlOrdemVenda;
    void ContaTitulosCompensados();
    // The advance totals in p_Total (advance_totals.cpp): one row per advance value,
    // with what was compensated, refunded and is left; parameter Chave, the title key.
    TQuery* Q_Total;
    TDataSource* Ds_Total;
    void ReabreTotal(const Variant& Chave);
    void Q_TotalAfterOpen(TDataSet* DataSet);
    // Prints the payment history; enabled while the title has payments.
    TSpeedButton* b_imprimir;
    // Tab "Histórico Pagamento" (payables/history/): the history grid over Q_Baixa, its
    // totals by currency and the printed history.
    TDataSource* DSQ_Baixa;
    TDBGrid* DBGrid1;
    TQuery* Q_ConfigVeska;
    TQuery* Q_Resumo;
    TDataSource* DS_Resumo;
    TDBText* DBTextOriginal;    // "Original": VALOR_TITULO of the title
    TDBText* DBTextAtualizado;  // "Atualizado": VALOR_ATUALIZADO of the title
    TDBText* DBTextNacional;    // beside LbNacional: VALOR_LIQUIDADO_N
    TPopupMenu* PopupMenuHistorico;
    TMenuItem* MenuItem6;  // "Imprime"
    TppReport* RB_Relatorio;
    TppImage* RB_Logo;
    TppLabel* RB_Liquidado1;  // the report's "Liquidado" rows and "Em Aberto"
    TppDBText* RB_ValorLiquidado1;
    TppLabel* RB_Liquidado2;
    TppDBText* RB_ValorLiquidado2;
    TppLabel* RB_EmAberto;
    TppLabel* RB_ValorAberto;
    void CriaHistorico();
    void Q_BaixaAfterOpen(TDataSet* DataSet);
    void DBGrid1DrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column,
                               TGridDrawState State);
    void b_imprimirClick(TObject* Sender);
    void MenuItem6Click(TObject* Sender);
    // Tab "Histórico Aprovação": the title's creation and approvals.
    TDBGrid* DBGridAprovacao;

    // Tab "Modalidade Pagamento": the title's payment modalities (modality_tab.cpp).
    TQuery* Q_Titulo_Modalidade;
    TUpdateSQL* Upd_Titulo_Modalidade;
    TDataSource* DS_Titulo_Modalidade;
    TQuery* Q_Total_Modalidade;
    TDBGrid* DBGrid3;
    TSpeedButton* SpeedButton1;
    TLabel* lblValorCarteira;  // "Valor Carteira"
    TDBEdit* dbValorCarteira;  // VALOR_CARTEIRA, read-only
    TPopupMenu* PopupMenu3;
    TCheckCGC* CheckCGC1;
    TCheckCPF* CheckCPF1;

    // "Cotação Dia" of a title in a currency other than the two configured ones.
    TLabel* Label45;
    TDBText* DBText28;  // COTACAO_DIA
    TQuery* Q_Cotacao;  // the quotation of the issue date (VALOR_CAMBIO, COTACAO_HOJE)
    // Tab "Histórico Pagamento": the summary panels by currency.
    TPanel* Panel3;
    TPanel* pMoedaNacional;
    TLabel* lbMoedaNacional;
    TLabel* LbNacional;      // "Liquidado" in the national currency
    TLabel* LbEstrangeira1;  // "Liquidado" in the first foreign currency
    TDBText* DBText27;
    TDBText* DBText41;
    TLabel* LbEstrangeira2;  // "Liquidado" in the second foreign currency
    TDBText* DBText15;
    TDBText* DBText43;
    TLabel* Label42;  // "Em Aberto", with its values in the three panels
    TDBText* DBText11;
    TDBText* DBText35;
    TDBText* DBText42;
    TPanel* pCotacao;
    TPanel* pMoedaEstrangeira;
    TLabel* lbMoedaEstrangeira;
    TPanel* pLegenda;
    // Tab "Distribuição Financeira": the cost rows and the account filter of the unified chart.
    TPanel* Panel12;
    TDBGrid* DBGrid2;
    // The rest of the tab (payables/costs/cost_tab.cpp): the rows' update object,
    // their totals, the apportionment tables and the rules a row passes before it is stored.
    TUpdateSQL* Upd_Custo_Titulo_Pagar;
    TQuery* Q_Total_Custo;  // VALOR_DISTRIBUIDO, A_DISTRIBUIR; no row while the title has no cost row
    TDataSource* DS_Total_Custo;
    TLabel* Label_ValorTitulo;  // "Valor Título"
    TDBText* DBText_ValorTitulo;
    TLabel* Label_Distribuido;  // "Distribuído"
    TDBText* DBText_Distribuido;
    TLabel* Label_ADistribuir;  // "A Distribuir"
    TDBText* DBText_ADistribuir;
    TLabel* Label43;  // "Tabela"
    TEdit* Edit2;     // the key of an apportionment table
    TSpeedButton* SpeedButton4;
    TSpeedButton* SpeedButton5;
    TLabel* Label44;  // the chosen table's description
    bool aprovacao = false;
    void b_adicionaClick(TObject* Sender);
    void b_modificaClick(TObject* Sender);
    void b_excluiClick(TObject* Sender);
    void Q_Custo_Titulo_PagarAfterOpen(TDataSet* DataSet);
    void Q_Custo_Titulo_PagarAfterInsert(TDataSet* DataSet);
    void Q_Custo_Titulo_PagarBeforePost(TDataSet* DataSet);
    void Q_Custo_Titulo_PagarAfterPost(TDataSet* DataSet);
    void Q_Custo_Titulo_PagarAfterScroll(TDataSet* DataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(TDataSet* DataSet);
    void Q_Total_CustoAfterOpen(TDataSet* DataSet);
    void SpeedButton4Click(TObject* Sender);
    void Edit2KeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void SpeedButton5Click(TObject* Sender);
    // 0 add, 1 alter, 2 delete: true, or the refusal shown and the silent abort.
    bool PermissaoDistribuicao(int Acao);
    // Reopens the totals of the current title.
    void ReabreTotalCusto();
    // Tab "Histórico Aprovação" and the number of approvals of the title's company.
    TQuery* Q_Parametros;
    TQuery* Q_HistoricoAprovacao;
    TDataSource* DS_HistoricoAprovacao;
    // Tab "Histórico Cancelamento PagFor": the title's items taken out of remittances.
    TQuery* Q_HistoricoCancelamentoPagFor;
    TDataSource* DTS_HistoricoCancelamentoPagFor;
    TDBGrid* DBGrid6;
    // Tab "Títulos de Adiantamento": the advance titles that paid this title.
    TQuery* Q_TitulosAdiantamento;
    TDataSource* DS_TitulosAdiantamento;
    TDBGrid* DBGrid7;
    // The edit mask of a CNPJ or a CPF (MASCARA) by :TIPO_ENTIDADE.
    TQuery* Q_Aux;

    // Tab "Ocorrências": the title's occurrences (payables/occurrences/occurrences_tab.cpp).
    TQuery* Q_HistoricoOcorrencia;
    TUpdateSQL* Upd_HistoricoOcorrencia;
    TDataSource* DS_HistoricoOcorrencia;
    TDBGrid* DBGrid4;
    TPopupMenu* PopupMenu4;
    void b_add_ocorrenciaClick(TObject* Sender);
    void b_del_ocorrenciaClick(TObject* Sender);
    void Adiciona2Click(TObject* Sender);
    void Exclui2Click(TObject* Sender);
    void DBGrid4CellClick(TColumn* Column);
    void Q_HistoricoOcorrenciaAfterInsert(TDataSet* DataSet);
    void Q_HistoricoOcorrenciaBeforePost(TDataSet* DataSet);
    void Q_HistoricoOcorrenciaAfterPost(TDataSet* DataSet);
    void Q_HistoricoOcorrenciaBeforeDelete(TDataSet* DataSet);
    // Opens the occurrences of the current title.
    void AbreOcorrencias();

    // Tab "Anexos": the title's attached files (payables/attachments/attachments_tab.cpp), and the
    // attachments of the invoice chosen on the tab "Nota Entrada".
    TQuery* Q_TituloPagarAnexos;
    TUpdateSQL* UPD_TituloPagarAnexos;
    TDataSource* DS_TituloPagarAnexos;
    TcxGridDBTableView* cxGridAnexosDBTV;
    TSpeedButton* B_AdicionaAnexos;
    TSpeedButton* B_ModificaAnexos;
    TSpeedButton* B_ExcluiAnexos;
    TPopupMenu* PopupMenu7;
    TSpeedButton* B_AnexosNotaEntrada;  // " &Anexos", enabled while the invoice list has rows
    void B_AdicionaAnexosClick(TObject* Sender);
    void B_ModificaAnexosClick(TObject* Sender);
    void B_ExcluiAnexosClick(TObject* Sender);
    void cxGridAnexosDBTVDblClick(TObject* Sender);
    void tabAnexosShow(TObject* Sender);
    void Q_TituloPagarAnexosAfterOpen(TDataSet* DataSet);
    void Q_TituloPagarAnexosAfterInsert(TDataSet* DataSet);
    void Q_TituloPagarAnexosBeforePost(TDataSet* DataSet);
    // The chosen file's bytes into the row just written, inside the editor's save.
    void Q_TituloPagarAnexosAfterPost(TDataSet* DataSet);
    // Opens the current attachment with the desktop's opener.
    void cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject* Sender);
    void B_AnexosNotaEntradaClick(TObject* Sender);
    // Opens the attachments of the current title.
    void AbreAnexos();

    // Tab "Nota Entrada": the due dates of the chosen invoice (due_dates_and_cancellations.cpp).
    TSpeedButton* SpeedButton6;  // "&Vencimentos"
    TMenuItem* Vencimentos1;
    void SpeedButton6Click(TObject* Sender);
    // Tab "Hist. Cancelamento Baixa": the title's cancelled settlements.
    TQuery* Q_HistoricoCancelamento;
    TDataSource* dsHistoricoCancelamento;
    TcxGrid* grdHistorico;
    TcxGridDBTableView* grdHistoricoDBTableView1;
    void Q_HistoricoCancelamentoAfterOpen(TDataSet* DataSet);
    // Opens the cancelled settlements of the current title.
    void AbreHistoricoCancelamento();

    // Tab "Conversão": the origin and destination titles of the title's conversion
    // (conversion_tab.cpp); the list's current title is drawn navy bold.
    TQuery* Q_ConversaoOrigem;
    TQuery* Q_ConversaoDestino;
    TDataSource* DS_ConversaoOrigem;
    TDataSource* DS_ConversaoDestino;
    TDBGrid* dbg_Origem;
    TDBGrid* dbg_Destino;
    TPanel* pConversao;  // "Conversão", "Data" and "Valor" of the current destination row
    void dbg_OrigemDrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column,
                                  TGridDrawState State);
    void dbg_DestinoDrawColumnCell(TObject* Sender, const TRect& Rect, int DataCol, TColumn* Column,
                                   TGridDrawState State);
    // Opens both sides of the title's conversion and shows the tab when it has destinations.
    void MostraConversao();
    // The tab change: each tab's refresh (tab_change.cpp).
    void PageControl1Change(TObject* Sender);

    int oldOrigem = -1;
    std::string sql_baixa;
    int gerou_parcela = 0;
    bool altera_distribuicao = false;
    int plano_contas_unificado = 0;
    bool nao_gravou = false;
    bool AtivaOuDesativa = true;

    void FormCreate(TObject* Sender) override;
    void FormShow(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void B_GravaClick(TObject* Sender) override;
    void B_NovoClick(TObject* Sender) override;

    void AtivaDesativaControle();

    void Q_Titulo_ModalidadeAfterOpen(TDataSet* DataSet);
    void Q_Titulo_ModalidadeAfterInsert(TDataSet* DataSet);
    void Q_Titulo_ModalidadeBeforePost(TDataSet* DataSet);
    void SpeedButton1Click(TObject* Sender);
    void SpeedButton2Click(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void DBGrid3DblClick(TObject* Sender);
    // The payee's CNPJ or CPF check of the posting rules.
    void ValidaDocumentoFavorecido(TDataSet* DataSet);
    // The gross value settled on the title outside any modality, reversals subtracted.
    double ValorBaixadoSemModalidade();
    // Opens the modality list and its totals for the current title.
    void AbreModalidades();
    // Saves the title without closing: post, apply, commit the cache, edit again. Starts no
    // transaction; on an error the title goes back into edit and the error goes on.
    void Gravar(TQuery* Tabela);
    // Reads the current title again from the database into the list's dataset, writing
    // nothing, then locks the header.
    void RecarregaTitulo();

    // The summary panels of the payment history: the quotation and foreign-currency panels
    // only for a title in a foreign currency.
    void MostraPaineisMoeda(bool Estrangeira);
    // CIFRA of the currency index Codigo ("" when there is none).
    std::string CifraMoeda(double Codigo);
    // Whether the title's currency differs from both configured ones ("Cotação Dia" shown).
    void MostraCotacaoDia();
    // The summary rows of the payment history by the configured and the paid currencies.
    void ArranjaResumo();

    // The cost rows of a title (payables/costs/cost_checks_on_save.cpp). Verifica_Rateio refuses a
    // title of a species that needs a distribution whose stored rows do not add up to its
    // value; GeraCustoTituloPagar rebuilds the rows of an incoming-invoice title from the
    // invoice's distribution.
    void Verifica_Rateio() override;
    void GeraCustoTituloPagar();

    // Field rules.
    void Calcula_Valor_Liquido();
    double CalculaValorLiquidoTitulo();
    static double ArredondaValor(unsigned char Casas, double Valor);
    void AplicaLocalCobrancaUsuario();
    void MostraFechamentoCambio();
    void AjustaDataEmissao();
    void habilita_origem_previsao();
    void desabilita_origem_avulso();
    double ValorIndiceHoje(double Codigo);
    void VerificaEmpresaPermitida(int Codigo, TWinControl* Controle);

    void DBEdit20Exit(TObject* Sender);
    void DBEdit13Exit(TObject* Sender);
    void DBEdit15Exit(TObject* Sender);
    void DBEdit1Exit(TObject* Sender);
    void DBEdit2Exit(TObject* Sender);
    void DBEdit4Exit(TObject* Sender);
    void DBEdit7Exit(TObject* Sender);
    void dbMultaPercExit(TObject* Sender);
    void dbMoraPercExit(TObject* Sender);
    void DBEdit12Exit(TObject* Sender);
    void DBEdit9Exit(TObject* Sender);
    void DBEdit16Exit(TObject* Sender);
    void AdrockDBCalcEdit4Exit(TObject* Sender);
    void DBComboBox1Exit(TObject* Sender);
    void dbEdtTaxaBoletoExit(TObject* Sender);
    void DBEdit8Exit(TObject* Sender);
    void DBDateEdit2Exit(TObject* Sender);
    void DBDateEdit3Exit(TObject* Sender);
    void RG_OrigemEnter(TObject* Sender);
    void RG_OrigemClick(TObject* Sender);
    void RG_OrigemChange(TObject* Sender);
    void RG_OrigemExit(TObject* Sender);
    void DBEdit18Exit(TObject* Sender);
    void edtFavorecidoExit(TObject* Sender);
    void DBEdit10Exit(TObject* Sender);
    void edtOrdemExpExit(TObject* Sender);

    // The search buttons of the code fields (searches.cpp): each focuses
    // its edit, searches, writes the chosen code and runs the edit's exit rule; a cancelled
    // search changes nothing. F3 in a code field clicks its button.
    void b_EmpresaClick(TObject* Sender);
    void B_LocalClick(TObject* Sender);
    void B_EspecieClick(TObject* Sender);
    void b_FornecedorClick(TObject* Sender);
    void b_indiceClick(TObject* Sender);
    void b_BancoClick(TObject* Sender);
    void B_ContratoClick(TObject* Sender);
    void b_MatriculaClick(TObject* Sender);
    void btnFavorecidoClick(TObject* Sender);
    void btnOrdemVendaClick(TObject* Sender);

    // Opens the instalment generator on the title, saved first (instalments_button.cpp).
    void b_parcelaClick(TObject* Sender);

    // The origin buttons: "Conversão" and "Folha Pagamento" by the number of items.
    int botao_conversao() const;
    int botao_folha() const;
    // Whether the origin change away from an incoming invoice waits for the save: the
    // invoice links are dropped by the save, never before (cancelling keeps them).
    bool desvincula_notas_ao_gravar() const { return desvincular_notas_; }
    // Whether this opening may write the title: a title opened for viewing, or by a user without
    // the update permission, is never written, by any path.
    bool grava_permitido() const { return AtivaOuDesativa && !NO_Update; }
    // The save of the title: nothing at all when this opening may not write it.
    void Grava() override;
    // What the instalment generator reads of the title (payables/instalment_origin.h).
    TQuery* titulo_parcelado() const override { return MainTable; }
    bool edita_titulo() const override { return AtivaOuDesativa; }
    // Opens the title for viewing (the dataset left browsing): the show runs as at every opening.
    void Consulta(TQuery* Tabela);

private:
    payables::ListaTitulos* lista_;
    bool desvincular_notas_ = false;
    bool gerando_custo_ = false;  // a regeneration is running (its save and focus move come back to it)
    TQuery* tabela() const;
    bool editando() const;
    void regra_empresa();
    void bloqueia_por_situacao();
    void cores();
    void reabre_para_titulo(TQuery* q);
    void desvincula_notas();
    void cria_aba_modalidade();
    void cria_paineis_mostra();
    void cria_pesquisas();
    void cria_aba_ocorrencias();
    void cria_aba_anexos();
    void cria_vencimentos_e_cancelamentos();
    void cria_aba_conversao();
    void cria_total();
    void cria_aba_nota_entrada();
    void cria_aba_custo();
    // Whether the title's cost rows follow its incoming invoice's and cannot be changed here.
    bool custo_segue_nota();
    // Steps of the show, each on its own (show_arrangements.cpp).
    void mostra_historico_aprovacao();
    void libera_local_metodo_c();
    void mostra_plano_contas();
    void mostra_adiantamentos();
    void dispoe_aba_nota_entrada();
    void mostra_cancelamentos_pagfor();
    void aplica_mascara_favorecido(const std::string& tipo_pessoa);
    void mostra_campos_da_origem(const std::string& origem);
    // The minimum due term of the title's collection site: refuses the save (message, tab
    // "Documento", focus on the original due date) when the term is shorter.
    void verifica_prazo_minimo();
};

extern TF_Titulo_Pagar_Detalhe* F_Titulo_Pagar_Detalhe;

// The title number with the characters a bank file cannot carry replaced: $ @ ^ ` ~ ª ´ º by
// a full stop, accented vowels by the plain vowel; Ç, ç, Ñ and ñ stay.
std::string limpa_numero_titulo(const std::string& texto);
