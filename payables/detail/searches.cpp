// TF_Titulo_Pagar_Detalhe: the search buttons of the header's and the tabs' code fields, and F3
// in those fields. The searches bind what they need of the title (supplier, company, user) as
// parameters; the code chosen is written into the title and the field's exit rule looks its
// description up, as if the person had typed it.
#include "forms/C_PesquisaGlobal.h"
#include "forms/C_PesquisaGlobal5.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/screen_parts.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

namespace {

// Match mode passed as the fourth argument of F_PesquisaGlobal5->Open. The searches on that dialog
// use this one, except the payee search, which passes kContendo.
constexpr int kIniciado = 1;
constexpr int kContendo = 3;

// Shared by b_EmpresaClick and B_LocalClick, which differ only in the title field they fill. It
// has no parameters, so nothing is bound between prepara and Open.
const char* const kEmpresasPermitidas =
    "SELECT /*PRG #4044*/ E.CODIGO_EMPRESA \"Código Empresa\", E.RAZAO_SOCIAL \"Razão Social\"\r\n"
    "  FROM VESKA_FIS.EMPRESA E\r\n"
    " WHERE E.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VESKA.EMPRESAS_PERMITIDAS P)";

using payables::foca;

// The dialog's statement with its parameters bound before the dialog wraps it.
TQuery* prepara(TQuery* q, const std::string& sql) {
    // The query belongs to a shared dialog and may still hold the previous search, so it is closed
    // before its text changes. Parameters belong to the new text, which is why callers bind them
    // on the returned query, after this call and before Open.
    q->Close();
    q->SQL.SetText(sql);
    return q;
}

using payables::numero;

}  // namespace

// Expects DBEdit1 to have its data source already and the header's own buttons and edits to exist.
// The payee button and the sales order controls are created first because the two tables below
// copy the pointers: an entry built earlier would hold a pointer not yet set.
void TF_Titulo_Pagar_Detalhe::cria_pesquisas() {
    TDataSource* ds = DBEdit1->DataSource;
    auto botao = [this](TWinControl* parent, const char* name) {
        // The form is the owner and so frees the button; the parent only decides where it is
        // shown.
        auto* b = new TSpeedButton(this);
        b->Name = name;
        b->SetParent(parent);
        return b;
    };
    btnFavorecido = botao(tbFavorecido, "btnFavorecido");
    // The sales order, on a panel of its own that the show reveals only for a title compensated
    // in receivable settlements.
    pnlOrdemVenda = new TPanel(this);
    pnlOrdemVenda->Name = "pnlOrdemVenda";
    pnlOrdemVenda->SetParent(TabSheet1);
    pnlOrdemVenda->SetVisible(false);
    edtOrdemExp = new TDBEdit(this);
    edtOrdemExp->Name = "edtOrdemExp";
    edtOrdemExp->SetParent(pnlOrdemVenda);
    // Same data source as DBEdit1, so the order edit follows the same title record as the header.
    edtOrdemExp->DataSource = ds;
    edtOrdemExp->DataField = "ID_ORDEM_VENDA";
    btnOrdemVenda = botao(pnlOrdemVenda, "btnOrdemVenda");

    // Pairs a button with the member function that serves it, so one loop can wire them all.
    struct Ligacao {
        TSpeedButton* botao;
        void (TF_Titulo_Pagar_Detalhe::*clique)(TObject*);
    };
    for (const Ligacao& l : {Ligacao{b_Empresa, &TF_Titulo_Pagar_Detalhe::b_EmpresaClick},
                             Ligacao{B_Local, &TF_Titulo_Pagar_Detalhe::B_LocalClick},
                             Ligacao{B_Especie, &TF_Titulo_Pagar_Detalhe::B_EspecieClick},
                             Ligacao{b_Fornecedor, &TF_Titulo_Pagar_Detalhe::b_FornecedorClick},
                             Ligacao{b_indice, &TF_Titulo_Pagar_Detalhe::b_indiceClick},
                             Ligacao{b_Banco, &TF_Titulo_Pagar_Detalhe::b_BancoClick},
                             Ligacao{B_Contrato, &TF_Titulo_Pagar_Detalhe::B_ContratoClick},
                             Ligacao{b_Matricula, &TF_Titulo_Pagar_Detalhe::b_MatriculaClick},
                             Ligacao{btnFavorecido, &TF_Titulo_Pagar_Detalhe::btnFavorecidoClick},
                             Ligacao{btnOrdemVenda, &TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick}}) {
        // Copied to a local so that the handler captures the pointer by value; the table entry is
        // gone once the loop ends, long before a click.
        auto clique = l.clique;
        l.botao->OnClick = [this, clique](TObject* s) { (this->*clique)(s); };
    }

    // F3 clicks the field's button; the three fields of the tabs only while it is enabled.
    struct Atalho {
        TWinControl* edit;
        TSpeedButton* botao;
        // True for the fields whose F3 respects a disabled button; with false, F3 runs the search
        // whatever the button's state.
        bool so_habilitado;
    };
    for (const Atalho& a : {Atalho{DBEdit20, b_Empresa, false}, Atalho{DBEdit13, B_Local, false},
                            Atalho{DBEdit15, B_Especie, false}, Atalho{DBEdit2, b_Fornecedor, false},
                            Atalho{DBEdit4, b_indice, false}, Atalho{DBEdit10, b_Banco, false},
                            Atalho{DBEdit18, B_Contrato, false}, Atalho{dbdtDocumento, b_Matricula, true},
                            Atalho{edtFavorecido, btnFavorecido, true}, Atalho{edtOrdemExp, btnOrdemVenda, true}}) {
        // Both values are copied for the handler, since the table entry does not outlive the loop.
        TSpeedButton* b = a.botao;
        const bool so_habilitado = a.so_habilitado;
        a.edit->OnKeyDown = [b, so_habilitado](TObject*, Word& Key, TShiftState) {
            // Going through Click gives F3 the same path as the mouse, including the handler's own
            // check that the title is being edited.
            if (Key == VK_F3 && (!so_habilitado || b->Enabled())) b->Click();
        };
    }
    // These exits run when the person leaves the field; the search handlers also call them
    // directly, so the description is there at once after a choice.
    DBEdit10->OnExit = [this](TObject* s) { DBEdit10Exit(s); };
    edtOrdemExp->OnExit = [this](TObject* s) { edtOrdemExpExit(s); };
}

void TF_Titulo_Pagar_Detalhe::b_EmpresaClick(TObject*) {
    foca(DBEdit20);
    if (!editando()) return;  // a title opened to be looked at takes nothing
    prepara(F_PesquisaGlobal5->Query, kEmpresasPermitidas);
    // The second argument is the position of the column whose value comes back: 1 here is
    // CODIGO_EMPRESA. In the supplier search, where the code is the second column, it is 2.
    // Reordering a SELECT means changing this number too.
    const Variant v = F_PesquisaGlobal5->Open(kEmpresasPermitidas, 1, 2, kIniciado, pgWordSearch, "");
    // A null result means nothing was chosen, and the title keeps the company it had.
    if (v.IsNull()) return;
    tabela()->FieldByName("CODIGO_EMPRESA")->SetValue(v);
    // Must follow the SetValue, because the exit rule works on the code just stored.
    DBEdit20Exit(DBEdit20);
}

void TF_Titulo_Pagar_Detalhe::B_LocalClick(TObject*) {
    foca(DBEdit13);
    if (!editando()) return;
    prepara(F_PesquisaGlobal5->Query, kEmpresasPermitidas);
    const Variant v = F_PesquisaGlobal5->Open(kEmpresasPermitidas, 1, 2, kIniciado, pgWordSearch, "");
    if (v.IsNull()) return;
    // Fills the title's second company field; CODIGO_EMPRESA is left alone.
    tabela()->FieldByName("CODIGO_EMPRESA_LOCAL")->SetValue(v);
    DBEdit13Exit(DBEdit13);
}

void TF_Titulo_Pagar_Detalhe::B_EspecieClick(TObject*) {
    foca(DBEdit15);
    if (!editando()) return;
    // EXISTS lists a kind once even if the user has several rows for it; a join would repeat it.
    TQuery* q = prepara(F_PesquisaGlobal->Query,
                        "SELECT /*PRG #4044*/ E.DESCRICAO \"Descrição\", E.CODIGO_ESPECIE \"Código\"\r\n"
                        "  FROM VESKA_FIN.ESPECIE_TITULO E\r\n"
                        " WHERE EXISTS (SELECT 1 FROM VESKA_FIN.ESPECIE_TITULO_USUARIO U\r\n"
                        "                WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\r\n"
                        " ORDER BY E.DESCRICAO");
    // The comparison in the statement is exact, so the name is trimmed and upper-cased first: "
    // maria " is bound as "MARIA".
    q->ParamByName("USUARIO")->SetAsString(UpperCase(Trim(GetUsuario())));
    // This dialog takes its options as properties, not as arguments of Open, and they outlast a
    // search. Each handler therefore sets both again, or it would inherit those of the search
    // before. Column 2 is the code.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const Variant v = F_PesquisaGlobal->Open();
    if (v.IsNull()) return;
    tabela()->FieldByName("CODIGO_ESPECIE")->SetValue(v);
    DBEdit15Exit(DBEdit15);
}

void TF_Titulo_Pagar_Detalhe::b_FornecedorClick(TObject*) {
    foca(DBEdit2);
    if (!editando()) return;
    // No column is taken from V_ENTIDADE, but the inner join still filters: a supplier without a
    // row there is not listed, nor is one whose SITUACAO is not 'A'.
    const std::string sql =
        "SELECT /*PRG #4044*/ F.RAZAO_SOCIAL \"Nome\", F.CODIGO_FORNECEDOR \"Código\", F.CGC \"CNPJ\",\r\n"
        "       F.NOME_FANTASIA \"Nome Fantasia\"\r\n"
        "  FROM VESKA_MAT.FORNECEDOR F JOIN VESKA_VEN.V_ENTIDADE V ON V.ID_ENTIDADE = F.ID_ENTIDADE\r\n"
        " WHERE F.SITUACAO = 'A'";
    prepara(F_PesquisaGlobal5->Query, sql);
    const Variant v = F_PesquisaGlobal5->Open(sql, 2, 1, kIniciado, pgWordSearch, "");
    if (v.IsNull()) return;
    tabela()->FieldByName("CODIGO_FORNECEDOR")->SetValue(v);
    DBEdit2Exit(DBEdit2);
}

void TF_Titulo_Pagar_Detalhe::b_indiceClick(TObject*) {
    foca(DBEdit4);
    if (!editando()) return;
    prepara(F_PesquisaGlobal->Query,
            "SELECT /*PRG #4044*/ DESCRICAO \"Descricao\", CODIGO_INDICE \"Código\" FROM VESKA_FIN.INDICE");
    // The description comes first in the list, so the code to return is column 2.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const Variant v = F_PesquisaGlobal->Open();
    if (v.IsNull()) return;
    tabela()->FieldByName("CODIGO_INDICE")->SetValue(v);
    DBEdit4Exit(DBEdit4);
}

void TF_Titulo_Pagar_Detalhe::b_BancoClick(TObject*) {
    foca(DBEdit10);
    if (!editando()) return;
    prepara(F_PesquisaGlobal->Query,
            "SELECT /*PRG #4044*/ NOME \"Banco\", CODIGO_BANCO \"Código\" FROM VESKA_FIN.BANCO"
            " WHERE NOME LIKE :WordSearch");
    F_PesquisaGlobal->ResultField = 2;
    // Goes with the :WordSearch parameter in the statement, which is not bound here but left to
    // the dialog. The searches without that parameter set this to false.
    F_PesquisaGlobal->WordSearch = true;
    const Variant v = F_PesquisaGlobal->Open();
    if (v.IsNull()) return;
    tabela()->FieldByName("CODIGO_BANCO")->SetValue(v);
    DBEdit10Exit(DBEdit10);
}

void TF_Titulo_Pagar_Detalhe::B_ContratoClick(TObject*) {
    foca(DBEdit18);
    if (!editando()) return;
    // A contract with no supplier of its own matches whichever supplier the title has: for a title
    // of supplier 50, contracts of 50 and those with a null supplier are listed, those of 60 are
    // not. For the name shown, the null falls back to the supplier of the contract type.
    const std::string sql =
        "SELECT /*PRG #4044*/ C.CODIGO_EMPRESA \"Empresa\", C.ID_CONTRATO \"Contrato\", F.RAZAO_SOCIAL \"Fornecedor\",\r\n"
        "       C.DATA_EMISSAO \"Emissão\", C.DATA_VENCIMENTO \"Vencimento\", C.VALOR \"Valor\"\r\n"
        "  FROM VESKA_FIN.CONTRATO C\r\n"
        "  JOIN VESKA_FIN.TIPO_CONTRATO T ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO\r\n"
        "  JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NVL(C.CODIGO_FORNECEDOR, T.CODIGO_FORNECEDOR_TIT)\r\n"
        " WHERE T.TIPO IN ('FO', 'DP', 'CG')\r\n"
        "   AND NVL(C.CODIGO_FORNECEDOR, :FORNECEDOR) = :FORNECEDOR\r\n"
        " ORDER BY C.ID_CONTRATO";
    numero(prepara(F_PesquisaGlobal5->Query, sql), "FORNECEDOR", tabela()->FieldByName("CODIGO_FORNECEDOR")->Value());
    const Variant v = F_PesquisaGlobal5->Open(sql, 2, 1, kIniciado, pgWordSearch, "");
    if (v.IsNull()) return;
    // The chosen contract is only stored; unlike most of the other searches, no exit rule is
    // called afterwards.
    tabela()->FieldByName("ID_CONTRATO")->SetValue(v);
}

void TF_Titulo_Pagar_Detalhe::b_MatriculaClick(TObject*) {
    foca(dbdtDocumento);
    if (!editando()) return;
    // An enrolment reaches its company through grade and course, so the list holds only students
    // of courses of the title's company.
    const std::string sql =
        "SELECT /*PRG #4044*/ M.ID_MATRICULA \"Matricula\", M.ANO \"Ano\", P.ID_PESSOA \"Código\", P.NOME \"Aluno\",\r\n"
        "       M.SITUACAO \"Situação\"\r\n"
        "  FROM VESKA_ACAD.MATRICULA M\r\n"
        "  JOIN VESKA_ACAD.PESSOA P ON P.ID_PESSOA = M.ID_PESSOA\r\n"
        "  JOIN VESKA_ACAD.SERIE S ON S.ID_SERIE = M.ID_SERIE\r\n"
        "  JOIN VESKA_ACAD.CURSO C ON C.ID_CURSO = S.ID_CURSO\r\n"
        " WHERE C.CODIGO_EMPRESA = :EMPRESA\r\n"
        " ORDER BY P.NOME, M.ANO";
    numero(prepara(F_PesquisaGlobal5->Query, sql), "EMPRESA", tabela()->FieldByName("CODIGO_EMPRESA")->Value());
    const Variant v = F_PesquisaGlobal5->Open(sql, 1, 1, kIniciado, pgWordSearch, "");
    if (v.IsNull()) return;
    // The enrolment number goes into the general document field, hence as text.
    tabela()->FieldByName("DOCUMENTO")->SetAsString(v.AsString());
}

void TF_Titulo_Pagar_Detalhe::btnFavorecidoClick(TObject*) {
    TQuery& t = *tabela();
    // Checked before the focus and the edit test, so the message also appears on a title that is
    // only being looked at. Abort raises a silent exception, and nothing below it runs.
    if (t.FieldByName("CODIGO_FORNECEDOR")->IsNull()) {
        MessageDlg("Informe o Fornecedor!", mtError, {mbOK});
        Abort();
    }
    foca(edtFavorecido);
    if (!editando()) return;
    // F2 is the title's supplier and F the payee of one of its registered accounts. There is one
    // row per account, so a payee with two accounts appears twice, and either row returns the same
    // supplier code. Account 12345 with digit 6 shows as 12345-6.
    const std::string sql =
        "SELECT /*PRG #4044*/ F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\",\r\n"
        "       CCE.CONTA || '-' || CCE.DIGITO_CONTA \"Conta\", CCE.AGENCIA || '-' || CCE.DIGITO_AGENCIA \"Agência\",\r\n"
        "       F.CGC \"CNPJ\"\r\n"
        "  FROM VESKA_FIN.CONTA_CORRENTE_ENTIDADE CCE\r\n"
        "  JOIN VESKA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\r\n"
        "  JOIN VESKA_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE\r\n"
        " WHERE F2.CODIGO_FORNECEDOR = :FORNECEDOR";
    numero(prepara(F_PesquisaGlobal5->Query, sql), "FORNECEDOR", t.FieldByName("CODIGO_FORNECEDOR")->Value());
    const Variant v = F_PesquisaGlobal5->Open(sql, 1, 2, kContendo, pgWordSearch, "");
    if (v.IsNull()) return;
    t.FieldByName("CODIGO_FAVORECIDO")->SetValue(v);
    edtFavorecidoExit(edtFavorecido);
}

void TF_Titulo_Pagar_Detalhe::btnOrdemVendaClick(TObject*) {
    foca(edtOrdemExp);
    if (!editando()) return;
    const std::string sql =
        "SELECT /*PRG #7801*/ DESCRICAO \"Descrição\", ID_ORDEM_VENDA \"Nº Orden de Venda\",\r\n"
        "       NUMERO_REFERENCIA_FRIGORIFICO \"N° Ref. Frigorífico\", NUMERO_REFERENCIA_CLIENTE \"N° Ref. Cliente\"\r\n"
        "  FROM VESKA_VEN.ORDEM_VENDA";
    prepara(F_PesquisaGlobal5->Query, sql);
    const Variant v = F_PesquisaGlobal5->Open(sql, 2, 1, kIniciado, pgWordSearch, "");
    if (v.IsNull()) return;
    // Unlike the other searches, the choice is put in the edit and not in the field;
    // edtOrdemExpExit then carries it into the title.
    edtOrdemExp->SetText(v.AsString());
    edtOrdemExpExit(edtOrdemExp);
}

void TF_Titulo_Pagar_Detalhe::DBEdit10Exit(TObject*) {
    TQuery& t = *tabela();
    // NOME_BANCO is a field of the title, so it is written only while editing; with an empty code
    // the lookup is skipped.
    if (DBEdit10->Text().empty() || !editando()) return;
    t.FieldByName("NOME_BANCO")->SetValue(
        GetValorCampo("VESKA_FIN.BANCO", "NOME", "CODIGO_BANCO", "", t.FieldByName("CODIGO_BANCO")->Value()));
}

void TF_Titulo_Pagar_Detalhe::edtOrdemExpExit(TObject*) {
    // Has to come first: the lookup below reads the field, which gets the edit's text only through
    // this call.
    edtOrdemExp->UpdateRecord();
    const TField* ordem = tabela()->FieldByName("ID_ORDEM_VENDA");
    // The description goes to a label and not to a title field, so no edit test is needed for it.
    // A null order clears the caption, so that of an earlier order does not linger.
    lblOrdemVenda->Caption =
        ordem->IsNull() ? std::string()
                        : GetValorCampo("VESKA_VEN.ORDEM_VENDA", "DESCRICAO", "ID_ORDEM_VENDA", "", ordem->Value()).AsString();
}
