// TF_Titulo_Pagar_Detalhe, tab "Nota Entrada" ("Compensação" for an advance): the title's
// incoming invoices in DBGrid5 (its pop-up menu holds "&Vencimentos") and, for an advance, the
// titles it settled in DBGrid8; a double click on either opens the title's current attachment
// in its editor. Also the count of the title's compensations in receivable settlements, which
// shows the sales-order panel of the tab "Documento".
#include "payables/title_list.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/invoices/invoice_queries.h"
#include "payables/screen_parts.h"
#include "payables/temporary_query.h"

namespace {

using payables::colunas;

}  // namespace

void TF_Titulo_Pagar_Detalhe::cria_aba_nota_entrada() {
    using payables::controle;
    Q_NotaEntrada->BeforeOpen = [this](TDataSet*) {
        if (TParam* p = Q_NotaEntrada->Params.FindParam("SEQUENCIAL_TITULO_PAGAR")) {
            p->DataType = ftFloat;
            p->SetValue(tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
        }
    };
    Q_NotaEntrada->AfterOpen = [this](TDataSet* d) { Q_NotaEntradaAfterOpen(d); };
    DS_NotaEntrada = new TDataSource(this);
    DS_NotaEntrada->SetDataSet(Q_NotaEntrada);
    DBGrid5 = controle<TDBGrid>(this, gbNotaEntrada, "DBGrid5");
    DBGrid5->DataSource = DS_NotaEntrada;
    DBGrid5->ReadOnly = true;
    colunas(DBGrid5, {{"NOTA_ENTRADA", "Nota Entrada"}, {"ESPECIE", "Espécie"}, {"SERIE", "Série"},
                      {"DATA_ENTRADA", "Data Entrada"}, {"DATA_EMISSAO", "Data Emissão"},
                      {"DESC_CATEGORIA", "Categoria"}, {"VALOR_TOTAL", "Valor Total"}, {"VALOR_PAGO", "Valor Pago"},
                      {"ADIANTAMENTO", "Valor Adiantamento"}, {"ORDEM_COMPRA", "Ordem Compra"}});
    DBGrid5->PopupMenu = gbNotaEntrada->PopupMenu;

    Q_TipoBaixa = payables::consulta(this, "Q_TipoBaixa", payables::tipo_baixa_sql());
    Q_TipoBaixa->ParamByName("CHAVE")->DataType = ftFloat;
    Q_TipoBaixa->AfterOpen = [](TDataSet* d) { d->FieldByName("VALOR_PAGO")->DisplayFormat = ",0.00"; };
    DS_TipoBaixa = new TDataSource(this);
    DS_TipoBaixa->SetDataSet(Q_TipoBaixa);
    DBGrid8 = controle<TDBGrid>(this, gbTipoBaixa, "DBGrid8");
    DBGrid8->DataSource = DS_TipoBaixa;
    DBGrid8->ReadOnly = true;
    colunas(DBGrid8, {{"SEQUENCIAL_TITULO_PAGAR", "Chave"}, {"NUMERO_TITULO", "Número Título"},
                      {"DATA_BAIXA", "Data Baixa"}, {"RAZAO_SOCIAL", "Fornecedor"}, {"VALOR_PAGO", "Valor Pago"}});

    // Both grids open the title's current attachment, as the attachments' grid does.
    for (TDBGrid* g : {DBGrid5, DBGrid8}) g->OnDblClick = [this](TObject* s) { cxGridAnexosDBTVDblClick(s); };
}

void TF_Titulo_Pagar_Detalhe::Q_NotaEntradaAfterOpen(TDataSet* DataSet) {
    for (const char* c : {"VALOR_TOTAL", "VALOR_PAGO", "ADIANTAMENTO"})
        if (TField* f = DataSet->FindField(c)) f->DisplayFormat = ",0.00";
    B_AnexosNotaEntrada->SetEnabled(DataSet->Active() && !DataSet->IsEmpty());
}

void TF_Titulo_Pagar_Detalhe::AbreNotasEntrada() {
    Q_NotaEntrada->Close();
    Q_NotaEntrada->Open();
    Q_TipoBaixa->Close();
    Q_TipoBaixa->ParamByName("CHAVE")->SetValue(tabela()->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_TipoBaixa->Open();
}

void TF_Titulo_Pagar_Detalhe::ContaTitulosCompensados() {
    auto q = payables::temporaria(this, payables::titulos_compensados_sql());
    TParam* p = q->ParamByName("sequencial_titulo_pagar");
    p->DataType = ftFloat;
    p->SetValue(lista_->Q_TituloPagar->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
    pnlOrdemVenda->SetVisible(!q->IsEmpty() && q->FieldByName("QTDE_TITULOS_COMPENSADOS")->AsInteger() > 0);
}
