/*
 * Runs the title query on the screen's own Q_Impressao_Duplicata and lays out one form in the text
 * printer from each row while that row is current. Small private queries add what the main row
 * lacks: the rural property, whose data replace the customer's field by field, and the agreement
 * reference. The notes query belongs to the screen too and is bound again for each title. The
 * screen also keeps the special conditions between calls, and the last amount in words. The two
 * mask functions are public through the header and also serve the layout.
 */
#include "banking/U_Impressao_Duplicata_Vesturo.h"

#include <memory>

#include "host/api/InvoiceScreen.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "routines/Rotinas.h"
#include "routines/U_VESKA.h"

using textprint::Font;
using textprint::Pitch;

namespace {

// The titles chosen by the host (key list 2) that are not settled, with what the form prints.
constexpr const char* kDuplicataSql =
    "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO,\r\n"
    "       T.DATA_VENCIMENTO, T.DATA_VENCIMENTO_ORIGINAL, CFG.IMPRESSAO_VENCIMENTO_FAT,\r\n"
    "       T.VALOR, T.VALOR_DESCONTO DESCONTO, T.DATA_DESCONTO, T.ABATIMENTO,\r\n"
    "       E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,\r\n"
    "       C.RAZAO_SOCIAL, C.ENDERECO || DECODE(C.NUMERO, NULL, '', ', ' || C.NUMERO) ENDERECO, C.CEP, C.CGC,\r\n"
    "       C.TIPO_PESSOA, C.INSCRICAO_ESTADUAL, C.CIDADE DESCRICAO, C.UF,\r\n"
    "       C.ENDERECO_COBRANCA || DECODE(C.NUMERO_COBRANCA, NULL, '', ', ' || C.NUMERO_COBRANCA)\r\n"
    "         || DECODE(C.CEP_COBRANCA, NULL, '', ' - CEP.' || C.CEP_COBRANCA)\r\n"
    "         || DECODE(C.CIDADE_COBRANCA, NULL, '', ' - ' || C.CIDADE_COBRANCA)\r\n"
    "         || DECODE(C.UF_COBRANCA, NULL, '', '-' || C.UF_COBRANCA) PRACA_PAGAMENTO,\r\n"
    "       NVL(C.BAIRRO_COBRANCA, NVL(C.BAIRRO, ' - ')) BAIRRO_COBRANCA,\r\n"
    "       DECODE(R.CODIGO_REPRESENTANTE, NULL, '', R.CODIGO_REPRESENTANTE || ' - ' || R.NOME) REPRESENTANTE,\r\n"
    "       DECODE(B.CODIGO_BANCO, NULL, '', B.CODIGO_BANCO || ' - ' || B.NOME) BANCO,\r\n"
    "       TO_CHAR(NF.DATA_SAIDA, 'DD') NOTA_DIA_SAIDA\r\n"
    "  FROM VESKA_FIN.TITULO_RECEBER T\r\n"
    "  JOIN VESKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\r\n"
    "  LEFT JOIN VESKA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE\r\n"
    "  LEFT JOIN VESKA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\r\n"
    "  LEFT JOIN VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\r\n"
    "  LEFT JOIN VESKA_MAT.NOTA_SAIDA NF ON NF.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\r\n"
    "  LEFT JOIN VESKA_FIN.ESPECIE_COBRANCA E ON E.CODIGO_ESPECIE_COBRANCA = T.CODIGO_ESPECIE_COBRANCA\r\n"
    "  CROSS JOIN VESKA.CONFIG_VESKA CFG\r\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM VESKA.CLAUSULA_IN WHERE CHAVE = 2)\r\n"
    "   AND T.DATA_BAIXA IS NULL\r\n"
    " ORDER BY T.SEQUENCIAL_TITULO_RECEBER";

// Ordered by the note's own id because print_notes gives each row the next form line, so this
// order is the order on paper.
constexpr const char* kNotesSql =
    "SELECT ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, OBSERVACAO1, OBSERVACAO2, OBSERVACAO3,\r\n"
    "       OBSERVACAO4\r\n"
    "  FROM VESKA_FIN.TITULO_RECEBER_OBSERVACAO\r\n"
    " WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber\r\n"
    " ORDER BY ID_TITULO_RECEBER_OBSERVACAO";

// The rural property of the point-of-sale sale the title came from.
constexpr const char* kPropertySql =
    "SELECT P.INSCRICAO_PRODUTOR, P.ENDERECO, P.CIDADE, P.CEP, P.UF\r\n"
    "  FROM VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\r\n"
    "  JOIN VESKA_FIN.VENDA_PDV V ON V.SEQUENCIAL_VENDA_PDV = RT.SEQUENCIAL_VENDA_PDV\r\n"
    "  JOIN VESKA_COOP.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = V.ID_PROPRIEDADE_RURAL\r\n"
    " WHERE RT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER";

// An agreement instruction on the title while one of its orders has an item with a contractual
// discount.
constexpr const char* kAgreementSql =
    "SELECT COUNT(*) QUANTIDADE\r\n"
    "  FROM VESKA_FIN.INSTRUCAO_TITULO IT\r\n"
    "  JOIN VESKA_FIN.INSTRUCAO_COBRANCA IC ON IC.CODIGO_INSTRUCAO = IT.CODIGO_INSTRUCAO\r\n"
    " WHERE IT.SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER AND IC.CAMPO_MODIFICACAO = 'A'\r\n"
    "   AND EXISTS (SELECT 1 FROM VESKA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\r\n"
    "                 JOIN VESKA_VEN.PEDIDO P ON P.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\r\n"
    "                 JOIN VESKA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\r\n"
    "                WHERE RT.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER\r\n"
    "                  AND I.DESCONTO_CONTRATUAL > 0)";

const Font k17{Pitch::Cpi17, false}, k12{Pitch::Cpi12, false};

// The query has no owner component, so the returned pointer alone keeps it alive and frees it on
// every way out, an exception included. Callers must copy out the values they need before it goes
// out of scope. The text is set here because the parameters can be bound only after it.
std::unique_ptr<TQuery> query(const char* sql) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    q->SQL.SetText(sql);
    return q;
}

// The digits of Texto as a number, zeros in front up to `width`, cut by the mask's groups.
std::string masked(const std::string& texto, int width, std::initializer_list<std::pair<int, const char*>> groups) {
    // Going through a number drops zeros already in front, and the next line puts back as many as
    // the width asks for. With width 11, "1234567890" becomes "01234567890" and then, by the CPF
    // groups, "012.345.678-90".
    std::string digits = IntToStr(StrToInt64(ApenasNumeros(texto)));
    if (Length(digits) < width) digits = std::string(static_cast<size_t>(width - Length(digits)), '0') + digits;
    std::string out;
    // Copy counts from 1. The counts of the groups passed in must add up to the width, since
    // digits past the last group are not copied.
    int at = 1;
    for (const auto& [count, separator] : groups) {
        out += Copy(digits, at, count) + separator;
        at += count;
    }
    return out;
}

// The flag lives on the screen, so a second run with the same screen reuses the first answer. A
// blank answer counts as an answer: it leaves the text empty, prints no conditions and is not
// asked for again. The proposed "5,00%" gives "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO
// MES".
void ask_special_conditions(host::InvoiceScreen& F) {
    if (F.condicoes_especiais_perguntadas) return;
    const std::string answer = InputBox("Condições Especiais", "", "5,00%");
    F.condicoes_especiais = RetiraEspacos(answer).empty()
                                ? std::string()
                                : SubstituiTexto("APOS VCTO COBRAR COMIS.DE PERMANEN.DE %S AO MES", "%S", answer);
    F.condicoes_especiais_perguntadas = true;
}

// All strings stay empty when the title has no rural property. print_page reads an empty one as
// "use the customer's".
struct Property {
    std::string inscricao, endereco, cidade, cep, uf;
};

// The inner joins find a row only for a title tied to a point-of-sale sale that names a property.
// Any other title gets the empty Property, and if there are several rows the first one is used.
Property property_of(const Variant& titulo) {
    auto q = query(kPropertySql);
    q->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetValue(titulo);
    q->Open();
    if (q->IsEmpty()) return {};
    auto text = [&q](const char* c) { return q->FieldByName(c)->AsString(); };
    return {text("INSCRICAO_PRODUTOR"), text("ENDERECO"), text("CIDADE"), text("CEP"), text("UF")};
}

// COUNT(*) without grouping returns one row even when nothing matches, so the field can be read
// without testing for an empty result.
bool has_agreement(const Variant& titulo) {
    auto q = query(kAgreementSql);
    q->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetValue(titulo);
    q->Open();
    return q->FieldByName("QUANTIDADE")->AsFloat() > 0;
}

// Reads the row on which Q_Impressao_Duplicata stands and must not move it, because the caller's
// loop advances it. The first two numbers of each print call are the form's line and column, so
// changing one moves the text against the pre-printed boxes.
void print_page(host::InvoiceScreen& F, TRDprint& rd, const std::string& agreement, const Property& p) {
    TQuery& q = *F.Q_Impressao_Duplicata;
    auto text = [&q](const char* c) { return q.FieldByName(c)->AsString(); };
    auto either = [](const std::string& own, const std::string& other) { return own.empty() ? other : own; };

    const TDateTime emissao = q.FieldByName("data_emissao")->AsDateTime();
    const TDataHoraDecomposta d = DecompoeDataHora(emissao);
    const std::string mes = UpperCase(MesPorExtenso(d.Mes));
    rd.Imp(7, 56, FormatFloat("00", d.Dia) + " DE " + mes + " DE " + IntToStr(d.Ano));
    rd.Imp(9, 7, mes);
    rd.Imp(9, 22, IntToStr(d.Ano));
    rd.ImpF(11, 29, text("numero_titulo"), k17);
    rd.Imp(11, 38, "R$");
    // The value's field holds 12 characters at 10 per inch up to the title number at 53: a longer
    // value is printed condensed, which holds 20, rather than run under the number.
    const std::string valor = FormatFloat(",0.00", q.FieldByName("valor")->AsFloat());
    // "1.234.567,89" has 12 characters and stays in the normal pitch; "12.345.678,90" has 13 and
    // goes condensed. Twenty condensed characters take about 20/17 of an inch, near 11.8 normal
    // columns, and so end before column 53.
    if (Length(valor) <= 12)
        rd.Imp(11, 41, EspacosEsquerda(valor, 10));
    else
        rd.ImpF(11, 41, EspacosEsquerda(valor, 20), k17);
    rd.ImpF(11, 53, text("numero_titulo"), k17);
    // The due date printed is the original one when the configuration says 'O'.
    TField* vencimento = q.FieldByName(text("impressao_vencimento_fat") == "O" ? "data_vencimento_original"
                                                                              : "data_vencimento");
    // The comparison uses whichever due date the configuration chose, so a title whose original
    // date equals the issue date shows "C/Apresen." under 'O' even if its current due date is
    // later.
    const bool at_sight = vencimento->AsDateTime() == emissao;
    rd.ImpF(11, 62, at_sight ? "C/Apresen." : vencimento->AsString(), k12);
    if (q.FieldByName("abatimento")->AsFloat() > 0) {
        rd.ImpF(13, 36, "R$ " + text("abatimento") + " " + agreement, k17);
    } else if (q.FieldByName("desconto")->AsFloat() > 0) {
        rd.Imp(13, 38, text("desconto"));
        rd.Imp(13, 60, text("data_desconto"));
    }
    rd.ImpF(14, 38, F.condicoes_especiais, k17);
    rd.Imp(14, 40 + Length(F.condicoes_especiais), " ");
    rd.Imp(15, 39, text("razao_social"));
    // Each field falls back by itself, so a property with an address but no city prints its own
    // address above the customer's city.
    rd.Imp(16, 39, either(p.endereco, text("endereco")));
    rd.Imp(17, 39, either(p.cidade, text("descricao")));
    rd.ImpF(17, 66, either(p.cep, text("cep")), k17);
    rd.ImpF(17, 77, either(p.uf, text("uf")) + " ", k17);
    rd.ImpF(18, 39, Copy(text("praca_pagamento"), 1, 70), k17);
    rd.ImpF(19, 39, Copy(text("bairro_cobranca"), 1, 50), k17);
    // The formatter overwrites both arguments, hence the local copy. Only 'J' takes the 14-digit
    // mask; any other person type, a blank one included, is masked as a CPF.
    std::string cgc = text("cgc"), mascara;
    if (text("tipo_pessoa") == "J") FormataCNPJ(cgc, mascara);
    else FormataCPF(cgc, mascara);
    rd.ImpF(20, 39, mascara, k17);
    rd.ImpF(20, 66, either(p.inscricao, text("inscricao_estadual")), k17);
    // The words end in a run of asterisks, so that nothing can be added after them.
    F.extenso = Trim(F.Extenso1->Extenso(Currency::FromDouble(q.FieldByName("valor")->AsFloat())) + " " +
                     std::string(135, '*'));
    // Three lines of 43 take 129 characters, and the 135 asterisks fill them however short the
    // words are. Words of 50 characters put 43 on the first line, the last 7, a space and 35
    // asterisks on the second, and asterisks alone on the third.
    for (int i = 0; i < 3; ++i) {
        // The accents go first because UpperCase changes only a to z and would leave an accented
        // letter small.
        F.extenso_linha[i] = UpperCase(RemoveAcentos(Copy(F.extenso, 1 + 43 * i, 43)));
        rd.Imp(22 + i, 38, F.extenso_linha[i]);
    }
    if (!Trim(text("nota_dia_saida")).empty()) rd.Imp(31, 29, text("nota_dia_saida"));
    rd.Imp(32, 29, text("descricao_especie_cobranca"));
    rd.Imp(33, 29, Copy("REPRESENTANTE.: " + text("representante"), 1, 52));
}

void print_notes(host::InvoiceScreen& F, TRDprint& rd) {
    TQuery& notes = *F.Q_Titulo_Observacao;
    notes.Close();
    notes.ParamByName("sequencial_titulo_receber")
        ->SetValue(F.Q_Impressao_Duplicata->FieldByName("sequencial_titulo_receber")->Value());
    notes.Open();
    int line = 13;
    for (notes.First(); !notes.Eof(); notes.Next(), ++line) {
        rd.Imp(line, 2, notes.FieldByName("observacao1")->AsString());
        rd.Imp(line, 5, notes.FieldByName("observacao2")->AsString());
        rd.Imp(line, 13, notes.FieldByName("observacao3")->AsString());
        rd.Imp(line, 17, EspacosEsquerda(FormatFloat("0.00", notes.FieldByName("observacao4")->AsFloat()), 10));
    }
}

// The condition on 'G' makes a repeat harmless: a title already at 'I', or in any other state, is
// left as it is.
void mark_duplicata_printed(const Variant& titulo) {
    auto update = query(
        "UPDATE VESKA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'I'\r\n"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :SEQUENCIAL_TITULO_RECEBER AND SITUACAO_DUPLICATA = 'G'");
    update->ParamByName("SEQUENCIAL_TITULO_RECEBER")->SetValue(titulo);
    update->ExecSQL();
}

}  // namespace

// Both arguments end up with the masked text, so a caller that still needs the bare digits must
// keep a copy.
void FormataCNPJ(std::string& Texto, std::string& Resultado) {
    Texto = masked(Texto, 14, {{2, "."}, {3, "."}, {3, "/"}, {4, "-"}, {2, ""}});
    Resultado = Texto;
}

void FormataCPF(std::string& Texto, std::string& Resultado) {
    Texto = masked(Texto, 11, {{3, "."}, {3, "."}, {3, "-"}, {2, ""}});
    Resultado = Texto;
}

// A null screen is refused before anything is asked or queried. The host must have filled key list
// 2 beforehand, as the query takes its titles from there; with no matching title the loop prints
// nothing, though the conditions may already have been asked.
void ImprimeDuplicataVesturo(host::InvoiceScreen*& F) {
    if (F == nullptr) throw Exception("Duplicatas: the host passed no invoice screen");
    ask_special_conditions(*F);
    TQuery& q = *F->Q_Impressao_Duplicata;
    q.Close();
    q.SQL.SetText(kDuplicataSql);
    q.Open();
    q.First();
    F->Q_Titulo_Observacao->Close();
    F->Q_Titulo_Observacao->SQL.SetText(kNotesSql);
    TRDprint& rd = *F->RDPrintDup;
    for (; !q.Eof(); q.Next()) {
        const Variant titulo = q.FieldByName("sequencial_titulo_receber")->Value();
        rd.Abrir();
        const std::string agreement = has_agreement(titulo) ? "REF. ACORDO COMERCIAL" : "";
        const Property property = property_of(titulo);
        print_page(*F, rd, agreement, property);
        print_notes(*F, rd);
        // The dialog comes after the page has been laid out and before the job is closed.
        // Declining it leaves the title at 'G', so its state still shows it as not printed, and
        // the loop goes on to the next title.
        if (rd.Setup()) mark_duplicata_printed(titulo);
        rd.Fechar();
    }
}
