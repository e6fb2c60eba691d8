#pragma once
// Stand-ins of the ERP's stored packages, registered on the host's connection. Each does what
// the plug-ins rely on and no more:
//   VESKA.PKG_VESKA.SET_EMPRESA(code)      makes code the session's current company
//   VESKA.PKG_VESKA.GET_EMPRESA            the current company (1 until one is set)
//   VESKA.PKG_VESKA.GET_NO_INSERT / GET_NO_UPDATE / GET_NO_DELETE
//                                          1 when VESKA.PERMISSAO_USUARIO forbids it to USER, else 0
//   VESKA.PKG_ERRO.MENSAGEM_ERRO(text)     the text without a leading "ORA-nnnnn: "
//   VESKA.SET_NLS_PARAMETERS               nothing (the platform's formats are fixed)
//   VESKA.SO_NUMERO(text)                  the digits of the text, in their order (null when none)
//   VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA
//                                          writes the kept inconsistencies into
//                                          VESKA_FIS.INCONSISTENCIA_CONTABILIZACAO
//   VESKA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA
//                                          forgets the kept inconsistencies
//   VESKA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR(empresa, fornecedor, titulo, usuario,
//                                          vencimento): 1 when VESKA_FIN.LIBERACAO_VENCIMENTO_PAGAR
//                                          holds those five (the due date by its day), else 0
//   VESKA.PERMISSAO_EMPRESA, VESKA.FORMATA_CNPJ / FORMATA_CPF, VESKA_FIN.VALOR_INDICE,
//   VESKA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO / VALOR_ABERTO / VALOR_ATUALIZADO,
//   VESKA_FIN.VALOR_LIQUIDO_PAGAR, VESKA_FIN.DESCRICAO_TITULO, VESKA_FIN.F_TITULOS_PAGOS_CHEQUE, VESKA_MAT.SITUACAO_FORNECEDOR
//                                          the payable titles' values and lookups, as
//                                          host/schema/VESKA_FIN.sql tells them
// A procedure is a function whose result (Null) is ignored.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DateTime.h"

namespace db {
class Connection;
}

namespace host {

// One inconsistency of an accounting posting, as the posting keeps it until it is written.
struct Inconsistencia {
    int64_t codigo_empresa = 0;
    TDateTime data = 0;
    std::string chave;
    std::string especie;
    std::string documento;
    std::string descricao_erro;
};

// The packages' session state belongs to one connection: construct one per connection, and
// keep it as long as the connection (the registered functions share its state).
class StoredPackages {
public:
    explicit StoredPackages(db::Connection& connection);

    int64_t current_company() const;
    // What SET_EMPRESA does, for the host's own session.
    void set_current_company(int64_t company);

    // What a failed accounting posting keeps, for GRAVA_INCONSISTENCIA to write.
    void keep_inconsistency(Inconsistencia item);
    std::vector<Inconsistencia> kept_inconsistencies() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// SO_NUMERO's rule: the digits of a text, everything else dropped.
std::string only_digits(const std::string& text);

// MENSAGEM_ERRO's rule: a leading "ORA-" with five digits and ": " is removed.
std::string user_message(const std::string& database_error);

}  // namespace host
