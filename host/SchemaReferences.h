#pragma once
// The references of the ERP's schema that its foreign keys keep, kept on the database by the
// schema's install: a bank with its agencies, payment parameters, bar-code types, modality rows
// and configuration rows (payment kinds, DOC and TED purposes, service complements, occurrence
// texts, slip fields, financial products, statement mappings); a bar-code type with its fields
// and the modality rows naming it; an agency with its accounts; an account with its batches,
// movements and parameters; a modality row with the batch items that pay it; a supplier with its
// titles. The rows that name a bank, an agency, an account or a bar-code type are kept on their
// side too. A payable title's own rows and what holds a title are the title's delete's
// (payables/).
#include <vector>

#include "platform/db/References.h"

namespace host {

const std::vector<db::Reference>& schema_references();

}  // namespace host
