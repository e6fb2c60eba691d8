#pragma once
// What "&Processa Retorno" knows of the item a row answers before it records anything: the item's
// answer so far, its title and the amount sent, whether the title was settled otherwise; and
// what the cancellation history says of an item taken out of its batch. Every lookup reads the
// database as it is inside the processing's transaction.
#include <cstdint>
#include <optional>
#include <string>

namespace db {
class Connection;
}

namespace host {

struct AnsweredItem {
    int64_t item = 0;
    std::string retorno;        // "" waiting (unanswered or scheduled), "O", "R", "F"
    std::string numero_titulo;  // the title's number
    double valor_enviado = 0;   // the modality's value, what the file paid
    bool liquidado = false;     // the title was settled (DATA_BAIXA) before this answer
};

// A title's item of a sent batch: by its number and modality whatever its answer; a reader that
// could not give the number gives 0, and the modality's item waiting in a sent batch is taken,
// the newest first.
std::optional<AnsweredItem> item_answered(db::Connection& c, int64_t item, int64_t modalidade);

// RETORNO as the person reads it: "aceito", "rejeitado", "finalizado".
std::string answer_text(const std::string& retorno);

// An amount as the person reads it ("1.250,00").
std::string reais(double valor);

// Whether two amounts differ in cents.
bool different_amounts(double a, double b);

// What the bank did with an item taken out of its batch, named from the cancellation history
// (the title by its number, or by its key when it was deleted since): "o banco pagou o título
// NF 1041 (1.250,00), retirado da remessa PG201201". `feito` is "pagou", "recusou"...
std::string removed_item_note(db::Connection& c, int64_t item, const std::string& feito, double valor);

}  // namespace host
