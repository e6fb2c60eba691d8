#pragma once
// What the demo shows a person at each step: the titles entered, the payment batch, the batch
// once sent, and what a return reading left on the host's return screen.
#include <cstdint>
#include <iosfwd>
#include <string>

class TF_Processar_Retorno;
namespace db {
class Connection;
}

namespace host::demo {

// Every payable title with its payment modalities.
void print_titles(db::Connection& connection, std::ostream& out);

// The batch: its company, paying account, payment date, situation, and its items.
void print_batch(db::Connection& connection, int64_t sequencial_pagamento, std::ostream& out);

// The batch's situation and file name, and the account's remittance sequence.
void print_sent_batch(db::Connection& connection, int64_t sequencial_pagamento, std::ostream& out);

// The caption, the kind of return, the processing button's state and the result table.
void print_return_screen(TF_Processar_Retorno& screen, std::ostream& out);

// Brazilian forms: 1.234,56 and dd/mm/yyyy.
std::string money_text(double value);

}  // namespace host::demo
