/*
 * Gives the controls of the title detail a readable text in two passes over the form. Four labels
 * already drawn on it are first tied to the control each one names; a table then supplies the text
 * for other controls, a plain caption for an edit and a sentence naming the search for a button.
 * Both passes address components by name string, so the controls must exist under these names
 * before the call, and renaming one means changing its string here.
 */
#include "payables/detail/captions.h"

#include "platform/ui/control_labels.h"

namespace payables {

void label_titulo_pagar_detalhe(TForm& form) {
    // The form's own labels name their fields.
    ui::tie_label(form, "Label40", "DBEdit18");
    ui::tie_label(form, "lblDocumento", "dbdtDocumento");
    ui::tie_label(form, "Label6", "DBDateEdit1");
    ui::tie_label(form, "lblValorCarteira", "dbValorCarteira");
    // Component name first, text second: both are plain strings, so a swapped pair or a misspelt
    // name still compiles.
    ui::label_controls(form, {
        {"DBEdit13", "Local"},
        {"B_Local", "Pesquisa o local de cobrança"},
        {"DBEdit20", "Empresa"},
        {"b_Empresa", "Pesquisa a empresa"},
        {"DBEdit15", "Espécie"},
        {"B_Especie", "Pesquisa a espécie do título"},
        {"DBEdit1", "Número do Título"},
        {"DBEdit2", "Fornecedor"},
        {"b_Fornecedor", "Pesquisa o fornecedor"},
        {"B_Contrato", "Pesquisa o contrato"},
        {"b_Matricula", "Pesquisa a matrícula"},
        {"DBDateEdit2", "Vencimento Original"},
        {"DBDateEdit3", "Vencimento"},
        {"DBDateEdit4", "Data Desconto"},
        {"DBEdit4", "Moeda"},
        {"b_indice", "Pesquisa a moeda"},
        {"DBEdit7", "Valor"},
        {"DBEdit8", "Multa"},
        {"dbMultaPerc", "% Multa"},
        {"DBEdit9", "Mora Diária"},
        {"dbMoraPerc", "% Mora"},
        {"DBEdit12", "Valor Juros"},
        {"DBEdit14", "Despesas"},
        {"DBEdit16", "Desconto Diário"},
        {"AdrockDBCalcEdit4", "Desconto"},
        {"DBComboBox1", "Tipo Desconto"},
        {"DBEdit10", "Banco"},
        {"b_Banco", "Pesquisa o banco"},
        {"DBEdit11", "Nosso Número"},
        {"dbEdtTaxaBoleto", "Taxa Boleto"},
        {"DBEdit3", "Valor Fechamento Câmbio"},
        {"edtFavorecido", "Favorecido"},
        {"edtOrdemExp", "Ordem Venda"},
        {"btnOrdemVenda", "Pesquisa a ordem de venda"},
    });
}

}  // namespace payables
