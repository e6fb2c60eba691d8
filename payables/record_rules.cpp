// The record rules of a payable title: what the list's dataset does when a title is inserted,
// edited, posted and deleted.
#include <cmath>
#include <memory>

#include "payables/U_Titulo_Pagar.h"
#include "payables/payment_under_way.h"
#include "payables/screen_parts.h"
#include "payables/temporary_query.h"
#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace {

using payables::temporaria;
using payables::recusa;

// The same normalised login is bound in AfterInsert and BeforePost, so the species proposed for a
// new title is picked by the same permission rows that the post checks later.
std::string usuario_maiusculo() { return AnsiUpperCase(Trim(GetUsuario())); }

// Reads a numeric switch: only 1 counts as on. A null or empty parameter is off, and so is any
// other number, such as 2.
bool parametro_um(const char* campo) {
    const Variant v = GetParametroConfig(campo);
    return !v.IsNullOrEmpty() && v.AsInteger() == 1;
}

}  // namespace

// Fills a new title with its defaults. The company is settled first because the company name and
// the index are looked up from it further down.
void TF_Titulo_Pagar::Q_TituloPagarAfterInsert(TDataSet* DataSet) {
    TDataSet& t = *DataSet;
    // The key is taken at insert rather than at post, so the BeforePost queries that bind
    // SEQUENCIAL_TITULO_PAGAR already have a value.
    t.FieldByName("SEQUENCIAL_TITULO_PAGAR")
        ->SetAsFloat(GetProximaSequencia("VESKA_FIN.SQ_TITULO_PAGAR"));
    // A result of 0 means that no company is chosen in the list; the title then goes to the
    // session's company.
    const int escolhida = empresa_escolhida();
    const Variant empresa = escolhida != 0 ? Variant(escolhida) : GetEmpresa();
    t.FieldByName("CODIGO_EMPRESA")->SetValue(empresa);
    t.FieldByName("RAZAO_SOCIAL_EMPRESA")
        ->SetAsString(GetValorCampo("VESKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", empresa).AsString());
    // The collection site comes from the parameters of the session's company, whichever
    // company the title is of.
    const Variant atual = GetEmpresa();
    Variant local = GetValorCampo("VESKA_FIN.PARAMETROS", "CODIGO_EMPRESA_LOCAL_TIT_PAGAR", "CODIGO_EMPRESA", "", atual);
    if (local.IsNullOrEmpty()) local = atual;
    t.FieldByName("CODIGO_EMPRESA_LOCAL")->SetValue(local);
    t.FieldByName("RAZAO_SOCIAL_LOCAL")
        ->SetAsString(GetValorCampo("VESKA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", local).AsString());
    t.FieldByName("CODIGO_USUARIO")->SetAsInteger(GetCodigoUsuario());
    t.FieldByName("USUARIO_CRIACAO")->SetAsString(GetUsuario());
    // Together with the insert state, origin "D" is what habilitarDataEmissao asks for, so a new
    // title left on this origin has its issue date checked whenever the day limit is set.
    t.FieldByName("ORIGEM")->SetAsString("D");
    t.FieldByName("MODALIDADE_PAGAMENTO")->SetAsString("00");
    // Amounts start at zero instead of null. A zero DESCONTO, for instance, lets the title pass
    // the BeforePost rule that a discount must have its limit date.
    for (const char* c : {"VALOR", "VALOR_PAGO", "VALOR_LIQUIDO", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA",
                          "MORA_DIARIA", "JUROS_MULTA", "JUROS_MORA", "DESCONTO_DIARIO", "VALOR_JUROS",
                          "VALOR_CARTEIRA", "TAXA_BOLETO", "VALOR_FECHAMENTO_CAMBIO"})
        t.FieldByName(c)->SetAsFloat(0);
    // The letter and the label must agree: at post AjustaTipoDesconto derives the letter again
    // from the label, so changing only TIPO_DESCONTO here would be undone.
    t.FieldByName("TIPO_DESCONTO")->SetAsString("P");
    t.FieldByName("DESC_TIPO_DESCONTO")->SetAsString("%");

    // Ranks the species the user may use: DUP first, then TIT, then the others. Only the first row
    // is read, so a user allowed TIT and some third species gets TIT. Among the species of rank 3
    // the query sets no further order. The three branches exclude one another, so no species comes
    // twice.
    auto especie = temporaria(this,
                              "SELECT /*PRG #4043*/ * FROM (\r\n"
                              " SELECT 1 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE FROM VESKA_FIN.ESPECIE_TITULO E\r\n"
                              "  WHERE E.CODIGO_ESPECIE = 'DUP' AND EXISTS (SELECT 1 FROM VESKA_FIN.ESPECIE_TITULO_USUARIO U\r\n"
                              "        WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\r\n"
                              " UNION ALL\r\n"
                              " SELECT 2 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE FROM VESKA_FIN.ESPECIE_TITULO E\r\n"
                              "  WHERE E.CODIGO_ESPECIE = 'TIT' AND EXISTS (SELECT 1 FROM VESKA_FIN.ESPECIE_TITULO_USUARIO U\r\n"
                              "        WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\r\n"
                              " UNION ALL\r\n"
                              " SELECT 3 ORDEM, E.SEQUENCIAL_ESPECIE_TITULO, E.CODIGO_ESPECIE FROM VESKA_FIN.ESPECIE_TITULO E\r\n"
                              "  WHERE E.CODIGO_ESPECIE NOT IN ('DUP', 'TIT') AND EXISTS (SELECT 1\r\n"
                              "        FROM VESKA_FIN.ESPECIE_TITULO_USUARIO U\r\n"
                              "        WHERE U.ID_ESPECIE_TITULO = E.SEQUENCIAL_ESPECIE_TITULO AND U.USUARIO = :USUARIO)\r\n"
                              ") ORDER BY ORDEM");
    especie->ParamByName("USUARIO")->SetAsString(usuario_maiusculo());
    especie->Open();
    std::string codigo;
    // A user with no permitted species still gets a new row, with key 0 and no code; the species
    // must then be filled in, since BeforePost looks the code up again and checks the permission.
    if (especie->IsEmpty()) {
        t.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetAsInteger(0);
        t.FieldByName("CODIGO_ESPECIE")->Clear();
    } else {
        t.FieldByName("SEQUENCIAL_ESPECIE_TITULO")->SetValue(especie->FieldByName("SEQUENCIAL_ESPECIE_TITULO")->Value());
        codigo = especie->FieldByName("CODIGO_ESPECIE")->AsString();
        t.FieldByName("CODIGO_ESPECIE")->SetAsString(codigo);
    }
    // The description is looked up only when a species was found; otherwise it is set to an empty
    // string without a query.
    t.FieldByName("DESCRICAO_ESPECIE_TITULO")
        ->SetAsString(codigo.empty() ? std::string()
                                     : GetValorCampo("VESKA_FIN.ESPECIE_TITULO", "DESCRICAO", "CODIGO_ESPECIE", "",
                                                     Variant(codigo))
                                           .AsString());
    // The index follows the title's own company, unlike the collection site above, which follows
    // the session's company. A company without an index leaves the description empty.
    const Variant indice = GetValorCampo("VESKA_FIS.EMPRESA", "codigo_indice", "CODIGO_EMPRESA", "", empresa);
    t.FieldByName("CODIGO_INDICE")->SetValue(indice);
    t.FieldByName("DESCRICAO_INDICE")
        ->SetAsString(indice.IsNullOrEmpty()
                          ? std::string()
                          : GetValorCampo("VESKA_FIN.INDICE", "DESCRICAO", "CODIGO_INDICE", "", indice).AsString());
    // These fields borrow the format of VALOR at run time, so a change to that field's format
    // carries over to them on the next insert.
    const std::string formato = t.FieldByName("VALOR")->DisplayFormat;
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESPESAS", "ABATIMENTO"}) t.FieldByName(c)->DisplayFormat = formato;
    // In a TDateTime the fraction is the time of day. Keeping whole days matches
    // ValidaDataEmissao, which compares whole days.
    t.FieldByName("DATA_EMISSAO")->SetAsDateTime(std::floor(Date()));
}

// Decides which origins the user can pick on the detail screen, and does nothing while that screen
// does not exist. It runs after an edit starts and after a post, because the answer depends on the
// ORIGEM of the current row: a conversion title ("O") has the whole group locked, any other title
// just loses the conversion button.
void TF_Titulo_Pagar::RegrasOrigem() {
    if (!Detalhe) return;
    TcxDBRadioGroup& rg = *Detalhe->RG_Origem;
    if (Q_TituloPagar->FieldByName("ORIGEM")->AsString() == "O") {
        rg.SetEnabled(false);
    } else {
        rg.SetButtonEnabled(Detalhe->botao_conversao(), false);
    }
    // These buttons are switched off whatever the origin, so titles of these kinds cannot be
    // started by hand from the group.
    rg.SetButtonEnabled(Detalhe->botao_folha(), false);
    rg.SetButtonEnabled(2, false);
    Detalhe->desabilita_origem_avulso();
}

// Brings the row up to date when editing starts. The list may have been loaded before someone
// approved the title or moved its due date, so both are read again from the table and copied into
// the row.
void TF_Titulo_Pagar::Q_TituloPagarAfterEdit(TDataSet* DataSet) {
    DataSet->FieldByName("VALOR_LIQUIDO")->DisplayFormat = "##,###,##0.00";
    RegrasOrigem();
    // DECODE has no default here, so a code other than N, V, A or R gives a null SITUACAO.
    auto q = temporaria(this,
                        "SELECT /*PRG #4043*/ situacao_aprovacao, data_vencimento,\r\n"
                        "       DECODE(situacao_aprovacao, 'N', 'Pendente', 'V', 'Vistado', 'A', 'Aprovado',\r\n"
                        "              'R', 'Não Aprovado') situacao\r\n"
                        "  FROM VESKA_FIN.titulo_pagar WHERE sequencial_titulo_pagar = :sequencial");
    q->ParamByName("sequencial")->SetValue(DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
    // With no saved row to read, the values already in the dataset stay as they are.
    if (q->IsEmpty()) return;
    DataSet->FieldByName("SITUACAO_APROVACAO")->SetValue(q->FieldByName("situacao_aprovacao")->Value());
    DataSet->FieldByName("SITUACAO")->SetValue(q->FieldByName("situacao")->Value());
    TField* venc = DataSet->FieldByName("DATA_VENCIMENTO");
    // The due date is assigned only when it differs from the saved one, so an unchanged date is
    // not touched.
    if (venc->Value() != q->FieldByName("data_vencimento")->Value())
        venc->SetValue(q->FieldByName("data_vencimento")->Value());
}

// Gives how many days back an issue date may lie; 0 means the rule is off, which covers a
// parameter that is absent, empty or zero. The result is narrowed to 16 bits, so the parameter has
// to stay at or below 32767: 40000 would come out as -25536, which habilitarDataEmissao treats as
// off.
int TF_Titulo_Pagar::DiasEmissaoAvulso() {
    const Variant v = GetValorCampo("VESKA_FIS.PARAMETRO_CONTABIL", "VALOR_N", "NOME", "",
                                    Variant("p$dias_emissao_titulo_avulso"));
    if (v.IsNullOrEmpty() || v.AsFloat() == 0) return 0;
    return static_cast<int16_t>(v.AsInteger());
}

// True only for a title being inserted with origin "D" while a day limit is set. The parameter is
// tested last, so it is read from the database only when the first two conditions hold. Titles
// being edited are not subject to the date window.
bool TF_Titulo_Pagar::habilitarDataEmissao(TDataSet* DataSet) {
    return DataSet->State() == dsInsert && DataSet->FieldByName("ORIGEM")->AsString().substr(0, 1) == "D" &&
           DiasEmissaoAvulso() > 0;
}

// Accepts an issue date from today minus the limit up to today, both ends included. With a limit
// of 5 on 10 March, 5 to 10 March pass, while 4 and 11 March are refused. Where the rule does not
// apply it returns true at once. It reports the refusal itself but does not abort; stopping the
// post is left to BeforePost.
bool TF_Titulo_Pagar::ValidaDataEmissao(TDataSet* DataSet) {
    if (!habilitarDataEmissao(DataSet)) return true;
    const int dias = DiasEmissaoAvulso();
    const TDateTime hoje = std::floor(Date());
    const TDateTime primeira = hoje - dias;
    const TDateTime emissao = std::floor(DataSet->FieldByName("DATA_EMISSAO")->AsDateTime());
    if (emissao >= primeira && emissao <= hoje) {
        // Once accepted, the date is locked and greyed on the detail screen, so it cannot be moved
        // out of the window afterwards.
        if (Detalhe) {
            Detalhe->DBDateEdit1->SetEnabled(false);
            Detalhe->DBDateEdit1->Color = clBtnFace;
        }
        return true;
    }
    // Without an application object the message is skipped, but the date is still refused.
    if (TApplication* app = Application())
        app->MessageBox("Data de Emissão não permitida!\r Informe uma data entre " + DateToStr(primeira) + " e " +
                            DateToStr(hoje),
                        "Atenção", MB_ICONWARNING);
    return false;
}

// Derives the stored letter from the label shown: "%" gives "P", and anything else, an empty label
// included, gives "V".
void TF_Titulo_Pagar::AjustaTipoDesconto() {
    Q_TituloPagar->FieldByName("TIPO_DESCONTO")
        ->SetAsString(Q_TituloPagar->FieldByName("DESC_TIPO_DESCONTO")->AsString() == "%" ? "P" : "V");
}

// Checks the title and fills its derived fields before it is saved. The steps are written on the
// footing that recusa does not return, as later lines use values that the earlier checks have
// vetted. The order matters too: the species key is resolved before the permission check that
// binds it, and the issue date comes after the other checks on a new title.
void TF_Titulo_Pagar::Q_TituloPagarBeforePost(TDataSet* DataSet) {
    TDataSet& t = *DataSet;
    auto campo = [&t](const char* nome) { return t.FieldByName(nome); };
    if (campo("MODALIDADE_PAGAMENTO")->IsNull()) campo("MODALIDADE_PAGAMENTO")->SetAsString("00");
    // The supplier's name serves as proof that the supplier was found: a title without one is
    // refused, whatever code it carries.
    if (campo("RAZAO_SOCIAL_FORNECEDOR")->IsNull()) recusa("Fornecedor inexistente ou inativo!", mtError);

    // An unknown species code is refused by name, before anything is written.
    const std::string codigo_especie = campo("CODIGO_ESPECIE")->AsString();
    const Variant especie = GetValorCampo("VESKA_FIN.ESPECIE_TITULO", "sequencial_especie_titulo", "CODIGO_ESPECIE",
                                          "", Variant(codigo_especie));
    if (especie.IsNullOrEmpty())
        recusa("Espécie de título inexistente: \"" + codigo_especie + "\". Por favor, verifique!", mtError);
    // The code on the title decides and the key is overwritten from it, so a key left from an
    // earlier species cannot be saved or used in the permission check below.
    campo("SEQUENCIAL_ESPECIE_TITULO")->SetValue(especie);

    {
        auto q = temporaria(this, "SELECT VESKA_FIN.DESCRICAO_TITULO(:SEQUENCIAL) DESCRICAO FROM DUAL");
        q->ParamByName("SEQUENCIAL")->SetValue(campo("SEQUENCIAL_TITULO_PAGAR")->Value());
        q->Open();
        // The text from the database function is cut to its first 40 characters before it goes
        // into FAVORECIDO.
        campo("FAVORECIDO")->SetAsString(Copy(q->Fields[0]->AsString(), 1, 40));
    }

    // For origin "C" DOCUMENTO holds an enrolment number. It must be numeric, spaces around it
    // aside, and the enrolment must lead through its series and course to the title's own company.
    if (campo("ORIGEM")->AsString() == "C") {
        int64_t matricula = 0;
        if (!TryStrToInt64(Trim(campo("DOCUMENTO")->AsString()), matricula))
            recusa("A matrícula informada (\"" + campo("DOCUMENTO")->AsString() + "\") não é um número!", mtError);
        auto q = temporaria(this,
                            "SELECT /*PRG #4043*/ M.ID_CONTRATANTE FROM VESKA_ACAD.matricula M, VESKA_ACAD.serie S,\r\n"
                            "       VESKA_ACAD.curso C\r\n"
                            " WHERE M.Id_Serie = S.Id_Serie AND S.ID_CURSO = C.Id_Curso\r\n"
                            "   AND C.Codigo_Empresa = :EMPRESA AND M.id_matricula = :MATRICULA");
        q->ParamByName("EMPRESA")->SetValue(campo("CODIGO_EMPRESA")->Value());
        q->ParamByName("MATRICULA")->SetValue(Variant::FromInt64(matricula));
        q->Open();
        if (q->IsEmpty()) recusa("A matrícula informada não pertence a mesma empresa do título!", mtError);
    }

    // The limit on the due date is applied only while the detail screen holds cost rows for the
    // title.
    if (Detalhe && Detalhe->Q_Custo_Titulo_Pagar->Active() && !Detalhe->Q_Custo_Titulo_Pagar->IsEmpty()) {
        auto q = temporaria(this,
                            "SELECT /*PRG #4043*/ dias_vencimento_futuro_pagar LIMITE,\r\n"
                            "       TRUNC(:VENCIMENTO) - TRUNC(:EMISSAO) DIAS\r\n"
                            "  FROM VESKA_FIN.parametros WHERE codigo_empresa = :LOCAL");
        // TRUNC drops the times, so whole days are compared. With a limit of 30, a title issued on
        // 1 March may fall due on 31 March (30 days) but not on 1 April (31). The limit is that of
        // the collection site's company, not the title's, and zero or less means no limit.
        q->ParamByName("VENCIMENTO")->SetValue(campo("DATA_VENCIMENTO")->Value());
        q->ParamByName("EMISSAO")->SetValue(campo("DATA_EMISSAO")->Value());
        q->ParamByName("LOCAL")->SetValue(campo("CODIGO_EMPRESA_LOCAL")->Value());
        q->Open();
        if (!q->IsEmpty()) {
            const int limite = q->FieldByName("LIMITE")->AsInteger();
            if (limite > 0 && q->FieldByName("DIAS")->AsFloat() > limite)
                recusa("Data vencimento maior que " + IntToStr(limite) + " dias!", mtInformation);
        }
    }

    {
        // A supplier can be inactive in two places, its own record and the entity linked to it,
        // and either one stops the post. A supplier without an entity is judged by its own record
        // alone.
        auto q = temporaria(this,
                            "SELECT /*PRG #4043*/ situacao, id_entidade FROM VESKA_MAT.fornecedor\r\n"
                            " WHERE codigo_fornecedor = :FORNECEDOR");
        q->ParamByName("FORNECEDOR")->SetValue(campo("CODIGO_FORNECEDOR")->Value());
        q->Open();
        if (!q->IsEmpty()) {
            if (q->FieldByName("situacao")->AsString() == "I")
                recusa("ATENÇÃO: Este fornecedor está inativo !", mtError);
            TField* entidade = q->FieldByName("id_entidade");
            if (!entidade->IsNull() && EntidadeAtiva(entidade->AsFloat()) == 0)
                recusa("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
                       mtError);
        }
    }

    // An origin "T" title needs a contract unless it carries an exchange contract in either of the
    // two fields.
    if (campo("ORIGEM")->AsString() == "T" && campo("CONTRATO_CAMBIO")->AsInteger() == 0 &&
        campo("ID_CONTRATO_CAMBIO")->AsFloat() == 0) {
        if (campo("ID_CONTRATO")->AsFloat() == 0) recusa("É necessário informar o contrato !", mtWarning);
        // The contract must be of one of the three listed types. NVL puts the title's supplier in
        // place of a missing one, so a contract with no supplier of its own fits any supplier,
        // while one that names a supplier fits only that supplier.
        auto q = temporaria(this,
                            "SELECT /*PRG #4043*/ c.id_contrato FROM VESKA_FIN.contrato c, VESKA_FIN.tipo_contrato t\r\n"
                            " WHERE t.id_tipo_contrato = c.id_tipo_contrato AND t.tipo IN ('FO', 'DP', 'CG')\r\n"
                            "   AND c.id_contrato = :CONTRATO\r\n"
                            "   AND NVL(c.codigo_fornecedor, :FORNECEDOR) = :FORNECEDOR");
        q->ParamByName("CONTRATO")->SetValue(campo("ID_CONTRATO")->Value());
        q->ParamByName("FORNECEDOR")->SetValue(campo("CODIGO_FORNECEDOR")->Value());
        q->Open();
        if (q->IsEmpty()) recusa("Este contrato não pertence a este fornecedor !", mtWarning);
    }

    // The occurrences are read again with this title's key, and their figure replaces whatever
    // ABATIMENTO holds. No figure counts as zero, so a rebate typed by hand without an occurrence
    // behind it goes back to 0.
    Q_Ocorrencias->Close();
    Q_Ocorrencias->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(campo("SEQUENCIAL_TITULO_PAGAR")->Value());
    Q_Ocorrencias->Open();
    const Currency abatimento =
        Q_Ocorrencias->Fields[0]->IsNull() ? Currency() : Q_Ocorrencias->Fields[0]->AsCurrency();
    if (campo("ABATIMENTO")->AsCurrency() != abatimento) campo("ABATIMENTO")->SetAsCurrency(abatimento);

    // Reopening the list makes the check use the companies allowed now rather than when the screen
    // opened. The title's company and its collection site must both be in it.
    Q_ValidaEmpresa->Close();
    Q_ValidaEmpresa->Open();
    if (!Q_ValidaEmpresa->Locate("CODIGO_EMPRESA", campo("CODIGO_EMPRESA")->Value()))
        recusa("Empresa não permitida para este usuário! ", mtError);
    if (!Q_ValidaEmpresa->Locate("CODIGO_EMPRESA", campo("CODIGO_EMPRESA_LOCAL")->Value()))
        recusa("Local de Cobrança não permitido para este usuário! ", mtError);

    // This check and the species one show the message and abort separately, so that the focus can
    // move to the field at fault in between: Abort throws, and nothing after it would run.
    if (campo("DESCONTO")->AsCurrency() != Currency() && campo("DATA_DESCONTO")->IsNull()) {
        MessageDlg("Foi informado Desconto para este Título mas não foi informado a Data Limite do Desconto. Por "
                   "favor, verifique!",
                   mtError, {mbOK});
        // CanFocus is asked first because giving the focus to a hidden or disabled control raises
        // an error of its own.
        if (Detalhe && Detalhe->DBDateEdit4->CanFocus()) Detalhe->DBDateEdit4->SetFocus();
        Abort();
    }

    {
        // Uses the species key resolved above, so the permission is tested for the code now on the
        // title, even if it was changed after the insert proposed one.
        auto q = temporaria(this,
                            "SELECT /*PRG #4043*/ 1 FROM VESKA_FIN.ESPECIE_TITULO_USUARIO\r\n"
                            " WHERE ID_ESPECIE_TITULO = :ESPECIE AND USUARIO = :USUARIO");
        q->ParamByName("ESPECIE")->SetValue(campo("SEQUENCIAL_ESPECIE_TITULO")->Value());
        q->ParamByName("USUARIO")->SetAsString(usuario_maiusculo());
        q->Open();
        if (q->IsEmpty()) {
            MessageDlg("Espécie de título não permitida para o usuário! Por favor, verifique!", mtError, {mbOK});
            if (Detalhe && Detalhe->DBEdit15->CanFocus()) Detalhe->DBEdit15->SetFocus();
            Abort();
        }
    }

    AjustaTipoDesconto();
    // Accepting the date also locks its field, so this comes after the checks a new title can
    // fail; the one refusal further down applies only to titles being edited. Moved earlier, it
    // could leave the date locked on a title that is then refused.
    if (!ValidaDataEmissao(DataSet)) Abort();

    // Without a payee there is no pair of supplier and payee to look an account up for, so an
    // account kept from an earlier payee is removed.
    if (campo("CODIGO_FAVORECIDO")->AsFloat() <= 0) {
        campo("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
        return;
    }
    // Finds the account that the supplier's entity keeps in favour of the payee's entity. If
    // several match, the lowest key wins: of accounts 12 and 30, 12 is taken. If none matches, the
    // field is cleared, so the account of a former payee does not remain.
    auto conta = temporaria(this,
                            "SELECT /*PRG #4043*/ CCE.ID_CONTA_CORRENTE_ENTIDADE\r\n"
                            "  FROM VESKA_FIN.CONTA_CORRENTE_ENTIDADE CCE, VESKA_MAT.FORNECEDOR F, VESKA_MAT.FORNECEDOR FAV\r\n"
                            " WHERE CCE.ID_ENTIDADE = F.ID_ENTIDADE AND F.CODIGO_FORNECEDOR = :FORNECEDOR\r\n"
                            "   AND CCE.ID_ENTIDADE_FAVORECIDO = FAV.ID_ENTIDADE AND FAV.CODIGO_FORNECEDOR = :FAVORECIDO\r\n"
                            " ORDER BY CCE.ID_CONTA_CORRENTE_ENTIDADE");
    conta->ParamByName("FORNECEDOR")->SetValue(campo("CODIGO_FORNECEDOR")->Value());
    conta->ParamByName("FAVORECIDO")->SetValue(campo("CODIGO_FAVORECIDO")->Value());
    conta->Open();
    if (conta->IsEmpty())
        campo("ID_CONTA_CORRENTE_ENTIDADE")->Clear();
    else
        campo("ID_CONTA_CORRENTE_ENTIDADE")->SetValue(conta->Fields[0]->Value());
    // A changed payee is refused on an approved title. The approval is read from the table, not
    // from the row, so one granted while the title was being edited still counts.
    if (t.State() == dsEdit && campo("CODIGO_FAVORECIDO")->Value() != campo("CODIGO_FAVORECIDO")->OldValue()) {
        const Variant situacao = GetValorCampo("VESKA_FIN.TITULO_PAGAR", "situacao_aprovacao", "SEQUENCIAL_TITULO_PAGAR",
                                               "", campo("SEQUENCIAL_TITULO_PAGAR")->Value());
        if (situacao.AsString() == "A")
            recusa("Atenção! O Favorecido não pode ser alterado com o Título Aprovado, caso necessário desfaça o "
                   "processo de aprovação!",
                   mtError);
    }
}

// Follow-up work that belongs to the detail screen, skipped when there is none. The costs are
// generated here because the title has been posted by then.
void TF_Titulo_Pagar::Q_TituloPagarAfterPost(TDataSet* DataSet) {
    if (!Detalhe) return;
    Detalhe->GeraCustoTituloPagar();
    // With data replication on, a title posted with a company keeps it: the field becomes
    // read-only and its button is disabled.
    if (parametro_um("utiliza_replicacao_dados") && !DataSet->FieldByName("CODIGO_EMPRESA")->IsNull()) {
        Detalhe->DBEdit20->ReadOnly = true;
        Detalhe->DBEdit20->Color = clBtnFace;
        Detalhe->b_Empresa->SetEnabled(false);
    }
    // The origin may have changed in this post, so the buttons are set again for the saved value.
    RegrasOrigem();
}

// Refuses the deletion in stages: by origin, then by payments and batches, and last by approval
// records. Returning normally is what lets the deletion go on.
void TF_Titulo_Pagar::Q_TituloPagarBeforeDelete(TDataSet* DataSet) {
    const std::string origem = DataSet->FieldByName("ORIGEM")->AsString();
    if (origem == "M" || origem == "T" || origem == "A" || origem == "O")
        recusa("Atenção! Só é permitido excluir Títulos de Origem Notas de Entrada, Contratos, Adiantamentos e "
               "Conversão por suas respectivas Telas!",
               mtInformation);
    RecusaExclusaoReferenciada(DataSet);
    // With approvals switched off, approval records left from earlier do not hold the title.
    if (!parametro_um("APROVACAO_PAGAMENTO")) return;
    auto q = temporaria(this,
                        "SELECT /*PRG #4043*/ tipo, COUNT(*) QUANTIDADE FROM VESKA_FIN.titulo_pagar_aprovacao\r\n"
                        " WHERE sequencial_titulo_pagar = :SEQUENCIAL GROUP BY tipo");
    q->ParamByName("SEQUENCIAL")->SetValue(DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
    // The types are gathered from all rows before anything is refused, so the message does not
    // depend on the order of the rows. A title with both "R" and "A" records is reported as
    // approved.
    bool a = false, v = false, r = false;
    for (q->First(); !q->Eof(); q->Next()) {
        const std::string tipo = q->FieldByName("tipo")->AsString();
        a = a || tipo == "A";
        v = v || tipo == "V";
        r = r || tipo == "R";
    }
    if (a) recusa("Atenção! Não é permitido excluir um título já aprovado!", mtInformation);
    if (v) recusa("Atenção! Não é permitido excluir um título já vistado!", mtInformation);
    if (r) recusa("Atenção! Não é permitido excluir um título reprovado!", mtInformation);
}

// Stops the deletion of a title that has payments or sits in an electronic payment batch, and
// names the reason to the user. It returns only when neither is found; BeforeDelete calls it
// whether or not approvals are in use.
void TF_Titulo_Pagar::RecusaExclusaoReferenciada(TDataSet* DataSet) {
    const Variant chave = DataSet->FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    const std::string titulo = "O título " + DataSet->FieldByName("NUMERO_TITULO")->AsString();
    auto pagamentos = temporaria(this,
                                 "SELECT /*PRG #4043*/ COUNT(*) FROM VESKA_FIN.PAGAMENTO_TITULO"
                                 " WHERE SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL");
    pagamentos->ParamByName("SEQUENCIAL")->SetValue(chave);
    pagamentos->Open();
    // The wording follows the count: 1 gives "há um pagamento registrado", 3 gives "há 3
    // pagamentos registrados".
    if (const int n = pagamentos->Fields[0]->AsInteger(); n > 0)
        recusa("Atenção! " + titulo + " não pode ser excluído: " +
                   (n == 1 ? std::string("há um pagamento registrado") : "há " + IntToStr(n) + " pagamentos registrados") +
                   " para ele.",
               mtInformation);
    // A cancelled item has left its batch; an item still in a batch holds the title, the bank's
    // refusal included (it stays there as the bank's answer).
    if (const auto lote = payables::pagamento_do_titulo(chave, true))
        recusa("Atenção! " + titulo + " não pode ser excluído: está no lote de pagamento eletrônico " + lote->lote +
                   (lote->arquivo.empty() ? std::string() : ", na remessa " + lote->arquivo) + ".",
               mtInformation);
}

// Writes one audit record when the audit parameter is set and not zero. The block commits by
// itself, and in Oracle a COMMIT ends the whole transaction of its session, so call this only when
// other work pending on the same connection may be committed as well.
void TF_Titulo_Pagar::Registra_Log_Veska(std::string& Log, const std::string& Acao, const std::string& Form) {
    const Variant ativa = GetParametroConfig("ativa_log_auditoria");
    if (!ativa.IsNullOrEmpty() && ativa.AsFloat() != 0) {
        try {
            auto q = temporaria(this,
                                "BEGIN INSERT INTO VESKA.LOG_VESKA (USUARIO, DATA, FORM, ACTION, OBSERVACAO)"
                                " VALUES (USER, SYSDATE, :FORM, :ACAO, :LOG); COMMIT; END;");
            q->ParamByName("FORM")->SetAsString(Form);
            q->ParamByName("ACAO")->SetAsString(Acao);
            q->ParamByName("LOG")->SetAsString(Log);
            q->ExecSQL();
        } catch (const std::exception&) {
            // The audit write never stops the screen.
        }
    }
    // The caller's text is emptied in every case, with auditing off or the insert failed too, so
    // the next entry starts blank. A caller that still needs the text must copy it before the
    // call.
    Log.clear();
}
