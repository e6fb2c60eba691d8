/*
 * Builds the messages of the writing and reading faults, and lets a caller treat one refusal or
 * many alike through refusals_of.
 */
#include "bankfile/errors.h"

namespace bankfile {

// The base class is initialized first, so the message is built before the strings are moved into
// the members.
EFieldValue::EFieldValue(std::string record, std::string field, std::string reason)
    : Exception("Registro " + record + ", campo " + field + ": " + reason),
      Record(std::move(record)),
      Field(std::move(field)),
      Reason(std::move(reason)) {}

namespace {
std::string joined(const std::vector<EFieldValue>& all) {
    std::string m;
    for (const EFieldValue& e : all) m += (m.empty() ? "" : "; ") + e.Message;
    return m;
}
}  // namespace

// The list must not be empty, since front() is read. The base copies the first refusal before the
// list is moved into All.
EFieldValues::EFieldValues(std::vector<EFieldValue> all)
    : EFieldValue(all.front().Record, all.front().Field, all.front().Reason), All(std::move(all)) {
    Message = joined(All);
    TooLong = All.front().TooLong;
}

std::vector<EFieldValue> refusals_of(const EFieldValue& e) {
    if (const auto* many = dynamic_cast<const EFieldValues*>(&e)) return many->All;
    return {e};
}

EFileFormat::EFileFormat(int line, std::string field, std::string reason)
    : Exception("Arquivo com erro na linha " + std::to_string(line) + ", campo " + field + ": " +
                reason),
      Line(line),
      Field(std::move(field)),
      Reason(std::move(reason)) {}

}  // namespace bankfile
