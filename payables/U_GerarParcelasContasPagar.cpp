/*
 * Creates further instalments of a payable title by copying its stored row, each copy with its own
 * key, due date, value, number and cost rows. B_OKClick drives the work: in each pass vencimento
 * gives the date, NumeroParcela the number, a duplicate test may stop the run, and then the title
 * and its costs are written. The source title comes from detalhe_, and v_new_sequencial tells the
 * outcome. The blocks that write commit by themselves, so each pass sees the rows of the passes
 * before it, which the remainder in the last instalment relies on.
 */
#include "payables/U_GerarParcelasContasPagar.h"

#include <charconv>
#include <vector>

#include "forms/C_PesquisaGlobal2.h"
#include "payables/instalment_origin.h"
#include "payables/screen_parts.h"
#include "payables/temporary_query.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Keys.h"
#include "routines/U_VESKA.h"

TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar = nullptr;

namespace payables {

// Splits a title number at its first two separators, with '/' treated as '-'. "123-2/A" gives
// prefixo "123", parcela "2" and sufixo "A"; later separators stay in sufixo, so "1/2/3/4" gives
// sufixo "3-4".
NumeroParcela divide_numero_titulo(const std::string& numero) {
    const std::string n = SubstituiTexto(numero, "/", "-");
    NumeroParcela p;
    const size_t primeiro = n.find('-');
    if (primeiro == std::string::npos) {
        p.parcela = n;
    } else {
        p.prefixo = n.substr(0, primeiro);
        const size_t segundo = n.find('-', primeiro + 1);
        if (segundo == std::string::npos) {
            p.parcela = n.substr(primeiro + 1);
        } else {
            p.parcela = n.substr(primeiro + 1, segundo - primeiro - 1);
            p.sufixo = n.substr(segundo + 1);
        }
    }
    // A number that ends at its separator, such as "123-", counts as instalment 1, so the first
    // copy becomes number 2.
    if (p.parcela.empty()) p.parcela = "1";
    // from_chars skips no leading blanks and primeiro_contador wants the whole text consumed, so "
    // 2" would not be read as a number without this.
    p.parcela = Trim(p.parcela);
    return p;
}

// The counter of the first new instalment, one after that of the source: "2" gives 3.
int64_t NumeroParcela::primeiro_contador() const {
    int64_t v = 0;
    const char* fim = parcela.data() + parcela.size();
    const auto r = std::from_chars(parcela.data(), fim, v);
    // Text that is empty, too large for int64_t or not digits to its end, such as "2A", starts the
    // count at 1 instead of raising an error.
    if (parcela.empty() || r.ec != std::errc() || r.ptr != fim) return 1;
    return v + 1;
}

// Joins the parts with a fixed layout, whatever separators the source used: prefixo "123", sufixo
// "A" and counter 3 give "123-3/A", and without a sufixo "123-3".
std::string NumeroParcela::numero(int64_t contador) const {
    std::string n = prefixo + "-" + std::to_string(contador);
    if (!sufixo.empty()) n += "/" + sufixo;
    return n;
}

}  // namespace payables

namespace {

using payables::temporaria;

// These values are positions: the first three follow the order in which the constructor adds the
// choices to AdrockRadioGroup1, and kPrevisao is the second choice of cxRadioGroup1. Reordering
// either list means changing them too.
constexpr int kDataFixa = 0;
constexpr int kDiaFixo = 1;
constexpr int kProjecaoDias = 2;
constexpr int kPrevisao = 1;

using payables::controle;
using payables::foca;

// The search offers only companies listed in veska.empresas_permitidas. B_LocalClick takes the
// value it returns as the company code.
const char* const kEmpresas =
    "select /*PRG#6123*/ codigo_empresa \"Código Empresa\", razao_social \"Razão Social\" from veska_fis.empresa"
    " where codigo_empresa in (select * from veska.empresas_permitidas)";

// The copy of the source row: the columns that the instalment takes from the dialog, then the
// ones that it keeps from the source.
const char* const kInsereParcela =
    "BEGIN\r\n"
    "  INSERT /*PRG#6123*/ INTO VESKA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, DATA_VENCIMENTO_ORIGINAL,"
    " DATA_VENCIMENTO, VALOR, NUMERO_TITULO, ORIGEM, CODIGO_USUARIO, USUARIO_CRIACAO, DATA_EMISSAO,"
    " CODIGO_EMPRESA_LOCAL, CODIGO_EMPENHO, CODIGO_FORNECEDOR, MULTA, MORA_DIARIA, DESCONTO, TIPO_DESCONTO,"
    " DATA_DESCONTO, SEQUENCIAL_ESPECIE_TITULO, ABATIMENTO, DESPESAS, CODIGO_EMPRESA, CODIGO_INDICE,"
    " NUMERO_TITULO_BANCO, CODIGO_OBJETO_CUSTO, CODIGO_BANCO, DESCONTO_DIARIO, SEQUENCIAL_NOTA_ENTRADA, JUROS_MULTA,"
    " JUROS_MORA, ID_CONTRATO, VALOR_JUROS, OBSERVACAO, MODALIDADE_PAGAMENTO, CAMPO_LIVRE,"
    " CODIGO_AGENCIA_FORNECEDOR, DIGITO_AGENCIA_FORNECEDOR, CODIGO_BANCO_FORNECEDOR, CONTA_CORRENTE_FORNECEDOR,"
    " DIGITO_CONTA_FORNECEDOR, TIPO_DOCUMENTO, FINALIDADE_DOC, TIPO_CONTA, INSTRUCAO, CARTEIRA, FATOR_VENCIMENTO,"
    " DIGITO_CODIGO_BARRA, NOSSO_NUMERO)\r\n"
    "  SELECT :NOVO, :VENCIMENTO, :VENCIMENTO, :VALOR, :NUMERO, :ORIGEM, UID, USER,"
    " CASE WHEN :PREVISAO = 1 THEN :EMISSAO ELSE T.DATA_EMISSAO END,"
    " CASE WHEN :PREVISAO = 1 THEN :LOCAL ELSE T.CODIGO_EMPRESA_LOCAL END,"
    " T.CODIGO_EMPENHO, T.CODIGO_FORNECEDOR, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.TIPO_DESCONTO,"
    " T.DATA_DESCONTO, T.SEQUENCIAL_ESPECIE_TITULO, T.ABATIMENTO, T.DESPESAS, T.CODIGO_EMPRESA, T.CODIGO_INDICE,"
    " T.NUMERO_TITULO_BANCO, T.CODIGO_OBJETO_CUSTO, T.CODIGO_BANCO, T.DESCONTO_DIARIO, T.SEQUENCIAL_NOTA_ENTRADA,"
    " T.JUROS_MULTA, T.JUROS_MORA, T.ID_CONTRATO, T.VALOR_JUROS, T.OBSERVACAO, T.MODALIDADE_PAGAMENTO,"
    " T.CAMPO_LIVRE, T.CODIGO_AGENCIA_FORNECEDOR, T.DIGITO_AGENCIA_FORNECEDOR, T.CODIGO_BANCO_FORNECEDOR,"
    " T.CONTA_CORRENTE_FORNECEDOR, T.DIGITO_CONTA_FORNECEDOR, T.TIPO_DOCUMENTO, T.FINALIDADE_DOC, T.TIPO_CONTA,"
    " T.INSTRUCAO, T.CARTEIRA, T.FATOR_VENCIMENTO, T.DIGITO_CODIGO_BARRA, T.NOSSO_NUMERO\r\n"
    "    FROM VESKA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :ORIGEM_CHAVE;\r\n"
    "  COMMIT;\r\n"
    "END;";

using payables::numero;

// Binds a date parameter, with 0 standing for no date and sent as null. The type is set explicitly
// because a null value carries none of its own.
void data(TQuery* q, const char* nome, TDateTime d) {
    TParam* p = q->ParamByName(nome);
    p->DataType = ftDateTime;
    p->SetValue(d == 0 ? Variant::Null() : Variant::FromDate(d));
}

}  // namespace

// Builds the controls in code and wires their events. Detalhe is kept as a plain pointer that the
// handlers dereference, so it must stay valid for as long as the dialog is used.
TF_GerarParcelasContasPagar::TF_GerarParcelasContasPagar(TComponent* AOwner, payables::OrigemParcelas* Detalhe)
    : TF_Single_Form(AOwner), detalhe_(Detalhe) {
    Name = "F_GerarParcelasContasPagar";
    Caption = "Gerar Parcelas Contas Pagar";
    Width = 636;
    Height = 319;

    B_OK = forms::toolbar_button(*this, *ToolBar1, "B_OK", "&OK", "Grava e fecha a tela");
    B_OK->OnClick = [this](TObject* s) { B_OKClick(s); };

    Label1 = controle<TLabel>(this, this, "Label1", "Parcelas");
    Edit1 = controle<TEdit>(this, this, "Edit1");
    Edit1->OnExit = [this](TObject* s) { Edit1Exit(s); };
    Label4 = controle<TLabel>(this, this, "Label4", "Valor Parcela");
    Label7 = controle<TLabel>(this, this, "Label7");
    Label5 = controle<TLabel>(this, this, "Label5", "Valor Total Parcela");
    Label6 = controle<TLabel>(this, this, "Label6", "Valor Contrato");
    Label8 = controle<TLabel>(this, this, "Label8");
    DBText1 = controle<TDBText>(this, this, "DBText1");

    AdrockRadioGroup1 = controle<TRadioGroup>(this, this, "AdrockRadioGroup1", "Prazo");
    for (const char* i : {"Data Fixa", "Dia Fixo", "Projeção Dias"}) AdrockRadioGroup1->Items.Add(i);
    AdrockRadioGroup1->OnClick = [this](TObject* s) { AdrockRadioGroup1Click(s); };
    cxDateEdit1 = controle<TcxDateEdit>(this, this, "cxDateEdit1");
    edtDiaFixo = controle<TNumEdit>(this, this, "edtDiaFixo");
    edtDiaFixo->SetDecimals(0);
    Edit2 = controle<TEdit>(this, this, "Edit2");
    // Default step, in days, between instalments under "Projeção Dias".
    Edit2->SetText("30");

    cxRadioGroup1 = controle<TcxRadioGroup>(this, this, "cxRadioGroup1");
    cxRadioGroup1->Properties.Items = {{"Manter  Origem", Variant(0)}, {"Previsão", Variant(1)}};
    cxRadioGroup1->OnClick = [this](TObject* s) { cxRadioGroup1Click(s); };
    // Holds the local company and the issue date, which B_OKClick reads only when "Previsão" is
    // chosen; it is therefore hidden at first.
    Panel2 = controle<TPanel>(this, this, "Panel2");
    EditEmpresaLocal = controle<TEdit>(this, Panel2, "EditEmpresaLocal");
    EditEmpresaLocal->OnExit = [this](TObject* s) { EditEmpresaLocalExit(s); };
    EditEmpresaLocal->OnKeyDown = [this](TObject* s, Word& k, TShiftState sh) { EditEmpresaLocalKeyDown(s, k, sh); };
    B_Local = controle<TSpeedButton>(this, Panel2, "B_Local");
    B_Local->OnClick = [this](TObject* s) { B_LocalClick(s); };
    Label10 = controle<TLabel>(this, Panel2, "Label10");
    cxDateEdit2 = controle<TcxDateEdit>(this, Panel2, "cxDateEdit2");
    Panel2->SetVisible(false);
    BindGlobal(F_GerarParcelasContasPagar);
    F_GerarParcelasContasPagar = this;
}

void TF_GerarParcelasContasPagar::FormShow(TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    int n = 0;
    // Rewrites a whole number in plain form, "007" as "7", and leaves other text as it is.
    Edit1->SetText(TryStrToInt(Edit1->Text(), n) ? FormatFloat("####", n) : Edit1->Text());
    // Zero means that no instalment came out of this showing. B_OKClick stores each new key here
    // and returns to zero on a duplicate number or a failed write.
    v_new_sequencial = 0;
    cxRadioGroup1->SetItemIndex(0);
    Panel2->SetVisible(false);
}

// Shows the one input that belongs to the chosen mode. Hiding cxDateEdit1 does not clear it, and
// B_OKClick takes its date as the starting point in the other modes too.
void TF_GerarParcelasContasPagar::AdrockRadioGroup1Click(TObject*) {
    const int modo = AdrockRadioGroup1->ItemIndex();
    cxDateEdit1->SetVisible(modo == kDataFixa);
    edtDiaFixo->SetVisible(modo == kDiaFixo);
    Edit2->SetVisible(modo == kProjecaoDias);
    // Choosing the fixed date again replaces a typed date with the source title's original due
    // date.
    if (modo == kDataFixa)
        cxDateEdit1->SetEditValue(detalhe_->titulo_parcelado()->FieldByName("DATA_VENCIMENTO_ORIGINAL")->Value());
}

// Choosing "Previsão" fills the panel from the source title, over anything typed there before.
// Going back only hides the panel, since its values are then ignored.
void TF_GerarParcelasContasPagar::cxRadioGroup1Click(TObject*) {
    const bool previsao = cxRadioGroup1->ItemIndex() == kPrevisao;
    Panel2->SetVisible(previsao);
    if (!previsao) return;
    TQuery& t = *detalhe_->titulo_parcelado();
    EditEmpresaLocal->SetText(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsString());
    Label10->Caption = t.FieldByName("RAZAO_SOCIAL_LOCAL")->AsString();
    cxDateEdit2->SetEditValue(t.FieldByName("DATA_EMISSAO")->Value());
}

// Tests only for an empty field; text that is not a number is caught by StrToInt in B_OKClick,
// which also repeats this test because it can run without the field ever having been left.
void TF_GerarParcelasContasPagar::Edit1Exit(TObject*) {
    if (!Edit1->Text().empty()) return;
    MessageDlg("Digite a quantidade de parcelas !", mtError, {mbOK});
    foca(Edit1);
}

void TF_GerarParcelasContasPagar::B_LocalClick(TObject*) {
    foca(EditEmpresaLocal);
    const Variant v = F_PesquisaGlobal2->Open(kEmpresas, 1, 2, 1, pgWordSearch);
    // A search closed without a choice leaves the present company and its name untouched.
    if (v.IsNullOrEmpty()) return;
    EditEmpresaLocal->SetText(v.AsString());
    // Setting the text does not leave the field, so the exit handler is called here to bring the
    // name in Label10 into line with the new code.
    EditEmpresaLocalExit(EditEmpresaLocal);
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalExit(TObject*) {
    if (EditEmpresaLocal->Text().empty()) return;
    Label10->Caption =
        GetValorCampo("VESKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", Variant(EditEmpresaLocal->Text()))
            .AsString();
}

void TF_GerarParcelasContasPagar::EditEmpresaLocalKeyDown(TObject*, Word& Key, TShiftState) {
    if (Key == VK_F3) B_LocalClick(B_Local);
}

// Gives the due date of instalment i, counted from 1. inicio is the date the run started from, and
// anterior is the date this method returned for the previous instalment, or inicio on the first
// pass.
TDateTime TF_GerarParcelasContasPagar::vencimento(int i, TDateTime inicio, TDateTime anterior) {
    switch (AdrockRadioGroup1->ItemIndex()) {
        // Steps add up from one instalment to the next, and the first is already one step after
        // the start: from 10 January with 30 days come 9 February and, outside leap years, 11
        // March. Text that is not a whole number raises here on the first pass, before an
        // instalment is written.
        case kProjecaoDias: return anterior + StrToInt(Trim(Edit2->Text()));
        // Months are counted from inicio and not from the previous date, so a short month does not
        // shift the later ones: 30 January gives 28 February and then 30 March, whereas stepping
        // on from 28 February would give 31 March.
        case kDiaFixo: {
            // The database's month arithmetic: the last day of a month stays the last day.
            auto q = temporaria(this, "SELECT /*PRG#6123*/ ADD_MONTHS(:DATA, :MESES) FROM DUAL");
            data(q.get(), "DATA", inicio);
            numero(q.get(), "MESES", Variant(i));
            q->Open();
            return q->Fields[0]->AsDateTime();
        }
        // With a fixed date, or with no mode selected, all instalments share the starting date.
        default: return inicio;
    }
}

// Validates, asks for confirmation and then writes the instalments one at a time. A stop in the
// middle, by exception or duplicate number, leaves the earlier instalments stored, since each was
// committed in its own pass.
void TF_GerarParcelasContasPagar::B_OKClick(TObject*) {
    if (Edit1->Text().empty()) {
        MessageDlg("Digite a quantidade de parcelas !", mtError, {mbOK});
        foca(Edit1);
        return;
    }
    const int n = StrToInt(Edit1->Text());
    if (MessageDlg("Confirma a criação das parcelas?", mtInformation, {mbYes, mbNo}) != mrYes) return;
    TQuery& t = *detalhe_->titulo_parcelado();
    const bool editando = t.State() == dsEdit || t.State() == dsInsert;
    // The copy and the queries below read the stored row, not the dataset, so pending edits of an
    // unpaid title are handed to Grava before the first pass.
    if (detalhe_->edita_titulo() && t.FieldByName("DATA_BAIXA")->IsNull() && editando) detalhe_->Grava();

    // The source's value goes whole to each instalment and is not divided by n; only the last one
    // may differ, as worked out below.
    const Currency valor = t.FieldByName("VALOR")->AsCurrency();
    const TDateTime inicio = cxDateEdit1->Date();
    // Carries the last due date from pass to pass, which the projection in days builds on.
    TDateTime d = inicio;
    const bool previsao = cxRadioGroup1->ItemIndex() == kPrevisao;
    payables::NumeroParcela partes;
    int64_t contador = 0;
    for (int i = 1; i <= n; ++i) {
        d = vencimento(i, inicio, d);
        const std::string origem = previsao ? "P" : t.FieldByName("ORIGEM")->AsString();
        try {
            detalhe_->Verifica_Rateio();
        } catch (...) {
            // Clears the key left by an earlier pass, so that a stopped run does not look like a
            // successful one.
            v_new_sequencial = 0;
            throw;
        }
        // These inputs do not change during the loop, so a missing one is met on the first pass,
        // before a key is drawn. Abort raises a silent exception that ends the handler, the
        // message having been shown already.
        if (previsao && EditEmpresaLocal->Text().empty()) {
            MessageDlg("É necessário informar a Empresa Local!  ", mtError, {mbOK});
            Abort();
        }
        if (previsao && cxDateEdit2->Date() == 0) {
            MessageDlg("É necessário informar data de Emissão!  ", mtError, {mbOK});
            Abort();
        }
        // Drawn before the duplicate test, so a refused number leaves a gap in the keys.
        const double novo = GetProximaSequencia("VESKA_FIN.sq_titulo_pagar");
        v_new_sequencial = novo;
        const Variant origem_chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();

        Currency parcela = valor;
        // The last real instalment takes what is left of the invoice, which absorbs rounding. For
        // an invoice of 1000.00, a source of 333.33 and n = 2, the source and the first copy add
        // up to 666.66, so the last gets 333.34. The sum includes the copies because they carry
        // the source's SEQUENCIAL_NOTA_ENTRADA.
        if (!previsao && i == n) {
            auto q = temporaria(this,
                                "SELECT /*PRG#6123*/ N.VALOR_TOTAL - (SELECT NVL(SUM(X.VALOR), 0) FROM VESKA_FIN.TITULO_PAGAR X"
                                " WHERE X.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA) RESTO\r\n"
                                "  FROM VESKA_MAT.NOTA_ENTRADA N, VESKA_FIN.TITULO_PAGAR T\r\n"
                                " WHERE N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
                                " AND T.SEQUENCIAL_TITULO_PAGAR = :ORIGEM_CHAVE");
            q->ParamByName("ORIGEM_CHAVE")->SetValue(origem_chave);
            q->Open();
            // Without an invoice, or with nothing left of it, the instalment keeps the source's
            // value.
            if (!q->IsEmpty() && !q->Fields[0]->IsNull() && q->Fields[0]->AsCurrency() > Currency()) {
                parcela = q->Fields[0]->AsCurrency();
                Label7->Caption = FloatToStrF(parcela.ToDouble(), TFloatFormat::ffNumber, 8, 2);
            }
        }

        // The stored number is split once and the counter then runs on: a source "123-1/A" yields
        // "123-2/A", "123-3/A" and so on.
        if (i == 1) {
            auto q = temporaria(this,
                                "SELECT /*PRG#6123*/ NUMERO_TITULO FROM VESKA_FIN.TITULO_PAGAR"
                                " WHERE SEQUENCIAL_TITULO_PAGAR = :ORIGEM_CHAVE");
            q->ParamByName("ORIGEM_CHAVE")->SetValue(origem_chave);
            q->Open();
            partes = payables::divide_numero_titulo(q->IsEmpty() ? "" : q->Fields[0]->AsString());
            contador = partes.primeiro_contador();
        } else {
            ++contador;
        }
        v_numero_titulo = partes.numero(contador);

        // S is the source row and lends its company, kind and supplier to the search for X, any
        // title with the new number. A null in one of these columns of the source equals nothing
        // in SQL, so the count is then 0.
        auto dup = temporaria(this,
                              "SELECT /*PRG#6123*/ COUNT(*) FROM VESKA_FIN.TITULO_PAGAR X, VESKA_FIN.TITULO_PAGAR S\r\n"
                              " WHERE S.SEQUENCIAL_TITULO_PAGAR = :ORIGEM_CHAVE AND X.NUMERO_TITULO = :NUMERO\r\n"
                              "   AND X.CODIGO_EMPRESA = S.CODIGO_EMPRESA"
                              " AND X.SEQUENCIAL_ESPECIE_TITULO = S.SEQUENCIAL_ESPECIE_TITULO\r\n"
                              "   AND X.CODIGO_FORNECEDOR = S.CODIGO_FORNECEDOR");
        dup->ParamByName("ORIGEM_CHAVE")->SetValue(origem_chave);
        dup->ParamByName("NUMERO")->SetValue(Variant(v_numero_titulo));
        dup->Open();
        if (dup->Fields[0]->AsInteger() > 0) {
            MessageDlg("Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, "
                       "espécie e empresa!",
                       mtWarning, {mbOK});
            v_new_sequencial = 0;
            return;
        }

        // Two blocks with a commit each: the title row is stored first, then its cost rows, which
        // need the new key.
        try {
            auto ins = temporaria(this, kInsereParcela);
            numero(ins.get(), "NOVO", Variant(novo));
            data(ins.get(), "VENCIMENTO", d);
            numero(ins.get(), "VALOR", Variant(parcela));
            ins->ParamByName("NUMERO")->SetValue(Variant(v_numero_titulo));
            ins->ParamByName("ORIGEM")->SetValue(Variant(origem));
            numero(ins.get(), "PREVISAO", Variant(previsao ? 1 : 0));
            // The statement names EMISSAO and LOCAL in both cases, so they must be bound even when
            // its CASE takes the source's columns instead.
            data(ins.get(), "EMISSAO", previsao ? cxDateEdit2->Date() : 0);
            numero(ins.get(), "LOCAL", previsao ? Variant(EditEmpresaLocal->Text()) : Variant::Null());
            ins->ParamByName("ORIGEM_CHAVE")->SetValue(origem_chave);
            ins->ExecSQL();
            CopiaCustoParcela(parcela, novo, origem_chave.AsFloat());
        } catch (...) {
            v_new_sequencial = 0;
            throw;
        }
    }
    MessageDlg("Parcelas geradas com sucesso !", mtInformation, {mbOK});
    foca(Edit1);
}

// Copies the cost rows of title Origem to title Novo so that they add up to Total, the value of
// the instalment and not that of the source.
void TF_GerarParcelasContasPagar::CopiaCustoParcela(Currency Total, double Novo, double Origem) {
    auto existe = temporaria(this,
                             "SELECT /*PRG #6123*/ COUNT(*) FROM VESKA_FIN.CUSTO_TITULO_PAGAR"
                             " WHERE SEQUENCIAL_TITULO_PAGAR = :NOVO");
    numero(existe.get(), "NOVO", Variant(Novo));
    existe->Open();
    // Cost rows already present for the new title are left alone; copying on top of them would
    // count the cost twice.
    if (existe->Fields[0]->AsInteger() > 0) return;
    auto rows = temporaria(this,
                           "SELECT /*PRG#6123*/ CODIGO_OBJETO_CUSTO, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO, VALOR"
                           " FROM VESKA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :ORIGEM_CHAVE");
    numero(rows.get(), "ORIGEM_CHAVE", Variant(Origem));
    rows->Open();
    // The Variants carry nulls of the source row unchanged into the copy.
    struct Linha {
        Variant objeto, empenho, origem, historico;
        Currency valor;
    };
    std::vector<Linha> linhas;
    // The sum must be known before the rows are written, hence the pass through memory. With
    // source rows of 60.00 and 40.00 and a Total of 90.00, soma is 100.00 and the last row becomes
    // 30.00.
    Currency soma;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        linhas.push_back({rows->Fields[0]->Value(), rows->Fields[1]->Value(), rows->Fields[2]->Value(),
                          rows->Fields[3]->Value(), rows->Fields[4]->AsCurrency()});
        soma += linhas.back().valor;
    }
    // A title without cost rows has nothing to copy, and back() below needs at least one element.
    if (linhas.empty()) return;
    // The last row returned absorbs the difference, so the copies add up to the instalment.
    linhas.back().valor += Total - soma;
    // One block: every row of the copy or none, committed at its end.
    std::string sql = "BEGIN\r\n";
    // Each row gets parameters of its own, numbered from 0 (:OBJETO0, :VALOR0, then :OBJETO1),
    // while :NOVO is shared by all the inserts.
    for (size_t i = 0; i < linhas.size(); ++i) {
        const std::string s = std::to_string(i);
        sql += "  INSERT /*PRG#6123*/ INTO VESKA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR,"
               " CODIGO_OBJETO_CUSTO, VALOR, CODIGO_EMPENHO, ORIGEM, ID_HISTORICO) VALUES"
               " (VESKA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, :NOVO, :OBJETO" + s + ", :VALOR" + s + ", :EMPENHO" + s +
               ", :ORIGEM" + s + ", :HISTORICO" + s + ");\r\n";
    }
    sql += "  COMMIT;\r\nEND;";
    auto ins = temporaria(this, sql);
    numero(ins.get(), "NOVO", Variant(Novo));
    // Must build the same names, with the same index, as the loop that wrote the statement.
    for (size_t i = 0; i < linhas.size(); ++i) {
        const std::string s = std::to_string(i);
        const Linha& l = linhas[i];
        numero(ins.get(), ("OBJETO" + s).c_str(), l.objeto);
        numero(ins.get(), ("VALOR" + s).c_str(), Variant(l.valor));
        numero(ins.get(), ("EMPENHO" + s).c_str(), l.empenho);
        ins->ParamByName("ORIGEM" + s)->SetValue(l.origem);
        numero(ins.get(), ("HISTORICO" + s).c_str(), l.historico);
    }
    ins->ExecSQL();
}
