#pragma once
// What the host's return screen does with the result table a bank's return operation filled:
// it shows the texts of the current row's occurrence codes (VESKA_FIN.OCORRENCIA_RETORNO) and,
// on "&Processa Retorno", records each row's answer on its remittance item, so that the same
// answer is never taken twice.
#include <string>
#include <vector>

#include "host/api/F_Processar_Retorno.h"

namespace db {
class Connection;
}

namespace host {

struct ReturnTally {
    int aceitos = 0;     // RETORNO 'O'
    int rejeitados = 0;  // RETORNO 'R'
    int agendados = 0;   // scheduled: the item keeps waiting for the payment confirmation
    // Each row that answered no item, named by its item and first code ("item 12 (00)").
    std::vector<std::string> sem_resposta;
    // What the person must know of the rows: an answer already recorded or not written over
    // (with both answers), a refusal later paid, an amount paid other than the amount sent, a
    // title settled otherwise that the bank paid too, the bank's answer to an item taken out of
    // its batch.
    std::vector<std::string> avisos;
};

// Records, in one transaction, RETORNO 'O' on the item of each "OK" row that is not a scheduling
// (AGENDAMENTO 1) and 'R' on the item of each "REJEITADO" row (a title's item by its number and
// modality, a transfer by its key). A row without a situation is recorded 'R' when its first code
// is a refusal that its bank's table lists; any other row that leaves its item unanswered (no
// situation, the item not found, a first code that VESKA_FIN.OCORRENCIA_RETORNO does not list for
// the row's CODIGO_BANCO or else for `codigo_banco`, the bank the file was read for) is named in
// the tally. An answer is written only over an item still waiting, or, a payment, over a refusal;
// an item holding that answer already, or accepted or finalized, is left as it is and named; a
// scheduling counts as waiting only for an item without an answer. A "REMOVIDO" row records
// nothing and is named. Nothing is recorded when any statement fails.
ReturnTally record_return(db::Connection& connection, TF_Processar_Retorno& screen, int codigo_banco = 0);

// "Retorno processado: ..." as the person is told.
std::string tally_message(const ReturnTally& tally);

// Fills Q_Ocorrencias with the texts of the current row's codes: the layout's own meaning of a
// code (VESKA_FIN.OCORRENCIA_RETORNO_LEITURA, by the reader's name `leitura`, as "bradesco"),
// else the bank's, for the row's CODIGO_BANCO or, when the reader leaves it empty, for
// `codigo_banco` (the bank the file was read for).
void show_occurrences(db::Connection& connection, TF_Processar_Retorno& screen, int codigo_banco,
                      const std::string& leitura = "");

// Makes the screen the host's: the occurrences follow the current row, and "&Processa Retorno"
// records the answers, tells the person and is disabled until another file is read.
void take_return_on(db::Connection& connection, TF_Processar_Retorno& screen, int codigo_banco,
                    const std::string& leitura = "");

// The bank of a return operation's suffix ("itau" 341, "bradesco" 237...); 0 for cnab240.
int bank_of_return(const std::string& name);

}  // namespace host
