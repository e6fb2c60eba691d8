#pragma once
// A byte sink that keeps what it was given and counts the writes.
#include <string>
#include <string_view>

#include "platform/core/Exceptions.h"
#include "bankfile/record_writer.h"

struct MemorySink : bankfile::ByteSink {
    std::string bytes;
    int writes = 0;
    bool fail_next = false;
    void write(std::string_view b) override {
        if (fail_next) throw EInOutError("disco cheio");
        bytes += b;
        ++writes;
    }
};
