#pragma once
#include <functional>
// TF_Impressao_Cheque_Dravine ("Impressão dos Cheques"): prints the cheques that the finance
// module recorded as bank movements and not yet printed (species 'CHE', DOCUMENTO '-'). The
// person picks bank, agency and account, keeps the account's queue in the work table
// WORK_CHEQUE of the database user, gives the numbers of the first and last blank forms in the
// printer, and prints; printing numbers the queue's cheques and writes number and payee back to
// their movements. The queue dialogs and the copy-number dialog reach it through the global
// F_Impressao_Cheque_Dravine.
#include <string>
#include <vector>

#include "forms/C_Form.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/components/Extenso.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/StdCtrls.h"

class TF_Impressao_Cheque_Modifica_Dravine;

class TF_Impressao_Cheque_Dravine : public TF_Single_Form {
public:
    explicit TF_Impressao_Cheque_Dravine(TComponent* AOwner);

    // Bank, agency and account: the codes typed and the names found.
    TEdit* AdrockSpinEdit1;  // bank code
    TEdit* Edit1;            // agency code
    TEdit* AdrockSpinEdit2;  // account number
    TEdit* Edit2;            // bank name
    TEdit* Edit3;            // agency name
    TEdit* Edit4;            // account name
    TSpeedButton* b_conta;       // bank search
    TSpeedButton* SpeedButton3;  // agency search
    TSpeedButton* SpeedButton4;  // account search
    TGroupBox* GroupBox1;        // "Numeração de Cheques"
    TEdit* AdrockSpinEdit3;      // "Inicial"
    TEdit* AdrockSpinEdit4;      // "Final"
    TButton* b_executa;
    TSpeedButton* b_adiciona;
    TSpeedButton* b_modifica;
    TSpeedButton* b_exclui;
    TSpeedButton* B_Print;
    TSpeedButton* b_verso;
    TSpeedButton* SpeedButton1;  // copies
    TSpeedButton* b_relacao;
    TSpeedButton* SpeedButton2;  // receipts
    TSpeedButton* B_selecionar;
    TDBEdit* DBEdit1;            // "Valor Total"

    TQuery* TB_Banco;
    TQuery* Q_Pesquisa_Agencia;
    TQuery* Q_Pesquisa_Conta;
    TQuery* TB_Work_Cheque;
    TUpdateSQL* Upd_Work_Cheque;
    TDataSource* DS_Work_Cheque;
    TDBGrid* DBGrid1;
    TQuery* Q_Total;
    TDataSource* DS_Total;
    TQuery* Q_Cheque;
    TExtenso* Extenso1;
    TRDprint* RDprint1;
    TQuery* Q_Impressao_Verso;  // the titles a cheque pays, for its back side (cheque_back_side.cpp)
    TQuery* Q_Impressao;        // the lines of a cheque's copy (cheque_copies.cpp)

    int seq_conta = 0;         // the chosen account's key, 0 when none
    // This opening's own cheque queue: its rows of the work table carry it, so that another
    // treasurer's opening, removal or closing never changes this one's.
    const std::string Sessao;
    int seq_agencia = 0;       // the chosen agency's key, 0 when none
    double numero_cheque = 0;  // the running cheque number
    std::vector<int64_t> clausula_in_movimento;  // the movements of the last print run

    void FormCreate(TObject* Sender) override;
    void FormDestroy(TObject* Sender) override;
    void AdrockSpinEdit1Exit(TObject* Sender);
    void Edit1Exit(TObject* Sender);
    void AdrockSpinEdit2Exit(TObject* Sender);
    void b_contaClick(TObject* Sender);
    void SpeedButton3Click(TObject* Sender);
    void SpeedButton4Click(TObject* Sender);
    void b_executaClick(TObject* Sender);
    void b_adicionaClick(TObject* Sender);
    void b_modificaClick(TObject* Sender);
    void b_excluiClick(TObject* Sender);
    void B_PrintClick(TObject* Sender);
    void DBGrid1DblClick(TObject* Sender);
    // Chooses every row of the queue in the grid.
    void B_selecionarClick(TObject* Sender);
    // The receipts of the chosen rows, through the receipt form; refused without a chosen row.
    void SpeedButton2Click(TObject* Sender);

    void b_versoClick(TObject* Sender);
    void b_relacaoClick(TObject* Sender);
    // The list of issued cheques of these movements, previewed.
    void MostraRelacao(const std::vector<int64_t>& chaves);
    void SpeedButton1Click(TObject* Sender);

    // The front side of the cheques of a print run.
    void Imprime_Cheque(TObject* Sender);
    // The back side of the queued cheques: the titles each one pays.
    void Impressao_Verso(TObject* Sender);

    // The numbers of the first and last forms, 0 when not a number.
    int NumeroInicial() const;
    int NumeroFinal() const;
    // The work table reopened with the account's filter, the eight buttons set by whether the
    // queue has rows and the total reopened.
    void AtualizaFila();
    // The first N rows of the account's queue in the run's order, as Q_Cheque reads them.
    void AbreCheques();

    // A queued cheque as the print run and the copies read it.
    struct ChequeFila {
        int64_t chave = 0;  // SEQUENCIAL_MOVIMENTO_BANCARIO
        std::string nominal;
        Currency valor;
        TDateTime data = 0;
    };
    // The account's queue, in the work table's order.
    std::vector<ChequeFila> Fila();
    // The cheques a print run takes: the first N of the queue in the run's order.
    std::vector<ChequeFila> Execucao();

private:
    // The two queries' statements, beside the printing that reads them.
    static const char* const kConsultaVerso;
    static const char* const kConsultaCopia;
    // The bank code typed, 0 when not a number.
    int CodigoBanco() const;

    struct Layout {
        int largura, por_folha, linhas;
    };
    // The chosen bank's cheque page, refused when the bank is missing or its page has no size.
    Layout LeLayout();
    // Refuses a run whose numbers a cheque movement of the account already carries.
    void RecusaNumeroUsado(int primeiro, int quantidade);
    // Why a run from `primeiro` may not take its numbers (a movement of the account carries
    // one): the person's text, or "" when every number is free.
    std::string NumeroUsado(int primeiro, int quantidade);
    // Numbers the run: the work rows, and, when printed, the movements still queued. A movement
    // that another session printed or numbered meanwhile refuses the whole run, naming it.
    void NumeraExecucao(const std::vector<ChequeFila>& execucao, bool impressos);
    // The front sides, rendered and handed to the printer port; refused (nothing printed)
    // when a cheque cannot be printed whole, EInOutError naming the cheques when the port
    // did not take them.
    // `registra`, when given, records the run in one unit with the port's taking the job: a
    // refusal or a port that fails leaves nothing recorded.
    void ImprimeCheques(const std::vector<ChequeFila>& cheques, const std::function<void()>& registra = {});
    void ImprimeVersos(const std::vector<ChequeFila>& cheques);
    void ImprimeCopias(const std::vector<ChequeFila>& cheques);

    TF_Impressao_Cheque_Modifica_Dravine* modifica_ = nullptr;
    void HabilitaBotoes(bool habilita);
    void AbreFiltrado();
    void AbreTotal();
    int QuantidadeCheques() const;
    // The library's search dialog over `sql` with its values bound by name; a chosen row's code
    // goes into the field and the field's exit handler runs.
    void Pesquisa(const std::string& sql, const std::vector<std::pair<std::string, Variant>>& valores, TEdit& campo,
                  void (TF_Impressao_Cheque_Dravine::*saida)(TObject*));
};

extern TF_Impressao_Cheque_Dravine* F_Impressao_Cheque_Dravine;
