#pragma once
// The host's invoice screen, as far as the duplicata printers use it. The host owns it and hands
// it by reference to a duplicata operation; every object below is the screen's, before and
// after the call. The host writes the SQL of its own queries (the duplicata query's base text,
// the commission-order count and the alternative duplicata query) and fills VESKA.CLAUSULA_IN.
#include <fstream>
#include <string>

#include "platform/components/Extenso.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Forms.h"

namespace host {

class InvoiceScreen : public TForm {
public:
    explicit InvoiceScreen(TComponent* AOwner);

    TQuery* Q_Impressao_Duplicata;  // the duplicata rows
    TQuery* Q_Titulo_Observacao;    // the notes of a title
    TExtenso* Extenso1;             // the amount in words
    TRDprint* RDPrintDup;           // the duplicata printer

    // The file the duplicatas are written to, through the screen.
    std::ofstream duplicata_file;
    // The base statement of Q_Impressao_Duplicata (its last condition open for an "and").
    std::string duplicata_sql;
    // The invoices on the screen (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SEQUENCIAL_ROMANEIO), as
    // the host read them; the current row's SEQUENCIAL_ROMANEIO is its shipment.
    TMemTable* Q_Nota_Saida;
    // Orders of a shipment whose representative earns commission type 3 (parameter
    // SEQUENCIAL_ROMANEIO, column QUANTIDADE).
    TQuery* Q_Pedidos_Comissao;
    // Duplicata rows built from the invoice total, for those shipments.
    TQuery* Q_Duplicata_Total_Nota;
    // Work strings of the amount in words: the whole text and its printed lines.
    std::string extenso;
    std::string extenso_linha[3];
    // The special-conditions text and whether it was already asked on this screen.
    std::string condicoes_especiais;
    bool condicoes_especiais_perguntadas = false;
};

}  // namespace host
