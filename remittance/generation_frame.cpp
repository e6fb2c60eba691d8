#include "remittance/generation_frame.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/TestPoints.h"
#include "platform/db/Connection.h"
#include "platform/db/Cursor.h"
#include "platform/db/ParamScanner.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/ui/Dialogs.h"
#include "remittance/U_Relatorio_Log_Remessa_Pagfor.h"
#include "remittance/check_pass.h"
#include "remittance/own_items.h"
#include "remittance/batch_columns.h"
#include "bankfile/errors.h"
#include "bankfile/file_sink.h"
#include "bankfile/format.h"
#include "routines/U_VESKA.h"

namespace remittance {

std::unique_ptr<TQuery> consulta() {
    auto q = std::make_unique<TQuery>(nullptr);
    q->DatabaseName = "Data_Base";
    return q;
}

namespace {

void informa(const std::string& texto, TMsgDlgType tipo) { MessageDlg(texto, tipo, {mbOK}); }

// A database error as a person reads it: the statement it ran stays out, a lock held by another
// user is said so.
std::string motivo_do_banco(const std::string& mensagem) {
    if (mensagem.find("database is locked") != std::string::npos)
        return "banco de dados bloqueado por outro usuário; tente novamente em instantes";
    return mensagem.substr(0, mensagem.find(" in statement:"));
}

// 1. The log emptied, Q_Arquivo reopened on the whole batch from its designed statement. When the
// log cannot be emptied the list is shown again as it was, on its row.
void inicia(RemittanceRun& Run, const GeneratorParts& Pecas) {
    TQuery& pagamento = *Run.Envio.Q_Pagamento;
    TQuery& arquivo = *Run.Envio.Q_Arquivo;
    const bool aberto = arquivo.Active();
    const int linha = arquivo.RecNo();
    arquivo.Close();
    try {
        auto limpa = consulta();
        limpa->SQL.Add("DELETE " + Pecas.Programa + " FROM VESKA_FIN.LOG_REMESSA_PAGFOR");
        limpa->ExecSQL();
    } catch (...) {
        if (aberto) {
            try {
                arquivo.Open();
                if (linha > 0) arquivo.SetRecNo(linha);
            } catch (...) {
            }
        }
        throw;
    }

    arquivo.SQL.SetText(Run.Envio.SQL_Arquivo);
    arquivo.ParamByName("SEQUENCIAL_PAGAMENTO")->SetAsLargeInt(pagamento.FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt());
    arquivo.ParamByName("DATA_PAGAMENTO")->SetAsDateTime(pagamento.FieldByName("DATA_PAGAMENTO")->AsDateTime());
    arquivo.Open();
    Run.ErroRemessa = 0;
    Run.Senha.ValorTotalPagar = Pecas.ValorTotalPagar ? Pecas.ValorTotalPagar(arquivo) : 0;
}

// 4. Any row in the log refuses the batch: the report first, then the message.
void recusa_se_ha_rejeicoes(RemittanceRun& Run, const GeneratorParts& Pecas) {
    auto log = consulta();
    log->SQL.Add("SELECT " + Pecas.Programa + " COUNT(*) QTDE FROM VESKA_FIN.LOG_REMESSA_PAGFOR");
    log->Open();
    if (log->FieldByName("QTDE")->AsInteger() == 0) return;
    Run.ErroRemessa = 1;
    MostraRelatorioLogRemessa(Run.Envio);
    informa("Envio do arquivo cancelado !", mtInformation);
    Abort();
}

// 5. The folder as stored (a "\" read as "/"); none set ends the run.
std::string diretorio(RemittanceRun& Run, const GeneratorParts& Pecas) {
    TQuery& parametro = *Run.Envio.Q_Parametro;
    const std::string pasta = parametro.IsEmpty()
                                  ? std::string()
                                  : parametro.FieldByName("DIRETORIO_ARQUIVO_REMESSA")->AsString();
    if (Pecas.Diretorio == GeneratorParts::DiretorioAusente::Vazio ? pasta.empty() : Trim(pasta).empty()) {
        informa("É necessário parametrizar o diretório do arquivo de remessa!", mtError);
        Abort();
    }
    return StringReplace(pasta, "\\", "/");
}

int64_t proxima_remessa(RemittanceRun& Run) {
    TQuery& remessa = *Run.Envio.Q_Remessa;
    remessa.Close();
    remessa.ParamByName("DATA")->SetAsDateTime(Run.Envio.Q_Pagamento->FieldByName("DATA_PAGAMENTO")->AsDateTime());
    remessa.Open();
    return remessa.FieldByName("REMESSA")->AsLargeInt();
}

// The batch's sending as the person was told it before the run (the host hands it on the send
// screen): the run records its file only while the batch is still so, so two sends of one batch
// record one file whenever the second starts.
struct EstadoLote {
    std::string situacao;
    std::string nome_arquivo;
};

EstadoLote estado_lote(int64_t sequencial) {
    auto q = consulta();
    q->SQL.Add("SELECT SITUACAO, NOME_ARQUIVO FROM VESKA_FIN.PAGAMENTO_ELETRONICO");
    q->SQL.Add(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento");
    q->ParamByName("sequencial_pagamento")->SetAsLargeInt(sequencial);
    q->Open();
    if (q->IsEmpty()) return {};
    return {q->FieldByName("SITUACAO")->AsString(), q->FieldByName("NOME_ARQUIVO")->AsString()};
}

// The batch was sent (or its sending changed) by another run after this one started.
struct LoteJaEnviado {
    EstadoLote agora;
};

// The final name taken by another file while this run recorded its own.
struct NomeTomado {
    std::string motivo;
};

// The state the host handed to the run; a host that hands none: the state as the run starts.
EstadoLote estado_informado(TF_Enviar_Pagamento_Banco& Envio) {
    if (Envio.SituacaoInformada) return {Envio.SituacaoEnvio, Envio.ArquivoEnvio};
    return estado_lote(Envio.Q_Pagamento->FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt());
}

// Raises LoteJaEnviado when the batch is no longer as the person was told.
void confere_estado(RemittanceRun& Run, const EstadoLote& inicial) {
    EstadoLote agora = estado_lote(Run.Envio.Q_Pagamento->FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt());
    if (agora.situacao != inicial.situacao || agora.nome_arquivo != inicial.nome_arquivo) throw LoteJaEnviado{std::move(agora)};
}

struct Destino {
    std::string caminho;  // as chosen (shown to the user)
    std::string nome;     // without folder and extension (stored on the batch)
    std::optional<int64_t> numero;  // the next number the name was made of; none: a name chosen
};

void assenta_pasta(const std::string& caminho);

// Another run's record transaction holds the database's write lock from its first update to its
// commit, its file already under its final name: this waits for it to end (as long as any write
// waits), so that what it recorded is read. Within the host's own transaction nothing is waited.
void espera_outra_gravacao(int64_t sequencial) {
    TDatabase* banco = TDatabase::Find("Data_Base");
    if (!banco || banco->InTransaction()) return;
    banco->StartTransaction();
    try {
        auto q = consulta();
        q->SQL.Add("UPDATE VESKA_FIN.PAGAMENTO_ELETRONICO SET SITUACAO = SITUACAO");
        q->SQL.Add(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento AND 1 = 0");
        q->ParamByName("sequencial_pagamento")->SetAsLargeInt(sequencial);
        q->ExecSQL();
    } catch (...) {
        banco->Rollback();
        throw;
    }
    banco->Rollback();
}

// 6 and 7. The generated name, or the one chosen in the file dialog while the name exists: a name
// chosen there is tested again, so no existing file is ever replaced.
Destino escolhe_destino(RemittanceRun& Run, const GeneratorParts& Pecas, const std::string& pasta,
                        const EstadoLote& inicial) {
    Destino d;
    d.numero = proxima_remessa(Run);
    d.nome = nome_arquivo_remessa(Date(), *d.numero);
    d.caminho = pasta + d.nome + Pecas.Extensao;
    assenta_pasta(caminho_final(d.caminho));
    // Another send of this batch that is recording the next name is no reason to ask for
    // another: once it committed, the batch is sent; another batch's run took the number.
    if (FileExists(caminho_final(d.caminho))) {
        espera_outra_gravacao(Run.Envio.Q_Pagamento->FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt());
        confere_estado(Run, inicial);
        d.numero = proxima_remessa(Run);
        d.nome = nome_arquivo_remessa(Date(), *d.numero);
        d.caminho = pasta + d.nome + Pecas.Extensao;
    }
    while (FileExists(caminho_final(d.caminho))) {
        d.numero.reset();
        informa("O arquivo " + d.caminho + " já existe no diretório! Por favor, digite outro nome!", mtWarning);
        Run.Senha.OpenDialog1->FileName = d.caminho;
        if (!Run.Senha.OpenDialog1->Execute()) Abort();
        d.caminho = StringReplace(Run.Senha.OpenDialog1->FileName, "\\", "/");
        d.nome = ChangeFileExt(ExtractFileName(d.caminho), "");
    }
    return d;
}

// The file as the generator renders it in memory, before anything goes to disk.
struct Rascunho {
    std::string bytes;
    bankfile::RunCounts counts;
    std::string falha;  // why the file cannot be written (not an item's fault); empty: none
    double valor_gerado = 0;  // Senha.ValorTotalGerado as a generator that keeps it left it
};

// Between the check pass and the refusal: every record of the file rendered in memory, so that a
// value its layout refuses is a rejection row of its item (the batch is then refused as any other
// rejection refuses it) and nothing reaches the disk half written. A failure that is no item's
// (the company's own header values) is kept for the file's own message once its name is known.
// The file is rendered also when the check pass already refused the batch, so that the report
// tells every value too long for its field beside the checks' rows, and the person mends all at
// once; such a render tells nothing else (the checks named those faults) and its own failure
// goes unsaid, since the batch is refused anyway.
Rascunho rascunho(RemittanceRun& Run, const GeneratorParts& Pecas, bool ja_recusado) {
    Rascunho r;
    bankfile::BufferSink memoria;
    // Three records of 240 bytes and their line ends per item, and the headers and trailers.
    memoria.reserve(static_cast<size_t>(std::max(0, Run.Envio.Q_Arquivo->RecordCount())) * 3 * 242 + 65536);
    bankfile::RecordWriter writer(memoria);
    writer.set_only_too_long(ja_recusado);
    Run.Senha.ValorTotalGerado = 0;
    try {
        if (Pecas.Escreve) Pecas.Escreve(Run, writer);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        r.falha = e.Message;
    } catch (const std::exception& e) {
        r.falha = e.what();
    }
    r.bytes = memoria.take_bytes();
    r.counts = writer.counts();
    r.valor_gerado = Run.Senha.ValorTotalGerado;
    Run.Senha.ValorTotalGerado = 0;
    core::test_points::reach("send.rendered");
    return r;
}

bool ha_rejeicoes(const GeneratorParts& Pecas) {
    auto log = consulta();
    log->SQL.Add("SELECT " + Pecas.Programa + " COUNT(*) QTDE FROM VESKA_FIN.LOG_REMESSA_PAGFOR");
    log->Open();
    return log->FieldByName("QTDE")->AsInteger() != 0;
}

// 8. The rendered file written under a temporary name of this run's own and closed there; it
// takes a name the bank reads only once it is checked and the batch recorded (registra). On any
// failure nothing is left and the user is told why.
void nao_gerado(RemittanceRun& Run, const std::string& motivo) {
    informa("O arquivo " + Run.ArquivoRemessa + " não foi gerado: " + motivo, mtError);
    Abort();
}

void escreve(RemittanceRun& Run, const GeneratorParts& Pecas, Rascunho& r, std::optional<bankfile::FileSink>& sink) {
    TF_Enviar_Pagamento_Banco_Senha& senha = Run.Senha;
    Run.QtdeDetalhes = 0;
    Run.Gravado.clear();
    senha.ValorTotalGerado = 0;
    senha.QtdeRegistrosControle = 0;
    senha.QtdeRegistros = 0;
    if (!r.falha.empty()) nao_gerado(Run, r.falha);
    try {
        sink.emplace(Run.ArquivoRemessa);
        sink->write(r.bytes);
        sink->close();
    } catch (const Exception& e) {
        sink.reset();
        nao_gerado(Run, e.Message);
    }
    Run.Gravado = std::move(r.bytes);
    const bankfile::RunCounts& c = r.counts;
    const bool linhas = Pecas.Contadores == GeneratorParts::Contagem::Linhas;
    Run.QtdeDetalhes = static_cast<double>(linhas ? c.records : c.details);
    senha.QtdeRegistros = static_cast<double>(linhas ? c.details : c.records);
    senha.QtdeRegistrosControle = static_cast<double>(c.control_records);
    senha.ValorTotalGerado = Pecas.TotalGerado > 0
                                 ? static_cast<double>(c.totals.at(static_cast<size_t>(Pecas.TotalGerado - 1))) / 100.0
                                 : r.valor_gerado;
}

// 10. The file checked: its records (the layout's check) and what it carries against the batch's
// own items, read without the item query's joins (an item that a join drops, its supplier gone,
// refuses the file naming its title). A refused file never takes the bank's name: it is set
// aside as NAME.recusado for the clerk to read, and the person is told what did not agree.
// False when refused.
bool confere(RemittanceRun& Run, bankfile::FileSink& sink, const std::vector<ItemDoLote>& escritos) {
    ValidaArquivoRemessa(Run);
    const int64_t lote = Run.Envio.Q_Pagamento->FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt();
    const std::vector<std::string> diferencas =
        diferencas_do_lote(itens_do_lote(lote), escritos, Currency::FromDouble(Run.Senha.ValorTotalGerado));
    if (Run.ErroRemessa == 0 && diferencas.empty()) return true;
    Run.ErroRemessa = 1;
    std::string aparte;
    try {
        aparte = sink.set_aside(".recusado");
    } catch (const Exception& e) {
        aparte.clear();
        informa(e.Message, mtError);
    }
    std::string texto = "O arquivo " + Run.ArquivoRemessa;
    if (!diferencas.empty()) {
        texto += " não confere com os itens do lote " + std::to_string(lote) + ": ";
        for (size_t i = 0; i < diferencas.size(); ++i) texto += (i ? "; " : "") + diferencas[i];
        texto += ".";
    } else {
        texto += " foi recusado na conferência.";
    }
    texto += aparte.empty() ? " Nada foi registrado e o arquivo foi removido."
                            : " Nada foi registrado; o arquivo foi renomeado para " + aparte + ".";
    informa(texto, mtError);
    return false;
}

// The batch's items changed while its file was written (a title taken out by the cancellation,
// an item added or its amount changed): the file is not the batch's any more.
struct LoteMudou {};

// 11. The sequence, the file name and the situation stand or fall together with the file under
// its final name: the first update takes the database's write lock (waiting a few seconds for
// another writer), the batch and its items are checked again under it, the file is published,
// and the batch recorded, and the transaction commits; a run stopped between the publishing and
// the commit leaves its
// temporary beside the file, which the next run in the folder settles. A generated name's number
// is computed again under the lock: a run that recorded that number meanwhile (its file since
// taken from the folder) makes this one fail, never two batches recorded under one name.
void registra(RemittanceRun& Run, const GeneratorParts& Pecas, const Destino& destino, const EstadoLote& inicial,
              bankfile::FileSink& sink, const std::vector<ItemDoLote>& escritos) {
    const std::string& nome = destino.nome;
    TQuery& pagamento = *Run.Envio.Q_Pagamento;
    const int64_t sequencial = pagamento.FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt();
    const int64_t conta = pagamento.FieldByName("SEQUENCIAL_CONTA_CORRENTE")->AsLargeInt();
    auto grava = [&] {
        auto q = consulta();
        q->SQL.Add("UPDATE " + Pecas.Programa + " VESKA_FIN.PARAMETRO_PAGAMENTO_ELETRONICO ");
        q->SQL.Add("   SET SEQUENCIAL_PAGA_ELETRONICO = NVL(SEQUENCIAL_PAGA_ELETRONICO,0) + 1 ");
        q->SQL.Add(" WHERE SEQUENCIAL_CONTA_CORRENTE = :sequencial_conta_corrente");
        q->ParamByName("sequencial_conta_corrente")->SetAsLargeInt(conta);
        q->ExecSQL();
        // The write lock is held from the first update on: no other run records this batch
        // until this transaction ends, and one that recorded it before is seen here. A batch
        // sent meanwhile is what the person is told, before any other change that send made.
        confere_estado(Run, inicial);
        if (!mesmos_itens(itens_do_lote(sequencial), escritos)) throw LoteMudou{};
        // The final name, claimed without replacing: a file that took it meanwhile stays.
        try {
            sink.publish();
        } catch (const Exception& e) {
            throw NomeTomado{e.Message};
        }
        if (destino.numero && proxima_remessa(Run) != *destino.numero)
            throw Exception("a remessa de número " + std::to_string(*destino.numero) +
                            " desta data foi registrada por outra geração enquanto esta era gravada");

        q = consulta();
        q->SQL.Add("UPDATE " + Pecas.Programa + " VESKA_FIN.PAGAMENTO_ELETRONICO ");
        q->SQL.Add("   SET NOME_ARQUIVO = :nome_arquivo_puro ");
        q->SQL.Add("WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento ");
        q->SQL.Add("  AND NVL(SITUACAO, ' ') = NVL(:situacao_inicial, ' ')");
        q->SQL.Add("  AND NVL(NOME_ARQUIVO, ' ') = NVL(:nome_inicial, ' ')");
        q->ParamByName("nome_arquivo_puro")->SetAsString(nome);
        q->ParamByName("sequencial_pagamento")->SetAsLargeInt(sequencial);
        q->ParamByName("situacao_inicial")->SetAsString(inicial.situacao);
        q->ParamByName("nome_inicial")->SetAsString(inicial.nome_arquivo);
        q->ExecSQL();
        if (q->RowsAffected() == 0) throw LoteJaEnviado{estado_lote(sequencial)};

        q = consulta();
        q->SQL.Add("UPDATE " + Pecas.Programa + " VESKA_FIN.PAGAMENTO_ELETRONICO ");
        q->SQL.Add("   SET SITUACAO = 'E' ");
        q->SQL.Add(" WHERE SEQUENCIAL_PAGAMENTO = :sequencial_pagamento");
        q->ParamByName("sequencial_pagamento")->SetAsLargeInt(sequencial);
        q->ExecSQL();
        core::test_points::reach("send.published");
    };

    TDatabase* banco = TDatabase::Find("Data_Base");
    if (!banco) throw EDatabaseError("the database \"Data_Base\" is not open");
    if (!banco->InTransaction()) {
        banco->StartTransaction();
        try {
            grava();
            banco->Commit();
        } catch (...) {
            banco->Rollback();
            throw;
        }
        return;
    }
    db::Connection& c = banco->connection();
    const std::string ponto = "GRAVA_REMESSA";
    c.savepoint(ponto);
    try {
        grava();
        c.release_savepoint(ponto);
    } catch (...) {
        c.rollback_to_savepoint(ponto);
        c.release_savepoint(ponto);
        throw;
    }
}

// The files that runs stopped in this folder left, settled before a name is chosen: a file
// published and never recorded goes (the batch is unsent: its send writes it again), and so
// does any temporary; a file the database records stays.
void assenta_pasta(const std::string& caminho) {
    auto registrado = [](const std::string& final_path) {
        auto q = consulta();
        q->SQL.Add("SELECT COUNT(*) QTDE FROM VESKA_FIN.PAGAMENTO_ELETRONICO");
        q->SQL.Add(" WHERE SITUACAO = 'E' AND UPPER(NOME_ARQUIVO) = :nome");
        q->ParamByName("nome")->SetAsString(UpperCase(ChangeFileExt(ExtractFileName(final_path), "")));
        q->Open();
        return q->FieldByName("QTDE")->AsInteger() > 0;
    };
    for (const bankfile::Abandoned& a : bankfile::settle_abandoned(caminho, registrado))
        informa(a.published ? "O arquivo " + a.path +
                                  ", deixado por uma geração interrompida antes de ser registrado, foi removido."
                            : "O arquivo temporário " + a.path + ", deixado por uma geração interrompida, foi removido.",
                mtInformation);
}

}  // namespace

// Every record of the item is tried, so that each value it cannot take is a row of its own.
bool escreve_item(bankfile::RecordWriter& W, TQuery& arquivo, const std::vector<Registro>& registros) {
    bool escrito = true;
    for (const Registro& r : registros) {
        try {
            W.write(*r.rec, r.values, r.row);
        } catch (const bankfile::EFieldValue& e) {
            for (const bankfile::EFieldValue& um : bankfile::refusals_of(e))
                if (um.TooLong || !W.only_too_long()) recusa_item(arquivo, um.Message);
            escrito = false;
        }
    }
    return escrito;
}

bool escreve_item(bankfile::RecordWriter& W, TQuery& arquivo, std::span<bankfile::RecordValues* const> registros,
                  const bankfile::ColumnSource* row) {
    bool escrito = true;
    for (const bankfile::RecordValues* r : registros) {
        try {
            W.write(*r, row);
        } catch (const bankfile::EFieldValue& e) {
            for (const bankfile::EFieldValue& um : bankfile::refusals_of(e))
                if (um.TooLong || !W.only_too_long()) recusa_item(arquivo, um.Message);
            escrito = false;
        }
    }
    return escrito;
}

void recusa_item(TQuery& arquivo, const std::string& motivo) {
    GravaLogRemessa(arquivo.FieldByName("SEQUENCIAL_TITULO_PAGAR")->AsFloat(),
                    arquivo.FieldByName("CODIGO_FORNECEDOR")->AsFloat(), "O pagamento não pode ser gravado: " + motivo);
}

void recusa_item(TQuery& arquivo, const bankfile::EFieldValue& e) {
    for (const bankfile::EFieldValue& um : bankfile::refusals_of(e)) recusa_item(arquivo, um.Message);
}

std::string nome_arquivo_remessa(TDateTime Hoje, int64_t Remessa) {
    return "PG" + FormatDateTime("ddmm", Hoje) + CompletaZerosEsquerda(std::to_string(Remessa), 2);
}

std::string caminho_final(const std::string& Caminho) {
    const size_t barra = Caminho.find_last_of('/');
    const size_t inicio = barra == std::string::npos ? 0 : barra + 1;
    return Caminho.substr(0, inicio) + UpperCase(Caminho.substr(inicio));
}

BatchItems::BatchItems(TQuery& arquivo, NullFinality null_finality)
    : arquivo_(arquivo), null_finality_(null_finality) {
    // A batch's kind and finality as their texts read (an empty text standing for null, as the
    // database stores an empty text), compared where the row holds them; the rows of one batch
    // mostly follow one another, so the batch of the row before is tried first.
    TField* kind = arquivo.FieldByName("MODALIDADE_PAGAMENTO");
    TField* finality = arquivo.FieldByName("FINALIDADE_DOC");
    std::string kind_room, finality_room;
    size_t last = 0;
    for (arquivo.First(); !arquivo.Eof(); arquivo.Next()) {
        const std::string_view k = vista(kind, kind_room), f = vista(finality, finality_room);
        auto is = [&](const Batch& b) { return b.kind == k && b.finality == f; };
        if (last >= batches_.size() || !is(batches_[last])) {
            const auto it = std::find_if(batches_.begin(), batches_.end(), is);
            last = static_cast<size_t>(it - batches_.begin());
            if (it == batches_.end()) batches_.push_back({std::string(k), std::string(f), {}});
        }
        batches_[last].rows.push_back(arquivo.RecNo());
    }
}

void BatchItems::for_each(TQuery& lote, const std::function<void()>& item) const {
    std::string kind_room, finality_room;
    const std::string_view kind = vista(lote.FieldByName("MODALIDADE_PAGAMENTO"), kind_room);
    const std::string_view finality = vista(lote.FieldByName("FINALIDADE_DOC"), finality_room);
    // A null kind matches no item; so does a null finality, unless the batch takes those without.
    if (kind.empty() || (finality.empty() && null_finality_ == NullFinality::None)) return;
    for (const Batch& b : batches_) {
        if (b.kind != kind || b.finality != finality) continue;
        for (int row : b.rows) {
            arquivo_.SetRecNo(row);
            item();
        }
        return;
    }
}

void for_each_batch(TF_Enviar_Pagamento_Banco& Envio, const std::function<void()>& HeaderArquivo,
                   const std::function<void()>& Lote) {
    TQuery& lotes = *Envio.Q_Lote;
    lotes.Close();
    lotes.ParamByName("SEQUENCIAL_PAGAMENTO")
        ->SetAsLargeInt(Envio.Q_Pagamento->FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt());
    lotes.Open();
    bool primeiro = true;
    for (lotes.First(); !lotes.Eof(); lotes.Next()) {
        if (primeiro) HeaderArquivo();
        primeiro = false;
        Lote();
    }
}

void generate_remittance(TF_Enviar_Pagamento_Banco& Envio, TF_Enviar_Pagamento_Banco_Senha& Senha,
                 const GeneratorParts& Pecas) {
    RemittanceRun Run{Envio, Senha, {}, {}, 0, 0};
    const EstadoLote inicial = estado_informado(Envio);
    inicia(Run, Pecas);
    // A batch without items is no payment: nothing for the bank, the batch as it was.
    if (Run.Envio.Q_Arquivo->IsEmpty()) {
        informa("Envio do arquivo cancelado: o lote não tem itens.", mtError);
        Abort();
    }
    valida_itens(Run, Pecas);
    Rascunho arquivo = rascunho(Run, Pecas, ha_rejeicoes(Pecas));
    recusa_se_ha_rejeicoes(Run, Pecas);
    // The batch sent by another send meanwhile: this run's own file goes (a file that the other
    // send took the name for stays) and nothing is recorded.
    std::optional<bankfile::FileSink> sink;
    const int64_t lote = Run.Envio.Q_Pagamento->FieldByName("SEQUENCIAL_PAGAMENTO")->AsLargeInt();
    const auto desfeito = [&](const std::string& texto) {
        const bool removido = !sink || sink->discard();
        informa(texto + (removido ? "." : ". O arquivo " + Run.ArquivoRemessa + " não pôde ser removido; apague-o."),
                mtError);
        Abort();
    };
    const auto ja_enviado = [&](const LoteJaEnviado& j) {
        const std::string quando =
            j.agora.situacao == "E"
                ? " foi enviado" + (j.agora.nome_arquivo.empty() ? std::string() : " no arquivo " + j.agora.nome_arquivo) +
                      " enquanto este era gerado"
                : " mudou de situação enquanto este arquivo era gerado";
        desfeito("O lote " + std::to_string(lote) + quando + "; nada foi registrado");
    };
    const std::string pasta = diretorio(Run, Pecas);
    Destino destino;
    try {
        destino = escolhe_destino(Run, Pecas, pasta, inicial);
    } catch (const LoteJaEnviado& j) {
        ja_enviado(j);
    }
    Run.ArquivoRemessa = caminho_final(destino.caminho);
    escreve(Run, Pecas, arquivo, sink);
    const std::vector<ItemDoLote> escritos = itens_da_consulta(*Run.Envio.Q_Arquivo);
    if (!confere(Run, *sink, escritos)) return;
    core::test_points::reach("send.publish");
    // The file is synced under its final name before the record commits: a batch recorded 'E'
    // always names a whole file, and a file the database cannot record is not left behind as if
    // it were sent.
    std::string motivo;
    try {
        registra(Run, Pecas, destino, inicial, *sink, escritos);
    } catch (const LoteJaEnviado& j) {
        ja_enviado(j);
    } catch (const LoteMudou&) {
        desfeito("O lote " + std::to_string(lote) + " mudou enquanto o arquivo era gerado; nada foi registrado");
    } catch (const NomeTomado& t) {
        nao_gerado(Run, t.motivo);
    } catch (const Exception& e) {
        motivo = motivo_do_banco(e.Message);
    } catch (const std::exception& e) {
        motivo = motivo_do_banco(e.what());
    }
    if (!motivo.empty()) {
        informa("O arquivo " + destino.caminho + " não foi registrado no banco de dados (" + motivo + ") e " +
                    (sink->discard() ? "foi removido; gere a remessa novamente."
                                     : "não pôde ser removido; apague-o antes de gerar a remessa novamente."),
                mtError);
        Abort();
    }
    sink->settle();
    informa("Arquivo " + destino.caminho + Pecas.Gerado, mtInformation);
}

void generate_remittance(TF_Enviar_Pagamento_Banco** Envio, TF_Enviar_Pagamento_Banco_Senha* Senha,
                         const GeneratorParts& Pecas) {
    if (!Envio || !*Envio || !Senha)
        throw Exception("GeraPagamentoEletronico: the send screen and its companion are required");
    generate_remittance(**Envio, *Senha, Pecas);
}

}  // namespace remittance
