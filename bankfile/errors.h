#pragma once
// The two faults of fixed-width records: a value that a record cannot take while writing, and
// a line that does not read as its layout. Both name where the fault is.
#include <string>
#include <vector>

#include "platform/core/Exceptions.h"

namespace bankfile {

// Writing: a value that does not fit or does not suit its field. The generator turns it into a
// row of the rejection log (the item cannot be written) or lets it end the writing.
class EFieldValue : public Exception {
public:
    EFieldValue(std::string record, std::string field, std::string reason);
    const char* ClassName() const noexcept override { return "EFieldValue"; }
    std::string Record;
    std::string Field;
    std::string Reason;
    bool TooLong = false;  // the value is longer than its field
};

// Writing: every value of one record that its fields refuse, so each can be told at once. The
// exception itself is the first of them; its message holds them all.
class EFieldValues : public EFieldValue {
public:
    explicit EFieldValues(std::vector<EFieldValue> all);
    const char* ClassName() const noexcept override { return "EFieldValues"; }
    std::vector<EFieldValue> All;
};

// The refusals a failure of writing holds: all of an EFieldValues, or the one.
std::vector<EFieldValue> refusals_of(const EFieldValue& e);

// Reading: the file is refused; Line is 1-based.
class EFileFormat : public Exception {
public:
    EFileFormat(int line, std::string field, std::string reason);
    const char* ClassName() const noexcept override { return "EFileFormat"; }
    int Line;
    std::string Field;
    std::string Reason;
};

}  // namespace bankfile
