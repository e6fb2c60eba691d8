#pragma once
// The walk every CNAB 240 writer follows, written once: the file header, then for each batch of
// Q_Lote its header, its items (the Q_Arquivo rows of its service type and kind) and its trailer,
// and the file trailer. A bank's writer gives only what its layout says differently:
//
//   struct Escritor : RunDatasets {
//       RecordWriter& W;
//       using Montador = MontaItem;                    // Montador(const RunDatasets&, const M&),
//                                                      // Item monta(int64_t sequencia)
//       static constexpr BatchItems::NullFinality kSemFinalidade = ...;
//       void header_arquivo();
//       const M& lote(const std::string& kind);        // the batch's entry of the kind table
//       void header_lote(const std::string& kind, const M& m);
//       const RecordDef& trailer_lote(const M& m);
//       const RecordDef& trailer_arquivo();
//       void escreve() { escreve_lotes(*this); }
//   };
//
// and, where the bank needs them: `static constexpr bool kHeaderSemLotes = true` (the file
// header goes first, also for a payment without batches) and `void escrito(const M&, const Item&,
// const Montador&)` (what a written item adds to the running totals).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Query.h"
#include "remittance/amount_rules.h"
#include "remittance/batch_columns.h"
#include "remittance/generation_frame.h"

namespace remittance {

// What one item writes and what it adds to the counts.
struct Item {
    std::vector<Registro> registros;
    Currency bruto;  // VALOR_BRUTO: the amount approved and paid
    Ajustes ajustes;
};

// The kind table's entry of a batch's kind. The check pass refused every item of a kind the
// layout has no records for, so no batch of one gets here.
template <class M>
const M& do_leiaute(const M* m, const std::string& kind, const std::string& banco) {
    if (m == nullptr) throw Exception("Modalidade de pagamento " + kind + " sem registros no leiaute do " + banco);
    return *m;
}

// Builds the item that Q_Arquivo is on, numbered `sequencia` in its batch, and writes its records;
// a value its layout refuses makes it a row of the rejection log instead.
template <class Escritor, class M>
void escreve_item_do_lote(Escritor& e, const M& m, int64_t sequencia) {
    // The builder outlives the records, which read their column fields through it.
    typename Escritor::Montador montador(e, m);
    Item it;
    if (!monta_item(e.Ar, [&] { it = montador.monta(sequencia); })) return;
    if (!escreve_item(e.W, e.Ar, it.registros)) return;
    if constexpr (requires { e.escrito(m, it, montador); }) e.escrito(m, it, montador);
}

template <class Escritor>
void escreve_lotes(Escritor& e) {
    constexpr bool header_sem_lotes = [] {
        if constexpr (requires { Escritor::kHeaderSemLotes; }) return Escritor::kHeaderSemLotes;
        return false;
    }();
    const BatchItems itens(e.Ar, Escritor::kSemFinalidade);
    if constexpr (header_sem_lotes) e.header_arquivo();
    for_each_batch(
        e.Run.Envio,
        [&] {
            if constexpr (!header_sem_lotes) e.header_arquivo();
        },
        [&] {
            const std::string kind = codigo_modalidade(texto(e.Lt, "MODALIDADE_PAGAMENTO"));
            const auto& m = e.lote(kind);
            e.header_lote(kind, m);
            int64_t sequencia = 0;
            itens.for_each(e.Lt, [&] { escreve_item_do_lote(e, m, ++sequencia); });
            e.W.write(e.trailer_lote(m));
        });
    e.W.write(e.trailer_arquivo());
}

}  // namespace remittance
