#pragma once
// Stand-ins of the stored routines that a payable title's cost distribution calls, registered
// on the host's connection by StoredPackages:
//   VESKA_FIN.PROCURA_CONTA_EMPENHO(commitment, company, object)
//                                          CONTA of the ledger account that the commitment
//                                          names (CONTA equal to its code) in the company or its
//                                          head, the one that carries the object first; null
//                                          when there is none
//   VESKA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(account)
//                                          1 when an account sums into it (CODIGO_CONTA_PAI), else 0
//   VESKA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(table, title)  (procedure)
//                                          adds one cost row per item of the apportionment table:
//                                          its commitment and object, its PERCENTUAL of the title's
//                                          VALOR in cents, the last item taking what rounding left
namespace db {
class Connection;
}

namespace host {

void register_cost_distribution_packages(db::Connection& connection);

}  // namespace host
