#pragma once
// payables::ListaTitulos: what the title detail, its tabs and the modality editor see of the list
// of payable titles (TF_Titulo_Pagar), whose dataset they edit. The list opens the detail and the
// detail refreshes the list; the detail knows the list through this alone, so that neither
// screen includes the other's header.
#include <cstdint>
#include <string>

class TDataSet;
class TDataSource;
class TQuery;

namespace payables {

class ListaTitulos {
public:
    // The title dataset (its record rules are the list's), its source, and the lock of the
    // current title; the list makes them with itself.
    TQuery* Q_TituloPagar = nullptr;
    TDataSource* DS_TituloPagar = nullptr;
    TQuery* Q_BloqueiaAlteracaoTitulo = nullptr;

    // Whether the list is on the screen.
    virtual bool lista_visivel() const = 0;
    // The list's statement as first shown, which a reopening on one key starts from.
    virtual std::string sql_principal() const = 0;
    // Reopens the list on one key (the instalment generator's reopening).
    virtual void AbreChave(int64_t chave) = 0;
    // After a new title is saved: its row takes the stored title as the list's statement reads it.
    virtual void MostraLinhaGravada() = 0;
    // Whether a new title of origin 'D' has an issue-date window.
    virtual bool habilitarDataEmissao(TDataSet* DataSet) = 0;
    // Shows the open titles of every company, with no search text (after instalments were made).
    virtual void mostra_abertos_todas_empresas() = 0;
    // The list's audit text of the current title.
    virtual std::string& log_veska() = 0;

protected:
    ~ListaTitulos() = default;
};

// The list of payable titles that is open (F_Titulo_Pagar), or none.
ListaTitulos* lista_aberta();

}  // namespace payables
