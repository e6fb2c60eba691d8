#include "host/ReturnProcessing.h"

#include <utility>

#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/ui/Dialogs.h"

namespace host {

namespace {

const char* const kWaitingInSentBatch =
    "   AND (RETORNO IS NULL OR RETORNO <> 'O')"
    "   AND SEQUENCIAL_PAGAMENTO IN (SELECT SEQUENCIAL_PAGAMENTO FROM VESKA_FIN.PAGAMENTO_ELETRONICO"
    "                                 WHERE SITUACAO = 'E')";

// The waiting item a row answers, of a batch that was sent: a title's row names its item by
// number and modality (a reader that could not give the number gives 0: the modality's waiting
// item then). Whether one was recorded.
bool record_item(db::Connection& c, const std::string& retorno, int64_t item, int64_t modalidade) {
    const auto rows =
        item > 0 ? c.query(std::string("SELECT SEQUENCIAL_ITEM_PAGAMENTO FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                       " WHERE SEQUENCIAL_ITEM_PAGAMENTO = :1 AND ID_TITULO_PAGAR_MODALIDADE = :2") +
                               kWaitingInSentBatch,
                           {Variant::FromInt64(item), Variant::FromInt64(modalidade)})
                 : c.query(std::string("SELECT SEQUENCIAL_ITEM_PAGAMENTO FROM VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO"
                                       " WHERE ID_TITULO_PAGAR_MODALIDADE = :1") +
                               kWaitingInSentBatch + " ORDER BY SEQUENCIAL_ITEM_PAGAMENTO",
                           {Variant::FromInt64(modalidade)});
    if (rows.empty()) return false;
    c.execute("UPDATE VESKA_FIN.ITEM_PAGAMENTO_ELETRONICO SET RETORNO = :1 WHERE SEQUENCIAL_ITEM_PAGAMENTO = :2",
              {Variant(retorno), rows[0][0]});
    return true;
}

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

int64_t number_in(const std::string& text) {
    int64_t n = 0;
    return TryStrToInt64(only_digits(text), n) ? n : 0;
}

// The first codes that tell no refusal: a payment effected ("00", a debit authorized "03",
// Pag-For's "BW" and "HF") or scheduled ("BD", Pag-For's "HA"). Any other is the bank's refusal.
bool refusal(const std::string& code) {
    for (const char* c : {"", "00", "03", "BD", "BW", "HF", "HA"})
        if (code == c) return false;
    return true;
}

}  // namespace

ReturnTally record_return(db::Connection& c, TF_Processar_Retorno& F) {
    ReturnTally tally;
    TRetornoTable& q = *F.Q_Retorno;
    if (!q.Active()) return tally;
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
            if (situacao == "OK" && q.FieldByName("AGENDAMENTO")->AsInteger() == 1) {
                ++tally.agendados;
                continue;
            }
            // A row without a situation is still the bank's answer: a refusal by its first code.
            const std::string retorno = situacao == "OK"                                  ? "O"
                                        : situacao == "REJEITADO" || (situacao.empty() && refusal(codigo)) ? "R"
                                                                                           : "";
            bool recorded = false;
            if (retorno.empty()) {
                // neither paid nor refused by what the row says: named below
            } else if (transferencia) {
                recorded = record_transfer(c, retorno, number_in(q.FieldByName("NUMERO_TITULO")->AsString()));
            } else {
                recorded = record_item(c, retorno, number_in(q.FieldByName("NUMERO_PAGAMENTO")->AsString()), modalidade);
            }
            if (!recorded) {
                // Answered meanwhile, an item the host cannot find, or no answer in the row.
                const int64_t numero = number_in(q.FieldByName(transferencia ? "NUMERO_TITULO" : "NUMERO_PAGAMENTO")->AsString());
                tally.sem_resposta.push_back((transferencia ? "transferência " : "item ") + IntToStr(numero) + " (" +
                                             (codigo.empty() ? std::string("sem código") : codigo) + ")");
                continue;
            }
            ++(retorno == "O" ? tally.aceitos : tally.rejeitados);
        }
        if (own) c.commit();
        if (at > 0) q.SetRecNo(at);
    } catch (...) {
        if (own && c.in_transaction()) c.rollback();
        throw;
    }
    return tally;
}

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
    return text;
}

void show_occurrences(db::Connection& c, TF_Processar_Retorno& F, int codigo_banco) {
    TMemTable& o = *F.Q_Ocorrencias;
    o.Close();
    o.Open();
    TRetornoTable& q = *F.Q_Retorno;
    if (q.Active() && !q.IsEmpty()) {
        const int banco = q.FieldByName("CODIGO_BANCO")->IsNull() ? codigo_banco
                                                                   : q.FieldByName("CODIGO_BANCO")->AsInteger();
        for (const char* campo : {"IR1", "IR2", "IR3", "IR4", "IR5"}) {
            const std::string codigo = Trim(q.FieldByName(campo)->AsString());
            if (codigo.empty()) continue;
            const auto rows = c.query(
                "SELECT DESCRICAO FROM VESKA_FIN.OCORRENCIA_RETORNO WHERE CODIGO_BANCO = :1 AND CODIGO_OCORRENCIA = :2",
                {Variant(banco), Variant(codigo)});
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

void take_return_on(db::Connection& c, TF_Processar_Retorno& F, int codigo_banco) {
    TF_Processar_Retorno* screen = &F;
    db::Connection* connection = &c;
    F.Q_Retorno->AfterScroll = [connection, screen, codigo_banco](TDataSet*) {
        show_occurrences(*connection, *screen, codigo_banco);
    };
    show_occurrences(c, F, codigo_banco);
    F.b_processa->OnClick = [connection, screen](TObject*) {
        const ReturnTally tally = record_return(*connection, *screen);
        // Taken once: the same reading is never recorded again.
        screen->b_processa->SetEnabled(false);
        ShowMessage(tally_message(tally));
    };
}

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
