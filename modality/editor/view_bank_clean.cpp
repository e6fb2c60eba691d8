// The clean rules of the banks whose kinds come from the database (41, 422, 637, 756): on a
// new row, the columns the chosen kind does not use are cleared and the kind's defaults written.
#include "modality/editor/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "modality/editor/parts.h"
#include "modality/kind_lists.h"
#include "platform/core/SysUtils.h"
#include "routines/control_states.h"

namespace {

using Editor = TF_Titulo_Pagar_Detalhe_Modalidade;
using Columns = std::initializer_list<const char*>;
using modality::kind_in;

// VALOR_DOCUMENTO is not in this list, so a branch that must also drop the slip's amount clears
// that column itself.
constexpr Columns kBoleto = {"CODIGO_BARRA_BOLETO",    "LINHA_DIGITAVEL_BLOCO1", "LINHA_DIGITAVEL_BLOCO2",
                             "LINHA_DIGITAVEL_BLOCO3", "LINHA_DIGITAVEL_BLOCO4", "DATA_VENCIMENTO_BOLETO",
                             "DATA_PAGAMENTO_BOLETO"};
// PAGAMENTO_FGTS, the column behind the FGTS check boxes, is not listed, so these rules leave its
// value as it is.
constexpr Columns kFgts = {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"};
// TIPO_CONTRIBUINTE is among these, so clearing the list also undoes the 2 that start() has just
// written. Only a branch that leaves kTax alone, such as tax(), ends with that default still in
// the row.
constexpr Columns kTax = {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE",
                          "NOME_CONTRIBUINTE",      "EXERCICIO",                 "VALOR_OUTRAS_ENTIDADES"};
constexpr Columns kGps = {"CODIGO_PARAMETRO_PAG_INSS", "DESCRICAO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"};
// INDICATIVO_FORMA_PAGAMENTO is included, so a rule that must keep that column has to name the
// other three instead, as LimpaCamposSafra does.
constexpr Columns kTransfer = {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED",
                               "INDICATIVO_FORMA_PAGAMENTO"};
constexpr Columns kAccount = {"CODIGO_BANCO_FORNECEDOR",   "BANCO_CREDITO",
                              "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                              "CONTA_CORRENTE_FORNECEDOR", "DIGITO_CONTA_FORNECEDOR"};
// Overlaps kBoleto, but takes the QR code and leaves CODIGO_BARRA_BOLETO out.
constexpr Columns kPixBoleto = {"PIX_QRCODE",
                                "LINHA_DIGITAVEL_BLOCO1",
                                "LINHA_DIGITAVEL_BLOCO2",
                                "LINHA_DIGITAVEL_BLOCO3",
                                "LINHA_DIGITAVEL_BLOCO4",
                                "DATA_VENCIMENTO_BOLETO",
                                "DATA_PAGAMENTO_BOLETO"};

// The names of one bank's collection page.
struct Collection {
    const char* code;
    const char* bank_label;
    const char* type_label;
};

// A short-lived view of the form and its row for one run of the rules. It holds references, so it
// may be built only after start() has returned true, which proves that MainTable exists.
struct Clean {
    Editor& f;
    TDataSet& row;
    TField* c(const char* name) const { return row.FieldByName(name); }
    void clear(Columns columns) const {
        for (const char* name : columns) c(name)->Clear();
    }
    void set(const char* name, const char* value) const { c(name)->SetAsString(value); }
    // Spaces alone count as blank, so a column holding "  " still receives its default.
    bool blank(const char* name) const { return c(name)->IsNull() || Trim(c(name)->AsString()).empty(); }
    std::string kind() const { return c("MODALIDADE_PAGAMENTO")->AsString(); }
    // Keeps the kind just handled, so that the next run can tell which group of kinds the row came
    // from.
    void remember() const { f.V_ModalidadePagamento = kind(); }
    void labels(const Collection& p) const {
        f.Control<TLabel>(p.bank_label)->Caption = "";
        f.Control<TLabel>(p.type_label)->Caption = "";
    }
    // The bar code edit and the two labels are not bound to a column, so clearing the row would
    // leave the previous kind's text on the page.
    void reset(const Collection& p) const {
        f.Control<TEdit>(p.code)->SetText("");
        labels(p);
        f.Q_Grid->Close();
    }
};

// Nothing unless the row is new; then the payee is a person, the contributor type 2, and a
// payee bank 0 is no bank.
bool start(Editor& f) {
    // Existing rows stop here, so their stored values are never cleared by a change of kind. The
    // callers return at once on false, before they touch the row.
    if (!f.MainTable || f.MainTable->State() != dsInsert) return false;
    TDataSet& row = *f.MainTable;
    row.FieldByName("TIPO_PESSOA_FAVORECIDO")->SetAsString("F");
    row.FieldByName("TIPO_CONTRIBUINTE")->SetAsInteger(2);
    TField* bank = row.FieldByName("CODIGO_BANCO_FORNECEDOR");
    // A bank of 0 becomes null here, before any kind is looked at, so it happens even for kinds
    // that no branch handles.
    if (bank->IsNull() || bank->AsFloat() == 0) bank->Clear();
    return true;
}

// Transfer kinds of banks 637 and 756: the columns of slips and taxes go, the transfer defaults
// come; `clearing` lists the kinds whose clearing code is fixed.
void transfer(const Clean& r, const Collection& p, const char* group, const char* remembered, const char* clearing) {
    const std::string kind = r.kind();
    r.f.Control<TcxDBRadioGroup>(group)->SetEnabled(true);
    r.clear(kBoleto);
    r.clear(kFgts);
    r.clear({"INDICATIVO_FORMA_PAGAMENTO"});
    r.clear(kTax);
    r.clear(kGps);
    r.clear({"VALOR_DOCUMENTO"});
    r.f.Control<TEdit>(p.code)->SetText("");
    // The bar code type survives a move between transfer kinds and the first run, when no kind is
    // remembered. On Sicoob, going from 30 to 01 clears it and the labels, while going from 03 to
    // 01 keeps them.
    if (!r.f.V_ModalidadePagamento.empty() && !kind_in(r.f.V_ModalidadePagamento, remembered)) {
        r.clear({"ID_TIPO_CODBAR"});
        r.labels(p);
    }
    r.f.Q_Grid->Close();
    r.set("FINALIDADE_TED", "5");
    r.set("FINALIDADE_DOC", "20");
    r.set("COMP_TIPO_SERVICO", "01");
    if (r.blank("INDICATIVO_FORMA_PAGAMENTO")) r.set("INDICATIVO_FORMA_PAGAMENTO", "01");
    // Fixed kinds lock the radio group and write its value: 03 gives 700 (DOC) and 41 gives 018
    // (TED). A kind outside the list, such as 01, leaves the group enabled with nothing chosen, so
    // the user has to pick.
    if (kind_in(kind, clearing)) {
        r.f.Control<TcxDBRadioGroup>(group)->SetEnabled(false);
        r.set("CODIGO_COMPENSACAO", kind == "03" ? "700" : "018");
    } else {
        r.clear({"CODIGO_COMPENSACAO"});
    }
    r.remember();
}

// Unlike tax(), this leaves ID_TIPO_CODBAR, the typed bar code and Q_Grid alone. FINALIDADE_DOC is
// overwritten with 3, so the 20 of an earlier transfer kind does not stay behind.
void collection(const Clean& r) {
    r.clear(kTransfer);
    r.clear(kFgts);
    r.clear(kTax);
    r.clear(kGps);
    r.clear(kBoleto);
    r.set("FINALIDADE_DOC", "3");
    r.remember();
}

// kTax is deliberately absent from the clears: the revenue code, contributor and period belong to
// these kinds, and the contributor type 2 from start() has to remain.
void tax(const Clean& r, const Collection& p) {
    r.clear(kTransfer);
    r.clear(kBoleto);
    r.clear({"ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
    r.reset(p);
    if (r.kind() != "16") {
        r.clear({"NUMERO_REFERENCIA_TRIBUTO"});
        r.clear(kGps);
    }
    r.set("FINALIDADE_DOC", "3");
    r.remember();
}

// These names must match the ones build_view_bank_pages gives the controls, because the rules find
// them by name at run time.
constexpr Collection kBanrisul{"edtBanrisulCodBarraTT", "LblBancoFornBanrisul", "LblTipoCodigoBarraBanrisul"};
constexpr Collection kSafra{"edtSafraCodBarraTT", "LblBancoFornSafra", "LblTipoCodigoBarraSafra"};
constexpr Collection kSofisa{"edtSofisaCodBarraTT", "LblBancoFornSofisa", "LblTipoCodigoBarraSofisa"};
constexpr Collection kSicoob{"EdtCodBarraSicoob", "LblBancoFornSicoob", "LblTipoCodigoBarraSicoob"};

}  // namespace

// The transfer branch follows the same steps as transfer() but is written out, because its
// defaults respect values already present and kind 45 needs further PIX steps. A kind in none of
// the three lists gets only what start() writes.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposBanrisul() {
    if (!start(*this)) return;
    const Clean r{*this, *MainTable};
    const std::string kind = r.kind();
    if (kind_in(kind, "01, 03, 10, 41, 43, 45")) {
        auto* clearing = Control<TcxDBRadioGroup>("rgpBanrisulCamaraCompensacao");
        clearing->SetEnabled(true);
        r.clear(kBoleto);
        r.clear(kFgts);
        r.clear({"INDICATIVO_FORMA_PAGAMENTO"});
        r.clear(kTax);
        r.clear(kGps);
        r.clear({"VALOR_DOCUMENTO"});
        Control<TEdit>(kBanrisul.code)->SetText("");
        if (!V_ModalidadePagamento.empty() && !kind_in(V_ModalidadePagamento, "01, 10, 03, 41, 43, 45")) {
            r.clear({"ID_TIPO_CODBAR"});
            r.labels(kBanrisul);
        }
        Q_Grid->Close();
        // Only blanks are filled: a purpose or service type already in the row survives another
        // run, whereas transfer() overwrites these three with 5, 20 and 01.
        if (r.blank("FINALIDADE_TED")) r.set("FINALIDADE_TED", "5");
        if (r.blank("FINALIDADE_DOC")) r.set("FINALIDADE_DOC", "20");
        if (r.blank("COMP_TIPO_SERVICO")) r.set("COMP_TIPO_SERVICO", "01");
        if (r.blank("INDICATIVO_FORMA_PAGAMENTO")) r.set("INDICATIVO_FORMA_PAGAMENTO", "01");
        if (kind_in(kind, "03, 41, 43, 10")) {
            clearing->SetEnabled(false);
            r.set("CODIGO_COMPENSACAO", kind == "03" ? "700" : "018");
        } else {
            r.clear({"CODIGO_COMPENSACAO"});
        }
        r.remember();
        // Kind 45 is a transfer kind without a fixed clearing code, so the step above has just
        // emptied CODIGO_COMPENSACAO. Writing 009 must therefore come after it.
        if (kind_in(kind, "45")) {
            r.set("CODIGO_COMPENSACAO", "009");
            // Item 4 is the one choice that keeps the payee's account and key. Items 0 to 3 pay by
            // key, and with nothing chosen (-1) the old account and key go as well.
            if (Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_chave_pix")->ItemIndex() != 4) {
                r.clear(kAccount);
                r.clear({"TIPO_CHAVE", "CHAVE_PIX"});
            }
            r.clear(kPixBoleto);
            modality::supplier_key(*this);
            // Called directly so that the account edits are opened or closed to suit the key type
            // at once, without waiting for a click.
            ckb_Banrisul_tipo_chave_pixClick(this);
        }
    } else if (kind_in(kind, "20, 30, 31")) {
        collection(r);
    } else if (kind_in(kind, "16, 17, 18")) {
        tax(r, kBanrisul);
    }
}

// The first two defaults are written for every kind and on each run, replacing what was chosen on
// a new row. They match "Inclusão" and "Outros" in the radio groups of the Safra pages.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSafra() {
    if (!start(*this)) return;
    const Clean r{*this, *MainTable};
    const std::string kind = r.kind();
    r.set("INDICATIVO_FORMA_PAGAMENTO", "01");
    r.set("TIPO_DOCUMENTO", "OUT");
    if (kind_in(kind, "CC, DOC, TED, CHQ")) {
        r.clear(kBoleto);
        r.clear(kFgts);
        r.clear(kTax);
        r.clear(kGps);
        r.clear({"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
        Control<TEdit>(kSafra.code)->SetText("");
        Q_Grid->Close();
        r.remember();
    } else if (kind_in(kind, "CAB, COB")) {
        // These are the columns of kTransfer without INDICATIVO_FORMA_PAGAMENTO. Using the whole
        // list would erase the 01 written at the top.
        r.clear({"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED"});
        r.clear(kFgts);
        r.clear(kTax);
        r.clear(kGps);
        r.clear(kBoleto);
        r.clear({"FINALIDADE_DOC", "ID_TIPO_CODBAR"});
        r.labels(kSafra);
        r.remember();
    }
}

// The same code can mean different things per bank: 20 is a tax kind here but a collection kind in
// LimpaCamposBanrisul, so the lists cannot be shared.
void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSofisa() {
    if (!start(*this)) return;
    const Clean r{*this, *MainTable};
    const std::string kind = r.kind();
    if (kind_in(kind, "01, 03, 04, 05, 41, 43, 44, 50, 70")) {
        transfer(r, kSofisa, "rgpSofisaCamaraCompensacao", "01, 03, 05, 41, 43, 44", "03, 41, 43, 44");
    } else if (kind_in(kind, "30, 31")) {
        collection(r);
    } else if (kind_in(kind, "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27")) {
        tax(r, kSofisa);
    } else if (kind_in(kind, "45, 47")) {
        // The PIX kinds drop the account and key whatever key type is chosen, unlike Banrisul's
        // kind 45, which keeps them for item 4.
        r.clear(kAccount);
        r.clear({"TIPO_CHAVE", "CHAVE_PIX"});
        r.clear(kPixBoleto);
    }
}

void TF_Titulo_Pagar_Detalhe_Modalidade::LimpaCamposSicoob() {
    if (!start(*this)) return;
    const Clean r{*this, *MainTable};
    const std::string kind = r.kind();
    if (kind_in(kind, "01, 03, 05, 41, 43")) transfer(r, kSicoob, "cxDBRadioGroup28", "01, 03, 05, 41, 43", "03, 41, 43");
    else if (kind_in(kind, "30, 31")) collection(r);
    else if (kind_in(kind, "16, 17, 18")) tax(r, kSicoob);
}

// Only changes which controls can be used, never the row. With the group enabled and item 2
// chosen, by_key is true and the five account edits and the bank search close. Item 4, no choice,
// or a disabled group opens them again. The sender is ignored, so LimpaCamposBanrisul can call
// this itself.
void TF_Titulo_Pagar_Detalhe_Modalidade::ckb_Banrisul_tipo_chave_pixClick(TObject*) {
    auto* key_type = Control<TcxDBRadioGroup>("ckb_Banrisul_tipo_chave_pix");
    const int chosen = key_type->ItemIndex();
    const bool by_key = key_type->Enabled() && chosen >= 0 && chosen <= 3;
    for (const char* edit : {"edtBanrisulBancoFornecedor", "edtBanrisulAgenciaFornecedor",
                             "edtBanrisulDigitoAgenciaFornecedor", "edtBanrisulContaCorrenteFornecedor",
                             "edtBanrisulDigitoContaCorrenteFornecedor"})
        HabilitaEdicaoCampo(Control<TWinControl>(edit), !by_key);
    Control<TSpeedButton>("btnBanrisulBancoFornecedor")->SetEnabled(!by_key);
}
