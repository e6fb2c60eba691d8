#pragma once
// Which table reads a line: a layout's routes, tried in order, each matching texts at fixed
// positions (CNAB 240: the record type at 8, the segment at 14, and for some segments a
// sub-key such as "52" at 18-19). The first route whose keys all match wins.
#include <array>
#include <span>
#include <string_view>

#include "bankfile/field.h"
#include "bankfile/record_reader.h"

namespace bankfile {

struct Key {
    uint16_t start = 0;  // 0: unused
    std::string_view text;
};

struct Route {
    std::array<Key, 4> keys{};
    const RecordDef* rec = nullptr;
};

// Whether every key in use (start not 0) matches the line. A line too short for a key does not
// match it.
bool matches(std::span<const Key> keys, const Line& line);
bool matches(const Key& key, const Line& line);

// The record table for the line, nullptr when no route matches it (a record the layout does
// not describe). A line too short for a key does not match that key.
const RecordDef* route_of(std::span<const Route> routes, const Line& line);

}  // namespace bankfile
