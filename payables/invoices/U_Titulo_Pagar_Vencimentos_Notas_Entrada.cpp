/*
 * Builds a read-only grid of the payable titles tied to one incoming invoice and fills it each
 * time the window shows. The constructor prepares the query, its source and the columns without
 * opening anything. FormShow then reopens the query; just before that opening the invoice key is
 * copied from pb_Sequencial_Nota_Entrada into the parameter, and just after it the amounts get
 * their format. The caller must therefore set the key before showing the window, or the search
 * runs with 0.
 */
#include "payables/invoices/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"

#include <string>

// The constructor does not assign this pointer, so code that creates the window has to set it if
// others are to find it here.
TF_Titulo_Pagar_Vencimentos_Notas_Entrada* F_Titulo_Pagar_Vencimentos_Notas_Entrada = nullptr;

namespace {

// The title's columns of one branch of the list.
std::string colunas(const char* marca = "") {
    // Both branches of the union use this one list, so their columns stay equal in number, order
    // and type. The text expects the aliases T and E in the FROM that follows. An ORIGEM letter
    // outside the CASE gives a null description.
    return std::string("SELECT ") + marca + "CASE T.ORIGEM WHEN 'M' THEN 'Notas de Entradas' WHEN 'T' THEN 'Contatos'"
           " WHEN 'A' THEN 'Adiantamentos' WHEN 'D' THEN 'Outras Despesas' WHEN 'P' THEN 'Previsões'"
           " WHEN 'C' THEN 'Acadêmico' WHEN 'O' THEN 'Conversão' WHEN 'L' THEN 'Folha de Pagamento' END ORIGEM,\r\n"
           "       T.SEQUENCIAL_TITULO_PAGAR, E.CODIGO_ESPECIE, E.DESCRICAO, T.NUMERO_TITULO, T.DATA_EMISSAO,\r\n"
           "       T.DATA_VENCIMENTO, T.VALOR,\r\n"
           "       VESKA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_ABERTO,\r\n"
           "       VESKA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(T.SEQUENCIAL_TITULO_PAGAR) VALOR_LIQUIDADO\r\n";
}

// The first branch takes titles that name the invoice and have no row at all in VENCIMENTOS_NOTA;
// the second takes titles linked through that table. Title 10 naming invoice 5 and also linked to
// it thus comes from the second branch only, though UNION ALL removes no duplicates. If its links
// are all to invoice 7, it is listed under 7 and not under 5.
std::string sql_vencimentos() {
    return colunas("/* PRG #7927 */ ") +
           "  FROM VESKA_FIN.TITULO_PAGAR T\r\n"
           "  JOIN VESKA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA\r\n"
           "  JOIN VESKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
           " WHERE T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
           "   AND NOT EXISTS (SELECT 1 FROM VESKA_MAT.VENCIMENTOS_NOTA V\r\n"
           "                    WHERE V.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)\r\n"
           "UNION ALL\r\n" +
           colunas() +
           "  FROM VESKA_MAT.VENCIMENTOS_NOTA V\r\n"
           "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = V.SEQUENCIAL_TITULO_PAGAR\r\n"
           "  JOIN VESKA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO\r\n"
           " WHERE V.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\r\n"
           " ORDER BY DATA_EMISSAO, DATA_VENCIMENTO";
}

}  // namespace

TF_Titulo_Pagar_Vencimentos_Notas_Entrada::TF_Titulo_Pagar_Vencimentos_Notas_Entrada(TComponent* AOwner)
    : TF_Single_Form5(AOwner) {
    Name = "F_Titulo_Pagar_Vencimentos_Notas_Entrada";
    Caption = "Vencimentos da Nota de Entrada";
    Q_VencimentosNotaEntrada = new TQuery(this);
    Q_VencimentosNotaEntrada->Name = "Q_VencimentosNotaEntrada";
    Q_VencimentosNotaEntrada->DatabaseName = "Data_Base";
    Q_VencimentosNotaEntrada->SQL.SetText(sql_vencimentos());
    // The handlers are attached before the first opening, which happens in FormShow; without the
    // first one the parameter would go unset.
    Q_VencimentosNotaEntrada->BeforeOpen = [this](TDataSet* d) { Q_VencimentosNotaEntradaBeforeOpen(d); };
    Q_VencimentosNotaEntrada->AfterOpen = [this](TDataSet* d) { Q_VencimentosNotaEntradaAfterOpen(d); };
    DS_VencimentosNotaEntrada = new TDataSource(this);
    DS_VencimentosNotaEntrada->SetDataSet(Q_VencimentosNotaEntrada);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->Name = "DBGrid1";
    DBGrid1->SetParent(this);
    DBGrid1->ReadOnly = true;
    DBGrid1->DataSource = DS_VencimentosNotaEntrada;
    const char* grade[][2] = {{"ORIGEM", "Origem"},         {"SEQUENCIAL_TITULO_PAGAR", "Chave"},
                              {"CODIGO_ESPECIE", "Espécie"}, {"NUMERO_TITULO", "Número Título"},
                              {"DATA_EMISSAO", "Emissão"},   {"DATA_VENCIMENTO", "Vencimento"},
                              {"VALOR", "Valor"},            {"VALOR_ABERTO", "Aberto"},
                              {"VALOR_LIQUIDADO", "Liquidado"}};
    for (const auto& c : grade) {
        TColumn* col = DBGrid1->Columns.Add();
        col->FieldName = c[0];
        col->Title.Caption = c[1];
    }
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::FormShow(TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Open does nothing on an active query, so closing first is what makes a window shown again
    // pick up another invoice or changed amounts.
    Q_VencimentosNotaEntrada->Close();
    Q_VencimentosNotaEntrada->Open();
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaBeforeOpen(TDataSet*) {
    // Read at each opening, so a key changed while the query is open has no effect until the query
    // is reopened.
    Q_VencimentosNotaEntrada->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsInteger(pb_Sequencial_Nota_Entrada);
}

void TF_Titulo_Pagar_Vencimentos_Notas_Entrada::Q_VencimentosNotaEntradaAfterOpen(TDataSet* DataSet) {
    for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_LIQUIDADO"}) DataSet->FieldByName(c)->DisplayFormat = ",0.00";
}
