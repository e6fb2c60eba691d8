#pragma once
// The walk every CNAB 240 writer follows, written once: the file header, then for each batch of
// Q_Lote its header, its items (the Q_Arquivo rows of its service type and kind) and its trailer,
// and the file trailer. A bank's writer gives only what its layout says differently:
//
//   struct Escritor : RunDatasets {
//       RecordWriter& W;
//       static constexpr Cnab240Arquivo kArquivo{.trailer = &kFileTrailer, .sem_finalidade = BatchItems::NullFinality::None,
//                                                .trailer_lote = &kBatchTrailer};
//       static constexpr const auto& kTabela = kModalidades;  // the kind table, entries M
//       using Montador = MontaItem;  // MontaItem(const RunDatasets&, const M&), Item monta(int64_t sequencia)
//       void header_arquivo();
//       void header_lote(const std::string& kind, const M& m);
//   };
//
// and, where the bank needs them, `const RecordDef& trailer_lote(const M&)` (a batch trailer
// that depends on the kind) and `void escrito(const M&, const Item&, const Montador&)` (what a
// written item adds to the running totals). The frame is handed `escreve_cnab240<Escritor>`.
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

// What a bank's CNAB 240 file has of its own beyond its records' values.
struct Cnab240Arquivo {
    const bankfile::RecordDef* trailer;        // the file trailer
    BatchItems::NullFinality sem_finalidade;   // how a batch of null finality finds its items
    bool header_sem_lotes = false;             // the file header also for a payment without batches
    const bankfile::RecordDef* trailer_lote = nullptr;  // every batch's trailer, unless the kind picks it
};

// What one item writes and what it adds to the counts.
struct Item {
    std::vector<Registro> registros;
    Currency bruto;  // VALOR_BRUTO: the amount approved and paid
    Ajustes ajustes;
};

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

// The whole file of the run, in memory (GeneratorParts::Escreve).
template <class Escritor>
void escreve_cnab240(RemittanceRun& Run, bankfile::RecordWriter& W) {
    Escritor e{{Run}, W};
    constexpr const Cnab240Arquivo& arquivo = Escritor::kArquivo;
    const BatchItems itens(e.Ar, arquivo.sem_finalidade);
    if constexpr (arquivo.header_sem_lotes) e.header_arquivo();
    for_each_batch(
        Run.Envio,
        [&] {
            if constexpr (!arquivo.header_sem_lotes) e.header_arquivo();
        },
        [&] {
            const std::string kind = codigo_modalidade(texto(e.Lt, "MODALIDADE_PAGAMENTO"));
            // The check pass refused every item of a kind the layout has no records for: such a
            // batch is written only when the batch is refused anyway, and it writes nothing.
            const auto* m = da_tabela(Escritor::kTabela, kind);
            if (m == nullptr) return;
            e.header_lote(kind, *m);
            int64_t sequencia = 0;
            itens.for_each(e.Lt, [&] { escreve_item_do_lote(e, *m, ++sequencia); });
            if constexpr (requires { e.trailer_lote(*m); })
                W.write(e.trailer_lote(*m));
            else
                W.write(*arquivo.trailer_lote);
        });
    W.write(*arquivo.trailer);
}

}  // namespace remittance
