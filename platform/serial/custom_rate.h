#pragma once
// A rate without a termios constant (14400), set through the kernel's termios2 interface.

namespace serial {

// Sets both directions of the open device to `rate`; false (errno set) when it refuses.
bool set_custom_rate(int fd, int rate);

}  // namespace serial
