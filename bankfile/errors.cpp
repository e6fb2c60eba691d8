#include "bankfile/errors.h"

namespace bankfile {

EFieldValue::EFieldValue(std::string record, std::string field, std::string reason)
    : Exception("Registro " + record + ", campo " + field + ": " + reason),
      Record(std::move(record)),
      Field(std::move(field)),
      Reason(std::move(reason)) {}

EFileFormat::EFileFormat(int line, std::string field, std::string reason)
    : Exception("Arquivo com erro na linha " + std::to_string(line) + ", campo " + field + ": " +
                reason),
      Line(line),
      Field(std::move(field)),
      Reason(std::move(reason)) {}

}  // namespace bankfile
