#pragma once
// Stand-ins of the stored routines that a payable title's invoice tab calls, registered on the
// host's connection by StoredPackages:
//   VESKA_MAT.PKG_ORDEM_COMPRA_ENTREGUE.CONCATENA_ORDEM_COMPRA(invoice)
//                                          the purchase orders the incoming invoice delivered
//                                          (VESKA_MAT.ORDEM_COMPRA_ENTREGUE), their numbers in
//                                          ascending order joined by ", "; null when there is none
namespace db {
class Connection;
}

namespace host {

void register_invoice_packages(db::Connection& connection);

}  // namespace host
