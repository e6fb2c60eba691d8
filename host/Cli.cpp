/*
 * Turns the words of a command line into one call of a command function, and the outcome of that
 * call into an exit code. A constant table ties each command's name to its help texts and its
 * function; run_cli finds the first word there, hands the function the remaining words and the
 * output stream, and the handlers around the call translate what it throws. Errors and help go to
 * err, so out is left to what the command itself prints. No state is kept between calls.
 */
#include "host/Cli.h"

#include <exception>
#include <ostream>
#include <string_view>

#include "host/CommandLine.h"
#include "host/StoredPackages.h"
#include "platform/core/Exceptions.h"

namespace host {

namespace {

struct Command {
    std::string_view name;
    std::string_view usage;
    // Continuation lines carry their own six-space indent, because the code that prints a summary
    // indents only its first line.
    std::string_view summary;
    // The exit code it returns is passed on unchanged; a failure may be thrown instead, and
    // run_cli maps it to a code.
    int (*run)(const CommandArgs& args, std::ostream& out);
};

// A new command needs its row here and its declaration in Cli.h. Names must differ, since the
// lookup stops at the first match; the help lists the rows in this order.
constexpr Command kCommands[] = {
    {"demo", "veska demo [--dir PASTA]",
     "um lote de pagamento ao banco 341 e a volta, num banco de dados novo na PASTA (padrão\n"
     "      ./veska-demo, esvaziada antes quando foi feita por uma demonstração anterior): títulos,\n"
     "      lote, arquivo de remessa, as confirmações de agendamento e de pagamento do banco e as\n"
     "      tabelas de resultado de cada uma",
     command_demo},
    {"init", "veska init [--db ARQUIVO]",
     "cria o banco de dados ARQUIVO (padrão ./veska.db) com o esquema do ERP, ou acrescenta o que\n"
     "      lhe falta",
     command_init},
    {"remessa", "veska remessa [LEIAUTE] --lote N [--db ARQUIVO] [--empresa N] [--yes]",
     "gera o arquivo de remessa do lote de pagamento eletrônico N pelo gerador do plug-in do\n"
     "      leiaute que o cadastro do banco do lote indica (REMESSA_PAGAMENTO_ELETRONICO) e mostra as\n"
     "      suas mensagens; LEIAUTE, quando informado, deve ser esse ou cnab240. Um lote já enviado só\n"
     "      é gerado de novo quando a pessoa (ou --yes) confirma. --empresa: a empresa da sessão\n"
     "      (padrão 1). LEIAUTE: cnab240 (CNAB 240 de qualquer banco), brasil (Banco do Brasil),\n"
     "      bradescocnab240 (Bradesco CNAB 240), bradesco (Bradesco Pag-For 500), citibank, hsbc,\n"
     "      itau, real, safra, santander, unibanco (Unibanco 320)",
     command_remessa},
    {"retorno", "veska retorno BANCO ARQUIVO [--db ARQUIVO] [--empresa N]",
     "lê o ARQUIVO de retorno do banco pelo plug-in e mostra a tabela de resultado. BANCO: o código\n"
     "      de um banco (a rotina de retorno que o cadastro do banco indica) ou cnab240 (CNAB 240 de\n"
     "      qualquer banco), brasil, bradescocnab240, bradesco (Pag-For 500), hsbc, itau, real,\n"
     "      safra, santander, unibanco",
     command_retorno},
    {"titulo-pagar", "veska titulo-pagar [--modal] [--db ARQUIVO] [--empresa N]",
     "abre a lista de títulos a pagar no terminal (--modal: até ser fechada)",
     command_titulo_pagar},
    {"cancelamento-pagfor", "veska cancelamento-pagfor [--modal] [--db ARQUIVO] [--empresa N]",
     "abre a tela do segundo plug-in, que retira títulos a pagar de remessas já geradas e guarda o\n"
     "      histórico de cada um (--modal: até ser fechada)",
     command_cancelamento_pagfor},
    {"cheque", "veska cheque [--modal] [--db ARQUIVO] [--empresa N]",
     "abre no terminal a tela que imprime os cheques ainda não impressos (--modal: até ser\n"
     "      fechada); a porta da impressora é VESKA_PRINTER_PORT, senão um arquivo novo da pasta de\n"
     "      impressão",
     command_cheque},
    {"ui", "veska ui [--db ARQUIVO] [--port N] [--empresa N] [--open]",
     "serve as telas a um navegador desta máquina (127.0.0.1, numa porta livre, ou N) e mostra o\n"
     "      endereço com o seu token; o menu do Veska abre ali (--open: no navegador da área de\n"
     "      trabalho) até a pessoa sair dele ou Ctrl+C",
     command_ui},
    {"boletos", "veska boletos FORMULARIO CHAVE... [--primeiro N] [--db ARQUIVO] [--empresa N]",
     "imprime os boletos dos títulos a receber CHAVE... no formulário FORMULARIO (banco_do_brasil,\n"
     "      bradesco, credinosp, real, grenholt), numerados a partir de N (padrão 1), na porta da\n"
     "      impressora",
     command_boletos},
};

void print_usage(std::ostream& err) {
    err << "uso:\n";
    for (const Command& c : kCommands) err << "  " << c.usage << "\n      " << c.summary << "\n";
}

}  // namespace

// argv starts at the command's name, so the caller must already have dropped the program's own
// name. For {"remessa", "--lote", "7"} the row remessa is found and command_remessa receives
// {"--lote", "7"}.
int run_cli(const CommandArgs& argv, std::ostream& out, std::ostream& err) {
    if (argv.empty()) {
        print_usage(err);
        return kExitUsage;
    }
    for (const Command& c : kCommands) {
        if (argv[0] != c.name) continue;
        try {
            return c.run(CommandArgs(argv.begin() + 1, argv.end()), out);
        } catch (const UsageError& e) {
            // Only this command's help is shown here, not the whole list that an unknown command
            // gets.
            err << "veska " << c.name << ": " << e.message << "\nuso: " << c.usage << "\n      " << c.summary << "\n";
            return kExitUsage;
        } catch (const EAbort&) {
            // Handlers are tried in order, so this one stands before the general ones; after them,
            // an abort could be reported as a failure, with a second message and code 1.
            return kExitStopped;  // the operation has shown its messages
        } catch (const Exception& e) {
            // As the error window shows it: the database's code stays in the log.
            err << "veska " << c.name << ": " << terminal_text(user_message(e.Message)) << "\n";
            return kExitFailed;
        } catch (const std::exception& e) {
            // The text may hold a file name or other outside value, so it too goes through
            // terminal_text.
            err << "veska " << c.name << ": " << terminal_text(e.what()) << "\n";
            return kExitFailed;
        }
    }
    // Reached only when no row matched: within a matching row, the call and its handlers all
    // return.
    err << "veska: comando desconhecido " << quoted_word(argv[0]) << "\n";
    print_usage(err);
    return kExitUsage;
}

}  // namespace host
