// The bank pages of the modality editor: for each paying bank its page, its kind control and
// the inner pages and panels that the field rules show, hide and enable.
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/parts.h"
#include "modality/kind_lists.h"

namespace {

using modality::Builder;
using modality::KindItem;

// Adds only each kind's text, in the order of the list, after whatever the combo already holds.
// The callers create their combos with an empty item list, so the kinds are the whole choice.
void fill(TDBComboBox& combo, std::span<const KindItem> items) {
    for (const KindItem& item : items) combo.Items.Add(std::string(item.text));
}

// The payee panel with its CPF/CNPJ panel inside.
void payee_panels(Builder& b, TWinControl& parent, const std::string& payee, const std::string& cpf) {
    // Builds one of two shapes. "pnlFavorecidoBB" with "pnlDadosFavorecidoBB" gives an outer panel
    // holding the name and an inner one holding the CPF/CNPJ, so the document can be hidden while
    // the name stays. The edits take the panel's whole name as suffix, as in
    // dbeRazaoSocialpnlFavorecidoBB.
    TPanel* outer = b.panel(parent, payee);
    b.db_edit(*outer, "dbeRazaoSocial" + payee, "RAZAO_SOCIAL_FAVORECIDO");
    // Equal names ask for a single panel with both edits, as with "PnlSafraFavorecido" given
    // twice. Going on to create the inner panel would put two components of the same name in one
    // editor.
    if (cpf == payee) {
        b.db_edit(*outer, "dbeCnpjCpf" + payee, "CNPJ_CPF_FAVORECIDO");
        return;
    }
    TPanel* inner = b.panel(*outer, cpf);
    b.db_edit(*inner, "dbeCnpjCpf" + cpf, "CNPJ_CPF_FAVORECIDO");
}

// The tax panels of a bank's family (letters F E P R O I D S, and K: the revenue code and the
// contributor), on its tax page.
void tax_panels(Builder& b, TWinControl& page, const std::string& suffix, const std::string& exercise_panel,
                const std::string& exercise_label) {
    // The suffix makes the names unique across banks: "BB" gives pnlFGTSBB with dbeIdFGTSBB
    // inside, "Unb" gives pnlFGTSUnb. The columns stay the same for every bank, so only the
    // control names differ. A separate panel per group lets each tax show its own fields.
    TPanel* f = b.panel(page, "pnlFGTS" + suffix);
    b.db_edit(*f, "dbeIdFGTS" + suffix, "ID_FGTS");
    b.db_edit(*f, "dbeLacre" + suffix, "NUMERO_LACRE_CONECT_SOCIAL");
    b.db_edit(*f, "dbeDigLacre" + suffix, "DIGITO_LACRE_CONECT_SOCIAL");
    // The exercise panel and label arrive as full names because Banco Real's carry no suffix
    // (pnlDataExercicio, lblExercicio). The edit inside still takes the suffix and becomes
    // dbeExercicioReal.
    TPanel* e = b.panel(page, exercise_panel);
    b.label(*e, exercise_label, "Exercício");
    b.db_edit(*e, "dbeExercicio" + suffix, "EXERCICIO");
    b.db_edit(*b.panel(page, "pnlParcelaTributo" + suffix), "dbeParcela" + suffix, "NUMERO_PARCELA_NOTIFICACAO");
    b.db_edit(*b.panel(page, "pnlReceitaTributo" + suffix), "dbeReceita" + suffix, "VALOR_RECEITA_BRUTA_ACUMULADA");
    b.db_edit(*b.panel(page, "pnlValorOutrasEntidades" + suffix), "dbeOutrasEntidades" + suffix,
              "VALOR_OUTRAS_ENTIDADES");
    b.db_edit(*b.panel(page, "pnlIeTributo" + suffix), "dbeIe" + suffix, "INSCRICAO_ESTADUAL");
    b.db_edit(*b.panel(page, "pnlDividaAtivaTributo" + suffix), "dbeDividaAtiva" + suffix, "CODIGO_DIVIDA_ATIVA");
    // The tax service type is kept in FINALIDADE_DOC, the same column the service radios of the
    // credit and slip pages write. A value set through one of them replaces the value set through
    // another.
    b.db_edit(*b.panel(page, "pnlTipoServicoTributo" + suffix), "dbeTipoServicoTributo" + suffix, "FINALIDADE_DOC");
    // Unibanco's revenue code is the edit its GPS search fills ("dbeCodReceitaUnb").
    modality::contributor_panel(b, page, "pnlContribuinte" + suffix, suffix, true);
}

// Shows the full word and stores the letter: "Jurídica" is written as J. The two groups made with
// this, rgTipoPessoaBB and rgTipoPessoaReal, are looked up by name when their pages show, to be
// set back to a plain font.
TcxDBRadioGroup* person_radio(Builder& b, TWinControl& parent, const std::string& name) {
    return b.db_radio(parent, name, "TIPO_PESSOA_FAVORECIDO", {{"Física", "F"}, {"Jurídica", "J"}});
}

// The payee's bank account edits of a credit page.
void account_edits(Builder& b, TWinControl& page, const std::string& bank, const std::string& branch,
                   const std::string& branch_digit, const std::string& account, const std::string& account_digit) {
    // The five names come in a fixed order: bank, branch, branch digit, account, account digit.
    // They are all plain strings, so two swapped arguments still compile and bind an edit to the
    // wrong column.
    b.db_edit(page, bank, "CODIGO_BANCO_FORNECEDOR");
    b.db_edit(page, branch, "CODIGO_AGENCIA_FORNECEDOR");
    b.db_edit(page, branch_digit, "DIGITO_AGENCIA_FORNECEDOR");
    b.db_edit(page, account, "CONTA_CORRENTE_FORNECEDOR");
    b.db_edit(page, account_digit, "DIGITO_CONTA_FORNECEDOR");
}

}  // namespace

// Creates the controls and binds them to columns of the payment row. Those kept in members can be
// used directly; the rest are held in locals and are reached later by name, so their names are
// part of the contract with the other editor code. It has to run before bind_page_fonts, which
// dereferences TabBrasil and TabReal and looks up the credit pages by name. Many pages bind the
// same columns, so a value entered on one bank's page is also the value another page shows.
void TF_Titulo_Pagar_Detalhe_Modalidade::build_pages() {
    Builder b(*this);
    Panel1 = b.panel(*this, "Panel1");
    DBEdit2 = b.db_edit(*Panel1, "DBEdit2", "CODIGO_BANCO_MODALIDADE");
    SpeedButton6 = b.add<TSpeedButton>(*Panel1, "SpeedButton6");
    SpeedButton6->Hint = "Pesquisa Banco";
    SpeedButton7 = b.add<TSpeedButton>(*Panel1, "SpeedButton7");
    DBText2 = b.db_edit(*Panel1, "DBText2", "BANCO_MODALIDADE");
    // The bank's name is for display beside the code, so it takes no typing and the Tab key passes
    // over it.
    DBText2->ReadOnly = true;
    DBText2->TabStop = false;
    DBEdit1 = b.db_edit(*Panel1, "DBEdit1", "VALOR");
    // ToolBar1 is not created in this method and must already exist here. The ampersand marks the
    // shortcut letter: Alt+A for this button, Alt+L for the reader button.
    B_AtualizaCadForn = b.add<TSpeedButton>(*ToolBar1, "B_AtualizaCadForn", "&Atualizar Fornecedor");
    B_Leitor = b.add<TSpeedButton>(*ToolBar1, "B_Leitor", "&Leitor");

    // All the bank pages are created before any is filled, so the sections below can be read and
    // changed one bank at a time.
    PageControl1 = b.page_control(*this, "PageControl1");
    TabBrasil = b.page(*PageControl1, "TabBrasil", "Banco do Brasil");
    TabSantander = b.page(*PageControl1, "TabSantander", "Santander");
    tabBanrisul = b.page(*PageControl1, "tabBanrisul", "Banrisul");
    TabBradesco = b.page(*PageControl1, "TabBradesco", "Bradesco");
    // This page and the one before it both read "Bradesco" on their tabs. Only the name and the
    // member tell the Pagfor page from the CNAB 240 page.
    TabBradescoCNAB240 = b.page(*PageControl1, "TabBradescoCNAB240", "Bradesco");
    TabItau = b.page(*PageControl1, "TabItau", "Itaú");
    TabReal = b.page(*PageControl1, "TabReal", "Banco Real");
    TabHSBC = b.page(*PageControl1, "TabHSBC", "HSBC");
    TabUnibanco = b.page(*PageControl1, "TabUnibanco", "Unibanco");
    TabCitibank = b.page(*PageControl1, "TabCitibank", "CitiBank");
    tabSofisa = b.page(*PageControl1, "tabSofisa", "Sofisa");
    TbSSicoob = b.page(*PageControl1, "TbSSicoob", "SICOOB");
    tabSafra = b.page(*PageControl1, "tabSafra", "Safra");

    // Bank 1.
    dbFormaLancamento = b.db_combo(*TabBrasil, "dbFormaLancamento", "DESCRICAO_MODALIDADE", {}, csDropDownList);
    fill(*dbFormaLancamento, modality::kKindsBrasil);
    person_radio(b, *TabBrasil, "rgTipoPessoaBB");
    payee_panels(b, *TabBrasil, "pnlFavorecidoBB", "pnlDadosFavorecidoBB");
    b.add<TSpeedButton>(*TabBrasil, "psqBancoBB1");
    {
        TPageControl* pg = b.page_control(*TabBrasil, "pgFormaLancBB");
        // The credit page's name also stands in the kCreditPages list of the page fonts, which
        // finds it by that name. The same goes for the credit pages of Santander, Bradesco CNAB
        // 240, Itaú, Real and Unibanco.
        TTabSheet* cc = b.page(*pg, "TabCreditoCCBB", "Crédito em Conta");
        TTabSheet* dup = b.page(*pg, "TabDupBancariaBB", "Duplicata Bancária");
        TTabSheet* tax = b.page(*pg, "TabTributoBB", "Tributos");
        account_edits(b, *cc, "dbeCodBancoForn", "dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB");
        TPanel* purpose = b.panel(*cc, "pnlTipoServPagBB");
        b.db_radio(*purpose, "rgTipoServicoBB", "FINALIDADE_DOC",
                   {{"Pagamento Fornecedor", "20"}, {"Pagamento de Salários", "30"}, {"Outros", "98"}});
        // Shares FINALIDADE_DOC with rgTipoServicoBB on the credit page. A row holding 98
        // therefore matches "Outros" there and "Cobrança" here, and the code alone does not tell
        // which was meant.
        b.db_radio(*dup, "rgTipoServicoDupBB", "FINALIDADE_DOC", {{"Cobrança", "98"}});
        b.db_check(*dup, "ckPagFGTSBB", "PAGAMENTO_FGTS", "Pagamento de FGTS");
        // A plain TEdit has no data binding, unlike the edits around it. What is typed or scanned
        // here reaches the row only when other code reads the text and writes it. The other
        // bar-code entries of the bank pages are built the same way.
        b.add<TEdit>(*dup, "edtCodBarBB");
        b.layout_radio(*dup, "rgTipoLayoutBB");
        tax_panels(b, *tax, "BB", "pnlDataExercicioBB", "lblExercicioBB");
        modality::reference_panel(b, *tax, "BB");
    }

    // Bank 33.
    dbFormaLancamentoSantander =
        b.db_combo(*TabSantander, "dbFormaLancamentoSantander", "DESCRICAO_MODALIDADE", {}, csDropDownList);
    fill(*dbFormaLancamentoSantander, modality::kKindsSantander);
    payee_panels(b, *TabSantander, "pnlFavorecidoSantander", "pnlDadosFavorecidoSantander");
    {
        TPanel* note = b.panel(*TabSantander, "pnlObservacao");
        TEdit* text = b.add<TEdit>(*note, "edtObservacaoPagFor");
        // The note can be read but not typed over, and the button-face colour gives it the look of
        // a field that is not for entry.
        text->ReadOnly = true;
        text->Color = clBtnFace;
        TPageControl* pg = b.page_control(*TabSantander, "pgFormaLancSantander");
        TTabSheet* cc = b.page(*pg, "TabCreditoCCSantander", "Crédito em Conta");
        TTabSheet* dup = b.page(*pg, "TabDupBancariaSantander", "Duplicata Bancária");
        TTabSheet* tax = b.page(*pg, "TabTributoSantander", "Tributos");
        modality::vehicle_panels(b, *b.page(*pg, "TabIpvaSantander", "IPVA"), "Santander");
        TTabSheet* bills = b.page(*pg, "TabContasTributosComCodigoBarrasSantander", "Contas e Tributos");
        account_edits(b, *cc, "dbeCodBancoFornSantander", "dbAgFornSantander", "dbDigAgFornSantander",
                      "dbCcFornSantander", "dbDigCcFornSantander");
        b.add<TSpeedButton>(*cc, "psqBancoSantander1");
        // The account type, clearing house and service type each get a panel of their own, so that
        // one can be shown or hidden without the others.
        b.db_edit(*b.panel(*cc, "pnlTipoContaSantander"), "dbeTipoContaSantander", "TIPO_CONTA");
        b.db_edit(*b.panel(*cc, "pnlCamaraCompensacaoSantander"), "dbeCamaraSantander", "CODIGO_COMPENSACAO");
        b.db_edit(*b.panel(*cc, "pnlTipoServicoSantander"), "dbeTipoServicoSantander", "FINALIDADE_DOC");
        b.add<TEdit>(*dup, "edtCodBarSantander");
        b.layout_radio(*dup, "rgTipoLayoutSantander");
        // A second layout radio, apart from the one on the slip page. The two need different names
        // because both belong to the same editor and are found by name.
        b.layout_radio(*bills, "rgTipoLayoutSantanderCtaTriComCodigoBarra");
        tax_panels(b, *tax, "Santander", "pnlDataExercicioSantander", "lblExercicioSantander");
        // The reference label and edit sit straight on the tax page, where Banco do Brasil gets a
        // reference panel. To hide them here, both controls must be handled one by one.
        b.label(*tax, "lblReferenciaTributoSantander", "Número Referência");
        b.db_edit(*tax, "dbeReferenciaTributoSantander", "NUMERO_REFERENCIA_TRIBUTO");
    }

    // Bank 41 (kinds from the database).
    cmbBanrisulModalidade = b.add<TDBLookupComboBox>(*tabBanrisul, "cmbBanrisulModalidade");
    payee_panels(b, *tabBanrisul, "PnlBanrisulFavorecido", "PnlBanrisulFavorecido");
    {
        // The codes are text and their leading zeros count: TED is "018", not "18". Banco Real's
        // group uses the same codes for DOC and TED, while Unibanco's has its own.
        b.db_radio(*tabBanrisul, "rgpBanrisulCamaraCompensacao", "CODIGO_COMPENSACAO",
                   {{"DOC", "700"}, {"TED", "018"}, {"PIX", "009"}});
        TPanel* pix = b.panel(*tabBanrisul, "pnlBanrisulPix");
        // The kind of key is stored as a two-digit text, "03" for a CPF/CNPJ. It goes in
        // TIPO_CHAVE, and the key itself goes in CHAVE_PIX through the memo below.
        b.db_radio(*pix, "ckb_Banrisul_tipo_chave_pix", "TIPO_CHAVE",
                   {{"Telefone", "01"}, {"E-mail", "02"}, {"CPF/CNPJ", "03"}, {"Chave Aleatória", "04"},
                    {"Dados Bancários", "05"}});
        // The generic add takes no column, unlike db_edit and db_radio, so the memo's column is
        // set by hand.
        auto* key = b.add<TDBMemo>(*pix, "edt_Banrisul_chave_pix");
        key->DataField = "CHAVE_PIX";
    }

    // Bank 237, Pagfor layout.
    DBComboBox1 = b.db_combo(*TabBradesco, "DBComboBox1", "DESCRICAO_MODALIDADE", {}, csDropDown);
    // This combo is csDropDown, as is HSBC's, so text outside the list can be typed into it. The
    // other combos filled from a fixed list are csDropDownList and accept only its entries. Code
    // that reads DESCRICAO_MODALIDADE cannot assume a text from the list on these two pages.
    fill(*DBComboBox1, modality::kKindsBradescoPagfor);
    {
        PageControl2 = b.page_control(*TabBradesco, "PageControl2");
        TTabSheet* cc = b.page(*PageControl2, "TabSheet_cc", "Crédito em Conta Corrente");
        TTabSheet* doc = b.page(*PageControl2, "TabSheet_doc", "DOC - Documento de Ordem de Crédito");
        TTabSheet* third = b.page(*PageControl2, "TabSheet_terceiro", "Título de Terceiro");
        // Nothing is placed on the cheque page here, so its pointer is not kept.
        b.page(*PageControl2, "TabSheet_ChequeOp", "Cheque OP");
        TTabSheet* dda = b.page(*PageControl2, "TabDDA", "Rastreamento de Títulos (DDA)");
        b.db_edit(*cc, "DBEdit19", "CODIGO_BANCO_FORNECEDOR");
        b.db_edit(*cc, "Edit1", "INSTRUCAO");
        b.label(*cc, "Label45", "Tipo Documento");
        b.db_radio(*cc, "AdrockRadioGroup5", "TIPO_DOCUMENTO",
                   {{"Nota Fiscal / Fatura", "01"}, {"Fatura", "02"}, {"Nota Fiscal", "03"}, {"Duplicata", "04"},
                    {"Outros", "05"}});
        b.label(*cc, "Label3", "Hora Consulta Saldo");
        b.db_edit(*cc, "AdrockDBDateTimeEdit1", "HORA_CONSULTA_SALDO");
        b.db_radio(*doc, "AdrockRadioGroup2", "CAMPO_LIVRE", {{"Outra Titularidade", "C"}, {"Mesma Titularidade", "D"}});
        // This group and the next have one option each and share a column. Choosing "Pagamento
        // Fornecedor" writes 05 over the 01 of "Crédito em Conta", so only one of them can match
        // the row at a time.
        b.db_radio(*doc, "AdrockRadioGroup3", "FINALIDADE_DOC", {{"Crédito em Conta", "01"}});
        b.db_radio(*doc, "AdrockRadioGroup4", "FINALIDADE_DOC", {{"Pagamento Fornecedor", "05"}});
        b.label(*doc, "Label2", "Hora Consulta Saldo");
        b.db_edit(*doc, "AdrockDBDateTimeEdit4", "HORA_CONSULTA_SALDO");
        b.db_edit(*third, "edBanco", "CODIGO_BANCO_FORNECEDOR");
        // The third-party slip's bar code or typeable line: this page's own entry.
        b.add<TEdit>(*third, "ed_Codigo_Barra");
        b.layout_radio(*third, "rg_Linha_Barra");
        // The page has two pairs of entry and layout radio: ed_Codigo_Barra with rg_Linha_Barra,
        // and edtCodBarBradesco with rgTipoLayoutBradesco. Keep the pairs together, since a layout
        // choice applies to its own entry.
        b.add<TEdit>(*third, "edtCodBarBradesco");
        b.layout_radio(*third, "rgTipoLayoutBradesco");
        TPanel* slip = b.panel(*dda, "Panel14");
        // Each edit is named after its column, so MOEDA gives dbeDDA_MOEDA. CAMPO_LIVRE is also
        // the column of the ownership radio on the DOC page, where it holds C or D, so both
        // controls show and change the same value.
        for (const char* field : {"MOEDA", "CAMPO_LIVRE", "DIGITO_CODIGO_BARRA", "RECONHECIMENTO_DIVIDA",
                                  "CODIGO_MOTIVO_ALEGACAO"})
            b.db_edit(*slip, std::string("dbeDDA_") + field, field);
    }

    // Bank 237, "CNAB 240" layout.
    DBCBFormaLancamentoBradesco =
        b.db_combo(*TabBradescoCNAB240, "DBCBFormaLancamentoBradesco", "DESCRICAO_MODALIDADE", {}, csDropDownList);
    fill(*DBCBFormaLancamentoBradesco, modality::kKindsBradescoCNAB240);
    // The same name given twice asks for the single-panel form, so the payee's name and CPF/CNPJ
    // are shown and hidden together on this page.
    payee_panels(b, *TabBradescoCNAB240, "pnlDadosFavorecidoBradesco", "pnlDadosFavorecidoBradesco");
    {
        TPageControl* pg = b.page_control(*TabBradescoCNAB240, "pgFormaLancBradesco");
        b.page(*pg, "TabCreditoCCBradesco", "Crédito em Conta");
        b.page(*pg, "TabPix", "PIX");
        // The layout radio and the bank search sit on the bank page itself, not on an inner page,
        // so switching between credit and PIX does not hide them.
        b.layout_radio(*TabBradescoCNAB240, "rgTipoLayoutBradescoCtaTriComCodigoBarra");
        b.add<TSpeedButton>(*TabBradescoCNAB240, "psqBancoBradesco");
    }

    // Bank 341.
    dbFormaLancamentoItau = b.db_combo(*TabItau, "dbFormaLancamentoItau", "DESCRICAO_MODALIDADE", {}, csDropDownList);
    fill(*dbFormaLancamentoItau, modality::kKindsItau);
    payee_panels(b, *TabItau, "pnlFavorecidoItau", "pnlDadosFavorecidoItau");
    {
        b.panel(*TabItau, "pnlPagadorItau");
        TPageControl* pg = b.page_control(*TabItau, "pgFormaLancItau");
        b.page(*pg, "TabCreditoCCItau", "Crédito em Conta");
        TTabSheet* pix = b.page(*pg, "tbPIX", "PIX");
        // The PIX purpose goes to FINALIDADE_DOC like the service types of other banks, with codes
        // of its own: "10" is a rent payment here.
        b.db_radio(*pix, "cxDBRG_itau_pix", "FINALIDADE_DOC",
                   {{"Crédito em Conta", "01"}, {"Pagamento de Aluguel", "10"}, {"Fornecedores", "20"}});
        b.add<TSpeedButton>(*TabItau, "psqBancoItau1");
        // The bar-code entry and its layout radio are children of TabItau, beside the inner page
        // control. Changing the inner page leaves them in place, so hiding them takes a step of
        // its own.
        b.add<TEdit>(*TabItau, "edtCodBarItau");
        b.layout_radio(*TabItau, "rgTipoLayoutItau");
    }

    // Bank 356 (some of its tax controls carry no suffix).
    dbFormaLancamentoReal = b.db_combo(*TabReal, "dbFormaLancamentoReal", "DESCRICAO_MODALIDADE", {}, csDropDownList);
    fill(*dbFormaLancamentoReal, modality::kKindsReal);
    person_radio(b, *TabReal, "rgTipoPessoaReal");
    payee_panels(b, *TabReal, "pnlFavorecidoReal", "pnlDadosFavorecidoReal");
    {
        TPageControl* pg = b.page_control(*TabReal, "pgFormaLancReal");
        TTabSheet* cc = b.page(*pg, "TabCreditoCCReal", "Crédito em Conta");
        TTabSheet* dup = b.page(*pg, "TabDupBancariaReal", "Duplicata Bancária");
        TTabSheet* tax = b.page(*pg, "TabTributoReal", "Tributos");
        TTabSheet* ipva = b.page(*pg, "TabIpvaReal", "IPVA");
        account_edits(b, *cc, "dbeCodBancoFornReal", "dbAgFornReal", "dbDigAgFornReal", "dbCcFornReal",
                      "dbDigCcFornReal");
        b.add<TSpeedButton>(*cc, "psqBancoReal1");
        // This group and rgTipoServicoReal are set to a plain font by TabCreditoCCBBShow, which
        // runs for every page in kCreditPages and not just for Banco Real's. Renaming either one
        // breaks that lookup for the other banks' credit pages too.
        b.db_radio(*cc, "rgCamaraCompensacaoReal", "CODIGO_COMPENSACAO", {{"DOC", "700"}, {"TED", "018"}});
        b.db_radio(*cc, "rgTipoServicoReal", "FINALIDADE_DOC", {{"Pagamento Fornecedor", "20"}});
        b.db_radio(*dup, "rgTipoServicoDupReal", "FINALIDADE_DOC", {{"Cobrança", "98"}});
        b.db_check(*dup, "ckPagFGTSReal", "PAGAMENTO_FGTS", "Pagamento de FGTS");
        b.add<TEdit>(*dup, "edtCodBarReal");
        b.layout_radio(*dup, "rgTipoLayoutReal");
        // Only the exercise panel and label lack the suffix. The rest of the family is named with
        // "Real", for example pnlFGTSReal.
        tax_panels(b, *tax, "Real", "pnlDataExercicio", "lblExercicio");
        b.label(*tax, "lblReferenciaTributo", "Número Referência");
        b.db_edit(*tax, "dbeReferenciaTributo", "NUMERO_REFERENCIA_TRIBUTO");
        // NUMERO_PARCELA_NOTIFICACAO is also edited by dbeParcelaReal on the tax page. The two
        // edits show one value, so an instalment entered for the vehicle tax is the one the tax
        // page displays.
        b.db_edit(*b.panel(*ipva, "pnlParcelaIpvaReal"), "dbeParcelaIpvaReal", "NUMERO_PARCELA_NOTIFICACAO");
        modality::vehicle_panels(b, *ipva, "Real");
    }

    // Bank 399.
    DBComboBox2 = b.db_combo(*TabHSBC, "DBComboBox2", "DESCRICAO_MODALIDADE", {}, csDropDown);
    fill(*DBComboBox2, modality::kKindsHSBC);
    {
        PageControl3 = b.page_control(*TabHSBC, "PageControl3");
        TTabSheet* credit = b.page(*PageControl3, "TabSheet1", "Crédito em Conta Corrente");
        TTabSheet* collection = b.page(*PageControl3, "TabSheet2", "Cobrança");
        // The service codes depend on the bank. A supplier payment is "1" here, "2" at Unibanco,
        // "20" at Banco do Brasil and Banco Real, and "05" on Bradesco's DOC page. FINALIDADE_DOC
        // can be read only together with the paying bank.
        b.db_radio(*credit, "AdrockDBRadioGroup12", "FINALIDADE_DOC", {{"Pagamento Fornecedor", "1"}});
        // The numbers do not run in column order: DBEdit9 is the branch digit and DBEdit8 the
        // account.
        account_edits(b, *credit, "DBEdit6", "DBEdit7", "DBEdit9", "DBEdit8", "DBEdit10");
        // Edits the same VALOR as DBEdit1 on the top panel, so the amount can be changed from
        // either place.
        b.db_edit(*credit, "DBEdit3", "VALOR");
        b.label(*credit, "Label17", "Código Pagamento INSS");
        b.db_edit(*credit, "DBEdit11", "CODIGO_PARAMETRO_PAG_INSS");
        // The description goes with the code in DBEdit11 and is shown read-only, so typing cannot
        // make the two disagree.
        b.db_edit(*credit, "DBText4", "DESCRICAO_PARAMETRO_PAG_INSS")->ReadOnly = true;
        b.add<TSpeedButton>(*credit, "SpeedButton9");
        b.add<TSpeedButton>(*credit, "SpeedButton8");
        b.db_edit(*collection, "DBEdit13", "CODIGO_BANCO_FORNECEDOR");
        b.add<TEdit>(*collection, "edtCodBarHSBC");
        b.layout_radio(*collection, "rgTipoLayoutHSBC");
    }

    // Bank 409.
    dbFormaLancamentoUnb = b.db_combo(*TabUnibanco, "dbFormaLancamentoUnb", "DESCRICAO_MODALIDADE", {}, csDropDownList);
    fill(*dbFormaLancamentoUnb, modality::kKindsUnibanco);
    payee_panels(b, *TabUnibanco, "pnlFavorecidoUnb", "pnlDadosFavorecidoUnb");
    {
        TPageControl* pg = b.page_control(*TabUnibanco, "pgFormaLancUnb");
        TTabSheet* cc = b.page(*pg, "TabCreditoCCUnb", "Crédito em Conta");
        TTabSheet* dup = b.page(*pg, "TabDupBancariaUnb", "Duplicata Bancária");
        TTabSheet* tax = b.page(*pg, "TabTributoUnb", "Tributos");
        account_edits(b, *cc, "dbeCodBancoFornUnb", "dbAgFornUnb", "dbDigAgFornUnb", "dbCcFornUnb", "dbDigCcFornUnb");
        b.add<TSpeedButton>(*cc, "psqBancoUnb1");
        // CODIGO_COMPENSACAO follows the bank's own coding: TED is "7" here but "018" at Banrisul
        // and Banco Real. A code left over from another bank matches none of these options.
        b.db_radio(*cc, "rgCamaraCompensacaoUnb", "CODIGO_COMPENSACAO",
                   {{"DOC", "5"}, {"TED", "7"}, {"TED Especial", "8"}});
        b.db_radio(*cc, "rgTipoServicoUnb", "FINALIDADE_DOC",
                   {{"Pagamento de Salários", "1"}, {"Pagamento de Fornecedores", "2"},
                    {"Pagamento de Terceiros", "3"}, {"Pagamento de Serviços", "4"}, {"Ordem de Pagamento", "7"},
                    {"Cheque Administrativo", "8"}});
        b.add<TEdit>(*dup, "edtCodBarUnb");
        b.layout_radio(*dup, "rgTipoLayoutUnb");
        // Unibanco's exercise names do follow the suffix, yet they are still passed in full
        // because tax_panels does not build them.
        tax_panels(b, *tax, "Unb", "pnlDataExercicioUnb", "lblExercicioUnb");
        b.db_edit(*b.panel(*tax, "pnlTipoDocumentoTribUnb"), "dbeTipoDocUnb", "TIPO_DOCUMENTO");
        b.label(*tax, "lblReferenciaTributoUnb", "Número Referência");
        b.db_edit(*tax, "dbeReferenciaTributoUnb", "NUMERO_REFERENCIA_TRIBUTO");
        b.add<TSpeedButton>(*tax, "psqCodPagGPSUnb");
    }

    // Bank 745.
    dbFormaLancamentoCtb = b.db_combo(*TabCitibank, "dbFormaLancamentoCtb", "DESCRICAO_MODALIDADE", {}, csDropDownList);
    fill(*dbFormaLancamentoCtb, modality::kKindsCitibank);
    payee_panels(b, *TabCitibank, "pnlFavorecidoCtb", "pnlDadosFavorecidoCtb");
    {
        TPageControl* pg = b.page_control(*TabCitibank, "pgFormaLancCtb");
        TTabSheet* cc = b.page(*pg, "TabCreditoCCCtb", "Crédito em Conta");
        TTabSheet* dup = b.page(*pg, "TabDupBancariaCtb", "Duplicata Bancária");
        // The panel wraps this single edit so that the branch can be shown or hidden without
        // touching the rest of the credit page.
        b.db_edit(*b.panel(*cc, "pnlFilialCCCtb"), "dbeFilialCitiBank", "CODIGO_FILIAL");
        b.add<TSpeedButton>(*cc, "psqBancoCtb1");
        b.add<TEdit>(*dup, "edtCodBarCtb");
        b.layout_radio(*dup, "rgTipoLayoutCtb");
    }

    // Banks 637, 756 and 422 (kinds from the database).
    cmbSofisaModalidade = b.add<TDBLookupComboBox>(*tabSofisa, "cmbSofisaModalidade");
    // Sofisa, SICOOB and Safra each use one panel for both the payee's name and document, so the
    // two cannot be hidden separately.
    payee_panels(b, *tabSofisa, "pnlSofisaFavorecido", "pnlSofisaFavorecido");
    DBLkC_ModalidadeSicoob = b.add<TDBLookupComboBox>(*TbSSicoob, "DBLkC_ModalidadeSicoob");
    payee_panels(b, *TbSSicoob, "PnlFavorecidoCPF_CNPJSicoob", "PnlFavorecidoCPF_CNPJSicoob");
    // Two layout radios share this page, the second one for taxes. Neither is on an inner page, so
    // showing one in place of the other has to be done control by control.
    b.layout_radio(*TbSSicoob, "RdGTipoLayoutSicoob");
    b.layout_radio(*TbSSicoob, "RdGTipoLayoutTributosSicoob");
    cmbSafraModalidade = b.add<TDBLookupComboBox>(*tabSafra, "cmbSafraModalidade");
    payee_panels(b, *tabSafra, "PnlSafraFavorecido", "PnlSafraFavorecido");
}
