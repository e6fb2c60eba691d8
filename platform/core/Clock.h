#pragma once
// The two clocks the system compares: the computer's local clock (Now) and the database
// server's clock (SYSDATE). Tests fix or shift either one.
#include "platform/core/DateTime.h"

namespace core::clock {

TDateTime local_now();
TDateTime server_now();

// Fixes a clock at a value (it then stands still) or shifts it from the real time.
void fix_local(TDateTime value);
void fix_server(TDateTime value);
void shift_local(double days);
void shift_server(double days);
void reset();  // both clocks back to the real time, no shift

}  // namespace core::clock
