// The field rules of the title detail: lookups on leaving a code, charges and discounts, the
// net value, the due dates, the currency and the origin group.
#include <cmath>
#include <initializer_list>
#include <memory>

#include "payables/title_list.h"
#include "payables/screen_parts.h"
#include "payables/temporary_query.h"
#include "payables/updated_value.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace {

using payables::temporaria;
using payables::colore;

// A date column as the rules read it: the day of the field, 0 when empty.
TDateTime dia(TField* f) { return f->IsNull() ? 0 : std::floor(f->AsDateTime()); }

// A percentage column keeps two decimals: a third typed would be dropped when the title is
// saved and the charge computed again from what was kept, so it is refused where it is typed.
void duas_casas_no_percentual(TField* f, const std::string& rotulo, TWinControl* edit) {
    // Currency counts in ten-thousandths, so a remainder by 100 exposes a third or fourth decimal:
    // 2.25 is 22500 and leaves 0, while 2.255 is 22550, leaves 50 and is refused. An empty
    // percentage passes.
    if (f->IsNull() || Currency::FromDouble(f->AsFloat()).raw() % 100 == 0) return;
    MessageDlg("O " + rotulo + " aceita no máximo duas casas decimais (informado " +
                   FormatFloat("0.##########", f->AsFloat()) + ").",
               mtWarning, {mbOK});
    if (edit->CanFocus()) edit->SetFocus();
    // Abort() raises the silent exception: the calling exit handler stops before it computes a
    // charge from the refused percentage.
    Abort();
}

}  // namespace

// Replaces the listed symbols by a full stop and the listed accented letters by their plain form:
// "Nº 12/Á" becomes "N. 12/A". Anything outside the table, such as "ç", is kept.
std::string limpa_numero_titulo(const std::string& texto) {
    struct Troca {
        const char* de;
        const char* para;
    };
    static const Troca trocas[] = {
        {"$", "."}, {"@", "."}, {"^", "."}, {"`", "."}, {"~", "."}, {"ª", "."}, {"´", "."}, {"º", "."},
        {"À", "A"}, {"Á", "A"}, {"Â", "A"}, {"Ã", "A"}, {"Ä", "A"}, {"È", "E"}, {"É", "E"}, {"Ê", "E"},
        {"Ë", "E"}, {"Ì", "I"}, {"Í", "I"}, {"Î", "I"}, {"Ï", "I"}, {"Ò", "O"}, {"Ó", "O"}, {"Ô", "O"},
        {"Õ", "O"}, {"Ö", "O"}, {"Ù", "U"}, {"Ú", "U"}, {"Û", "U"}, {"Ü", "U"}, {"à", "a"}, {"á", "a"},
        {"â", "a"}, {"ã", "a"}, {"ä", "a"}, {"è", "e"}, {"é", "e"}, {"ê", "e"}, {"ë", "e"}, {"ì", "i"},
        {"í", "i"}, {"î", "i"}, {"ï", "i"}, {"ò", "o"}, {"ó", "o"}, {"ô", "o"}, {"õ", "o"}, {"ö", "o"},
        {"ù", "u"}, {"ú", "u"}, {"û", "u"}, {"ü", "u"},
    };
    std::string out;
    for (size_t i = 0; i < texto.size();) {
        bool trocou = false;
        for (const Troca& t : trocas) {
            // An accented letter may take more than one byte, so the whole entry is compared at
            // the position and the index then moves by the entry's length, not by one.
            const std::string de = t.de;
            if (texto.compare(i, de.size(), de) == 0) {
                out += t.para;
                i += de.size();
                trocou = true;
                break;
            }
        }
        // Copies a single byte; a longer character missing from the table goes through whole over
        // the next rounds.
        if (!trocou) out += texto[i++];
    }
    return out;
}

// Rounds to the given number of places. With two places 2.345 is scaled to 234.5, the tie goes to
// the even 234, and the result is 2.34.
double TF_Titulo_Pagar_Detalhe::ArredondaValor(unsigned char Casas, double Valor) {
    const double fator = std::pow(10.0, Casas);
    // In decimal, as the amount is shown (1.025,715 is 1.025,72): a tie goes to the even neighbour.
    if (Casas <= 4) return static_cast<double>(Currency::FromDouble(Valor).Scaled(Casas)) / fator;
    // Currency holds four decimals, so finer rounding has to work on the double, where a decimal
    // tie may already be slightly off in its binary form.
    return static_cast<double>(Round(Valor * fator)) / fator;
}

// Computes the net value from the fields as they stand now, without writing any;
// Calcula_Valor_Liquido() stores the result. A value of 1000 that is 10 days late, with a fine of
// 20, a daily charge of 1.50 and a slip fee of 3, gives 1000 + 20 + 15 + 3 = 1038.
double TF_Titulo_Pagar_Detalhe::CalculaValorLiquidoTitulo() {
    TQuery& t = *tabela();
    auto valor = [&t](const char* c) { return t.FieldByName(c)->AsFloat(); };
    // A settled title has nothing left to pay.
    if (!t.FieldByName("DATA_BAIXA")->IsNull()) return 0;
    const TDateTime hoje = std::floor(Date());
    const double abatimento = valor("ABATIMENTO");
    const double base = valor("VALOR") - (abatimento > 0 ? abatimento : 0);
    // Charges and the daily discount count from the original due date, so moving DATA_VENCIMENTO
    // does not change them.
    const TDateTime original = dia(t.FieldByName("DATA_VENCIMENTO_ORIGINAL"));
    TDateTime vencimento = original;
    if (vencimento != 0 && DayOfWeek(hoje) == 2) {  // a Monday pays what fell due on the weekend
        // DayOfWeek() gives 1 for Sunday, 2 for Monday and 7 for Saturday. A title due on Saturday
        // and paid two days later is moved to that Monday, so it is not late and bears neither
        // fine nor daily charge. Paid on Tuesday it is not moved, and three days are charged.
        if (DayOfWeek(vencimento) == 7) vencimento += 2;
        if (DayOfWeek(vencimento) == 1) vencimento += 1;
    }
    const double multa = hoje > vencimento && valor("MULTA") > 0 ? valor("MULTA") : 0;
    // Whole days, since both dates have had their time cut off. Being due today does not count as
    // late.
    const double mora = hoje > vencimento && valor("MORA_DIARIA") > 0 ? (hoje - vencimento) * valor("MORA_DIARIA") : 0;
    // Unlike the fine and the daily charge, this interest applies whether the title is late or
    // not.
    const double juros = valor("VALOR_JUROS") > 0 ? valor("VALOR_JUROS") : 0;
    double desconto = 0;
    const TDateTime limite = dia(t.FieldByName("DATA_DESCONTO"));
    // The discount still holds on the limit day itself, and without a limit date there is none. A
    // percentage is taken on the full VALOR, not on the base: 2% of 1000 with an abatement of 100
    // is 20, not 18. Any type other than "%", an empty one included, makes it an amount.
    if (limite != 0 && limite >= hoje && valor("DESCONTO") > 0)
        desconto = t.FieldByName("DESC_TIPO_DESCONTO")->AsString() != "%" ? valor("DESCONTO")
                                                                           : valor("DESCONTO") / 100 * valor("VALOR");
    // One daily discount for each day ahead of the original due date, here without the weekend
    // shift: 5 days early at 2.00 gives 10.00, and the due date itself gives nothing.
    const double diario = original != 0 && original > hoje && valor("DESCONTO_DIARIO") > 0
                              ? valor("DESCONTO_DIARIO") * (original - hoje)
                              : 0;
    const double bruto = base + multa + mora + juros;
    double liquido;
    // Without an abatement both discounts are taken off. With one, only a single discount counts,
    // and the fixed one goes before the daily one.
    if (abatimento <= 0)
        liquido = bruto - desconto - diario;
    else
        liquido = desconto > 0 ? bruto - desconto : bruto - diario;
    // The slip fee is added after the discounts, so neither of them reduces it.
    return liquido + valor("TAXA_BOLETO");
}

// Refreshes two figures with different sources: VALOR_ATUALIZADO is computed by the database from
// the stored title, while VALOR_LIQUIDO comes from the fields being edited. Most exit handlers
// below end here, and outside an edit the call does nothing, so callers need no check of their
// own.
void TF_Titulo_Pagar_Detalhe::Calcula_Valor_Liquido() {
    if (!editando()) return;
    TQuery& t = *tabela();
    // The list's own figure: in reais for a title in another currency too.
    auto q = temporaria(this,
                        "SELECT /* PRG #4044 */ NVL((SELECT " +
                            payables::valor_atualizado_sql("T", "TRUNC(SYSDATE)", payables::kMoedaNacionalSql) +
                            "\r\n  FROM VESKA_FIN.TITULO_PAGAR T"
                            " WHERE T.SEQUENCIAL_TITULO_PAGAR = :sequencial), 0) VALOR_ATUALIZADO FROM DUAL");
    q->ParamByName("sequencial")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
    // Selecting from DUAL returns one row even when the title is not stored yet, and NVL turns its
    // missing value into 0, so the field can be read without an emptiness test.
    t.FieldByName("VALOR_ATUALIZADO")->SetValue(q->Fields[0]->Value());
    t.FieldByName("VALOR_LIQUIDO")->SetAsCurrency(Currency::FromDouble(CalculaValorLiquidoTitulo()));
}

// Falls back to 1 when the database has no value for the day, which leaves an amount multiplied by
// it unchanged.
double TF_Titulo_Pagar_Detalhe::ValorIndiceHoje(double Codigo) {
    auto q = temporaria(this, "SELECT VESKA_FIN.VALOR_INDICE(:codigo, :hoje) VALOR FROM DUAL");
    q->ParamByName("codigo")->SetAsFloat(Codigo);
    q->ParamByName("hoje")->SetAsDateTime(std::floor(GetDataHoraServidor()));
    q->Open();
    return q->IsEmpty() || q->Fields[0]->IsNull() ? 1 : q->Fields[0]->AsFloat();
}

void TF_Titulo_Pagar_Detalhe::VerificaEmpresaPermitida(int Codigo, TWinControl* Controle) {
    const Variant v = GetValorCampo("VESKA.EMPRESAS_PERMITIDAS", "CODIGO_EMPRESA", "CODIGO_EMPRESA", "", Variant(Codigo));
    // The lookup asks for the very code it searches by, so an empty answer means that the company
    // is not among the permitted ones.
    if (!v.IsNullOrEmpty()) return;
    // The focus moves before the throw, as nothing after it runs; callers rely on the exception to
    // skip the rest of their work.
    if (Controle && Controle->CanFocus()) Controle->SetFocus();
    throw Exception("Empresa não permitida!");
}

// Fixes the billing place of an origin "M" title to the one configured for the user and the
// title's company. It reads both ORIGEM and CODIGO_EMPRESA, so it has to run after either of them
// changes. For other origins the controls stay as they are.
void TF_Titulo_Pagar_Detalhe::AplicaLocalCobrancaUsuario() {
    TQuery& t = *tabela();
    if (t.FieldByName("ORIGEM")->AsString() != "M") return;
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ P.CODIGO_EMPRESA_LOCAL, E.RAZAO_SOCIAL\r\n"
                        "  FROM VESKA_FIN.PARAMETRO_LOCAL_COBRANCA P, VESKA_FIS.EMPRESA E\r\n"
                        " WHERE P.CODIGO_EMPRESA_LOCAL = E.CODIGO_EMPRESA AND P.CODIGO_EMPRESA = :EMPRESA\r\n"
                        "   AND UPPER(P.USUARIO) = UPPER(USER)");
    q->ParamByName("EMPRESA")->SetAsInteger(t.FieldByName("CODIGO_EMPRESA")->AsInteger());
    q->Open();
    // No place is configured for this user and company: the field is released, which also undoes a
    // lock left by the company chosen before.
    if (q->IsEmpty()) {
        DBEdit13->SetEnabled(true);
        DBEdit13->Color = clWindow;
        B_Local->SetEnabled(true);
        return;
    }
    // A new title takes the configured place even over one already filled in; an existing title
    // takes it only when its own is empty or 0. The lock below applies in both cases.
    if (editando() && (t.State() == dsInsert || t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsFloat() == 0)) {
        t.FieldByName("CODIGO_EMPRESA_LOCAL")->SetValue(q->Fields[0]->Value());
        t.FieldByName("RAZAO_SOCIAL_LOCAL")->SetValue(q->Fields[1]->Value());
    }
    DBEdit13->SetEnabled(false);
    DBEdit13->Color = clMenu;
    B_Local->SetEnabled(false);
}

void TF_Titulo_Pagar_Detalhe::MostraFechamentoCambio() {
    TQuery& t = *tabela();
    try {
        auto q = temporaria(this, "SELECT MOEDA_NACIONAL FROM VESKA.CONFIG_VESKA");
        q->Open();
        // Without a configuration row there is nothing to compare with, so neither the panel nor
        // the fields are touched.
        if (q->IsEmpty()) return;
        const Variant indice = t.FieldByName("CODIGO_INDICE")->Value();
        // The panel is hidden only when both currencies are known and equal; an empty currency on
        // the title shows it.
        pnlFechamentoCambio->SetVisible(indice.IsNullOrEmpty() || q->Fields[0]->IsNull() ||
                                        indice.AsFloat() != q->Fields[0]->AsFloat());
    } catch (const EDatabaseError&) {
        pnlFechamentoCambio->SetVisible(false);
    }
    // Only a title being entered or changed takes the cleared values: one opened to be looked
    // at is never put into edit.
    // A value already cleared is left as it is (a null is written as 0), so that opening a
    // title changes nothing that the person did not change.
    if (!pnlFechamentoCambio->Visible() && editando()) {
        if (!t.FieldByName("DATA_FECHAMENTO_CAMBIO")->IsNull()) t.FieldByName("DATA_FECHAMENTO_CAMBIO")->Clear();
        if (t.FieldByName("VALOR_FECHAMENTO_CAMBIO")->AsFloat() != 0) t.FieldByName("VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
    }
}

// The list decides whether the issue date may be changed; only the control's state and colour
// follow here.
void TF_Titulo_Pagar_Detalhe::AjustaDataEmissao() {
    const bool livre = lista_->habilitarDataEmissao(tabela());
    DBDateEdit1->SetEnabled(livre);
    DBDateEdit1->Color = livre ? clWindow : clBtnFace;
}

// Opens the fields of an origin "P" title that is being changed while its approval status is "N"
// or "V". It only enables, so any other title keeps the state it had.
void TF_Titulo_Pagar_Detalhe::habilita_origem_previsao() {
    TQuery& t = *tabela();
    const std::string situacao = t.FieldByName("SITUACAO_APROVACAO")->AsString();
    if (t.State() != dsEdit || t.FieldByName("ORIGEM")->AsString() != "P" || (situacao != "N" && situacao != "V")) return;
    for (TWinControl* c : std::initializer_list<TWinControl*>{DBDateEdit2, DBDateEdit3, DBEdit7, DBEdit1, DBEdit15}) {
        c->SetEnabled(true);
        c->Color = clWindow;
    }
    for (TControl* c : std::initializer_list<TControl*>{B_Especie, edmObservacao, edmObservacaoPagEletronico,
                                                         b_adiciona, b_modifica, b_exclui, RG_Origem})
        c->SetEnabled(true);
    // Button 3 stays the only origin that can be picked; the other six are shut one by one.
    for (int i : {0, 1, 2, 4, 5, 6}) RG_Origem->SetButtonEnabled(i, false);
    RG_Origem->SetButtonEnabled(3, true);
}

// Judges by the row of the list, not by the title in edit, so it needs the list visible and its
// query open. For "D" and "P" it leaves the same single origin as habilita_origem_previsao().
void TF_Titulo_Pagar_Detalhe::desabilita_origem_avulso() {
    if (!lista_->lista_visivel() || !lista_->Q_TituloPagar->Active()) return;
    const std::string origem = lista_->Q_TituloPagar->FieldByName("ORIGEM")->AsString();
    if (origem != "D" && origem != "P") return;
    for (int i : {0, 1, 2, 4, 5, 6}) RG_Origem->SetButtonEnabled(i, false);
    RG_Origem->SetButtonEnabled(3, true);
}

void TF_Titulo_Pagar_Detalhe::DBEdit20Exit(TObject*) {
    TQuery& t = *tabela();
    if (DBEdit20->Text().empty() || !editando()) return;
    // Goes first because it throws for a company that is not permitted, which keeps the billing
    // place and the company name from being changed for it.
    VerificaEmpresaPermitida(t.FieldByName("CODIGO_EMPRESA")->AsInteger(), DBEdit20);
    AplicaLocalCobrancaUsuario();
    t.FieldByName("RAZAO_SOCIAL_EMPRESA")
        ->SetAsString(GetValorCampo("VESKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                    t.FieldByName("CODIGO_EMPRESA")->Value())
                          .AsString());
}

void TF_Titulo_Pagar_Detalhe::DBEdit13Exit(TObject*) {
    TQuery& t = *tabela();
    if (DBEdit13->Text().empty() || !editando()) return;
    VerificaEmpresaPermitida(t.FieldByName("CODIGO_EMPRESA_LOCAL")->AsInteger(), DBEdit13);
    t.FieldByName("RAZAO_SOCIAL_LOCAL")
        ->SetAsString(GetValorCampo("VESKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "",
                                    t.FieldByName("CODIGO_EMPRESA_LOCAL")->Value())
                          .AsString());
}

// `descricao` doubles as the verdict: it stays empty for an empty code, an unknown one or one not
// granted to the user, and all of these end in the same refusal.
void TF_Titulo_Pagar_Detalhe::DBEdit15Exit(TObject*) {
    TQuery& t = *tabela();
    std::string descricao;
    if (!DBEdit15->Text().empty() && editando()) {
        auto q = temporaria(this,
                            "SELECT /*PRG #4044*/ E.DESCRICAO FROM VESKA_FIN.ESPECIE_TITULO E\r\n"
                            " WHERE E.CODIGO_ESPECIE = :CODIGO AND EXISTS (SELECT 1 FROM VESKA_FIN.ESPECIE_TITULO_USUARIO U\r\n"
                            "       WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)");
        q->ParamByName("CODIGO")->SetAsString(t.FieldByName("CODIGO_ESPECIE")->AsString());
        // The user is trimmed and put in upper case, but the column is compared as stored, so only
        // grants recorded in upper case match.
        q->ParamByName("USUARIO")->SetAsString(AnsiUpperCase(Trim(GetUsuario())));
        q->Open();
        if (!q->IsEmpty()) descricao = q->Fields[0]->AsString();
    }
    if (descricao.empty()) {
        MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", mtInformation, {mbOK});
        if (editando()) {
            // Both fields are cleared before Abort(), so the refused code does not stay behind in
            // the title.
            t.FieldByName("CODIGO_ESPECIE")->Clear();
            t.FieldByName("DESCRICAO_ESPECIE_TITULO")->Clear();
        }
        Abort();
    }
    t.FieldByName("DESCRICAO_ESPECIE_TITULO")->SetAsString(descricao);
}

void TF_Titulo_Pagar_Detalhe::DBEdit1Exit(TObject*) {
    if (!editando()) return;
    const std::string limpo = limpa_numero_titulo(DBEdit1->Text());
    // Written only when the cleaned text differs from the field, so passing through the control
    // does not mark the title as changed.
    if (limpo != tabela()->FieldByName("NUMERO_TITULO")->AsString())
        tabela()->FieldByName("NUMERO_TITULO")->SetAsString(limpo);
}

// Checks the typed supplier and copies its data into the title. The fields are filled before the
// last two refusals, so an inactive entity or a blocked supplier stops the exit with its name
// already shown.
void TF_Titulo_Pagar_Detalhe::DBEdit2Exit(TObject*) {
    TQuery& t = *tabela();
    if (DBEdit2->Text().empty() || !editando()) return;
    int64_t codigo = 0;
    if (!TryStrToInt64(Trim(DBEdit2->Text()), codigo)) {
        MessageDlg("Código de fornecedor inválido: \"" + DBEdit2->Text() + "\"!", mtError, {mbOK});
        Abort();
    }
    // Two different things are called SITUACAO here. The WHERE clause tests the table's own
    // column, as a select alias is not visible there, while the query's result field carries the
    // function's answer, which is tested for "B" further down.
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC,\r\n"
                        "       VESKA_MAT.SITUACAO_FORNECEDOR(CODIGO_FORNECEDOR) SITUACAO, TIPO_PESSOA, ID_ENTIDADE\r\n"
                        "  FROM VESKA_MAT.FORNECEDOR WHERE CODIGO_FORNECEDOR = :CODIGO AND SITUACAO = 'A'");
    q->ParamByName("CODIGO")->SetValue(Variant::FromInt64(codigo));
    q->Open();
    if (q->IsEmpty()) {
        // Not found, or not active: the blanked name is the only sign, and the person may leave
        // the field.
        t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->Clear();
        return;
    }
    t.FieldByName("RAZAO_SOCIAL_FORNECEDOR")->SetValue(q->FieldByName("RAZAO_SOCIAL")->Value());
    t.FieldByName("CGC_FORNECEDOR")->SetValue(q->FieldByName("CGC")->Value());
    t.FieldByName("TIPO_PESSOA_FORNECEDOR")->SetValue(q->FieldByName("TIPO_PESSOA")->Value());
    TField* entidade = q->FieldByName("ID_ENTIDADE");
    // A supplier without an entity skips this check; an answer of 0 means inactive.
    if (!entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) == 0) {
        MessageDlg("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                   mtError, {mbOK});
        Abort();
    }
    if (q->FieldByName("SITUACAO")->AsString() == "B") {
        if (TApplication* app = Application())
            app->MessageBox("Não é possível realizar esta operação com um fornecedor bloqueado", "Fornecedor bloqueado",
                            MB_ICONWARNING);
        if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
        Abort();
    }
}

// Brings everything that hangs on the currency up to date. The fields are written only during an
// edit, while the panels are set for a title that is merely viewed as well.
void TF_Titulo_Pagar_Detalhe::DBEdit4Exit(TObject*) {
    TQuery& t = *tabela();
    if (editando()) {
        if (!DBEdit4->Text().empty()) {
            t.FieldByName("DESCRICAO_INDICE")
                ->SetAsString(GetValorCampo("VESKA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "",
                                            t.FieldByName("CODIGO_INDICE")->Value())
                                  .AsString());
        } else {
            // An empty currency is reported without Abort(), so the rest of the method still runs
            // and treats it as a foreign one.
            MessageDlg("Moeda Inválida", mtWarning, {mbOK});
            if (DBEdit4->CanFocus()) DBEdit4->SetFocus();
        }
        // The charges take over the display format of VALOR, so they show the same decimals as the
        // amount they belong to.
        const std::string formato = t.FieldByName("VALOR")->DisplayFormat;
        for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) t.FieldByName(c)->DisplayFormat = formato;
    }
    MostraCotacaoDia();
    // The day's quotation of a third currency; a title opened to be looked at is not written.
    if (DBText28->Visible() && editando()) {
        auto q = temporaria(this,
                            "SELECT TRUNC(SYSDATE) || ' - ' || TO_CHAR(VESKA_FIN.VALOR_INDICE(:codigo_indice, TRUNC(SYSDATE)),"
                            " 'FM9990D000') COTACAO_DIA FROM DUAL");
        TParam* indice = q->ParamByName("codigo_indice");
        // The type is given by hand because the currency may be null, and a null carries no type
        // of its own.
        indice->DataType = ftFloat;
        indice->SetValue(t.FieldByName("CODIGO_INDICE")->Value());
        q->Open();
        t.FieldByName("COTACAO_DIA")->SetValue(q->Fields[0]->Value());
    }
    MostraFechamentoCambio();
    const Variant nacional = GetParametroConfig("MOEDA_NACIONAL");
    const Variant indice = t.FieldByName("CODIGO_INDICE")->Value();
    // Anything not proven to be the national currency counts as foreign: an empty currency, a
    // missing setting or a different code.
    if (indice.IsNullOrEmpty() || nacional.IsNullOrEmpty() || indice.AsFloat() != nacional.AsFloat()) {
        MostraPaineisMoeda(true);
        lbMoedaEstrangeira->Caption = CifraMoeda(indice.IsNullOrEmpty() ? 0 : indice.AsFloat());
    } else {
        MostraPaineisMoeda(false);
    }
}

// Leaving the value refreshes what is derived from it. The two percentage handlers are called
// directly, since the fine and the daily charge are percentages of VALOR; a percentage they refuse
// also ends this method. The amounts after them are filled only for a title being inserted.
void TF_Titulo_Pagar_Detalhe::DBEdit7Exit(TObject*) {
    GeraCustoTituloPagar();
    dbMultaPercExit(dbMultaPerc);
    dbMoraPercExit(dbMoraPerc);
    TQuery& t = *tabela();
    if (t.State() != dsInsert) return;
    const double valor = t.FieldByName("VALOR")->AsFloat();
    const double indice = t.FieldByName("CODIGO_INDICE")->AsFloat();
    const double cotacao = ValorIndiceHoje(indice);
    // The two fields swap roles with the currency. For an index other than 1, a value of 100 at a
    // rate of 5.20 gives VALOR_TOTAL 100 and VALOR_TITULO 520; for index 1, VALOR_TITULO keeps the
    // typed value and VALOR_TOTAL is the one multiplied.
    if (indice == 1) {
        t.FieldByName("VALOR_TOTAL")->SetAsFloat(valor * ValorIndiceHoje(1));
        t.FieldByName("VALOR_TITULO")->SetAsFloat(valor);
    } else {
        t.FieldByName("VALOR_TOTAL")->SetAsFloat(valor);
        t.FieldByName("VALOR_TITULO")->SetAsFloat(valor * cotacao);
    }
    // The updated value is always the converted one, while the open value stays in the title's own
    // currency.
    t.FieldByName("VALOR_ATUALIZADO")->SetAsFloat(valor * cotacao);
    t.FieldByName("VALOR_ABERTO")->SetAsFloat(valor);
    // Closed first so that opening runs the query again instead of keeping the rates read earlier.
    Q_Cotacao->Close();
    Q_Cotacao->Open();
    t.FieldByName("VALOR_CAMBIO")->SetValue(Q_Cotacao->FieldByName("VALOR_CAMBIO")->Value());
    t.FieldByName("COTACAO_HOJE")->SetValue(Q_Cotacao->FieldByName("COTACAO_HOJE")->Value());
}

void TF_Titulo_Pagar_Detalhe::dbMultaPercExit(TObject*) {
    TQuery& t = *tabela();
    if (editando()) duas_casas_no_percentual(t.FieldByName("JUROS_MULTA"), "% Multa", dbMultaPerc);
    // A percentage of 2 on 1500 gives a fine of 30. With the percentage empty or 0, a fine typed
    // as an amount is left alone.
    if (editando() && t.FieldByName("JUROS_MULTA")->AsFloat() > 0)
        t.FieldByName("MULTA")->SetAsCurrency(Currency::FromDouble(
            t.FieldByName("JUROS_MULTA")->AsFloat() * t.FieldByName("VALOR")->AsFloat() / 100));
    Calcula_Valor_Liquido();
}

// Derives the daily charge from its percentage: 0.03 on 1000 gives 0.30 for each day late. An
// empty or zero percentage keeps the amount that was typed.
void TF_Titulo_Pagar_Detalhe::dbMoraPercExit(TObject*) {
    if (!editando()) return;
    TQuery& t = *tabela();
    duas_casas_no_percentual(t.FieldByName("JUROS_MORA"), "% Mora", dbMoraPerc);
    if (t.FieldByName("JUROS_MORA")->AsFloat() > 0)
        t.FieldByName("MORA_DIARIA")->SetAsCurrency(Currency::FromDouble(
            t.FieldByName("JUROS_MORA")->AsFloat() * t.FieldByName("VALOR")->AsFloat() / 100));
    // Daily charge and fixed interest do not go together; when this handler finds both, the daily
    // charge stays and the interest is zeroed. DBEdit12Exit() decides the other way round.
    if (t.FieldByName("MORA_DIARIA")->AsFloat() != 0 && t.FieldByName("VALOR_JUROS")->AsFloat() != 0)
        t.FieldByName("VALOR_JUROS")->SetAsFloat(0);
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit12Exit(TObject*) {
    if (!editando()) return;
    TQuery& t = *tabela();
    if (t.FieldByName("VALOR_JUROS")->AsFloat() != 0 && t.FieldByName("MORA_DIARIA")->AsFloat() != 0) {
        t.FieldByName("MORA_DIARIA")->SetAsFloat(0);
        // The percentage has to go too: left in place, the next dbMoraPercExit(), which leaving
        // the value also triggers, would compute the daily charge again and wipe the interest.
        t.FieldByName("JUROS_MORA")->SetAsFloat(0);
    }
    Calcula_Valor_Liquido();
}

// The typed daily charge holds only while JUROS_MORA is empty or 0; otherwise the next
// dbMoraPercExit() replaces it.
void TF_Titulo_Pagar_Detalhe::DBEdit9Exit(TObject*) { Calcula_Valor_Liquido(); }

void TF_Titulo_Pagar_Detalhe::DBEdit16Exit(TObject*) {
    if (!editando()) return;
    TQuery& t = *tabela();
    // The discount just left wins: a daily one removes the fixed one together with its limit date,
    // which means nothing without it.
    if (t.FieldByName("DESCONTO_DIARIO")->AsFloat() > 0 && t.FieldByName("DESCONTO")->AsFloat() > 0) {
        t.FieldByName("DESCONTO")->SetAsFloat(0);
        t.FieldByName("DATA_DESCONTO")->Clear();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::AdrockDBCalcEdit4Exit(TObject*) {
    if (!editando()) return;
    TQuery& t = *tabela();
    // A fixed discount needs a type and a limit date, so both controls open and the focus goes on
    // to the type; DBComboBox1Exit() then leads to the date. Any daily discount is dropped.
    if (t.FieldByName("DESCONTO")->AsFloat() != 0) {
        DBDateEdit4->SetEnabled(true);
        DBComboBox1->SetEnabled(true);
        DBComboBox1->Color = clWindow;
        if (DBComboBox1->CanFocus()) DBComboBox1->SetFocus();
        if (t.FieldByName("DESCONTO_DIARIO")->AsFloat() != 0) t.FieldByName("DESCONTO_DIARIO")->SetAsFloat(0);
    } else {
        // Without a fixed discount the limit date is emptied before its control is shut, and the
        // focus moves to the daily discount as the alternative.
        t.FieldByName("DATA_DESCONTO")->Clear();
        DBDateEdit4->SetEnabled(false);
        DBComboBox1->SetEnabled(false);
        DBComboBox1->Color = clMenu;
        if (DBEdit16->CanFocus()) DBEdit16->SetFocus();
    }
    Calcula_Valor_Liquido();
}

// Second step of entering a fixed discount. It repeats the test on DESCONTO, so the date is
// reached only when there is a discount for it to limit.
void TF_Titulo_Pagar_Detalhe::DBComboBox1Exit(TObject*) {
    if (!editando()) return;
    TQuery& t = *tabela();
    if (t.FieldByName("DESCONTO")->AsFloat() != 0) {
        DBDateEdit4->SetEnabled(true);
        if (DBDateEdit4->CanFocus()) DBDateEdit4->SetFocus();
        if (t.FieldByName("DESCONTO_DIARIO")->AsFloat() != 0) t.FieldByName("DESCONTO_DIARIO")->SetAsFloat(0);
    } else {
        t.FieldByName("DATA_DESCONTO")->Clear();
        DBDateEdit4->SetEnabled(false);
        if (DBEdit16->CanFocus()) DBEdit16->SetFocus();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::dbEdtTaxaBoletoExit(TObject*) {
    if (editando() && tabela()->FieldByName("TAXA_BOLETO")->AsFloat() != 0) Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBEdit8Exit(TObject*) {
    // Both start at 0 and are read from the controls' text, so an empty limit date compares as 0
    // and raises no warning.
    TDateTime vencimento = 0, limite = 0;
    TryStrToDate(DBDateEdit3->Text(), vencimento);
    TryStrToDate(DBDateEdit4->Text(), limite);
    if (vencimento < limite) {
        MessageDlg("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
                   mtInformation, {mbOK});
        // Clearing the limit before the recalculation below takes the fixed discount out of the
        // net value, as a discount without a limit date is not granted. There is no Abort(), so
        // that recalculation does run.
        if (editando()) tabela()->FieldByName("DATA_DESCONTO")->Clear();
        if (DBDateEdit4->CanFocus()) DBDateEdit4->SetFocus();
    }
    Calcula_Valor_Liquido();
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit2Exit(TObject*) {
    TQuery& t = *tabela();
    // Only an empty due date is filled: one that was typed is not overwritten when the original
    // date changes.
    if (!editando() || !DBDateEdit3->CanFocus() || !t.FieldByName("DATA_VENCIMENTO")->IsNull()) return;
    if (t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->IsNull()) return;
    t.FieldByName("DATA_VENCIMENTO")->SetValue(t.FieldByName("DATA_VENCIMENTO_ORIGINAL")->Value());
}

void TF_Titulo_Pagar_Detalhe::DBDateEdit3Exit(TObject*) {
    TQuery& t = *tabela();
    // The due date is mandatory, and Abort() keeps the person from leaving without one.
    if (t.FieldByName("DATA_VENCIMENTO")->IsNull()) {
        MessageDlg("Atenção! Informe a data de vencimento! ", mtInformation, {mbOK});
        if (DBDateEdit3->CanFocus()) DBDateEdit3->SetFocus();
        Abort();
    }
    TDateTime limite = 0;
    // A limit on the due date itself is accepted, only a later one is refused. The field is cut to
    // its day so that a time of day cannot tip the comparison.
    if (!DBDateEdit4->Text().empty() && TryStrToDate(DBDateEdit4->Text(), limite) &&
        dia(t.FieldByName("DATA_VENCIMENTO")) < limite) {
        MessageDlg("ATENÇÃO: A Data Limite para o Desconto não pode ser maior que a Data de Vencimento do Título!",
                   mtInformation, {mbOK});
        if (editando()) t.FieldByName("DATA_DESCONTO")->Clear();
        if (DBDateEdit4->CanFocus()) DBDateEdit4->SetFocus();
    }
}

// Remembers the choice on entry, for RG_OrigemClick() to return to when the person declines to
// drop the invoices.
void TF_Titulo_Pagar_Detalhe::RG_OrigemEnter(TObject*) { oldOrigem = RG_Origem->ItemIndex(); }

void TF_Titulo_Pagar_Detalhe::RG_OrigemClick(TObject*) {
    TQuery& t = *tabela();
    const int i = RG_Origem->ItemIndex();
    // With nothing selected the index is -1, which counts as an origin without invoices.
    const bool nota = i >= 0 && i <= 2;
    TabSheet6->SetTabVisible(nota);
    DBEdit20->SetEnabled(!nota);
    // Has to come before AplicaLocalCobrancaUsuario() below, which reads ORIGEM and acts only on
    // "M".
    if (i == 0 && editando() && t.FieldByName("ORIGEM")->AsString() != "M") t.FieldByName("ORIGEM")->SetAsString("M");
    if (t.State() == dsEdit) regra_empresa();
    colore(DBEdit2);
    colore(DBEdit20);
    AplicaLocalCobrancaUsuario();
    // The question comes up only when an origin without invoices is picked while invoices are
    // loaded for the title.
    if (i > 2 && Q_NotaEntrada->Active() && !Q_NotaEntrada->IsEmpty()) {
        if (MessageDlg("As notas relacionadas ao título serão excluidas!\rConfirma a exclusão?", mtWarning,
                       {mbYes, mbNo}) == mrYes) {
            // The links are dropped when the title is saved, in its transaction: an edit
            // cancelled keeps them.
            desvincular_notas_ = true;
        } else {
            RG_Origem->SetItemIndex(oldOrigem);
            if (RG_Origem->CanFocus()) RG_Origem->SetFocus();
        }
    }
}

// Works from the group's value where RG_OrigemClick() works from its index, and leaves the
// origin's own fields to mostra_campos_da_origem().
void TF_Titulo_Pagar_Detalhe::RG_OrigemChange(TObject*) {
    const std::string v = RG_Origem->EditValue().AsString();
    const bool nota = v == "M" || v == "T" || v == "A";
    Label32->SetVisible(nota);
    TabSheet6->SetTabVisible(nota);
    mostra_campos_da_origem(v);
}

// The contract fields belong to contract titles, the enrolment fields to academic ones: the show
// and every change of origin place them alike.
void TF_Titulo_Pagar_Detalhe::mostra_campos_da_origem(const std::string& v) {
    // "T" alone is not enough: a title whose CONTRATO_CAMBIO is other than 0 does not show the
    // contract fields. As `v` is a single value, the contract and the enrolment group are at most
    // shown one at a time.
    const bool contrato = v == "T" && tabela()->FieldByName("CONTRATO_CAMBIO")->AsInteger() == 0;
    for (TControl* c : std::initializer_list<TControl*>{Label40, DBEdit18, B_Contrato}) c->SetVisible(contrato);
    const bool academico = v == "C";
    for (TControl* c : std::initializer_list<TControl*>{lblDocumento, dbdtDocumento, b_Matricula})
        c->SetVisible(academico);
    if (academico) {
        lblDocumento->Top = 104;
        lblDocumento->Left = 565;
        dbdtDocumento->Top = 100;
        dbdtDocumento->Left = 622;
        b_Matricula->Top = 99;
        b_Matricula->Left = 698;
    }
}

void TF_Titulo_Pagar_Detalhe::RG_OrigemExit(TObject*) {
    // The same condition that shows the contract field, so the focus is sent there only when it is
    // in use.
    if (RG_Origem->EditValue().AsString() == "T" && tabela()->FieldByName("CONTRATO_CAMBIO")->AsInteger() == 0 &&
        DBEdit18->CanFocus())
        DBEdit18->SetFocus();
}

void TF_Titulo_Pagar_Detalhe::DBEdit18Exit(TObject*) {
    TQuery& t = *tabela();
    if (RG_Origem->EditValue().AsString() != "T" || DBEdit18->Text().empty()) return;
    // The contract must be of one of the three listed types. NVL lets a contract without a
    // supplier pass for whichever supplier the title has; a contract of supplier 10 on a title of
    // supplier 20 compares 10 with 20, gives no row and is refused.
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ C.ID_CONTRATO FROM VESKA_FIN.CONTRATO C, VESKA_FIN.TIPO_CONTRATO T\r\n"
                        " WHERE T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO AND T.TIPO IN ('FO', 'DP', 'CG')\r\n"
                        "   AND C.ID_CONTRATO = :p_id_contrato\r\n"
                        "   AND NVL(C.CODIGO_FORNECEDOR, :p_fornecedor) = :p_fornecedor");
    q->ParamByName("p_id_contrato")->SetValue(t.FieldByName("ID_CONTRATO")->Value());
    q->ParamByName("p_fornecedor")->SetValue(t.FieldByName("CODIGO_FORNECEDOR")->Value());
    q->Open();
    if (!q->IsEmpty()) return;
    MessageDlg("Este contrato não pertence a este fornecedor !", mtWarning, {mbOK});
    if (DBEdit18->CanFocus()) DBEdit18->SetFocus();
    Abort();
}

// Fills in the payee's bank account as registered for the title's supplier.
void TF_Titulo_Pagar_Detalhe::edtFavorecidoExit(TObject*) {
    TQuery& t = *tabela();
    if (t.FieldByName("CODIGO_FAVORECIDO")->AsFloat() == 0) return;
    // F is the payee and F2 the title's supplier, joined by an account that F2 holds in favour of
    // F; a payee without such an account counts as invalid. With several accounts the first row is
    // used, the one with the lowest ID_CONTA_CORRENTE_ENTIDADE. The outer join keeps an account
    // whose bank is not registered.
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ F.ID_ENTIDADE, F.RAZAO_SOCIAL, F.CGC, F.TIPO_PESSOA, CCE.CODIGO_BANCO,\r\n"
                        "       CCE.AGENCIA, CCE.DIGITO_AGENCIA, CCE.CONTA, CCE.DIGITO_CONTA, B.NOME,\r\n"
                        "       CCE.TIPO_PESSOA_FAVORECIDO\r\n"
                        "  FROM VESKA_FIN.CONTA_CORRENTE_ENTIDADE CCE\r\n"
                        "  JOIN VESKA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = CCE.ID_ENTIDADE_FAVORECIDO\r\n"
                        "  JOIN VESKA_MAT.FORNECEDOR F2 ON F2.ID_ENTIDADE = CCE.ID_ENTIDADE\r\n"
                        "  LEFT JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = CCE.CODIGO_BANCO\r\n"
                        " WHERE F.CODIGO_FORNECEDOR = :FAVORECIDO AND F2.CODIGO_FORNECEDOR = :FORNECEDOR\r\n"
                        " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE");
    q->ParamByName("FAVORECIDO")->SetValue(t.FieldByName("CODIGO_FAVORECIDO")->Value());
    q->ParamByName("FORNECEDOR")->SetValue(t.FieldByName("CODIGO_FORNECEDOR")->Value());
    q->Open();
    if (q->IsEmpty()) {
        // The payee's details on display are emptied before Abort(), so those of an earlier payee
        // are not taken for the refused one.
        for (const char* c : {"RAZAO_FAVORECIDO", "CGC_FAVORECIDO", "BANCO_FAV", "CODIGO_AGENCIA_FAV", "CONTA_CORRENTE_FAV"})
            t.FieldByName(c)->Clear();
        MessageDlg("Favorecido inválido, ou não ativo no Sistema!", mtWarning, {mbOK});
        Abort();
    }
    auto v = [&q](const char* c) { return q->FieldByName(c)->AsString(); };
    t.FieldByName("RAZAO_FAVORECIDO")->SetAsString(v("RAZAO_SOCIAL"));
    t.FieldByName("CGC_FAVORECIDO")->SetAsString(v("CGC"));
    // Made for display: bank and name are joined by a hyphen, as are number and check digit below,
    // so agency 1234 with digit 5 reads "1234-5".
    t.FieldByName("BANCO_FAV")->SetAsString(v("CODIGO_BANCO") + "-" + v("NOME"));
    t.FieldByName("CODIGO_AGENCIA_FAV")->SetAsString(v("AGENCIA") + "-" + v("DIGITO_AGENCIA"));
    t.FieldByName("CONTA_CORRENTE_FAV")->SetAsString(v("CONTA") + "-" + v("DIGITO_CONTA"));
    // From here on the account is kept again in separate parts, so no one has to split the display
    // texts.
    t.FieldByName("CODIGO_BANCO_FAVORECIDO_CCE")->SetValue(q->FieldByName("CODIGO_BANCO")->Value());
    t.FieldByName("TIPO_PESSOA_FAVORECIDO_CCE")->SetAsString(v("TIPO_PESSOA_FAVORECIDO"));
    t.FieldByName("CONTA_FAVORECIDO_CCE")->SetAsString(v("CONTA"));
    t.FieldByName("DIGITO_CONTA_FAVORECIDO_CCE")->SetAsString(v("DIGITO_CONTA"));
    t.FieldByName("AGENCIA_FAVORECIDO_CCE")->SetAsString(v("AGENCIA"));
    t.FieldByName("DIGITO_AGENCIA_CCE")->SetAsString(v("DIGITO_AGENCIA"));
    // Whatever is not "J", an empty type included, is labelled CPF; the mask below is chosen from
    // the same value.
    lblCNPJ->Caption = v("TIPO_PESSOA_FAVORECIDO") == "J" ? "CNPJ" : "CPF";
    aplica_mascara_favorecido(v("TIPO_PESSOA_FAVORECIDO"));
}
