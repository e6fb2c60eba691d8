/*
 * Gives the modality editor's controls their captions and hints. Labels that belong to an entry
 * are tied to it first, then buttons get their text by control name, and fields get theirs by the
 * column they edit. Ties and button texts go by control name, so the editor's components must
 * exist before label_modality_editor runs. The bar-code entries listed here are named in
 * build_pages, and one renamed there has to be renamed here too.
 */
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "platform/ui/control_labels.h"

namespace modality {

// Label and entry names follow no single pattern: lb_Linha_Barra goes with ed_Codigo_Barra, and
// Label230 with edtCodBarBradesco. The pairs are therefore listed outright, while the fee labels
// further down can be matched by their suffix.
void label_modality_editor(TF_Titulo_Pagar_Detalhe_Modalidade& editor) {
    // The entry labels of the bar-code pages follow the entry's layout radio.
    for (auto [label, entry] : {std::pair{"lblCodBarItau", "edtCodBarItau"}, {"lblCodBarBB", "edtCodBarBB"},
                                {"lblCodBarReal", "edtCodBarReal"}, {"lblCodBarSantander", "edtCodBarSantander"},
                                {"lb_Linha_Barra", "ed_Codigo_Barra"}, {"Label230", "edtCodBarBradesco"}})
        ui::tie_label(editor, label, entry);
    // A tax page's own fee label names its edit.
    const std::string fee = "lblHonorario";
    // rfind at position 0 is a prefix test, and whatever follows the prefix names the edit:
    // lblHonorarioReal looks for dbeHonorarioReal, and a bare lblHonorario for dbeHonorario. A
    // label whose edit does not exist is passed over.
    for (TComponent* c : editor.components())
        if (c->Name.rfind(fee, 0) == 0 && editor.FindComponent("dbeHonorario" + c->Name.substr(fee.size())))
            ui::tie_label(editor, c->Name.c_str(), ("dbeHonorario" + c->Name.substr(fee.size())).c_str());
    // Keyed by control name, since a button edits no column. The payee-bank text repeats because
    // more than one bank page has its own search button.
    ui::label_controls(editor, {
        {"psqBancoItau", "Pesquisa o banco do favorecido"},
        {"psqTipoCodBarItau", "Pesquisa o tipo de código de barras"},
        {"psqCodigoPagamentoItau", "Pesquisa o código de pagamento"},
        {"SpeedButton22", "Limpa o código de barras"},
        {"SpeedButton6", "Pesquisa o banco pagador"},
        {"SpeedButton7", "Cadastrar Bancos"},
        {"psqBancoItau1", "Pesquisa o banco do favorecido"},
        {"psqBancoBradesco", "Pesquisa o banco do favorecido"},
        {"SpeedButton2", "Pesquisa o banco do favorecido"},
        {"SpeedButton29", "Pesquisa o banco do favorecido"},
    });
    // Keyed by column, because many pages edit the same one under different control names:
    // CODIGO_BANCO_FORNECEDOR is DBEdit19 and edBanco for Bradesco but DBEdit6 for HSBC. A caption
    // must therefore suit every page that uses its column, which is why FINALIDADE_DOC reads
    // simply "Finalidade".
    ui::label_columns(editor, {
        {"CODIGO_BANCO_MODALIDADE", "Banco Pagador"},
        {"BANCO_MODALIDADE", "Nome do Banco"},
        {"VALOR", "Valor"},
        {"DESCRICAO_MODALIDADE", "Forma de Lançamento"},
        {"RAZAO_SOCIAL_FAVORECIDO", "Favorecido"},
        {"CNPJ_CPF_FAVORECIDO", "CNPJ/CPF do Favorecido"},
        {"CODIGO_BANCO_FORNECEDOR", "Banco do Favorecido"},
        {"CODIGO_AGENCIA_FORNECEDOR", "Agência"},
        {"DIGITO_AGENCIA_FORNECEDOR", "Dígito"},
        {"CONTA_CORRENTE_FORNECEDOR", "Conta"},
        {"DIGITO_CONTA_FORNECEDOR", "Dígito"},
        {"ID_TIPO_CODBAR", "Tipo de Código de Barras"},
        {"CHAVE_PIX", "Chave PIX"},
        {"NUMERO_REFERENCIA_TRIBUTO", "Número de Referência"},
        {"CODIGO_RECEITA_TRIBUTO", "Código da Receita"},
        {"VALOR_RECEITA_BRUTA_ACUMULADA", "Receita Bruta Acumulada"},
        {"NUMERO_PARCELA_NOTIFICACAO", "Parcela / Notificação"},
        {"CODIGO_PARAMETRO_PAG_INSS", "Código de Pagamento INSS"},
        {"DESCRICAO_PARAMETRO_PAG_INSS", "Descrição do Pagamento INSS"},
        {"HORA_CONSULTA_SALDO", "Hora da Consulta do Saldo"},
        {"ID_FGTS", "Identificador FGTS"},
        {"NUMERO_LACRE_CONECT_SOCIAL", "Lacre Conectividade Social"},
        {"DIGITO_LACRE_CONECT_SOCIAL", "Dígito do Lacre"},
        {"INSCRICAO_ESTADUAL", "Inscrição Estadual"},
        {"CODIGO_DIVIDA_ATIVA", "Dívida Ativa"},
        {"CODIGO_FILIAL", "Filial"},
        {"CODIGO_COMPENSACAO", "Câmara de Compensação"},
        {"INSTRUCAO", "Instrução"},
        {"TIPO_DOCUMENTO", "Tipo de Documento"},
        {"TIPO_CONTA", "Tipo de Conta"},
        {"EXERCICIO", "Exercício"},
        {"PIX_QRCODE", "QR Code PIX"},
        {"CODIGO_BARRA_BOLETO", "Código de Barras"},
        {"LINHA_DIGITAVEL_BLOCO1", "Linha Digitável: Bloco 1"},
        {"LINHA_DIGITAVEL_BLOCO2", "Bloco 2"},
        {"LINHA_DIGITAVEL_BLOCO3", "Bloco 3"},
        {"LINHA_DIGITAVEL_BLOCO4", "Bloco 4"},
        {"DATA_VENCIMENTO_BOLETO", "Vencimento"},
        {"DATA_PAGAMENTO_BOLETO", "Data de Pagamento"},
        {"TIPO_CHAVE", "Tipo de Chave PIX"},
        {"MODALIDADE_PAGAMENTO", "Forma de Lançamento"},
        {"TIPO_PESSOA_FAVORECIDO", "Tipo de Pessoa do Favorecido"},
        {"TIPO_PESSOA_PAGADOR", "Tipo de Pessoa do Pagador"},
        {"TIPO_PESSOA_SACADOR", "Tipo de Pessoa do Sacador"},
        {"FINALIDADE_DOC", "Finalidade"},
        {"FINALIDADE_TED", "Finalidade da TED"},
        {"COMP_TIPO_SERVICO", "Tipo de Serviço"},
        {"INDICATIVO_FORMA_PAGAMENTO", "Forma de Pagamento"},
        {"CAMPO_LIVRE", "Titularidade"},
        {"TIPO_CONTRIBUINTE", "Tipo de Contribuinte"},
        {"VALOR_OUTRAS_ENTIDADES", "Valor de Outras Entidades"},
        {"VALOR_HONORARIO", "Valor Honorário"},
        {"VALOR_CAMPO", "Valor do Campo"},
    });
}

}  // namespace modality
