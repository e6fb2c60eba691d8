// TF_Titulo_Pagar_Detalhe: the checks and the regeneration of a title's cost rows that the
// detail and the list run when a title is saved, left or entered anew.
#include <memory>

#include "payables/detail/U_Titulo_Pagar_Detalhe.h"
#include "payables/temporary_query.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "routines/U_VESKA.h"

namespace {

using payables::temporaria;

}  // namespace

void TF_Titulo_Pagar_Detalhe::Verifica_Rateio() {
    TQuery& t = *tabela();
    // Only a title this opening may write can have its distribution put right.
    if (!grava_permitido() || t.FieldByName("VALOR")->AsFloat() == 0) return;
    const Variant obrigatorio = GetValorCampo("VESKA_FIN.ESPECIE_TITULO", "OBRIGATORIO_RATEIO_CUSTO_PAGAR",
                                              "CODIGO_ESPECIE", "", t.FieldByName("CODIGO_ESPECIE")->Value());
    if (obrigatorio.IsNullOrEmpty() || obrigatorio.AsFloat() != 1) return;
    auto q = temporaria(this,
                        "SELECT /*PRG #4044*/ NVL(SUM(VALOR), 0) FROM VESKA_FIN.CUSTO_TITULO_PAGAR"
                        " WHERE SEQUENCIAL_TITULO_PAGAR = :sequencial");
    q->ParamByName("sequencial")->SetValue(t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value());
    q->Open();
    // Compared as shown, at two decimals.
    const std::string soma = FormatFloat("##,###,###,##0.00", q->Fields[0]->AsFloat());
    const std::string valor = FormatFloat("##,###,###,##0.00", t.FieldByName("VALOR")->AsFloat());
    if (soma == valor) return;
    if (!editando()) t.Edit();
    MessageDlg("O total do rateio custo ( " + soma + " ) não confere com o \r\nvalor do título ( " + valor + " ) !",
               mtError, {mbOK});
    Abort();
}

void TF_Titulo_Pagar_Detalhe::GeraCustoTituloPagar() {
    // Moving the focus out of the value runs the value's exit, which comes back here: the guard
    // keeps that inner call from regenerating, and the regeneration's own save from doing it again.
    if (gerando_custo_ || !grava_permitido()) return;
    struct Gerando {
        bool& b;
        explicit Gerando(bool& v) : b(v) { b = true; }
        ~Gerando() { b = false; }
    } gerando{gerando_custo_};
    TQuery& t = *tabela();
    if (DBEdit7->Focused() && dbMultaPerc->CanFocus()) dbMultaPerc->SetFocus();
    if (t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull()) return;
    TField* valor = t.FieldByName("VALOR");
    const bool valor_mudou = valor->OldValue().AsFloat() != valor->AsFloat();
    const bool sem_custo = !Q_Custo_Titulo_Pagar->Active() || Q_Custo_Titulo_Pagar->IsEmpty();
    if (!sem_custo && !valor_mudou) return;
    const Variant inicio = GetParametroConfig("Data_Sistema_Custo_NE");
    if (inicio.IsNullOrEmpty() || t.FieldByName("DATA_EMISSAO")->IsNull() ||
        inicio.AsDateTime() > t.FieldByName("DATA_EMISSAO")->AsDateTime())
        return;
    const Variant chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR")->Value();
    // The save writes the new value with the rest of the row, under the check that nobody
    // changed the title since it was read (a value written apart first would fail that check).
    if (t.State() == dsEdit) Gravar(&t);
    auto b = temporaria(this,
                        "BEGIN\r\n"
                        "  VESKA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(:SEQUENCIAL_NOTA_ENTRADA,"
                        " :SEQUENCIAL_TITULO_PAGAR, :DATA_VENCIMENTO);\r\n"
                        "  COMMIT;\r\n"
                        "END;");
    b->ParamByName("SEQUENCIAL_NOTA_ENTRADA")->SetValue(t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    b->ParamByName("SEQUENCIAL_TITULO_PAGAR")->SetValue(chave);
    TParam* vencimento = b->ParamByName("DATA_VENCIMENTO");
    vencimento->DataType = ftDateTime;
    vencimento->SetValue(DBDateEdit3->Field() ? DBDateEdit3->Field()->Value() : Variant::Null());
    b->ExecSQL();
    reabre_para_titulo(Q_Custo_Titulo_Pagar);
}
