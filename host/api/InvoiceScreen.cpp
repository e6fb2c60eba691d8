/*
 * Creates the invoice screen's queries, memory table and print components, all owned by the form.
 * The queries get a name and a database but no SQL, so their text must be set before they are
 * opened.
 */
#include "host/api/InvoiceScreen.h"

namespace host {

namespace {

TQuery* query(InvoiceScreen* screen, const char* name) {
    auto* q = new TQuery(screen);
    q->Name = name;
    q->DatabaseName = "Data_Base";
    return q;
}

}  // namespace

InvoiceScreen::InvoiceScreen(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_Nota_Saida";
    Caption = "Nota Fiscal de Saída";
    Q_Impressao_Duplicata = query(this, "Q_Impressao_Duplicata");
    Q_Titulo_Observacao = query(this, "Q_Titulo_Observacao");
    // Held in memory, so its fields are defined here and not by a statement.
    Q_Nota_Saida = new TMemTable(this);
    Q_Nota_Saida->Name = "Q_Nota_Saida";
    Q_Nota_Saida->AddFieldDef("SEQUENCIAL_NOTA_SAIDA", ftFloat);
    Q_Nota_Saida->AddFieldDef("NOTA_SAIDA", ftFloat);
    Q_Nota_Saida->AddFieldDef("SEQUENCIAL_ROMANEIO", ftFloat);
    Q_Pedidos_Comissao = query(this, "Q_Pedidos_Comissao");
    Q_Duplicata_Total_Nota = query(this, "Q_Duplicata_Total_Nota");
    Extenso1 = new TExtenso(this);
    Extenso1->Name = "Extenso1";
    RDPrintDup = new TRDprint(this);
    RDPrintDup->Name = "RDPrintDup";
}

}  // namespace host
