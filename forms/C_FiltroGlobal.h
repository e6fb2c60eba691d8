#pragma once
// TF_FiltroGlobal: the dialog in which the person of a list screen writes the selection
// criterion (free SQL, or assembled with the operator buttons) and the ordering of the list's
// query. OK proves the rewritten statement with a trial run that fetches no rows.
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "platform/db/Query.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

class TF_FiltroGlobal : public TForm {
public:
    explicit TF_FiltroGlobal(TComponent* AOwner);

    TPanel* Panel_ToolBar;
    TToolBar* ToolBar1;
    TSpeedButton* B_OK;
    TSpeedButton* B_Cancela;
    TPageControl* PageControl1;
    TTabSheet* TabSheet1;
    TLabel* Label1;
    TListBox* ListFieldWhere;
    TGroupBox* GroupBox1;
    TSpeedButton* SpeedButton3;   // =
    TSpeedButton* SpeedButton6;   // <>
    TSpeedButton* SpeedButton14;  // <
    TSpeedButton* SpeedButton16;  // >
    TSpeedButton* SpeedButton13;  // <=
    TSpeedButton* SpeedButton15;  // >=
    TSpeedButton* SpeedButton7;   // Iniciado por
    TSpeedButton* SpeedButton11;  // Contendo
    TSpeedButton* SpeedButton10;  // Finalizado por
    TSpeedButton* SpeedButton12;  // Período
    TSpeedButton* SpeedButton9;   // E
    TSpeedButton* SpeedButton8;   // OU
    TSpeedButton* SpeedButton4;   // (
    TSpeedButton* SpeedButton5;   // )
    TLabel* Label2;
    TSpeedButton* SpeedButton1;   // Limpar
    TSpeedButton* SpeedButton2;   // Restaurar
    TMemo* MemoWhere;
    TTabSheet* TabSheet2;
    TLabel* Label3;
    TListBox* ListFieldOrder;
    TButton* B_adiciona;
    TButton* B_Remove;
    TCheckBox* ckDesc;
    TLabel* Label4;
    TListBox* ListFieldOrderSelect;
    TQuery* Query1;

    std::string SQLCommand;
    std::string ResultCommand;
    // One row per parameter of the list's query: [0] value, [1] name, [2] data type (ordinal).
    std::vector<std::vector<Variant>> ParametersValues;
    int ParametersCount = 0;
    std::string Valor;
    std::string SQL_MAINTABLE;
    std::string CONDICAO_EXTRA;

    // The list's base statement rewritten with the criterion and ordering (after the trial run),
    // or the query's current statement when the person cancels. Oculto: no dialog, OK at once.
    std::string Filtro(TQuery*& MainTable, bool Oculto);
    // Asks for a value and gives the comparison of the selected column ("" when nothing is added).
    std::string Expressao(const std::string& titulo, const std::string& operador);
    // 1 "Iniciado por", 2 "Contendo", 3 "Finalizado por".
    std::string ExpressaoLike(int opcao);

    void B_OKClick(TObject* Sender);
    void B_CancelaClick(TObject* Sender);
    void PeriodoClick(TObject* Sender);
    void AdicionaClick(TObject* Sender);
    void RemoveClick(TObject* Sender);

private:
    std::string FormataValorFiltro(const std::string& value);
    static std::string AjustaOrdemDesc(const std::string& order);
    std::string SelectedColumn() const;
    void Append(const std::string& text);
    TSpeedButton* Operator(const char* name, const char* caption, const char* hint);

    TQuery* MTable = nullptr;
    std::string StrWhere;
};
