#pragma once
// Reads fixed-width records back through the same tables the writer uses. A line is sliced by
// 1-based position and length on its Windows-1252 bytes (one byte, one character, so positions
// never shift); each field keeps its raw text beside the value read. A value that does not
// read as its picture is handled as its field says (OnBad): an error that names the line and
// the field, a miss, or an empty value. A non-digit in a numeric field is never read as 0.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "bankfile/field.h"

namespace bankfile {

struct Line {
    int number = 0;     // 1-based
    std::string bytes;  // Windows-1252, without its line end
};

// Lines end in CR LF or in LF alone; the last line may have no end. An empty input has no line.
std::vector<Line> split_lines(std::string_view bytes);
// The lines of a file. EInOutError when it cannot be read.
std::vector<Line> read_lines(const std::string& path);

// The slice [start, start + length) of a line as UTF-8. EFileFormat when the line ends first.
std::string slice(const Line& line, int start, int length, std::string_view field = {});

enum class ReadState : uint8_t { Ok, Miss, Empty };

// A field as read. Its texts lie in the line itself where they are plain ASCII, else in the
// record's own converted copy: a record read lives no longer than the line it was read from.
struct FieldRead {
    const Field* field = nullptr;
    std::string_view raw;   // the slice as it stands in the line, as UTF-8
    std::string_view text;  // the slice without blanks at either end
    ReadState state = ReadState::Ok;
    int64_t number = 0;   // Num
    Currency amount;      // Money
    TDateTime date = 0;   // Date
};

class RecordRead {
public:
    RecordRead() = default;
    // Moving keeps the texts where they lie; a copy would leave them in the other's buffer.
    RecordRead(RecordRead&&) noexcept = default;
    RecordRead& operator=(RecordRead&&) noexcept = default;
    RecordRead(const RecordRead&) = delete;
    RecordRead& operator=(const RecordRead&) = delete;

    // The named field. EInvalidOperation when the record has no such field.
    const FieldRead& operator[](std::string_view name) const;
    const std::vector<FieldRead>& fields() const { return fields_; }

private:
    friend void read_record(const RecordDef& rec, const Line& line, RecordRead& into);
    const RecordDef* rec_ = nullptr;
    std::vector<FieldRead> fields_;
    std::unique_ptr<char[]> utf8_;  // the converted texts of fields not in plain ASCII
    size_t utf8_size_ = 0;          // room in utf8_
};

// Reads every named field of the record (fillers are not read). EFileFormat for a line that
// ends before a field read, and for a bad value in a field whose OnBad is Error.
RecordRead read_record(const RecordDef& rec, const Line& line);
// The same into a record read before, its room reused line after line. After an error its
// fields are not to be used.
void read_record(const RecordDef& rec, const Line& line, RecordRead& into);

}  // namespace bankfile
