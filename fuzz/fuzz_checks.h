#pragma once
// What the parser targets share: a parser of outside input may refuse it only with the error
// class it documents; any other exception, like a crash, stops the run.
#include <cstdio>
#include <exception>
#include <string>
#include <typeinfo>

namespace fuzz {

[[noreturn]] inline void fault(const char* target, const std::string& what) {
    std::fprintf(stderr, "%s fault: %s\n", target, what.c_str());
    std::fflush(stderr);
    __builtin_trap();
}

// Runs step; an exception of class Allowed is a refusal, anything else a fault.
template <class Allowed, class Step>
void refusing_only(const char* target, Step&& step) {
    try {
        step();
    } catch (const Allowed&) {
    } catch (const std::exception& e) {
        fault(target, std::string(typeid(e).name()) + ": " + e.what());
    } catch (...) {
        fault(target, "an exception of no known class");
    }
}

// Runs a step that refuses nothing: any exception is a fault.
template <class Step>
void never_throwing(const char* target, Step&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        fault(target, std::string(typeid(e).name()) + ": " + e.what());
    } catch (...) {
        fault(target, "an exception of no known class");
    }
}

}  // namespace fuzz
