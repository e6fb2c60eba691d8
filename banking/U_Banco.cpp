/*
 * Lists the banks in a grid over a cached query and leaves the editing of a row to the detail form
 * F_Banco_Detalhe. The constructor builds the chain from UpdateSQL1 and Q_Banco through DS_Banco
 * to DBGrid1, and FormCreate then makes the detail and hands it DS_Banco, so both forms share one
 * current row. The button and double-click handlers pass Q_Banco to the detail, while the query's
 * own events fill in a new row and correct it before it is posted.
 */
#include "banking/U_Banco.h"

#include "banking/U_Banco_Detalhe.h"
#include "banking/bank_columns.h"
#include "platform/ui/Application.h"

TF_Banco* F_Banco = nullptr;

TF_Banco::TF_Banco(TComponent* AOwner) : TF_EntryGrid2(AOwner) {
    Name = "F_Banco";
    Caption = "Banco";
    BindGlobal(F_Banco);

    UpdateSQL1 = new TUpdateSQL(this);
    UpdateSQL1->Name = "UpdateSQL1";
    UpdateSQL1->InsertSQL.SetText(banking::bank_insert_sql());
    UpdateSQL1->ModifySQL.SetText(banking::bank_modify_sql());
    // Two users' changes of different fields of one bank both stand.
    UpdateSQL1->WritesChangedOnly = true;
    UpdateSQL1->DeleteSQL.SetText(banking::bank_delete_sql());

    Q_Banco = new TQuery(this);
    Q_Banco->Name = "Q_Banco";
    Q_Banco->DatabaseName = "Data_Base";
    Q_Banco->SQL.SetText(banking::bank_list_sql());
    // Posted rows stay in the query's cache until the updates are applied, and then go out through
    // the statements of UpdateSQL1, so both links between the two objects are set here.
    Q_Banco->CachedUpdates = true;
    Q_Banco->UpdateObject = UpdateSQL1;
    UpdateSQL1->DataSet = Q_Banco;
    Q_Banco->AfterInsert = [this](TDataSet* ds) { Q_BancoAfterInsert(ds); };
    Q_Banco->BeforePost = [this](TDataSet* ds) { Q_BancoBeforePost(ds); };

    DS_Banco = new TDataSource(this);
    DS_Banco->Name = "DS_Banco";
    DS_Banco->SetDataSet(Q_Banco);

    DBGrid1 = new TDBGrid(this);
    DBGrid1->Name = "DBGrid1";
    DBGrid1->SetParent(this);
    DBGrid1->DataSource = DS_Banco;
    DBGrid1->ReadOnly = true;
    // Only the first pair spells out its type: the element type of the list is deduced from it,
    // and the other braces convert to it.
    for (auto [caption, field] : {std::pair{"Código", "CODIGO_BANCO"}, {"Nome", "NOME"}, {"Home Page", "HOME_PAGE"}}) {
        TColumn* column = DBGrid1->Columns.Add();
        column->Title.Caption = caption;
        column->FieldName = field;
    }
    DBGrid1->OnDblClick = [this](TObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](TColumn* c) { DBGrid1TitleClick(c); };

    B_Novo->OnClick = [this](TObject* s) { B_NovoClick(s); };
    B_Print->SetEnabled(true);
}

void TF_Banco::FormCreate(TObject* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = Q_Banco;
    // The detail's constructor leaves its bank controls without a data source, and its FormShow
    // reads the row through that source, so the binding has to follow at once.
    F_Banco_Detalhe = ui::create<TF_Banco_Detalhe>(this);
    F_Banco_Detalhe->bind_bank_source(DS_Banco);
}

void TF_Banco::FormDestroy(TObject* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    FreeAndNil(F_Banco_Detalhe);
}

void TF_Banco::B_NovoClick(TObject*) { F_Banco_Detalhe->NovoRegistro(Q_Banco); }

void TF_Banco::B_AlteraClick(TObject* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    F_Banco_Detalhe->AlteraRegistro(Q_Banco);
}

void TF_Banco::B_ExcluiClick(TObject* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    F_Banco_Detalhe->ExcluiRegistro(Q_Banco);
}

void TF_Banco::B_PrintClick(TObject* Sender) {
    // Set before the base handler runs, so that it finds this form's grid in Grid.
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick(Sender);
}

void TF_Banco::DBGrid1DblClick(TObject*) { F_Banco_Detalhe->AlteraRegistro(Q_Banco); }

void TF_Banco::DBGrid1TitleClick(TColumn* Column) { OnCliqueTitulo(Column); }

void TF_Banco::Q_BancoAfterInsert(TDataSet* DataSet) {
    auto set = [DataSet](const char* field, const Variant& value) { DataSet->FieldByName(field)->SetValue(value); };
    set("BANCO_CORRESPONDENTE", Variant(0));
    set("TIPO_NUMERACAO_BOLETO", Variant("B"));
    set("NUMERO_DOCUMENTO_BOLETO", Variant("T"));
    // Builds names such as COLUNA_VALOR_CHEQUE2 and COLUNA_VALOR_CHEQUE3: six columns, two
    // suffixes, twelve fields set to 0.
    for (const char* column : {"COLUNA_VALOR", "COLUNA_EXTENSO1", "COLUNA_EXTENSO2", "COLUNA_NOMINAL", "COLUNA_DATA",
                               "COLUNA_ANO"}) {
        set((std::string(column) + "_CHEQUE2").c_str(), Variant(0));
        set((std::string(column) + "_CHEQUE3").c_str(), Variant(0));
    }
    set("IMPRESSAO_OITAVOS", Variant(0));
    for (const char* column : {"COLUNA_ANO", "LINHA_ANO", "COLUNA_DATA", "COLUNA_NOMINAL", "COLUNA_EXTENSO2",
                               "COLUNA_EXTENSO1", "COLUNA_VALOR", "QUANTIDADE_CHEQUES", "LINHA_DATA", "LINHA_NOMINAL",
                               "LINHA_EXTENSO2", "LINHA_EXTENSO1", "LINHA_VALOR", "LARGURA", "QUANTIDADE_LINHAS"})
        set(column, Variant(0));
    set("ANO_QUANTIDADE_CASAS", Variant(4));
    set("DESCRICAO_VENCIMENTO", Variant("BOM PARA "));
    set("LEIAUTE_PAGFOR", Variant("CNAB 240"));
    set("NUMERO_INICIAL_REMESSA_PAGFOR", Variant(1));
}

void TF_Banco::Q_BancoBeforePost(TDataSet* DataSet) {
    TField* numero = DataSet->FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR");
    // A first remittance number of 0, 0.5 or -3 becomes 1; 1 and above stay as typed.
    if (numero->AsFloat() < 1) numero->SetAsInteger(1);
}
