/*
 * Carries a bank's answers from the return's result table to the remittance items, and shows the
 * occurrence texts of the current row. take_return_on ties both to the screen: scrolling refreshes
 * the texts, and the button runs record_return and then shows tally_message. record_return walks
 * the table once and puts what each row led to in the tally, as a count, an unanswered line or a
 * notice. The table's cursor is shared with the screen, so the walk puts it back on the row where
 * it was.
 */
#include "host/ReturnProcessing.h"

#include <utility>

#include "host/ItemAnswers.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

namespace host {

namespace {

// End of a WHERE on an item table: the item is not accepted yet and its batch was sent. The IS
// NULL test is needed because NULL <> 'O' is not true in SQL. A refused item ('R') still passes,
// so a later payment can replace the refusal.
const char* const kWaitingInSentBatch =
    "   AND (RETORNO IS NULL OR RETORNO <> 'O')"
    "   AND SEQUENCIAL_PAGAMENTO IN (SELECT SEQUENCIAL_PAGAMENTO FROM VESKA_FIN.PAGAMENTO_ELETRONICO"
    "                                 WHERE SITUACAO = 'E')";

// Reads the item before writing, so that false covers an unknown key, an item already 'O' and a
// batch not in 'E'. The caller then lists the row as unanswered, and nothing is written.
bool record_transfer(db::Connection& c, const std::string& retorno, int64_t transferencia) {
    const auto rows = c.query(std::string("SELECT ID_ITEM_PAGAMENTO_TRANSF FROM VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA"
                                          " WHERE ID_ITEM_PAGAMENTO_TRANSF = :1") +
                                  kWaitingInSentBatch,
                              {Variant::FromInt64(transferencia)});
    if (rows.empty()) return false;
    c.execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_TRANSFERENCIA SET RETORNO = :1 WHERE ID_ITEM_PAGAMENTO_TRANSF = :2",
              {Variant(retorno), rows[0][0]});
    return true;
}

// 0 when the text gives no number that fits in 64 bits.
int64_t number_in(const std::string& text) {
    int64_t n = 0;
    return TryStrToInt64(only_digits(text), n) ? n : 0;
}

// The first codes that tell no refusal: a payment effected ("00", a debit authorized "03",
// Pag-For's "BW" and "HF") or scheduled ("BD", Pag-For's "HA"). Any other is the bank's refusal.
bool refusal(const std::string& code) {
    // The empty code is in the list so that a row without any code is not taken as a refusal. The
    // comparison is exact, so the caller trims the code first.
    for (const char* c : {"", "00", "03", "BD", "BW", "HF", "HA"})
        if (code == c) return false;
    return true;
}

// Whether the bank's table of occurrences lists the code (any code, for a bank not known).
bool listed(db::Connection& c, int banco, const std::string& code) {
    if (banco <= 0) return true;
    return !c.query("SELECT 1 FROM VESKA_FIN.OCORRENCIA_RETORNO WHERE CODIGO_BANCO = :1 AND CODIGO_OCORRENCIA = :2",
                    {Variant(banco), Variant(code)})
                .empty();
}

}  // namespace

// Each row goes through the cases in order and leaves at the first that settles it, so it raises
// at most one of the three counts. Notices may come on top of a count: an item refused before and
// paid now is counted as accepted and also named.
ReturnTally record_return(db::Connection& c, TF_Processar_Retorno& F, int codigo_banco) {
    ReturnTally tally;
    TRetornoTable& q = *F.Q_Retorno;
    if (!q.Active()) return tally;
    // Inside a caller's transaction this joins it, and commit and rollback stay with the caller.
    const bool own = !c.in_transaction();
    if (own) c.start_transaction();
    try {
        const int at = q.RecNo();
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string situacao = Trim(q.FieldByName("SITUACAO")->AsString());
            const std::string codigo = Trim(q.FieldByName("IR1")->AsString());
            // A transfer's row (TIPO "T", or a row of no modality: Safra's "X") names the
            // transfer's key as NUMERO_TITULO.
            const int64_t modalidade = static_cast<int64_t>(q.FieldByName("ID_TITULO_PAGAR_MODALIDADE")->AsFloat());
            const bool transferencia = Trim(q.FieldByName("TIPO")->AsString()) == "T" || modalidade <= 0;
            const bool agendamento = situacao == "OK" && q.FieldByName("AGENDAMENTO")->AsInteger() == 1;
            // A scheduled transfer is only counted: its item is neither looked up nor marked.
            if (transferencia && agendamento) {
                ++tally.agendados;
                continue;
            }
            // The word for the notice is chosen in order: scheduled, then paid when there is a
            // payment date, then refused by code. A row with a date is told as "pagou" whatever
            // its first code says.
            if (situacao == "REMOVIDO") {
                // The bank answered a payment order taken out of its batch: nothing to record,
                // everything to tell.
                const std::string feito = agendamento || q.FieldByName("AGENDAMENTO")->AsInteger() == 1 ? "agendou"
                                          : !q.FieldByName("DATA_PAGAMENTO")->IsNull()                ? "pagou"
                                          : refusal(codigo)                                           ? "recusou"
                                                                                                      : "respondeu a";
                // The amount goes along only for a payment or a scheduling; a refusal or another
                // answer passes 0.
                tally.avisos.push_back(removed_item_note(c, number_in(q.FieldByName("NUMERO_PAGAMENTO")->AsString()), feito,
                                                         feito == "pagou" || feito == "agendou"
                                                             ? q.FieldByName("VALOR_PAGAMENTO")->AsFloat()
                                                             : 0));
                continue;
            }
            // A row without a situation is still the bank's answer: a refusal by its first code,
            // when the bank's table lists it.
            const int banco = q.FieldByName("CODIGO_BANCO")->IsNull() ? codigo_banco : q.FieldByName("CODIGO_BANCO")->AsInteger();
            // The code decides only when the situation is empty. For bank 341 and first code "AG",
            // the row becomes "R" if the table lists the code; otherwise it stays without an
            // answer and the tally says the code is not registered. With "00" it is no refusal,
            // and the row also goes unanswered.
            const bool recusa = situacao.empty() && refusal(codigo);
            const bool nao_listado = recusa && !listed(c, banco, codigo);
            // Empty means there is no RETORNO to write. That holds for a scheduling, which is
            // handled apart, and for a situation other than the ones tested here.
            const std::string retorno = agendamento                                             ? ""
                                        : situacao == "OK"                                      ? "O"
                                        : situacao == "REJEITADO" || (recusa && !nao_listado)  ? "R"
                                                                                                : "";
            const int64_t numero = number_in(q.FieldByName(transferencia ? "NUMERO_TITULO" : "NUMERO_PAGAMENTO")->AsString());
            // Gives entries such as "item 12 (AG, código não cadastrado para o banco 341)" or
            // "transferência 7 (sem código)".
            const auto sem_resposta = [&] {
                // An item the host cannot find, or no answer in the row.
                tally.sem_resposta.push_back((transferencia ? "transferência " : "item ") + IntToStr(numero) + " (" +
                                             (codigo.empty() ? std::string("sem código") : codigo) +
                                             (nao_listado ? ", código não cadastrado para o banco " + IntToStr(banco) : "") +
                                             ")");
            };
            if (transferencia) {
                // The empty answer is tested first, so record_transfer never blanks a RETORNO
                // already there.
                if (retorno.empty() || !record_transfer(c, retorno, numero)) {
                    sem_resposta();
                    continue;
                }
                ++(retorno == "O" ? tally.aceitos : tally.rejeitados);
                continue;
            }
            // A scheduling has an empty answer too, but still needs its item in order to mark it.
            const std::optional<AnsweredItem> item =
                retorno.empty() && !agendamento ? std::nullopt : item_answered(c, numero, modalidade);
            if (!item) {
                sem_resposta();
                continue;
            }
            const std::string nome = "título " + item->numero_titulo + " (item " + IntToStr(item->item) + ")";
            if (agendamento) {
                // A scheduling leaves waiting only an item that has no answer yet, marked so that
                // a batch sent again does not pay it twice.
                if (item->retorno.empty()) {
                    c.execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET AGENDADO = 'S' WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1",
                              {Variant::FromInt64(item->item)});
                    ++tally.agendados;
                } else
                    tally.avisos.push_back(nome + ": agendamento lido, o item já está " + answer_text(item->retorno) +
                                           "; nada alterado");
                continue;
            }
            // This comes before the write so that reading the same file again gives notices and
            // does not raise the counts a second time.
            if (item->retorno == retorno) {
                tally.avisos.push_back(nome + " já registrado (" + answer_text(retorno) + ")");
                continue;
            }
            // Accepted and finalized items are final here: a row "R" for an item "O" only gives a
            // notice. An item "R" with a row "O" goes on to the update below.
            if (item->retorno == "O" || item->retorno == "F") {
                tally.avisos.push_back(nome + ": o banco respondeu " + answer_text(retorno) + ", o item já está " +
                                       answer_text(item->retorno) + "; nada alterado");
                continue;
            }
            // Waiting, or refused before and paid now.
            c.execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = :1 WHERE SEQUENCIAL_ITEM_PAGAMENTO = :2",
                      {Variant(retorno), Variant::FromInt64(item->item)});
            ++(retorno == "O" ? tally.aceitos : tally.rejeitados);
            // item still holds the answer read before the update. Since equal answers left above,
            // "R" here means that this row is a payment.
            if (item->retorno == "R") tally.avisos.push_back(nome + " pago, antes rejeitado");
            if (retorno != "O") continue;
            const TField& pago = *q.FieldByName("VALOR_PAGAMENTO");
            // An empty amount is not compared, because read as zero it would look like a
            // difference from the amount sent.
            if (!pago.IsNull() && different_amounts(pago.AsFloat(), item->valor_enviado))
                tally.avisos.push_back(item->numero_titulo + ": enviado " + reais(item->valor_enviado) + ", pago " +
                                       reais(pago.AsFloat()));
            // The payment is recorded all the same; the notice tells the person that the title was
            // settled already. Without an amount in the row, the amount sent is shown.
            if (item->liquidado)
                tally.avisos.push_back("o título " + item->numero_titulo + " já estava liquidado; o banco pagou " +
                                       reais(pago.IsNull() ? item->valor_enviado : pago.AsFloat()));
        }
        // The answers are committed before the cursor goes back, so a failure while moving it
        // finds no open transaction and does not undo them.
        if (own) c.commit();
        if (at > 0) q.SetRecNo(at);
    } catch (...) {
        // Only a transaction begun here is rolled back; the exception goes on to the caller either
        // way.
        if (own && c.in_transaction()) c.rollback();
        throw;
    }
    return tally;
}

// The first sentence is there even with both counts at zero; the others appear only when they have
// something to tell. Notices are parted by semicolons because their own text may hold commas, as
// in "enviado ..., pago ...".
std::string tally_message(const ReturnTally& t) {
    std::string text = "Retorno processado: " + IntToStr(t.aceitos) + " pagamento(s) aceito(s) e " +
                       IntToStr(t.rejeitados) + " rejeitado(s) registrados nos itens da remessa.";
    if (t.agendados > 0)
        text += " " + IntToStr(t.agendados) + " agendamento(s) confirmado(s) aguardam a confirmação do pagamento.";
    if (!t.sem_resposta.empty()) {
        text += " " + IntToStr(static_cast<int>(t.sem_resposta.size())) + " linha(s) sem resposta registrada:";
        for (size_t i = 0; i < t.sem_resposta.size(); ++i) text += (i == 0 ? " " : ", ") + t.sem_resposta[i];
        text += ".";
    }
    if (!t.avisos.empty()) {
        text += " Atenção:";
        for (size_t i = 0; i < t.avisos.size(); ++i) text += (i == 0 ? " " : "; ") + t.avisos[i];
        text += ".";
    }
    return text;
}

void show_occurrences(db::Connection& c, TF_Processar_Retorno& F, int codigo_banco, const std::string& leitura) {
    TMemTable& o = *F.Q_Ocorrencias;
    // Closed and opened even when there is no current row, so that the texts of the row shown
    // before do not remain.
    o.Close();
    o.Open();
    TRetornoTable& q = *F.Q_Retorno;
    if (q.Active() && !q.IsEmpty()) {
        const int banco = q.FieldByName("CODIGO_BANCO")->IsNull() ? codigo_banco
                                                                   : q.FieldByName("CODIGO_BANCO")->AsInteger();
        // Empty codes are skipped, so the table gets from zero to five rows, in the order of the
        // fields.
        for (const char* campo : {"IR1", "IR2", "IR3", "IR4", "IR5"}) {
            const std::string codigo = Trim(q.FieldByName(campo)->AsString());
            if (codigo.empty()) continue;
            auto rows = c.query("SELECT DESCRICAO FROM VESKA_FIN.OCORRENCIA_RETORNO_LEITURA"
                                " WHERE LEITURA = :1 AND CODIGO_OCORRENCIA = :2",
                                {Variant(leitura), Variant(codigo)});
            if (rows.empty())
                rows = c.query(
                    "SELECT DESCRICAO FROM VESKA_FIN.OCORRENCIA_RETORNO WHERE CODIGO_BANCO = :1 AND CODIGO_OCORRENCIA = :2",
                    {Variant(banco), Variant(codigo)});
            // A code without a registered text still gets its row, so the person sees the code
            // itself.
            o.Append();
            o.FieldByName("CAMPO")->SetAsString(campo);
            o.FieldByName("CODIGO")->SetAsString(codigo);
            o.FieldByName("DESCRICAO")->SetAsString(
                rows.empty() ? "Ocorrência não cadastrada para o banco " + IntToStr(banco) : rows[0][0].AsString());
            o.Post();
        }
    }
    o.First();
}

// The handlers keep pointers to the connection and the screen, so both must live as long as the
// handlers can fire. The bank and the reader's name are copied into them.
void take_return_on(db::Connection& c, TF_Processar_Retorno& F, int codigo_banco, const std::string& leitura) {
    TF_Processar_Retorno* screen = &F;
    db::Connection* connection = &c;
    F.Q_Retorno->AfterScroll = [connection, screen, codigo_banco, leitura](TDataSet*) {
        show_occurrences(*connection, *screen, codigo_banco, leitura);
    };
    // The handler only fires on a later scroll, so the row already current is shown by this direct
    // call.
    show_occurrences(c, F, codigo_banco, leitura);
    F.b_processa->OnClick = [connection, screen, codigo_banco](TObject*) {
        // When recording throws, the lines below do not run: the button stays enabled and the
        // person can try again.
        const ReturnTally tally = record_return(*connection, *screen, codigo_banco);
        // Taken once: the same reading is never recorded again.
        screen->b_processa->SetEnabled(false);
        ShowMessage(tally_message(tally));
    };
}

// The whole name is compared, in any case, so the names in the list must stay in lower case. With
// 0, a row that has no bank of its own has its refusal code accepted without a look at the bank's
// table.
int bank_of_return(const std::string& name) {
    static const std::pair<const char*, int> kBanks[] = {
        {"brasil", 1},  {"santander", 33}, {"bradesco", 237}, {"bradescocnab240", 237}, {"itau", 341},
        {"real", 356},  {"hsbc", 399},     {"unibanco", 409}, {"safra", 422},
    };
    for (const auto& [suffix, banco] : kBanks)
        if (LowerCase(name) == suffix) return banco;
    return 0;
}

}  // namespace host
