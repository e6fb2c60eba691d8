// The field rules of the four banks whose kinds come from the database (41 Banrisul, 422 Safra,
// 637 Sofisa, 756 Sicoob): which inner page shows for the row's kind, which controls are
// enabled or editable, and the clearing and PIX codes the kind implies.
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/lookup_support.h"
#include "modality/kind_lists.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "routines/control_states.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using modality::kind_in;

// Hides the inner page control and the tabs of all its pages.
TPageControl* hide_pages(Editor& f, const char* control) {
    // Each rule pass starts from here, so a kind that matches none of the caller's branches leaves
    // the page control hidden, and no tab stays behind from the row or kind shown before.
    auto* pg = f.Control<TPageControl>(control);
    pg->SetVisible(false);
    for (int i = 0; i < pg->PageCount(); ++i) pg->Pages(i)->SetTabVisible(false);
    return pg;
}

// Undoes for one page what hide_pages did to all of them. It returns the sheet so that a caller
// serving two kinds from one page can change its caption.
TTabSheet* show_page(Editor& f, TPageControl& pg, const char* page) {
    auto* sheet = f.Control<TTabSheet>(page);
    pg.SetVisible(true);
    sheet->SetTabVisible(true);
    pg.SetActivePage(sheet);
    return sheet;
}

bool editing(TDataSet& row) { return row.State() == dsEdit || row.State() == dsInsert; }

// Writes a column only while the row can take it (the rules also run on a row being browsed).
void put(TDataSet& row, const char* column, const std::string& value) {
    // A row being browsed is skipped silently, so callers can state the kind's code without
    // checking the state themselves.
    if (editing(row)) row.FieldByName(column)->SetAsString(value);
}

// The tax page's controls of one bank.
struct TaxControls {
    // Control names, looked up again on every pass. The callers fill this by position, so the
    // order of the fields matters, and a shorter list for reference or code would leave null names
    // that the loops in tax_page still look up.
    const char* page;
    const char* payee;
    const char* reference[2];
    const char* code[4];
    const char* period_label;
    const char* period_edit;
};

// Tax kinds: the page, without the payee; a period of day, month and year for "16" and "18",
// of month and year otherwise; the reference and payment code only for "16".
void tax_page(Editor& f, TPageControl& pg, const std::string& kind, const TaxControls& t) {
    show_page(f, pg, t.page);
    // The caller has just shown this panel. Showing it at the start of each pass and hiding it
    // here is what brings it back when the kind changes from a tax to a credit.
    f.Control<TPanel>(t.payee)->SetVisible(false);
    // Kind "18" gets the eight-digit caption and a limit of 8. Kind "17" gets MMAAAA and a limit
    // of 6.
    const bool full_date = kind_in(kind, "16, 18");
    f.Control<TLabel>(t.period_label)->Caption = full_date ? "Exercício (DDMMAAAA)" : "Exercício (MMAAAA)";
    f.Control<TDBEdit>(t.period_edit)->MaxLength = full_date ? 8 : 6;
    // Visibility is set both ways, so changing the kind from "16" to "17" hides these again. They
    // are fetched as TControl because the names mix labels, edits and a button.
    for (const char* name : t.reference) f.Control<TControl>(name)->SetVisible(kind == "16");
    for (const char* name : t.code) f.Control<TControl>(name)->SetVisible(kind == "16");
}

void editable(Editor& f, std::initializer_list<const char*> edits) {
    for (const char* edit : edits) HabilitaEdicaoCampo(f.Control<TWinControl>(edit), true);
}

// A credit kind names the payee's bank through the exit of the page's bank edit. The rules run
// it, not the person leaving the edit: an unknown bank gets the exit's message and the rules
// go on, so a row whose bank the registry lacks still opens and can be put right. A row being
// browsed is not written.
void name_payee_bank(Editor& f, const char* edit) {
    TDataSet& row = *f.MainTable;
    // A bank number of zero or less counts as no bank given yet, so the exit and its message are
    // left out.
    if (!editing(row) || row.FieldByName("CODIGO_BANCO_FORNECEDOR")->AsFloat() <= 0) return;
    try {
        // Only the silent abort is swallowed. Another exception raised by the exit still reaches
        // the caller of the rules.
        modality::run_exit(f.Control<TWinControl>(edit));
    } catch (const EAbort&) {
    }
}

}  // namespace

// Works in a fixed order: hide all pages, empty the codes of a row being inserted, then let the
// kind's branch open its page and write its own code. Emptying after the branch would wipe that
// code.
void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposBanrisul() {
    TDataSet& row = *MainTable;
    const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    TPageControl* pg = hide_pages(*this, "pgcBanrisulTipoDocumentos");
    Control<TPanel>("PnlBanrisulFavorecido")->SetVisible(true);
    if (row.State() == dsInsert) {
        // On a new row with kind "41" the code goes to empty here and to "018" further down. With
        // "01" or "10" it stays empty for the person to choose. A row in edit keeps its stored
        // code at this step.
        row.FieldByName("CODIGO_COMPENSACAO")->SetAsString("");
        // A new PIX payment by bank data keeps its key type: the clean rule that follows keeps
        // the payee's account only while "Dados Bancários" is chosen, and the rules run again on
        // every page change.
        TField* key_type = row.FieldByName("TIPO_CHAVE");
        // With key type "05", a new row of kind "45" keeps it. The same row switched to "01" loses
        // it on the next pass.
        if (!(kind_in(kind, "45") && key_type->AsString() == "05")) key_type->SetAsString("");
    }
    auto* clearing = Control<TcxDBRadioGroup>("rgpBanrisulCamaraCompensacao");
    if (kind_in(kind, "01, 03, 05, 10, 41, 43, 45")) {
        show_page(*this, *pg, "tabBanrisulContaCorrente");
        auto* pix = Control<TPanel>("pnlBanrisulPix");
        auto* key_type = Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_chave_pix");
        auto* account_type = Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_conta_pix");
        auto* key = Control<TDBMemo>("edt_Banrisul_chave_pix");
        // The PIX controls are shut for every kind of this page and opened again only in the "45"
        // branch, so leaving "45" for another kind does not leave them open.
        pix->SetEnabled(false);
        key_type->SetEnabled(false);
        account_type->SetEnabled(false);
        HabilitaEdicaoCampo(key, false);
        editable(*this, {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                         "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                         "edtBanrisulDigitoContaCorrenteFornecedor"});
        Control<TSpeedButton>("btnBanrisulBancoFornecedor")->SetEnabled(true);
        // Runs before the kind's clearing code is put, so that code is written after whatever the
        // bank's exit does.
        name_payee_bank(*this, "edtBanrisulBancoFornecedor");
        // Of this page's kinds only "01" and "10" leave the clearing choice open. The others imply
        // a code, so the group is locked.
        clearing->SetEnabled(!kind_in(kind, "03, 05, 41, 43, 45"));
        if (kind_in(kind, "01, 03, 05, 41, 43")) {
            // "05" gives "700" and "43" gives "018". "01" enters this block but writes nothing,
            // which keeps the person's own choice.
            if (kind_in(kind, "03, 05")) put(row, "CODIGO_COMPENSACAO", "700");
            else if (kind_in(kind, "41, 43")) put(row, "CODIGO_COMPENSACAO", "018");
        } else if (kind_in(kind, "45")) {
            pix->SetEnabled(true);
            key_type->SetEnabled(true);
            account_type->SetEnabled(true);
            HabilitaEdicaoCampo(key, true);
            key->SetEnabled(true);
            clearing->SetEnabled(false);
            put(row, "CODIGO_COMPENSACAO", "009");
        }
        // Run by hand for each kind of this page, not only "45", and last, when the enabled states
        // and the key type are already settled for this pass.
        ckb_Banrisul_tipo_chave_pixClick(this);
    } else if (kind_in(kind, "20, 30, 31")) {
        show_page(*this, *pg, "tabBanrisulTT");
    } else if (kind == "11") {
        show_page(*this, *pg, "tabBanrisulContasTributosComCodigoBarras");
    } else if (kind_in(kind, "16, 17, 18")) {
        // The names follow the field order of TaxControls. The payee panel passed here is the one
        // shown at the top of this method.
        tax_page(*this, *pg, kind,
                 {"tabBanrisulTributo", "PnlBanrisulFavorecido",
                  {"lblBanrisulTributoNumeroReferencia", "edtBanrisulTributoNumeroReferencia"},
                  {"lblBanrisulTributoCodPagamento", "edtBanrisulTributoCodPagamento",
                   "btnBanrisulTributoCodPagamento", "ettBanrisulTributoCodPagamento"},
                  "LblExercicioBanrisul", "edtExercicioBanrisul"});
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposSafra() {
    TDataSet& row = *MainTable;
    const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    TPageControl* pg = hide_pages(*this, "pgcSafraTipoDocumentos");
    Control<TPanel>("PnlSafraFavorecido")->SetVisible(true);
    if (row.State() == dsInsert) {
        row.FieldByName("CODIGO_COMPENSACAO")->SetAsString("");
        // Unlike the Banrisul rules, a new row here loses its key type whatever its kind.
        row.FieldByName("TIPO_CHAVE")->SetAsString("");
    }
    if (kind_in(kind, "CC, DOC, TED, CHQ")) {
        TTabSheet* credit = show_page(*this, *pg, "tabSafraContaCorrente");
        // An administrative cheque uses the same page as the transfers but has no clearing house,
        // so only the clearing panel is hidden. The caption is set in both cases because the sheet
        // is shared and would keep the previous kind's text.
        Control<TPanel>("pnlSafraCamaraCompensacao")->SetVisible(kind != "CHQ");
        if (kind != "CHQ") {
            credit->Caption = "DOC / TED / Crédito em Conta";
            auto* clearing = Control<TcxDBRadioGroup>("rgpSafraCamaraCompensacao");
            // "DOC" picks item 0, "TED" item 1 and "CC" item 2. The group is bound to the row, so
            // it is moved only while the row is being edited, and it is then locked because the
            // kind decides.
            if (editing(row)) clearing->SetItemIndex(kind == "DOC" ? 0 : kind == "TED" ? 1 : 2);
            clearing->SetEnabled(false);
        } else {
            credit->Caption = "Cheque Administrativo";
        }
        editable(*this, {"edtSafraBancoFornecedor", "edtSafraAgenciaFornecedor", "edtSafraDigitoAgenciaFornecedor",
                         "edtSafraContaCorrenteFornecedor", "edtSafraDigitoContaCorrenteFornecedor"});
        Control<TSpeedButton>("btnSafraBancoFornecedor")->SetEnabled(true);
        name_payee_bank(*this, "edtSafraBancoFornecedor");
        if (editing(row)) {
            // Both groups are set again on every pass while editing, so on this page an earlier
            // choice does not survive. The title page below only fills in a missing one.
            Control<TcxDBRadioGroup>("rgSafraTipoDocumento")->SetItemIndex(5);
            Control<TcxDBRadioGroup>("rgSafraCodigoOcorrencia")->SetItemIndex(0);
        }
    } else if (kind_in(kind, "CAB, COB")) {
        show_page(*this, *pg, "tabSafraTitulo")->Caption = "Liquidação de cobrança";
        if (editing(row)) {
            auto* document = Control<TcxDBRadioGroup>("rgSafraTipoDocumentoTT");
            auto* occurrence = Control<TcxDBRadioGroup>("rgSafraCodigoOcorrenciaTT");
            // An index below 0 means nothing is chosen yet. Only then does the default go in, so a
            // choice already stored on the row is kept.
            if (document->ItemIndex() < 0) document->SetItemIndex(5);
            if (occurrence->ItemIndex() < 0) occurrence->SetItemIndex(0);
        }
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposSofisa() {
    TDataSet& row = *MainTable;
    const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    TPageControl* pg = hide_pages(*this, "pgcSofisaTipoDocumentos");
    Control<TPanel>("pnlSofisaFavorecido")->SetVisible(true);
    if (kind_in(kind, "01, 03, 04, 05, 41, 43, 44, 50, 70")) {
        show_page(*this, *pg, "tabSofisaContaCorrente");
        auto* clearing = Control<TcxDBRadioGroup>("rgpSofisaCamaraCompensacao");
        clearing->SetEnabled(true);
        name_payee_bank(*this, "edtSofisaBancoFornecedor");
        // These kinds lock the clearing choice, opened just above. "01", "04", "05", "50" and "70"
        // leave it open.
        if (kind_in(kind, "03, 41, 43, 44")) {
            clearing->SetEnabled(false);
            if (row.State() == dsEdit) row.FieldByName("CODIGO_COMPENSACAO")->SetAsString(kind == "03" ? "700" : "018");
        } else {
            put(row, "CODIGO_COMPENSACAO", "");
        }
    } else if (kind_in(kind, "30, 31")) {
        show_page(*this, *pg, "tabSofisaTT");
    } else if (kind == "11") {
        show_page(*this, *pg, "tabSofisaContasTributosComCodigoBarras");
    } else if (kind_in(kind, "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27")) {
        // All twelve kinds share one page. "22", for example, gets the six-digit period and
        // neither reference nor payment code, since tax_page treats only "16" and "18" apart.
        tax_page(*this, *pg, kind,
                 {"tabSofisaTributo", "pnlSofisaFavorecido",
                  {"lblSofisaTributoNumeroReferencia", "edtSofisaTributoNumeroReferencia"},
                  {"lblSofisaTributoCodPagamento", "edtSofisaTributoCodPagamento", "btnSofisaTributoCodPagamento",
                   "ettSofisaTributoCodPagamento"},
                  "LblExercicioSofisa", "edtExercicioSofisa"});
    } else if (kind_in(kind, "45, 47")) {
        show_page(*this, *pg, "tabSofisaPIX");
        // The two PIX kinds open opposite inputs: "45" the key type and key, "47" the QR code
        // memo. Each is set both ways, so switching kinds closes the other's input.
        const bool by_key = kind_in(kind, "45");
        Control<TcxDBRadioGroup>("ckb_Sofisa_tipo_chave_pix")->SetEnabled(by_key);
        Control<TDBMemo>("edt_Sofisa_chave_pix")->SetEnabled(by_key);
        Control<TDBMemo>("edt_sofisa_pix_qrcode")->SetEnabled(kind_in(kind, "47"));
        // Goes back to the first item on every pass while editing, for both PIX kinds.
        if (editing(row)) Control<TcxDBRadioGroup>("ckb_sofisa_tipo_do_pagamento")->SetItemIndex(0);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::AjustaCamposSicoob() {
    TDataSet& row = *MainTable;
    const std::string kind = row.FieldByName("MODALIDADE_PAGAMENTO")->AsString();
    TPageControl* pg = hide_pages(*this, "PgCSicoob");
    Control<TPanel>("PnlFavorecidoCPF_CNPJSicoob")->SetVisible(true);
    if (kind_in(kind, "01, 03, 05, 41, 43")) {
        show_page(*this, *pg, "TbSCreditoCCSicoob");
        // Opened first and locked again below for "03", "41" and "43", so a lock from an earlier
        // kind does not remain. "05" leaves the choice open here, while the Banrisul rules give it
        // a fixed code.
        auto* clearing = Control<TcxDBRadioGroup>("cxDBRadioGroup28");
        clearing->SetEnabled(true);
        name_payee_bank(*this, "DBEdit156");
        if (kind_in(kind, "03, 41, 43")) {
            clearing->SetEnabled(false);
            if (row.State() == dsEdit) row.FieldByName("CODIGO_COMPENSACAO")->SetAsString(kind == "03" ? "700" : "018");
        } else {
            put(row, "CODIGO_COMPENSACAO", "");
        }
    } else if (kind_in(kind, "30, 31")) {
        show_page(*this, *pg, "TbSDupBancariaSicoob");
    } else if (kind == "11") {
        show_page(*this, *pg, "TbSContasTributosComCodigoBarrasSicoob");
    } else if (kind_in(kind, "16, 17, 18")) {
        // Same rules as the other banks' tax pages. Only the control names differ, and their order
        // must match TaxControls.
        tax_page(*this, *pg, kind,
                 {"TbSTributoSicoob", "PnlFavorecidoCPF_CNPJSicoob", {"Label310", "DBEdit189"},
                  {"Label320", "Edt_CodigoPagamentoSicoob", "SpBCodigoPagamentoSicoob", "DBText25"},
                  "LblExercicioSicoob", "DBEditExercicioSicoob"});
    }
}
