// The inner pages of the two CNAB 240 pages with PIX (bank 341, bank 237 in the "CNAB 240"
// layout): credit, collection, tax, vehicle-tax, bar-code and PIX pages, the payee's account
// edits, the purpose groups and the tax panels the field rules show by kind.
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/parts.h"
#include "platform/ui/DBCtrls.h"

namespace {

using modality::Builder;
using Options = std::initializer_list<std::pair<const char*, const char*>>;

// Each pair is the caption shown and the text stored for it. The list serves two groups of bank
// 341: the purpose on the credit page and cxDBRG_itau_pix on the PIX page, so a change here shows
// on both.
constexpr Options kPurposeItau = {
    {"Dividendos", "10"},         {"Debêntures", "15"},
    {"Fornecedores", "20"},       {"Tributos", "22"},
    {"Salários", "30"},           {"Fundos De Investimentos", "40"},
    {"Sinistros De Seguros", "50"}, {"Despesas Viajante Em Trânsito", "60"},
    {"Representantes Autorizados", "80"}, {"Benefícios", "90"},
    {"Diversos", "98"}};

// Codes are text with their leading zero: "01" is not the "1" that the Pagfor DOC/TED page writes
// to the same FINALIDADE_DOC column. The numbering has a gap (13 is followed by 16), so a code
// can't be worked out from an item's position.
constexpr Options kPurposeBradesco = {
    {"Crédito em Conta", "01"},
    {"Pagamento de Aluguel/Condomínio", "02"},
    {"Pagamento de Duplicata/Títulos", "03"},
    {"Pagamento de Dividendos", "04"},
    {"Pagamento de Mensalidade Escolar", "05"},
    {"Pagamento de Salários", "06"},
    {"Pagamento a Fornecedores", "07"},
    {"Operações de Câmbios/Fundos/Bolsa de Valores", "08"},
    {"Repasse de Arrecadação/Pagamento de Tributos", "09"},
    {"Transferência Internacional em Real", "10"},
    {"DOC para Poupança", "11"},
    {"DOC para Depósito Judicial", "12"},
    {"Outros", "13"},
    {"Pagamento de bolsa auxílio", "16"},
    {"Remuneração à cooperado", "17"},
    {"Pagamento de honorários", "18"},
    {"Pagamento de prebenda (Remuneração a padres e sacerdotes)", "19"}};

// Shared by the collection pages of both families. Its three codes also occur in kPurposeItau but
// not in kPurposeBradesco, though the credit and collection groups of each family are bound to the
// same column.
constexpr Options kPurposeCollection = {
    {"Pagamento Fornecedores", "20"}, {"Pagamentos Diversos", "98"}, {"Tributos", "22"}};

// For a group that already exists: the old items are cleared first, because pushing alone would
// add the new ones after them. Builder::db_radio only appends, which is enough for a group it has
// just made.
void set_options(TcxDBRadioGroup& group, Options options) {
    group.Properties.Items.clear();
    for (const auto& [caption, value] : options) group.Properties.Items.push_back({caption, Variant(value)});
}

// The payee's bank, its search button beside it, and the branch and account, each under its
// own label.
void account_fields(Builder& b, TTabSheet& credit, const std::string& s, TControl& bank_search) {
    // The edit is made before the search button is moved to the page, so the button comes after it
    // among the page's children.
    b.db_edit(credit, "dbeCodBancoForn" + s, "CODIGO_BANCO_FORNECEDOR");
    bank_search.SetParent(&credit);
    // The first and third columns are name stems that get the family suffix: with "Itau",
    // "dbAgForn" becomes dbAgFornItau and its label lblAgFornItau.
    const struct {
        const char* edit;
        const char* field;
        const char* label;
        const char* caption;
    } fields[] = {{"dbAgForn", "CODIGO_AGENCIA_FORNECEDOR", "lblAgForn", "Agência"},
                  {"dbDigAgForn", "DIGITO_AGENCIA_FORNECEDOR", "lblDigAgForn", "Dígito"},
                  {"dbCcForn", "CONTA_CORRENTE_FORNECEDOR", "lblContaForn", "Conta Corrente"},
                  {"dbDigCcForn", "DIGITO_CONTA_FORNECEDOR", "lblDigContaForn", "Dígito"}};
    for (const auto& f : fields) {
        TLabel* label = b.label(credit, f.label + s, f.caption);
        // The label is tied to its edit here because the edit's name is only known inside this
        // loop; the label has to exist first.
        label->FocusControl = b.db_edit(credit, f.edit + s, f.field);
    }
}

// The pages of one family; `s` is the controls' suffix.
void family_pages(Builder& b, TPageControl& pg, TTabSheet& credit, TTabSheet& pix, const std::string& s,
                  const char* ipva_page, const char* payment_code_panel, Options purpose, const char* key_type,
                  const char* key, const char* qr_code, TControl& bank_search) {
    // Names that follow the suffix rule are composed here. Those that don't, such as the
    // vehicle-tax page and the payment-code panel, come in as parameters and must be passed
    // exactly as other code looks them up.
    TTabSheet* dup = b.page(pg, "TabDupBancaria" + s, "Duplicata Bancária");
    TTabSheet* tax = b.page(pg, "TabTributo" + s, "Tributos");
    vehicle_panels(b, *b.page(pg, ipva_page, "IPVA"), s);

    account_fields(b, credit, s, bank_search);
    b.db_radio(credit, "rgTipoServico" + s, "FINALIDADE_DOC", purpose);
    b.db_radio(*dup, "rgTipoServicoDup" + s, "FINALIDADE_DOC", kPurposeCollection);

    // Built apart from the table below because its names break the table's rule: the rule would
    // call the edit dbeDataExercicio, while it is dbeExercicio.
    TPanel* e = b.panel(*tax, "pnlDataExercicio" + s);
    b.label(*e, "lblExercicio" + s, "Exercício");
    b.db_edit(*e, "dbeExercicio" + s, "EXERCICIO");
    struct Panel {
        std::string name;
        const char* field;
    };
    // One panel for each column, so that each can be shown or hidden by itself. Apart from the
    // payment-code panel, a name must start with the three letters "pnl", since the edit's name is
    // cut from it.
    const Panel panels[] = {{"pnlFGTS" + s, "ID_FGTS"},
                            {"pnlParcelaTributo" + s, "NUMERO_PARCELA_NOTIFICACAO"},
                            {"pnlReceitaTributo" + s, "VALOR_RECEITA_BRUTA_ACUMULADA"},
                            {"pnlValorOutrasEntidades" + s, "VALOR_OUTRAS_ENTIDADES"},
                            {"pnlIeTributo" + s, "INSCRICAO_ESTADUAL"},
                            {"pnlDividaAtivaTributo" + s, "CODIGO_DIVIDA_ATIVA"},
                            {"pnlTipoServicoTributo" + s, "FINALIDADE_DOC"},
                            {"pnlHonorario" + s, "VALOR_HONORARIO"},
                            {payment_code_panel, "CODIGO_PARAMETRO_PAG_INSS"},
                            {"pnlNumReferencia" + s, "NUMERO_REFERENCIA_TRIBUTO"}};
    for (const Panel& p : panels) {
        TPanel* panel = b.panel(*tax, p.name);
        if (p.name == "pnlHonorario" + s) b.label(*panel, "lblHonorario" + s, "Valor Honorário");
        // The payment code's edit carries the name the tax-code handlers know it by.
        const bool code = p.name == payment_code_panel;
        // substr(3) drops "pnl": pnlFGTSItau gives dbeFGTSItau. The payment code ignores its
        // panel's name, so pnlCodigoPagamento, which has no suffix, still holds
        // dbtCodigoPagamentoItau.
        b.db_edit(*panel, code ? "dbtCodigoPagamento" + s : "dbe" + p.name.substr(3), p.field);
    }
    contributor_panel(b, *tax, "pnlContribuinte" + s, s, true);

    // The key types are stored as two-character text. The group and both memos take their full
    // names from the caller because the two PIX pages name them differently.
    b.db_radio(pix, key_type, "TIPO_CHAVE",
               {{"Telefone", "01"}, {"E-mail", "02"}, {"CPF/CNPJ", "03"}, {"Chave Aleatória", "04"}});
    b.add<TDBMemo>(pix, key)->DataField = "CHAVE_PIX";
    b.add<TDBMemo>(pix, qr_code)->DataField = "PIX_QRCODE";
}

}  // namespace

// Finds the page controls, credit and PIX pages and bank search buttons by name, so they must be
// on the form before this runs. It is meant for one run: Builder makes a new control at each call
// and doesn't look for one of the same name.
void TF_Titulo_Pagar_Detalhe_Modalidade::build_cnab240_pages() {
    Builder b(*this);
    {
        auto* pg = Control<TPageControl>("pgFormaLancItau");
        auto* pix = Control<TTabSheet>("tbPIX");
        family_pages(b, *pg, *Control<TTabSheet>("TabCreditoCCItau"), *pix, "Itau", "TabIpvaItau",
                     "pnlCodigoPagamento", kPurposeItau, "cxTipoChave", "memoChave", "memoQRCode",
                     *Control<TControl>("psqBancoItau1"));
        // This group is already on the PIX page, so only its items are replaced. The Bradesco page
        // has no such group yet and gets a new one below, bound to FINALIDADE_DOC.
        set_options(*Control<TcxDBRadioGroup>("cxDBRG_itau_pix"), kPurposeItau);
    }
    {
        auto* pg = Control<TPageControl>("pgFormaLancBradesco");
        auto* pix = Control<TTabSheet>("TabPix");
        // The page name "TabIpvaBradeco" is spelled differently from the "Bradesco" suffix; keep
        // it in step with whatever looks the page up.
        family_pages(b, *pg, *Control<TTabSheet>("TabCreditoCCBradesco"), *pix, "Bradesco", "TabIpvaBradeco",
                     "pnlCodigoPagamentoBradesco", kPurposeBradesco, "cxDBRG_tipo_chave_pix", "DBM_chave_pix",
                     "DBM_pix_qrcode", *Control<TControl>("psqBancoBradesco"));
        // Only this family gets the bar-code page, so it is added here, after the pages that both
        // families share.
        b.page(*pg, "TabContasTributosComCodigoBarras", "Contas e Tributos com Código de Barras");
        b.db_radio(*pix, "cxDBRG_tipo_do_pagamento", "FINALIDADE_DOC", kPurposeBradesco);
        // The payee panel around the CPF/CNPJ panel the page was built with.
        b.panel(*Control<TTabSheet>("TabBradescoCNAB240"), "pnlFavorecidoBradesco");
    }
}
