// The inner pages of the four banks whose kinds come from the database (41, 422, 637, 756):
// credit, collection, bills-and-taxes, tax and PIX pages with the controls their field rules
// show, enable and fill; the tax page also takes the revenue code and the contributor.
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/control_builder.h"
#include "modality/editor/parts.h"
#include "platform/ui/DBCtrls.h"

namespace {

using modality::Builder;

// One bank's names, in the order of the field rules' table.
struct ViewBank {
    // The bank's own tab sheet is looked up, not built, so it must exist before build() runs.
    const char* bank_page;
    const char* pages;
    const char* credit;
    const char* collection;
    const char* bills;         // nullptr: none
    const char* bills_layout;  // nullptr: none (or already built)
    const char* tax;           // nullptr: none
    const char* clearing;      // nullptr: already built
    // The list only refers to its items, which live as long as the banks table in
    // build_view_bank_pages. A ViewBank copied out of that function would be left pointing at dead
    // storage.
    std::initializer_list<std::pair<const char*, const char*>> clearing_items;
    // This edit and bank_tt show the same column, CODIGO_BANCO_FORNECEDOR, on the credit and
    // collection pages, so the row holds one payee bank for both.
    const char* payee_bank;
    const char* bank_tt;
    // A plain edit with no column behind it; the clean rules have to empty it by name.
    const char* code_tt;
    const char* bank_label_tt;
    const char* type_label_tt;
    const char* reference_label;  // nullptr: no tax page
    const char* reference_edit;
    const char* code_label;
    const char* code_edit;
    const char* code_button;
    const char* code_text;
    const char* period_label;
    const char* period_edit;
    // Appended to fixed prefixes to form control names: "Banrisul" gives pnlContribuinteBanrisul
    // and dbeCodReceitaBanrisul. It must differ between banks, and may be null only where tax is
    // null.
    const char* suffix;  // of the tax page's revenue code and contributor
};

// Fields that may be null are tested before use, and those of the tax page are reached only after
// the early return. A new row of the table therefore needs either a complete set of tax names or a
// null tax.
void build(Builder& b, TF_Titulo_Pagar_Detalhe_Modalidade& f, const ViewBank& v) {
    TTabSheet* page = f.Control<TTabSheet>(v.bank_page);
    TPageControl* pg = b.page_control(*page, v.pages);
    TTabSheet* credit = b.page(*pg, v.credit, "Crédito em Conta");
    TTabSheet* collection = b.page(*pg, v.collection, "Títulos");
    if (v.bills) {
        TTabSheet* bills = b.page(*pg, v.bills, "Contas e Tributos com Código de Barras");
        if (v.bills_layout) b.layout_radio(*bills, v.bills_layout);
    }
    // Banrisul and Safra pass null here. Safra's group is added later by build_view_bank_pages,
    // since it stores different codes and sits in a panel of its own.
    if (v.clearing) {
        std::initializer_list<std::pair<const char*, const char*>> items = v.clearing_items;
        b.db_radio(*credit, v.clearing, "CODIGO_COMPENSACAO", items);
    }
    b.db_edit(*credit, v.payee_bank, "CODIGO_BANCO_FORNECEDOR");
    b.db_edit(*collection, v.bank_tt, "CODIGO_BANCO_FORNECEDOR");
    b.add<TEdit>(*collection, v.code_tt);
    // Both labels start empty and are blanked again by Clean::labels, so their text is only ever
    // that of the current bar code.
    b.label(*collection, v.bank_label_tt, "");
    b.label(*collection, v.type_label_tt, "");
    // Safra leaves here. Going on with its null suffix would build a std::string from a null
    // pointer, which is undefined behaviour.
    if (!v.tax) return;
    TTabSheet* tax = b.page(*pg, v.tax, "Tributos");
    b.label(*tax, v.reference_label, "Número Referência");
    b.db_edit(*tax, v.reference_edit, "NUMERO_REFERENCIA_TRIBUTO");
    b.label(*tax, v.code_label, "Código Pagamento");
    // bind_tax_codes finds this edit by name to attach the INSS lookup and uses its parent for
    // controls that are missing, so these pages must be built before that call.
    b.db_edit(*tax, v.code_edit, "CODIGO_PARAMETRO_PAG_INSS");
    b.add<TSpeedButton>(*tax, v.code_button);
    // Read-only because the text comes from the lookup of the INSS code. Typing here would let the
    // description disagree with the code and the parameter id.
    b.db_edit(*tax, v.code_text, "DESCRICAO_PARAMETRO_PAG_INSS")->ReadOnly = true;
    // The caption has no form in parentheses yet, so the period check passes over the edit. Once
    // it reads, say, "Exercício (MMAAAA)", 012024 is accepted and 132024 is refused for its month
    // 13.
    b.label(*tax, v.period_label, "Exercício");
    b.db_edit(*tax, v.period_edit, "EXERCICIO");
    modality::contributor_panel(b, *tax, std::string("pnlContribuinte") + v.suffix, v.suffix, true);
}

}  // namespace

// The table covers what the four banks have in common, and the blocks after the loop add what is
// particular to one bank. Entries are positional, so a name left out or swapped shifts the rest
// into the wrong fields, and as nearly all are strings the compiler will seldom notice.
void TF_Titulo_Pagar_Detalhe_Modalidade::build_view_bank_pages() {
    Builder b(*this);
    const ViewBank banks[] = {
        {"tabBanrisul", "pgcBanrisulTipoDocumentos", "tabBanrisulContaCorrente", "tabBanrisulTT",
         "tabBanrisulContasTributosComCodigoBarras", "RdGTipoLayoutTributosBanrisul", "tabBanrisulTributo", nullptr,
         {}, "edtBanrisulBancoFornecedor", "edtBanrisulBancoFornecedorTT", "edtBanrisulCodBarraTT",
         "LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul", "lblBanrisulTributoNumeroReferencia",
         "edtBanrisulTributoNumeroReferencia", "lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
         "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento", "LblExercicioBanrisul",
         "edtExercicioBanrisul", "Banrisul"},
        {"tabSafra", "pgcSafraTipoDocumentos", "tabSafraContaCorrente", "tabSafraTitulo", nullptr, nullptr, nullptr,
         nullptr, {}, "edtSafraBancoFornecedor", "edtSafraBancoFornecedorTT", "edtSafraCodBarraTT",
         "LblBancoFornSafra", "LblTipoCodigoBarraSafra", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr, nullptr},
        {"tabSofisa", "pgcSofisaTipoDocumentos", "tabSofisaContaCorrente", "tabSofisaTT",
         "tabSofisaContasTributosComCodigoBarras", "RdGTipoLayoutTributosSofisa", "tabSofisaTributo",
         "rgpSofisaCamaraCompensacao", {{"DOC", "700"}, {"TED", "018"}}, "edtSofisaBancoFornecedor",
         "edtSofisaBancoFornecedorTT", "edtSofisaCodBarraTT", "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa",
         "lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia", "lblSofisaTributoCodPagamento",
         "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento", "ettSofisaTributoCodPagamento",
         "LblExercicioSofisa", "edtExercicioSofisa", "Sofisa"},
        {"TbSSicoob", "PgCSicoob", "TbSCreditoCCSicoob", "TbSDupBancariaSicoob",
         "TbSContasTributosComCodigoBarrasSicoob", nullptr, "TbSTributoSicoob", "cxDBRadioGroup28",
         {{"DOC", "700"}, {"TED", "018"}}, "DBEdit156", "DBEdtCodBancoFornSicoob", "EdtCodBarraSicoob",
         "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob", "Label310", "DBEdit189", "Label320",
         "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25", "LblExercicioSicoob",
         "DBEditExercicioSicoob", "Sicoob"},
    };
    // Must run before the blocks below, which look up pages made here, such as
    // tabBanrisulContaCorrente and pgcSofisaTipoDocumentos.
    for (const ViewBank& v : banks) build(b, *this, v);

    // Banrisul: the credit page's account edits and the PIX account type.
    TTabSheet* banrisul = Control<TTabSheet>("tabBanrisulContaCorrente");
    // This button, the four edits after it and the bank edit from the table are what
    // ckb_Banrisul_tipo_chave_pixClick enables and disables by name, so a rename has to be made in
    // both places.
    b.add<TSpeedButton>(*banrisul, "btnBanrisulBancoFornecedor");
    b.db_edit(*banrisul, "edtBanrisulAgenciaFornecedor", "CODIGO_AGENCIA_FORNECEDOR");
    b.db_edit(*banrisul, "edtBanrisulDigitoAgenciaFornecedor", "DIGITO_AGENCIA_FORNECEDOR");
    b.db_edit(*banrisul, "edtBanrisulContaCorrenteFornecedor", "CONTA_CORRENTE_FORNECEDOR");
    b.db_edit(*banrisul, "edtBanrisulDigitoContaCorrenteFornecedor", "DIGITO_CONTA_FORNECEDOR");
    // pnlBanrisulPix is not created in this function, so it has to exist by the time this runs.
    b.db_radio(*Control<TPanel>("pnlBanrisulPix"), "ckb_Banrisul_tipo_conta_pix", "TIPO_CONTA",
               {{"Conta Corrente", "01"}, {"Conta Pagamento", "02"}, {"Conta Poupança", "03"}});

    // Safra: clearing panel, account edits, document type and occurrence of both pages.
    TTabSheet* safra = Control<TTabSheet>("tabSafraContaCorrente");
    // Safra keeps its own codes in CODIGO_COMPENSACAO: DOC is 01 here but 700 on Sofisa and
    // Sicoob, so a value carried from one bank to another would not mean the same.
    b.db_radio(*b.panel(*safra, "pnlSafraCamaraCompensacao"), "rgpSafraCamaraCompensacao", "CODIGO_COMPENSACAO",
               {{"DOC", "01"}, {"TED", "02"}, {"CC", "03"}});
    b.add<TSpeedButton>(*safra, "btnSafraBancoFornecedor");
    b.db_edit(*safra, "edtSafraAgenciaFornecedor", "CODIGO_AGENCIA_FORNECEDOR");
    b.db_edit(*safra, "edtSafraDigitoAgenciaFornecedor", "DIGITO_AGENCIA_FORNECEDOR");
    b.db_edit(*safra, "edtSafraContaCorrenteFornecedor", "CONTA_CORRENTE_FORNECEDOR");
    b.db_edit(*safra, "edtSafraDigitoContaCorrenteFornecedor", "DIGITO_CONTA_FORNECEDOR");
    // One list serves the groups of both Safra pages, which edit the same column; separate lists
    // could let one page store a type the other cannot show. "OUT" must stay in it, as
    // LimpaCamposSafra writes that value on new rows.
    const std::initializer_list<std::pair<const char*, const char*>> documents = {
        {"Duplicata", "DUP"}, {"Nota Fiscal", "NF"}, {"Recibo", "REC"}, {"Nota Fiscal Fatura", "NFF"},
        {"Bloqueto", "BLQ"},  {"Outros", "OUT"},     {"Nota Promissória", "NP"}};
    // On Safra, INDICATIVO_FORMA_PAGAMENTO holds the occurrence. The 01 that LimpaCamposSafra
    // writes on a new row is "Inclusão".
    const std::initializer_list<std::pair<const char*, const char*>> occurrences = {
        {"Inclusão", "01"}, {"Alteração", "02"}, {"Exclusão", "03"},
        {"Autorização", "04"}, {"Bloqueio", "05"}, {"Desbloqueio", "06"}};
    TTabSheet* safra_tt = Control<TTabSheet>("tabSafraTitulo");
    b.db_radio(*safra, "rgSafraTipoDocumento", "TIPO_DOCUMENTO", documents);
    b.db_radio(*safra_tt, "rgSafraTipoDocumentoTT", "TIPO_DOCUMENTO", documents);
    b.db_radio(*safra, "rgSafraCodigoOcorrencia", "INDICATIVO_FORMA_PAGAMENTO", occurrences);
    b.db_radio(*safra_tt, "rgSafraCodigoOcorrenciaTT", "INDICATIVO_FORMA_PAGAMENTO", occurrences);

    // Sofisa's PIX page.
    TTabSheet* pix = b.page(*Control<TPageControl>("pgcSofisaTipoDocumentos"), "tabSofisaPIX", "PIX");
    // The key type, the key and the QR code edited on this page are the columns LimpaCamposSofisa
    // empties when a new row takes kind 45 or 47.
    b.db_radio(*pix, "ckb_Sofisa_tipo_chave_pix", "TIPO_CHAVE",
               {{"Telefone", "01"}, {"E-mail", "02"}, {"CPF/CNPJ", "03"}, {"Chave Aleatória", "04"}});
    b.add<TDBMemo>(*pix, "edt_Sofisa_chave_pix")->DataField = "CHAVE_PIX";
    b.add<TDBMemo>(*pix, "edt_sofisa_pix_qrcode")->DataField = "PIX_QRCODE";
    // The only value offered is 01, though the same column receives 20 from transfer() and 3 from
    // collection() and tax(). A row coming from those kinds holds a value that is not on this
    // list.
    b.db_radio(*pix, "ckb_sofisa_tipo_do_pagamento", "FINALIDADE_DOC", {{" Crédito em Conta", "01"}});
}
