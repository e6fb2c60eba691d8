// TF_Titulo_Pagar_Detalhe: what a tab refreshes when it is chosen.
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "routines/U_VESKA.h"

// desabilita_origem_avulso stands outside the tests, so it runs whichever tab is chosen, after the
// refresh of the cost tab.
void TF_Titulo_Pagar_Detalhe::PageControl1Change(TObject*) {
    TTabSheet* aba = PageControl1->ActivePage();
    TQuery& t = *tabela();
    if (aba == TabSheet4) AbreModalidades();
    if (aba == TabSheet2) GeraCustoTituloPagar();
    desabilita_origem_avulso();
    if (aba == TabSheet3) {
        const Variant nacional = GetParametroConfig("MOEDA_NACIONAL");
        const Variant indice = t.FieldByName("CODIGO_INDICE")->Value();
        // With no national currency configured, the title counts as foreign and the quotation and
        // foreign panels show.
        if (nacional.IsNullOrEmpty() || indice.AsFloat() != nacional.AsFloat()) {
            MostraPaineisMoeda(true);
            lbMoedaEstrangeira->Caption = CifraMoeda(indice.AsFloat());
        } else {
            MostraPaineisMoeda(false);
        }
        // A title only looked at is never written: its quotation stays as read.
        if (t.FieldByName("VALOR_ABERTO")->AsFloat() == 0 && (t.State() == dsEdit || t.State() == dsInsert))
            t.FieldByName("COTACAO_HOJE")->SetAsFloat(0);
    }
    if (aba == tbFavorecido) {
        const std::string tipo = t.FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->AsString();
        // A type other than 'J', empty included, is captioned CPF, while the mask query answers
        // with a mask for 'J' and 'F' alone.
        lblCNPJ->Caption = tipo == "J" ? "CNPJ" : "CPF";
        aplica_mascara_favorecido(tipo);
    }
}
