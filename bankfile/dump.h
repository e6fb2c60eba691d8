#pragma once
// A record table as a reviewer reads it against the bank's manual, one field a line:
//
//     segmento A (240, detalhe)
//       1-3     3    CODIGO_BANCO                    9(3)          valor  recusa se não couber
//       74-93   20   SEU_NUMERO                      X(20)         valor  recusa se não couber  [trim]
#include <string>

#include "bankfile/field.h"

namespace bankfile {

std::string picture_of(const Field& f);  // 9(3), X(30), 9(13)V9(2), DDMMYYYY, "0000"
std::string recipe_of(const Field& f);   // first 30, upper, no accents
std::string dump(const RecordDef& rec);

}  // namespace bankfile
