/*
 * Composes the receipt statements of payable titles and runs the small dialog that asks for their
 * payment date. The constructor builds the SQL text once; the date enters only when Q_Recibo is
 * opened, as its BeforeOpen hook reads the dialog's edit and binds the parameters. The edit is
 * therefore the shared state between the prompt and the query: the OK handler only checks that it
 * holds some date, and the hook reads it again and judges its range. The usual order is prompt,
 * mrOk, then opening the query.
 */
#include "payables/U_Titulo_Pagar_DataPagamento.h"

#include <cmath>

#include "payables/screen_parts.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace {

using payables::consulta;

// The company, its address lines as the receipt header writes them.
const char* const kEmpresaColunas =
    "SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.UF,\n"
    "       E.ENDERECO || ' ' || E.NUMERO \"Filial\",\n"
    "       E.CIDADE || '-' || E.CEP \"Endereço\",\n"
    "       E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF, E.FONE FAX, E.CGC,\n";

// Day, month name in capitals and year of a date expression: "05 de MARÇO de 2026".
std::string data_extenso(const std::string& d) {
    // The expression d is pasted into the text three times, so it must give the same value each
    // time it is evaluated. The CASE spells the months itself, which keeps them Portuguese
    // whatever language the database session uses. ELSE covers '12', but it would also catch a
    // null date, so the expression passed in must not be null; recibo_sql wraps :data in NVL with
    // SYSDATE for that.
    return "TO_CHAR(" + d + ", 'DD') || ' de ' || CASE TO_CHAR(" + d +
           ", 'MM') WHEN '01' THEN 'JANEIRO' WHEN '02' THEN 'FEVEREIRO' WHEN '03' THEN 'MARÇO'"
           " WHEN '04' THEN 'ABRIL' WHEN '05' THEN 'MAIO' WHEN '06' THEN 'JUNHO' WHEN '07' THEN 'JULHO'"
           " WHEN '08' THEN 'AGOSTO' WHEN '09' THEN 'SETEMBRO' WHEN '10' THEN 'OUTUBRO'"
           " WHEN '11' THEN 'NOVEMBRO' ELSE 'DEZEMBRO' END || ' de ' || TO_CHAR(" + d + ", 'YYYY')";
}

// A payee column: the customer's when the title has one, else the supplier's.
std::string favorecido(const std::string& coluna) {
    // The title's own customer code decides, not whether the join found a customer: a code without
    // a matching CLIENTE row gives null, never the supplier's value. The text relies on the
    // aliases T, C and F of recibo_sql.
    return "CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C." + coluna + " ELSE F." + coluna + " END";
}

std::string recibo_sql() {
    // Customer first, then supplier, the same precedence as favorecido, so the code and the name
    // columns describe the same party.
    const std::string codigo = "NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR)";
    const std::string pessoa = favorecido("TIPO_PESSOA"), cgc = favorecido("CGC");
    // Opens a CASE without an ELSE, so phone and bank columns stay null for a customer. Each use
    // has to close it with its own END.
    const std::string so_fornecedor = "CASE WHEN T.CODIGO_CLIENTE IS NULL THEN ";
    const std::string colunas =
        data_extenso("NVL(:data, SYSDATE)") + " ATUAL_EMISSAO,\n"
        "       T.CODIGO_EMPRESA, " + pessoa + " TIPO_PESSOA, " + codigo + " CODIGO_FORNECEDOR,\n"
        "       " + favorecido("RAZAO_SOCIAL") + " RAZAO_SOCIAL_FORNECEDOR,\n"
        "       " + favorecido("ENDERECO") + " || ' ' || " + favorecido("NUMERO") + " ENDERECO_FORNECEDOR,\n"
        "       " + favorecido("UF") + " UF, " + favorecido("CIDADE") + " CIDADE_FORNECEDOR, " + cgc + " CNPJ,\n"
        "       " + so_fornecedor + "F.FONE END FONE, " + so_fornecedor + "F.CODIGO_BANCO END CODIGO_BANCO,\n"
        "       " + so_fornecedor + "F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END CODIGO_AGENCIA,\n"
        "       " + so_fornecedor +
        "F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE END CONTA_CORRENTE_FORNECEDOR,\n"
        "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,\n"
        "       CASE WHEN " + pessoa + " = 'J' THEN VESKA.FORMATA_CNPJ(" + cgc + ") ELSE VESKA.FORMATA_CPF(" + cgc +
        ") END CGC,\n"
        "       VESKA_FIN.pkg_Titulo_pagar.concatena_numero_titulo(" + codigo + ", :data) numero_titulo,\n"
        "       VESKA_FIN.pkg_Titulo_pagar.concatena_data_emissao(" + codigo + ", :data) EMISSAO,\n"
        "       VESKA_FIN.pkg_Titulo_pagar.concatena_data_vencimento(" + codigo + ", :data) vencimento,\n"
        "       VESKA_FIN.pkg_Titulo_pagar.CONCATENA_OBS_TITULO_RECIBO(" + codigo + ", :data) observacao,\n";
    const std::string liquidada = "CASE WHEN T.DATA_BAIXA IS NOT NULL THEN 1 ELSE 0 END";
    // Three conditions can drop a chosen title without any message: its company is not among the
    // permitted ones, LISTA_VALOR_LIQUIDADO is not 'N', or the layout is LAYOUT_C or LAYOUT_D and
    // no payment falls on :data. NVL turns a missing configuration into '-', because a null would
    // make NOT IN unknown and wrongly demand a payment. TRUNC on both sides compares whole days,
    // so a payment at 14:30 matches its date. With a null :data the EXISTS finds nothing, and
    // those two layouts return no rows.
    return "SELECT " + colunas +
           "       SUM(T.VALOR) valor_titulo,\n"
           "       SUM(VESKA_FIN.VALOR_LIQUIDO_PAGAR(T.SEQUENCIAL_TITULO_PAGAR)) VALOR_LIQUIDO,\n"
           "       " + liquidada + " BAIXA_LIQUIDADA\n"
           "  FROM VESKA_FIN.TITULO_PAGAR T\n"
           "  JOIN VESKA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
           "  LEFT JOIN VESKA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
           "  LEFT JOIN VESKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
           " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VESKA.CLAUSULA_IN WHERE CHAVE = 0)\n"
           "   AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VESKA.EMPRESAS_PERMITIDAS)\n"
           "   AND :LISTA_VALOR_LIQUIDADO = 'N'\n"
           "   AND (NVL((SELECT IMPRIME_RECIBO_PAGAR FROM VESKA.CONFIG_VESKA), '-') NOT IN ('LAYOUT_C', 'LAYOUT_D')\n"
           "        OR EXISTS (SELECT 1 FROM VESKA_FIN.PAGAMENTO_TITULO P\n"
           "                    WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           "                      AND TRUNC(P.DATA_PAGAMENTO) = TRUNC(:data)))\n"
           " GROUP BY " + codigo + ", T.CODIGO_EMPRESA, " + liquidada + "\n"
           " ORDER BY " + codigo + ", T.CODIGO_EMPRESA, " + liquidada;
}

}  // namespace

TF_Titulo_Pagar_DataPagamento::TF_Titulo_Pagar_DataPagamento(TComponent* AOwner) : TFilter(AOwner) {
    Name = "F_Titulo_Pagar_DataPagamento";
    Caption = "Informe a data";
    Width = 347;
    Height = 174;
    Label1 = new TLabel(this);
    Label1->Name = "Label1";
    Label1->Caption = "Data Pagamento";
    Label1->SetParent(this);
    data_pagamento = new TDateEdit(this);
    data_pagamento->Name = "data_pagamento";
    data_pagamento->SetParent(this);
    Extenso1 = new TExtenso(this);
    Extenso1->Name = "Extenso1";

    // Both company queries end with this text, so each needs CODIGO_EMPRESA set before it is
    // opened. kEmpresaColunas ends in a comma, so at least one more column must stand between the
    // two pieces.
    const std::string empresa = " FROM VESKA_FIS.EMPRESA E WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";
    Q_Empresa_Report = consulta(
        this, "Q_Empresa_Report",
        std::string(kEmpresaColunas) +
            "       CASE WHEN E.TIPO_PESSOA = 'J' THEN VESKA.FORMATA_CNPJ(E.CGC) ELSE VESKA.FORMATA_CPF(E.CGC) END"
            " CGC_FORMATADO,\n"
            "       E.INSCRICAO_ESTADUAL, VESKA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_FORMATADO\n" +
            empresa);
    Q_Firma = consulta(this, "Q_Firma", std::string(kEmpresaColunas) + "       E.INSCRICAO_ESTADUAL\n" + empresa);
    Q_Recibo = consulta(this, "Q_Recibo", recibo_sql());
    // The parameters are bound at each opening, so a date changed while the query is open takes
    // effect only after closing and reopening it.
    Q_Recibo->BeforeOpen = [this](TDataSet* d) { Q_ReciboBeforeOpen(d); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
}

// Has to run before Q_Recibo is opened: the statement returns rows only while this flag is 'N',
// and nothing else here sets it.
void TF_Titulo_Pagar_DataPagamento::FormCreate(TObject*) { v_lista_valor_liquidado = "N"; }

// Text that cannot be converted and an edit without a date both end up as 0. In that case the
// modal result is left unset, so the dialog stays open with the focus back on the date.
void TF_Titulo_Pagar_DataPagamento::B_OKClick(TObject*) {
    TDateTime dia = 0;
    try {
        dia = data_pagamento->Date();
    } catch (const EConvertError&) {
        dia = 0;
    }
    if (dia == 0) {
        MessageDlg("Informe uma data válida !", mtError, {mbOK});
        data_pagamento->SetFocus();
        return;
    }
    SetModalResult(mrOk);
}

// The edit keeps whatever was typed, and Q_ReciboBeforeOpen would still use it, so the caller must
// look at the modal result before opening the receipt.
void TF_Titulo_Pagar_DataPagamento::B_CancelaClick(TObject*) { SetModalResult(mrCancel); }

// A date outside 1970 to ten years ahead is taken for none: the receipt is then dated by the
// server and no title counts as paid on it.
void TF_Titulo_Pagar_DataPagamento::Q_ReciboBeforeOpen(TDataSet*) {
    // Unlike the OK handler, a failed conversion is not reported here; it leads to a null
    // parameter and the opening goes on.
    TDateTime dia = 0;
    try {
        dia = data_pagamento->Date();
    } catch (const EConvertError&) {
        dia = 0;
    }
    TParam* data = Q_Recibo->ParamByName("data");
    // The upper bound is 3650 days, slightly less than ten calendar years: on 1 March 2026 the
    // last accepted day is 27 February 2036. The floor drops any time of day, leaving midnight of
    // the chosen date.
    if (dia != 0 && dia >= EncodeDate(1970, 1, 1) && dia - Date() <= 3650)
        data->SetAsDateTime(std::floor(dia));
    else {
        // A null carries no type of its own, so the parameter is marked as a date explicitly for
        // the binding.
        data->Clear();
        data->DataType = ftDateTime;
    }
    Q_Recibo->ParamByName("LISTA_VALOR_LIQUIDADO")->SetAsString(v_lista_valor_liquidado);
}
