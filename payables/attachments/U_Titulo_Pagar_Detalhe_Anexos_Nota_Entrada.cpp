/*
 * Shows the attachments of an incoming invoice and of its titles in one grid, and opens the file
 * of the row clicked. A single UNION ALL statement gathers the rows and leaves the file bytes out;
 * TIPO and ID_ANEXO tell the click handler which table and row to fetch them from. The constructor
 * only wires query, data source and grid together, so the invoice number must be set and the query
 * opened before anything is listed.
 */
#include "payables/attachments/U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"

#include "payables/attachments/attachment_file.h"

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada* F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada = nullptr;

namespace {

// The titles of the invoice, each branch with its own rule; duplicates are kept.
constexpr const char* kAnexos =
    "SELECT 'N' TIPO, 'Nota Entrada' ORIGEM, A.DESCRICAO, A.NOME_ARQUIVO, A.ID_NOTA_ENTRADA_ANEXOS,\r\n"
    "       A.SEQUENCIAL_NOTA_ENTRADA, A.ID_NOTA_ENTRADA_ANEXOS ID_ANEXO\r\n"
    "  FROM VESKA_MAT.NOTA_ENTRADA_ANEXOS A\r\n"
    " WHERE A.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
    "UNION ALL\r\n"
    "SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL, A.ID_TITULO_PAGAR_ANEXOS\r\n"
    "  FROM VESKA_FIN.TITULO_PAGAR_ANEXOS A\r\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = A.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
    "   AND NOT EXISTS (SELECT 1 FROM VESKA_MAT.VENCIMENTOS_NOTA V WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)\r\n"
    "   AND NOT EXISTS (SELECT 1 FROM VESKA_PEC.ACERTO_FORMA_PAGAMENTO F\r\n"
    "                    WHERE F.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\r\n"
    "UNION ALL\r\n"
    "SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL, A.ID_TITULO_PAGAR_ANEXOS\r\n"
    "  FROM VESKA_MAT.VENCIMENTOS_NOTA V\r\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
    "UNION ALL\r\n"
    "SELECT 'T', 'Título' || ' - ' || T.NUMERO_TITULO, A.DESCRICAO, A.NOME_ARQUIVO, NULL, NULL, A.ID_TITULO_PAGAR_ANEXOS\r\n"
    "  FROM VESKA_PEC.ACERTO_FORMA_PAGAMENTO F\r\n"
    "  JOIN VESKA_PEC.ACERTO AC ON AC.ID_ACERTO = F.ID_ACERTO\r\n"
    "  JOIN VESKA_PEC.ACERTO_NOTA_FISCAL N ON N.ID_ACERTO = AC.ID_ACERTO\r\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = F.SEQUENCIAL_TITULO_PAGAR\r\n"
    "  JOIN VESKA_FIN.TITULO_PAGAR_ANEXOS A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\r\n"
    " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA";

}  // namespace

TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada(TComponent* AOwner)
    : TF_Single_Form(AOwner) {
    Name = "F_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada";
    Caption = "Titulo Pagar Detalhe Anexos Nota Entrada";
    B_Sair->Hint = "Sair da Tela";
    Q_NotaEntradaAnexos = new TQuery(this);
    Q_NotaEntradaAnexos->Name = "Q_NotaEntradaAnexos";
    Q_NotaEntradaAnexos->DatabaseName = "Data_Base";
    // The first branch reads the invoice's own files; the other three reach titles by different
    // routes: the title's own invoice number, VENCIMENTOS_NOTA, and the ACERTO tables. The first
    // route counts only when the invoice has no VENCIMENTOS_NOTA row and the title is not in
    // ACERTO_FORMA_PAGAMENTO. So if invoice 500 has one such row, a title linked only by its own
    // invoice number is left out. A title found through both other routes appears twice. Columns
    // match by position, so a new one must be added to all four branches, with NULL where it does
    // not apply.
    Q_NotaEntradaAnexos->SQL.SetText(kAnexos);
    // Only the type is fixed here; the value has to be given before the query is opened.
    Q_NotaEntradaAnexos->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->DataType = ftFloat;
    DS_NotaEntradaAnexos = new TDataSource(this);
    DS_NotaEntradaAnexos->SetDataSet(Q_NotaEntradaAnexos);
    cxGridAnexos = new TcxGrid(this);
    cxGridAnexos->Name = "cxGridAnexos";
    cxGridAnexos->SetParent(this);
    cxGridAnexosDBTV = new TcxGridDBTableView(this);
    cxGridAnexosDBTV->Name = "cxGridAnexosDBTV";
    cxGridAnexosDBTV->DataController.DataSource = DS_NotaEntradaAnexos;
    // The rows come from a union of several tables, so there is no single table an edit could be
    // written back to. Inserting and deleting are turned off here, and editing is turned off
    // column by column below.
    cxGridAnexosDBTV->OptionsData.Deleting = false;
    cxGridAnexosDBTV->OptionsData.Inserting = false;
    cxGridAnexos->ActiveView = cxGridAnexosDBTV;
    const char* colunas[][2] = {{"ORIGEM", "Origem"}, {"DESCRICAO", "Descrição"}, {"NOME_ARQUIVO", "Arquivo"}};
    for (const auto& c : colunas) {
        TcxGridDBColumn* col = cxGridAnexosDBTV->CreateColumn();
        col->DataBinding.FieldName = c[0];
        col->Caption = c[1];
        col->Options.Editing = false;
        col->Properties.ReadOnly = true;
    }
    // The lookup goes by field name, so it has to follow the loop that creates the columns.
    TcxGridDBColumn* arquivo = cxGridAnexosDBTV->GetColumnByFieldName("NOME_ARQUIVO");
    arquivo->Properties.Kind = ckHyperLink;
    arquivo->Properties.OnStartClick = [this](TObject* s) { cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(s); };
}

// The identifiers of the two attachment tables are separate, so number 10 may exist in both; TIPO
// must pick the table before ID_ANEXO means anything. Any value other than 'N' is taken as a
// title's, which fits the statement, as it yields only 'N' and 'T'. Errors raised by abre_anexo
// pass on to the caller.
void TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada::cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(TObject*) {
    // A closed or empty query has no current row to take the identifier from, so the click does
    // nothing.
    if (!Q_NotaEntradaAnexos->Active() || Q_NotaEntradaAnexos->IsEmpty()) return;
    const Variant id = Q_NotaEntradaAnexos->FieldByName("ID_ANEXO")->Value();
    if (Q_NotaEntradaAnexos->FieldByName("TIPO")->AsString() == "N")
        payables::abre_anexo(
            this, "SELECT NOME_ARQUIVO, ARQUIVO FROM VESKA_MAT.NOTA_ENTRADA_ANEXOS WHERE ID_NOTA_ENTRADA_ANEXOS = :ID_ANEXO",
            "ID_ANEXO", id);
    else
        payables::abre_anexo(
            this, "SELECT NOME_ARQUIVO, ARQUIVO FROM VESKA_FIN.TITULO_PAGAR_ANEXOS WHERE ID_TITULO_PAGAR_ANEXOS = :ID_ANEXO",
            "ID_ANEXO", id);
}
