#pragma once
// U_VESKA: the routines every screen and worker of the library shares: the session's user,
// company and server clock, one-value lookups, configuration values, sequences, key lists for
// IN clauses, switchable condition blocks of a query text, the client machine's name, a
// bar-code check digit and the session parameters that DBSync reads.
//
// Every database routine runs one temporary query of its own on "Data_Base", inside whatever
// transaction the caller has open, and frees it before returning (also on an error). Values
// always travel as bound parameters in their own types; table, column and condition texts are
// program text written by the calling code, never text typed by a user.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"
#include "platform/core/Variant.h"

class TBitmap;
class TDataSet;
class TParams;
class TQuery;

// Access-right hook: every action is allowed.
bool TemPermissao(const std::string& Acao, const std::string& NomeFormulario);

// "<Todas>" for a code of 0 or less; else the company's name with a-z upper-cased ("" when
// the company does not exist).
std::string GetNomeEmpresa(double CodigoEmpresa);
std::string GetNomeEmpresa(const Variant& CodigoEmpresa);  // the code as GetEmpresa gives it

// The current company's logo as a new bitmap, or nullptr (no row, no logo, any error).
std::unique_ptr<TBitmap> GetLogotipoEmpresa();

std::string GetUsuario();  // the database user
int GetCodigoUsuario();    // its numeric id

// The value of Campo in the first row of Tabela whose CampoChave equals ValorChave (bound in
// its own type), with "AND (" CondicaoExtra ")" when given; Null when there is no such row.
Variant GetValorCampo(const std::string& Tabela, const std::string& Campo, const std::string& CampoChave,
                      const std::string& CondicaoExtra, const Variant& ValorChave);

// The columns of that row as a new list (name, data type, input-output, the value as text);
// nullptr when there is no row.
std::unique_ptr<TParams> GetValoresCampos(const std::string& Tabela, const std::string& Campos,
                                          const std::string& CampoChave, const std::string& CondicaoExtra,
                                          const Variant& ValorChave);

// Column Campo of the configuration row; Null when there is none.
Variant GetParametroConfig(const std::string& Campo);

// The session's current company code (an integer variant).
Variant GetEmpresa();

// Replaces Antigo by Novo in every line of the query's statement; lines are never joined or split.
void SubstituiTextoSQL(TQuery* Query, const std::string& Antigo, const std::string& Novo);

// The next value of the sequence; any failure raises "Sequence <name> não existe!".
double GetProximaSequencia(const std::string& NomeSequencia);

TDateTime GetDataHoraServidor();  // the server's SYSDATE

// Whether the current row of Query holds changes (False when nil, closed or without a row).
bool RegistroAlterado(TDataSet* Query);

// Key lists of VESKA.CLAUSULA_IN: LimpaClausulaIn deletes list Chave; InsereClausulaIn adds one
// value (a number, a date or a text; any other type raises "Tipo de dado inválido!").
void LimpaClausulaIn(int Chave);
void InsereClausulaIn(int Chave, const Variant& Valor);

// Every Antigo in Texto replaced by Novo, scanning on after each inserted Novo; an empty
// Antigo changes nothing.
std::string SubstituiTexto(const std::string& Texto, const std::string& Antigo, const std::string& Novo);

// Switches the named condition blocks of the query's statement on (Ativa) or off.
void AtivaBlocosSQL(TQuery* Query, const std::vector<std::string>& Blocos, bool Ativa);

// The client machine's name (the terminal session's ClientName, else the computer's name), upper case.
std::string GetNomeMaquina();

// General check digit of a 44-position bank-slip bar code (non-digits count 0). Never fails.
int DigitoCodigoBarras(const std::string& CodBarra);

// A new query on "data_base" holding SQL, opened, stored in Query and returned; the caller owns
// it. When opening fails the query is freed, Query is left nullptr and the error raised.
TQuery* AbreConsulta(TQuery*& Query, const std::string& SQL);

// ATIVA of the entity; 0 when it does not exist.
int EntidadeAtiva(double IdEntidade);

// The session's connection parameters ("NAME=VALUE" lines) written by the host; the rows are
// consumed. The values are secrets of the deployment: never log them.
void LeParametrosSessaoBDE(std::string& Parametros);

// What the payables package answers on a changed due date (0: not released).
int VerificaLiberacaoVencimento(double CodigoEmpresa, double CodigoFornecedor, const std::string& NumeroTitulo,
                                const std::string& UsuarioLiberado, TDateTime DataVencimento);

namespace routines {

// The text part of AtivaBlocosSQL: the blocks of one statement text switched on or off. Each
// block's end tag is looked for after its start tag, and the scan moves on past every block it
// switches, so a malformed text cannot make it loop.
std::string ativa_blocos(std::string texto, const std::vector<std::string>& blocos, bool ativa);

}  // namespace routines
