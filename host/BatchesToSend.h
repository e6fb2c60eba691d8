#pragma once
// The host's send-to-bank step, as the ERP's host runs it: the current company's batches that
// wait to be sent, and the operation that sends one, the layout its bank's registry names for
// electronic payment (VESKA_FIN.BANCO REMESSA_PAGAMENTO_ELETRONICO).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace db {
class Connection;
}

namespace host {

struct WaitingBatch {
    int64_t lote = 0;
    TDateTime data_pagamento = 0;
    int codigo_banco = 0;
    std::string nome_banco;
    std::string conta;  // the account's number and name
    int itens = 0;      // title items and transfers
    double total = 0;   // what the items pay, as the batch's file totals it
};
// The company's electronic batches not sent yet ('E'), in payment date and batch order.
std::vector<WaitingBatch> waiting_batches(db::Connection& connection, int64_t company);

// The remittance operation of batch `lote`: with an empty `layout`, the one its bank's registry
// names; otherwise the layout's, which must be the bank's own or cnab240 (CNAB 240 for any
// bank). Exception naming the batch's bank, its layout and the one asked for otherwise, and for
// a batch that does not exist.
std::string batch_remittance_operation(db::Connection& connection, int64_t lote, const std::string& layout);

// Exception naming the batch's company and the session's when batch `lote` is another company's.
void check_batch_company(db::Connection& connection, int64_t lote, int64_t company);

}  // namespace host
