#pragma once
// The frame every remittance generator follows: reopen the batch's items, check them, refuse
// the batch with the rejection report or name and write the file, check the written file and
// record the batch as sent. A generator gives only its own pieces: its program tag, whether it
// checks the suppliers' documents, its own checks, its records and its total to pay.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Exceptions.h"
#include "remittance/support_routines.h"
#include "bankfile/errors.h"
#include "bankfile/field.h"
#include "bankfile/record_values.h"
#include "bankfile/record_writer.h"
#include "bankfile/render.h"
#include "bankfile/values.h"

class TQuery;

namespace remittance {

struct GeneratorParts {
    // Comment that opens every statement of the generator, such as "/*PRG #7863*/".
    std::string Programa{};
    // Checks the suppliers' CNPJ or CPF when the configuration value validar_cnpj_cpf is 1.
    bool ValidaDocumento = true;
    // The total the batch must pay, read at the start from the reopened Q_Arquivo (positioned
    // on its first row). Not given: the generator does not check the total (0).
    std::function<double(TQuery& Q_Arquivo)> ValorTotalPagar{};
    // What the check pass logs for an item of blank MODALIDADE_PAGAMENTO (any TIPO); a
    // generator whose blank-kind message is its own gives it here.
    std::string MensagemSemModalidade = "Modalidade de pagamento inválida ou não preenchida!";
    // The blank-kind check for titles (TIPO "D") only: a transfer's kind is then not checked.
    bool ModalidadeSoDeTitulos = false;
    // The blank-kind check after the generator's own checks (ValidaItem), where its layout
    // lists it last; otherwise before them.
    bool ModalidadeAposValidaItem = false;
    // The layout's kind table: whether an item's MODALIDADE_PAGAMENTO, as stored, has records
    // in the layout (`na_tabela` in generator_entry.h). The check pass refuses an item of any
    // other kind by name, and the layout's own checks do not see it (every layout gives it; not
    // given, every kind passes).
    bool (*TemRegistros)(const std::string& modalidade) = nullptr;
    // The layout as that rejection names it: "Itaú" gives "... não existe no leiaute do Itaú".
    std::string Leiaute{};
    // The tax record an item of that kind writes (none for a kind that is no tax): the check pass
    // refuses a title's tax item without the revenue code or the contributor that record carries,
    // naming the title and the field, rather than send zeros (`registro_tributo`).
    const bankfile::RecordDef* (*RegistroTributo)(const std::string& modalidade) = nullptr;
    // The generator's own checks of the current Q_Arquivo row; each problem is one
    // GravaLogRemessa of the row's title and supplier.
    std::function<void(RemittanceRun& Run, TQuery& Q_Arquivo)> ValidaItem{};
    // Writes every record of the file, into memory, after the check pass and before the refusal
    // step (so an item's value that the layout refuses is a rejection: escreve_item). The frame
    // writes the bytes to disk and takes the counts from the writer once the name is chosen.
    std::function<void(RemittanceRun& Run, bankfile::RecordWriter& Writer)> Escreve{};
    // The writer's running total (1-based tally) that sums the amounts paid: it becomes
    // Senha.ValorTotalGerado, so the file check compares what was really written with the
    // batch's total. 0 when the generator sets Senha.ValorTotalGerado itself while writing
    // (also when it checks no total: both then stay 0).
    int TotalGerado = 1;
    // The generated name's extension, and what the success message says after the file's path.
    std::string Extensao = ".REM";
    std::string Gerado = " gerado !";
    // When the remittance folder counts as not set: blank (nothing left once its blanks are
    // trimmed), or empty only (a folder of blanks is then used as stored, before the name).
    enum class DiretorioAusente : uint8_t { EmBranco, Vazio };
    DiretorioAusente Diretorio = DiretorioAusente::EmBranco;
    // What the file check's counts hold once the file is written. Registros: QtdeDetalhes the
    // details, QtdeRegistros every record, QtdeRegistrosControle the headers and trailers.
    // Linhas (a check that adds QtdeRegistros and QtdeRegistrosControle): QtdeRegistros the
    // details, QtdeDetalhes every record of the file.
    enum class Contagem : uint8_t { Registros, Linhas };
    Contagem Contadores = Contagem::Registros;
};

// The host's datasets of a run as a generator's writer reads them: the batch (Pg), the paying
// account (Pr), the CNAB 240 batch being written (Lt) and the current item (Ar).
struct RunDatasets {
    RemittanceRun& Run;
    TQuery& Pg = *Run.Envio.Q_Pagamento;
    TQuery& Pr = *Run.Envio.Q_Parametro;
    TQuery& Lt = *Run.Envio.Q_Lote;
    TQuery& Ar = *Run.Envio.Q_Arquivo;
};

// One record of an item, ready to be written (or tried before anything is written).
struct Registro {
    const bankfile::RecordDef* rec = nullptr;
    bankfile::Values values;
    const bankfile::ColumnSource* row = nullptr;  // the item's row, for the record's column fields
};

// Writes the records of the item that Q_Arquivo is on. A value its layout refuses is a row of the
// rejection log for the item instead, naming the record, the field and the reason (false): the
// file is rendered in memory before the refusal step, so the batch is then refused.
bool escreve_item(bankfile::RecordWriter& W, TQuery& Q_Arquivo, const std::vector<Registro>& registros);
// The same for records whose values are kept by field, their column fields read from `row`.
bool escreve_item(bankfile::RecordWriter& W, TQuery& Q_Arquivo, std::span<bankfile::RecordValues* const> registros,
                  const bankfile::ColumnSource* row);

// Builds the records of the item that Q_Arquivo is on. A value that cannot be converted while
// they are built (an amount past a currency's range, a slip due before its first factor day) or
// that its layout refuses is a row of the rejection log for the item instead (false).
template <class Monta>
bool monta_item(TQuery& Q_Arquivo, Monta&& monta);

// The rejection-log row of the item that Q_Arquivo is on for a value its layout refuses.
void recusa_item(TQuery& Q_Arquivo, const std::string& motivo);
// One row per value the layout refused (all of a record's, each its own).
void recusa_item(TQuery& Q_Arquivo, const bankfile::EFieldValue& recusa);

template <class Monta>
bool monta_item(TQuery& Q_Arquivo, Monta&& monta) {
    try {
        monta();
    } catch (const bankfile::EFieldValue& e) {
        recusa_item(Q_Arquivo, e);
        return false;
    } catch (const EConvertError& e) {
        recusa_item(Q_Arquivo, e.Message);
        return false;
    }
    return true;
}

// A test can hold a run (core/TestPoints.h) at "send.rendered", once the file is rendered in
// memory and before its name is chosen; at "send.publish", once the file is written under its
// temporary name and checked, before the record's transaction; and at "send.published", with
// the write lock held, the file under its final name and the batch recorded, before the commit.

// A new query on the run's database ("Data_Base").
std::unique_ptr<TQuery> consulta();

// One generation of the batch on the send screen. Ends with the silent abort when the batch is
// refused (it has no items, the check pass or a value its layout refuses), when no remittance
// directory is set, when the user cancels the file dialog, when writing or recording fails or
// the batch was sent or changed meanwhile (the user was told why, and nothing is left under the
// final name); returns normally when the file was recorded or when the file check refused it
// (the file then set aside as NAME.recusado). A file under its final name is always one the
// database records, or one of a run still alive: a run stopped between the two is settled by
// the next run in that folder.
void generate_remittance(TF_Enviar_Pagamento_Banco& Envio, TF_Enviar_Pagamento_Banco_Senha& Senha,
                 const GeneratorParts& Pecas);

// The same on the host's references as an export receives them. Exception when the host passed
// no screen or no companion.
void generate_remittance(TF_Enviar_Pagamento_Banco** Envio, TF_Enviar_Pagamento_Banco_Senha* Senha,
                         const GeneratorParts& Pecas);

// The file name of number Remessa generated on the day Hoje: "PG" + DDMM + the number with at
// least two digits (no extension).
std::string nome_arquivo_remessa(TDateTime Hoje, int64_t Remessa);

// The folder as stored, its "\" read as "/", followed by the name upper-cased.
std::string caminho_final(const std::string& Caminho);

// The items of each batch of the payment, among the rows of Q_Arquivo as the frame opened it on
// the whole payment at the start. Nothing in the run writes the tables that query reads, so its
// rows cannot change before the file is written: a batch's items are those rows of its kind and
// finality, in their order, instead of a reopening of the query for every batch.
class BatchItems {
public:
    // How a batch whose finality is null finds its items: those of null finality too (a
    // reopening with "FINALIDADE_DOC is null"), or none (one with "= :FINALIDADE_DOC").
    enum class NullFinality : uint8_t { ItemsWithout, None };

    // Reads the kind and finality of every row of Q_Arquivo.
    BatchItems(TQuery& Q_Arquivo, NullFinality null_finality);

    // Puts Q_Arquivo on each item of the batch that Q_Lote is on, in turn, and calls `item`.
    void for_each(TQuery& Q_Lote, const std::function<void()>& item) const;

private:
    TQuery& arquivo_;
    NullFinality null_finality_;
    struct Batch {
        std::string kind, finality;
        std::vector<int> rows;  // row numbers
    };
    std::vector<Batch> batches_;
};

// The batches of a CNAB 240 payment as Q_Lote lists them, reopened on the payment: the file
// header goes before the first batch only, and `Lote` writes one batch (its header, its items,
// its trailer) with Q_Lote on it.
void for_each_batch(TF_Enviar_Pagamento_Banco& Envio, const std::function<void()>& HeaderArquivo,
                   const std::function<void()>& Lote);

}  // namespace remittance
