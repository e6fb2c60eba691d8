// TF_Titulo_Pagar_Detalhe: the rules a cost row passes before it is stored, in their order; the
// first that fails shows why and aborts, the row staying as typed in its editor. Under the
// unified chart of accounts the commitment names a ledger account, and the row's editor keeps
// that account (Q_ContaContabil) for these rules.
#include <cmath>
#include <string>

#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/costs/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/costs/cost_queries.h"
#include "payables/temporary_query.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace {

using payables::temporaria;
using namespace payables::costs;

// A row's commitment, object and title company, bound into each rule's statement.
struct Linha {
    Variant empenho, objeto, empresa;
};

bool existe(TComponent* owner, const std::string& sql, const Linha& l, const Variant& conta = Variant::Null()) {
    auto q = temporaria(owner, sql);
    auto numero = [&](const char* nome, const Variant& v) {
        if (TParam* p = q->Params.FindParam(nome)) {
            p->DataType = ftFloat;
            p->SetValue(v.IsNullOrEmpty() ? Variant::Null() : Variant(v.AsFloat()));
        }
    };
    numero("codigo_empenho", l.empenho);
    numero("codigo_objeto_custo", l.objeto);
    numero("codigo_empresa", l.empresa);
    numero("codigo_conta_contabil", conta);
    q->Open();
    return !q->IsEmpty() && q->Fields[0]->AsInteger() > 0;
}

[[noreturn]] void recusa(const std::string& texto, TMsgDlgType tipo = mtWarning) {
    MessageDlg(texto, tipo, {mbOK});
    Abort();
}

const std::string kObjetosUsuario = std::string("(") + kObjetosDoUsuario + ")";

// Without the unified chart: commitment C carries, in the company, one of the user's objects.
const std::string kEmpenhoDoUsuario =
    "SELECT COUNT(*) FROM VESKA_GER.EMPENHO_CONTA EC\r\n"
    "  JOIN VESKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO\r\n"
    " WHERE EC.CODIGO_EMPENHO = :codigo_empenho AND EC.CODIGO_EMPRESA = :codigo_empresa\r\n"
    "   AND EC.CODIGO_OBJETO_CUSTO IN " + kObjetosUsuario;
// With it: the user's active objects tied to the account whose CONTA is C.
const std::string kContaDoUsuario =
    "SELECT COUNT(*) FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
    "  JOIN VESKA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL\r\n"
    "  JOIN VESKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO\r\n"
    " WHERE C.CONTA = :codigo_empenho AND O.ATIVO = 1 AND CO.CODIGO_OBJETO_CUSTO IN " + kObjetosUsuario;
// The row's object among those: tied to C in the company, or to C's account.
const std::string kObjetoDoUsuario = kEmpenhoDoUsuario + "\r\n   AND EC.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo";
const std::string kObjetoDaConta = kContaDoUsuario + "\r\n   AND CO.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo";

}  // namespace

bool TF_Titulo_Pagar_Detalhe::custo_segue_nota() {
    TQuery& t = *tabela();
    if (t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull() || t.FieldByName("ORIGEM")->AsString() != "M") return false;
    const Variant inicio = GetParametroConfig("Data_Sistema_Custo_NE");
    if (inicio.IsNullOrEmpty()) return false;
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ ORIGEM, DATA_ENTRADA FROM VESKA_MAT.NOTA_ENTRADA"
                        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA");
    q->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetValue(t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q->Open();
    return !q->IsEmpty() && q->FieldByName("ORIGEM")->AsString() == "M" && !q->FieldByName("DATA_ENTRADA")->IsNull() &&
           inicio.AsDateTime() <= q->FieldByName("DATA_ENTRADA")->AsDateTime();
}

namespace {

[[noreturn]] void recusa_pela_nota() {
    recusa("Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de Notas de Entrada, "
           "é necessário ajustar a Distribuição Financeira da Nota!",
           mtError);
}

}  // namespace

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforeDelete(TDataSet*) {
    if (custo_segue_nota()) recusa_pela_nota();
}

void TF_Titulo_Pagar_Detalhe::Q_Custo_Titulo_PagarBeforePost(TDataSet* DataSet) {
    TQuery& t = *tabela();
    TF_Titulo_Pagar_Detalhe_Custo& editor = *F_Titulo_Pagar_Detalhe_Custo;
    const bool unificado = plano_contas_unificado == 1;
    TField* empenho = DataSet->FieldByName("CODIGO_EMPENHO");
    TField* objeto = DataSet->FieldByName("CODIGO_OBJETO_CUSTO");
    const Linha l{empenho->Value(), objeto->Value(), t.FieldByName("CODIGO_EMPRESA")->Value()};
    const bool com_objeto = !objeto->IsNull();
    // The account of the commitment as it is now, whatever exit ran last.
    if (unificado) editor.CarregaContaContabil(empenho->AsFloat());
    const bool varios_objetos = editor.PossuiObjetoCusto() > 1;

    // 0. The distribution never passes the title's value: the row may take at most what the
    // other stored rows leave. A row that lowers a total already above it passes.
    {
        auto q = temporaria(this,
                            "SELECT /*PRG #4044*/ NVL(SUM(VALOR), 0) FROM VESKA_FIN.CUSTO_TITULO_PAGAR\r\n"
                            " WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial AND ID_CUSTO_TITULO_PAGAR <> :id");
        q->ParamByName("sequencial")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
        q->ParamByName("id")->SetValue(DataSet->FieldByName("ID_CUSTO_TITULO_PAGAR")->Value());
        q->Open();
        const Currency outros = Currency::FromDouble(q->Fields[0]->AsFloat());
        TField* valor = DataSet->FieldByName("VALOR");
        const Currency titulo = t.FieldByName("VALOR")->AsCurrency();
        const Currency depois = outros + valor->AsCurrency();
        const Currency antes =
            outros + (DataSet->State() == dsInsert ? Currency() : Currency::FromDouble(valor->OldValue().AsFloat()));
        if (depois > titulo && depois > antes) {
            const Currency resta = titulo > outros ? titulo - outros : Currency();
            if (editor.DBEdit1->CanFocus()) editor.DBEdit1->SetFocus();
            recusa("Atenção! O valor " + dinheiro(valor->AsCurrency()) + " passa do valor do título (" + dinheiro(titulo) +
                   "): restam " + dinheiro(resta) + " a serem distribuídos.");
        }
    }

    // 1. The commitment and the object are the user's, unless the billing method skips that.
    if (GetParametroConfig("calculo_faturamento").AsString() != "METODO_C") {
        if (!existe(this, unificado ? kContaDoUsuario : kEmpenhoDoUsuario, l)) {
            if (!unificado) recusa("Empenho Inexistente ou não permitido para o usuário!");
            if (varios_objetos) recusa("Conta Contábil Inexistente ou não permitida para o usuário!");
        }
        if (com_objeto && !existe(this, unificado ? kObjetoDaConta : kObjetoDoUsuario, l)) {
            if (!unificado) recusa("Objeto Custo Inexistente ou não permitido para o usuário!");
            if (varios_objetos)
                recusa("Objeto Custo não permitido para o usuário ou Objeto de Custo não configurado para a conta, "
                       "verifique no Plano de Contas Unificado, aba Objeto Custo!");
        }
    }
    // 2. The commitment carries the object.
    if (!unificado) {
        if (!existe(this,
                    "SELECT COUNT(*) FROM VESKA_GER.EMPENHO_CONTA EC\r\n"
                    "  JOIN VESKA_GER.EMPENHO E ON E.CODIGO_EMPENHO = EC.CODIGO_EMPENHO\r\n"
                    " WHERE EC.CODIGO_EMPENHO = :codigo_empenho AND EC.CODIGO_EMPRESA = :codigo_empresa\r\n"
                    "   AND EC.CODIGO_OBJETO_CUSTO = NVL(:codigo_objeto_custo, 0)\r\n"
                    "   AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1",
                    l))
            recusa("Empenho não cadastrado ou não permitido para o objeto de custo!");
    } else if (varios_objetos && !existe(this,
                                         "SELECT COUNT(*) FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
                                         "  JOIN VESKA_FIS.CONTA_CONTABIL C ON C.CODIGO_CONTA_CONTABIL = CO.CODIGO_CONTA_CONTABIL\r\n"
                                         " WHERE C.CONTA = :codigo_empenho AND CO.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo",
                                         l)) {
        recusa("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    }
    // 3. The object is the user's.
    if (com_objeto && (!unificado || varios_objetos) &&
        !existe(this, unificado ? kObjetoDaConta : kObjetoDoUsuario, l))
        recusa("Objeto Custo não cadastrado ou não permitido para o usuário!");
    // 4. The commitment's group is of expenses or non-operating.
    if (!existe(this,
                "SELECT COUNT(*) FROM VESKA_GER.EMPENHO E\r\n"
                "  JOIN VESKA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO\r\n"
                " WHERE E.CODIGO_EMPENHO = :codigo_empenho AND G.TIPO IN ('D', 'I')",
                l))
        recusa("O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !", mtError);
    // 5. The title's term against the site's minimum, or the commitment's own.
    {
        auto q = temporaria(this,
                            "SELECT /*PRG #4044*/ DIAS_MINIMO_VENCIMENTO, TRUNC(:VENCIMENTO) - TRUNC(:EMISSAO) DIAS\r\n"
                            "  FROM VESKA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :LOCAL");
        q->ParamByName("VENCIMENTO")->SetValue(t.FieldByName("DATA_VENCIMENTO")->Value());
        q->ParamByName("EMISSAO")->SetValue(t.FieldByName("DATA_EMISSAO")->Value());
        q->ParamByName("LOCAL")->SetValue(t.FieldByName("CODIGO_EMPRESA_LOCAL")->Value());
        q->Open();
        int minimo = q->IsEmpty() || !t.FieldByName("DATA_BAIXA")->IsNull() ? 0 : q->Fields[0]->AsInteger();
        const double dias = q->IsEmpty() ? 0 : q->Fields[1]->AsFloat();
        auto e = temporaria(this,
                            "SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1)\r\n"
                            "  FROM VESKA_FIN.PARAMETROS P JOIN VESKA_FIN.PARAMETROS_EMPENHO PE ON PE.ID_PARAMETRO = P.ID_PARAMETRO\r\n"
                            " WHERE P.CODIGO_EMPRESA = :codigo_empresa AND PE.CODIGO_EMPENHO = :codigo_empenho");
        e->ParamByName("codigo_empresa")->SetValue(l.empresa);
        e->ParamByName("codigo_empenho")->SetValue(l.empenho);
        e->Open();
        if (e->Fields[0]->AsInteger() >= 0) minimo = e->Fields[0]->AsInteger();
        if (minimo > 0 && dias < minimo &&
            VerificaLiberacaoVencimento(t.FieldByName("CODIGO_EMPRESA")->AsFloat(),
                                        t.FieldByName("CODIGO_FORNECEDOR")->AsFloat(),
                                        t.FieldByName("NUMERO_TITULO")->AsString(), UpperCase(Trim(GetUsuario())),
                                        t.FieldByName("DATA_VENCIMENTO")->AsDateTime()) == 0)
            recusa("O prazo de vencimento deve ser maior que " + IntToStr(minimo) + " dias!", mtInformation);
    }
    // 6. Under the unified chart, the account takes the objects it allows and must be one the
    // financial module posts to.
    if (unificado) {
        editor.verifica_conta_contabil(empenho->AsFloat());
        const Variant conta = editor.CodigoContaContabil();
        if (editor.PossuiObjetoCusto() >= 1 &&
            !existe(this,
                    "SELECT COUNT(*) FROM VESKA_FIS.CONTA_CONTABIL_OBJETO_CUSTO CO\r\n"
                    "  JOIN VESKA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = CO.CODIGO_OBJETO_CUSTO\r\n"
                    " WHERE CO.CODIGO_CONTA_CONTABIL = :codigo_conta_contabil\r\n"
                    "   AND CO.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo AND O.ATIVO = 1",
                    Linha{l.empenho, objeto->Value(), l.empresa}, conta))
            recusa("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ", mtError);
        if (editor.PossuiCentroCusto() == 0) objeto->Clear();
        if (!empenho->IsNull() &&
            !existe(this, std::string("SELECT COUNT(*)\r\n") + kEmpenhosPlanoUnificado + "   AND E.CODIGO_EMPENHO = :codigo_empenho",
                    l))
            recusa("Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de "
                   "Plano de Contas! ",
                   mtError);
    }
    // 7. The rows of a title that follows its incoming invoice are the invoice's.
    auto mudou = [](TField* f) {
        const Variant antes = f->OldValue();
        return antes.IsNullOrEmpty() != f->IsNull() || antes.AsFloat() != f->AsFloat();
    };
    if (custo_segue_nota() && (DataSet->State() == dsInsert || mudou(empenho) || mudou(objeto))) recusa_pela_nota();
    // 8. The history's key by its code.
    DataSet->FieldByName("ID_HISTORICO")->SetValue(
        GetValorCampo("VESKA_FIS.HISTORICO", "ID_HISTORICO", "CODIGO_HISTORICO", "",
                      DataSet->FieldByName("CODIGO_HISTORICO")->Value()));
}
