#pragma once
// The menu's boletos: the receivable titles of the database, each with a check box, the slip
// form chosen, and the button that prints the boletos of the titles checked, as `veska
// boletos` does; the page then says where the pages went.
class TForm;
class TWinControl;

namespace db {
class Connection;
}

namespace host {

void add_boletos_group(TForm& menu, TWinControl& parent, db::Connection& connection);

}  // namespace host
