/*
 * Maps layout names to the plug-in's remittance operations and tracks whether a batch has been
 * sent. A sending record is read before the run, used to ask about sending again and handed to the
 * send screen. A second record read after the run is compared with the first to tell whether this
 * run recorded the batch.
 */
#include "host/RemittanceSending.h"

#include "host/Cli.h"
#include "host/api/U_Enviar_Pagamento_Banco.h"
#include "platform/core/Variant.h"
#include "platform/core/VisibleText.h"
#include "platform/db/Connection.h"
#include "platform/ui/Interaction.h"

namespace host {

// The list is built on the first call and kept, so the returned reference stays valid. Its order
// is the order in which the error message names the known layouts.
const std::vector<RemittanceLayout>& remittance_layouts() {
    static const std::vector<RemittanceLayout> layouts = {
        {"cnab240", "ex_gera_pagamento_eletronico_cnab240"},
        {"bradescocnab240", "ex_gera_pagamento_eletronico_bradescocnab240"},
        {"brasil", "ex_gera_pagamento_eletronico_brasil"},
        {"hsbc", "ex_gera_pagamento_eletronico_hsbc"},
        {"itau", "ex_gera_pagamento_eletronico_itau"},
        {"real", "ex_gera_pagamento_eletronico_real"},
        {"santander", "ex_gera_pagamento_eletronico_santander"},
        {"safra", "ex_gera_pagamento_eletronico_safra"},
        {"citibank", "ex_gera_pagamento_eletronico_citibank"},
        {"bradesco", "ex_gera_pagamento_eletronico_bradesco"},
        {"unibanco", "ex_gera_pagamento_eletronico_unibanco"},
    };
    return layouts;
}

std::string remittance_operation(const std::string& layout) {
    // The match is exact, case included: "itau" is found, while "Itau" ends in the UsageError.
    for (const RemittanceLayout& l : remittance_layouts())
        if (layout == l.name) return l.operation;
    std::string known;
    for (const RemittanceLayout& l : remittance_layouts()) known += std::string(known.empty() ? "" : ", ") + l.name;
    throw UsageError{"leiaute de remessa desconhecido \"" + core::visible_text(layout) + "\" (conhecidos: " + known + ")"};
}

SendingRecord sending_record(db::Connection& c, int64_t lote) {
    // The left join keeps a batch whose account has no parameter row; its remessa is then empty.
    const auto rows = c.query(
        "SELECT P.SITUACAO, P.NOME_ARQUIVO, R.SEQUENCIAL_PAGA_ELETRONICO"
        "  FROM VESKA_FIN.PAGAMENTO_ELETRONICO P"
        "  LEFT JOIN VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO R"
        "    ON R.SEQUENCIAL_CONTA_CORRENTE = P.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE P.SEQUENCIAL_PAGAMENTO = :1",
        {Variant::FromInt64(lote)});
    // An unknown batch gives an empty record, which does not count as sent because its situacao is
    // not "E".
    if (rows.empty()) return {};
    SendingRecord record{rows[0][0].AsString(), rows[0][1].AsString(), rows[0][2].AsString(), {}, {}};
    // AND binds tighter than OR here: items answered 'O' or 'F' qualify, and so do unanswered ones
    // that have AGENDADO. The former go to aceitos, the latter to agendados; a rejected item is in
    // neither.
    for (const auto& r : c.query("SELECT T.NUMERO_TITULO, I.RETORNO FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO I"
                                 "  JOIN VESKA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = I.SEQUENCIAL_TITULO_PAGAR"
                                 " WHERE I.SEQUENCIAL_PAGAMENTO = :1"
                                 "   AND (I.RETORNO IN ('O', 'F') OR I.RETORNO IS NULL AND I.AGENDADO IS NOT NULL)"
                                 " ORDER BY I.SEQUENCIAL_ITEM_PAGAMENTO",
                                 {Variant::FromInt64(lote)}))
        (r[1].IsNull() || r[1].AsString().empty() ? record.agendados : record.aceitos).push_back(r[0].AsString());
    return record;
}

bool recorded_now(const SendingRecord& before, const SendingRecord& after) {
    if (after.situacao != "E") return false;
    // When the batch was already "E", the status alone proves nothing, so the file name or the
    // sequence number must have changed. Going from file A with number 7 to file A with number 8
    // counts as recorded.
    return before.situacao != "E" || after.nome_arquivo != before.nome_arquivo || after.remessa != before.remessa;
}

// Gives the screen the same record the question was built from, so the run works from the state
// the person agreed to.
void hand_over(TF_Enviar_Pagamento_Banco& screen, const SendingRecord& record) {
    screen.SituacaoInformada = true;
    screen.SituacaoEnvio = record.situacao;
    screen.ArquivoEnvio = record.nome_arquivo;
}

std::string sending_again_question(int64_t lote, const SendingRecord& record) {
    // "O banco já <feito> o pagamento de NF 1, NF 2, que não vai no novo arquivo.", or nothing.
    auto left_out = [](const char* feito, const std::vector<std::string>& titulos) {
        std::string nomes;
        for (const std::string& t : titulos) nomes += (nomes.empty() ? "" : ", ") + t;
        return nomes.empty() ? std::string()
                             : " O banco já " + std::string(feito) + " o pagamento de " + nomes + ", que não vai no novo arquivo.";
    };
    return "O lote " + std::to_string(lote) + " já foi enviado" +
           (record.nome_arquivo.empty() ? std::string() : " no arquivo " + record.nome_arquivo) + "." +
           left_out("aceitou", record.aceitos) + left_out("agendou", record.agendados) + " Gerar o arquivo de novo?";
}

// Any result but mrYes counts as a refusal.
bool confirm_sending_again(int64_t lote, const SendingRecord& record) {
    ui::DialogRequest question{sending_again_question(lote, record), "", mtConfirmation, TMsgDlgButtons{mbYes, mbNo}};
    return ui::interaction().message_dialog(question) == mrYes;
}

}  // namespace host
