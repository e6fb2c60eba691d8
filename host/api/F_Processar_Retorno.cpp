/*
 * Builds the return screen and its in-memory result table. One column list gives both the table's
 * fields and the grid's heads, so the two keep the same names and order. The constructor ties the
 * result rows to one grid and the occurrence texts to another, and writes the query that finds a
 * waiting remittance item. It opens no data set: whoever uses the screen opens them, and the
 * result table then starts with one blank row.
 */
#include "host/api/F_Processar_Retorno.h"

#include <utility>

namespace {

// Describes a field and its grid column together. size is the width of a text and stays 0 for the
// other types.
struct Column {
    const char* name;
    TFieldType type;
    int size;
    const char* title;  // the grid's head
};

// The result table's columns in the host's order. Numbers are the database's NUMBER (amounts
// exact, in currency units); texts are cut to their width.
constexpr Column kColumns[] = {
    {"ID", ftFloat, 0, "Id"},
    {"SITUACAO", ftString, 26, "Situação"},
    {"CGC", ftString, 26, "CNPJ/CPF"},
    {"FORNECEDOR", ftString, 26, "Fornecedor"},
    {"BANCO", ftFloat, 0, "Banco"},
    {"AGENCIA", ftString, 26, "Agência"},
    {"DIGITO_AGENCIA", ftString, 26, "Dígito da agência"},
    {"CONTA_CORRENTE", ftFloat, 0, "Conta corrente"},
    {"DIGITO_CONTA_CORRENTE", ftString, 26, "Dígito da conta"},
    {"CAMPO_TOTAL", ftString, 51, "Código de barras"},
    {"NUMERO_PAGAMENTO", ftString, 26, "Número do pagamento"},
    {"VALOR_DOCUMENTO", ftCurrency, 0, "Valor do documento"},
    {"VALOR_PAGAMENTO", ftCurrency, 0, "Valor pago"},
    {"TIPO_DOCUMENTO", ftFloat, 0, "Tipo de documento"},
    {"FORMA_PAGAMENTO", ftFloat, 0, "Forma de pagamento"},
    {"DATA_VENCIMENTO", ftDateTime, 0, "Vencimento"},
    {"DATA_PAGAMENTO", ftDateTime, 0, "Pagamento"},
    {"IR1", ftString, 26, "Ocorrência 1"},
    {"IR2", ftString, 26, "Ocorrência 2"},
    {"IR3", ftString, 26, "Ocorrência 3"},
    {"IR4", ftString, 26, "Ocorrência 4"},
    {"IR5", ftString, 26, "Ocorrência 5"},
    {"NUMERO_TITULO", ftString, 26, "Título"},
    {"TIPO", ftString, 1, "Tipo"},
    {"CODIGO_BANCO", ftFloat, 0, "Banco do título"},
    {"ID_TITULO_PAGAR_MODALIDADE", ftFloat, 0, "Modalidade do título"},
    {"PROCESSAR", ftFloat, 0, "Processar"},
    {"AGENDAMENTO", ftFloat, 0, "Agendamento"},
};

}  // namespace

// Defines the fields only; rows appear when the table is opened.
TRetornoTable::TRetornoTable(TComponent* AOwner) : TMemTable(AOwner) {
    for (const Column& c : kColumns) AddFieldDef(c.name, c.type, c.size);
}

// The blank row is added after the base class has supplied its rows. It needs one value per field,
// so it holds FieldCount() nulls, 28 with the columns above. If a reader left it in place, three
// answers would show as four rows.
void TRetornoTable::OpenCursor(std::vector<db::PackedRow>& rows) {
    TMemTable::OpenCursor(rows);
    rows.push_back(db::PackedRow::pack(std::vector<Variant>(static_cast<size_t>(FieldCount()), Variant::Null())));
}

// Each component is created with the form as its owner, so the pointers last as long as the form
// and nothing is deleted by hand.
TF_Processar_Retorno::TF_Processar_Retorno(TComponent* AOwner) : TForm(AOwner) {
    Name = "F_Processar_Retorno";
    Caption = "Processar Arquivo Retorno";

    Edit2 = new TEdit(this);
    Edit2->Name = "Edit2";
    Edit2->SetParent(this);

    Upd_Retorno = new TUpdateSQL(this);
    Upd_Retorno->Name = "Upd_Retorno";
    Q_Retorno = new TRetornoTable(this);
    Q_Retorno->Name = "Q_Retorno";
    Q_Retorno->CachedUpdates = true;
    // Table and update object are linked in both directions, here and on the next line.
    Q_Retorno->UpdateObject = Upd_Retorno;
    Upd_Retorno->DataSet = Q_Retorno;

    DS_Retorno = new TDataSource(this);
    DS_Retorno->Name = "DS_Retorno";
    DS_Retorno->SetDataSet(Q_Retorno);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->Name = "DBGrid1";
    DBGrid1->SetParent(this);
    DBGrid1->DataSource = DS_Retorno;
    for (const Column& c : kColumns) {
        TColumn* column = DBGrid1->Columns.Add();
        column->FieldName = c.name;
        column->Title.Caption = c.title;
    }

    Label8 = new TLabel(this);
    Label8->Name = "Label8";
    Label8->SetParent(this);
    Label8->Caption = "Confirmação de Agendamento";

    b_processa = new TButton(this);
    b_processa->Name = "b_processa";
    b_processa->SetParent(this);
    b_processa->Caption = "&Processa Retorno";
    // Starts disabled because there is nothing to process until a reader has filled the table.
    b_processa->SetEnabled(false);

    // A plain TMemTable, so it does not get the blank row that TRetornoTable adds on opening.
    Q_Ocorrencias = new TMemTable(this);
    Q_Ocorrencias->Name = "Q_Ocorrencias";
    Q_Ocorrencias->AddFieldDef("CAMPO", ftString, 3);
    Q_Ocorrencias->AddFieldDef("CODIGO", ftString, 3);
    Q_Ocorrencias->AddFieldDef("DESCRICAO", ftString, 200);
    DS_Ocorrencias = new TDataSource(this);
    DS_Ocorrencias->Name = "DS_Ocorrencias";
    DS_Ocorrencias->SetDataSet(Q_Ocorrencias);
    DBGrid2 = new TDBGrid(this);
    DBGrid2->Name = "DBGrid2";
    DBGrid2->SetParent(this);
    DBGrid2->DataSource = DS_Ocorrencias;
    DBGrid2->ReadOnly = true;
    for (auto [field, title] : {std::pair{"CAMPO", "Campo"}, {"CODIGO", "Código"}, {"DESCRICAO", "Ocorrência"}}) {
        TColumn* column = DBGrid2->Columns.Add();
        column->FieldName = field;
        column->Title.Caption = title;
    }

    Q_LocalizaPagamento = new TQuery(this);
    Q_LocalizaPagamento->Name = "Q_LocalizaPagamento";
    Q_LocalizaPagamento->DatabaseName = "Data_Base";
    // The item that waits for the bank's answer in a sent batch, the newest first: never a
    // removed, answered or refused one of the same modality beside it.
    Q_LocalizaPagamento->SQL.Add("select i.sequencial_item_pagamento");
    Q_LocalizaPagamento->SQL.Add("  from veska_fin.item_pagamento_eletronico i");
    // The parameter needs a value before the query is opened; with null the comparison is never
    // true and no row comes back.
    Q_LocalizaPagamento->SQL.Add(" where i.id_titulo_pagar_modalidade = :id_titulo_pagar_modalidade");
    // An item whose retorno is filled has been answered and drops out here.
    Q_LocalizaPagamento->SQL.Add("   and i.retorno is null");
    Q_LocalizaPagamento->SQL.Add("   and exists (select 1 from veska_fin.pagamento_eletronico lote");
    // Testing the batch with exists, not a join, keeps each item to one row at most.
    Q_LocalizaPagamento->SQL.Add("                where lote.sequencial_pagamento = i.sequencial_pagamento and lote.situacao = 'E')");
    // With items waiting in batches 31 and 34, the one in 34 comes first; within a batch the
    // higher item number does. A caller wanting one item must take the first row.
    Q_LocalizaPagamento->SQL.Add(" order by i.sequencial_pagamento desc, i.sequencial_item_pagamento desc");
}
