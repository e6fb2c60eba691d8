/*
 * Writes rejection rows to the log table, and separately checks a generated file by gathering the
 * run's counters and totals into a FileCheckCounts, splitting the written bytes into lines and
 * showing what check_remittance_file reports.
 */
#include "remittance/support_routines.h"

#include <cmath>
#include <memory>

#include "platform/core/Currency.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "remittance/file_check.h"

void GravaLogRemessa(double SequencialTitulo, double CodigoFornecedor, const std::string& Mensagem) {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    // Insert and COMMIT travel as one PL/SQL block; the COMMIT covers whatever else is pending in
    // the session that runs it.
    q->SQL.Add("Begin ");
    q->SQL.Add("INSERT INTO VESKA_FIN.LOG_REMESSA_PAGFOR(SEQUENCIAL_TITULO_PAGAR, CODIGO_FORNECEDOR, OBSERVACAO) ");
    q->SQL.Add(" VALUES (:SEQUENCIAL, :CODIGO, :MENSAGEM); ");
    q->SQL.Add(" COMMIT; ");
    q->SQL.Add("End; ");
    q->ParamByName("SEQUENCIAL")->SetAsFloat(SequencialTitulo);
    q->ParamByName("CODIGO")->SetAsFloat(CodigoFornecedor);
    q->ParamByName("MENSAGEM")->SetAsString(Mensagem);
    q->ExecSQL();
}

namespace {

// The companion keeps its counts as doubles; they are whole numbers of records.
int64_t contagem(double valor) { return static_cast<int64_t>(std::llround(valor)); }

}  // namespace

void ValidaArquivoRemessa(remittance::RemittanceRun& Run) {
    TQuery& pagamento = *Run.Envio.Q_Pagamento;
    const int banco = pagamento.FieldByName("CODIGO_BANCO")->AsInteger();
    const std::string leiaute = pagamento.FieldByName("LEIAUTE_PAGFOR")->AsString();

    remittance::FileCheckCounts counts;
    // Rounding to the nearest whole number keeps a double such as 2.9999999 from being cut to 2.
    counts.QtdeDetalhes = contagem(Run.QtdeDetalhes);
    counts.QtdeRegistros = contagem(Run.Senha.QtdeRegistros);
    counts.QtdeRegistrosControle = contagem(Run.Senha.QtdeRegistrosControle);
    counts.ValorTotalGerado = Currency::FromDouble(Run.Senha.ValorTotalGerado);
    counts.ValorTotalPagar = Currency::FromDouble(Run.Senha.ValorTotalPagar);

    // The lines are views, not copies, so Run.Gravado must not change until the check is done.
    const std::vector<std::string_view> lines = remittance::line_views(Run.Gravado);
    const std::vector<std::string> problems = remittance::check_remittance_file(lines, banco, leiaute, counts);
    for (const std::string& problem : problems) {
        Run.ErroRemessa = 1;
        MessageDlg(problem, mtInformation, {mbOK});
    }
}
