#pragma once
// Map of dataset columns to the fields of the boleto issuing service's JSON. The library
// builds the five lists when it loads and frees them when it unloads; nothing reads them yet.
#include <string>

#include "platform/core/Classes.h"

enum class TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(const std::string& ANomeColunaDataSet, const std::string& ANomeColunaAPI,
                     TJSONTipoCampo ATipoDoCampoJSon);

    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(const std::string& value) { FNomeColunaDataSet = value; }
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(const std::string& value) { FNomeColunaAPI = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo value) { FTipoDoCampoJSON = value; }

private:
    std::string FNomeColunaDataSet;
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// Each item: a name with its TDeDadosParaJSON attached; the list owns the objects.
extern TStringList* CamposTituloJSON;
extern TStringList* CamposImpressaoJSON;
extern TStringList* CamposCedenteJSON;
extern TStringList* CamposContaJSON;
extern TStringList* CamposConvenioJSON;

// The mapping attached to item i of one of the lists.
TDeDadosParaJSON* CampoJSON(const TStringList& lista, int i);

// Frees the objects of a list (an error on one does not stop the walk), then the list;
// the reference is cleared first. Nothing happens when the list does not exist.
void LiberaListaJSON(TStringList*& lista);

// The unit's load and unload: builds the five lists in order, and frees them.
void UDeDadosParaJSON_initialization();
void UDeDadosParaJSON_finalization();
