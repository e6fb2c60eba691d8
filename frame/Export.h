#pragma once
// What an export of a plug-in project is: a C name visible outside the library (the version
// script keeps every other name local), whose body runs with the library's context current
// and raises a kept start-up failure first.
#include "frame/Library.h"

#define BREVANT_EXPORT extern "C" __attribute__((visibility("default")))
