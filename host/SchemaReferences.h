#pragma once
// The references of the ERP's schema that its foreign keys keep (a bank with its agencies,
// payment parameters, bar-code types and modality rows; an agency with its accounts; an account
// with its batches, movements and parameters; a modality row with the batch items that pay it),
// kept on the database by the schema's install.
// A payable title's own rows and what holds a title are the title's delete's (payables/).
#include <vector>

#include "platform/db/References.h"

namespace host {

const std::vector<db::Reference>& schema_references();

}  // namespace host
