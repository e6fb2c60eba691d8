/*
 * Turns the Pag-For tables into text; a record absent from kRecords is left out.
 */
#include "remittance/layouts/bradesco_pagfor.h"

#include "bankfile/dump.h"

namespace remittance::bradesco {

std::string dump_all() { return bankfile::dump_all(kRecords); }

}  // namespace remittance::bradesco
