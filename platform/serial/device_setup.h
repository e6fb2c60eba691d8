#pragma once
// Puts an open serial device into raw mode with a port's settings.

#include <termios.h>

#include <string>

class TComPort;

namespace serial {

// The rate in bits per second of a TBaudRate.
int baud_rate_value(int rate);

// The terminal settings of `current` in raw mode with the port's line and flow settings (the
// rate is not among them: see configure_device).
termios line_settings(const termios& current, const TComPort& port);

// Whether an open device is a terminal of this process's own (its controlling terminal, or
// /dev/tty which always stands for it): never a reader's port.
bool is_own_terminal(int fd);

// Applies the port's settings, its rate and its DTR and RTS lines to the open device.
// EComPort naming the device and the reason when the device does not take them.
void configure_device(int fd, const TComPort& port, const std::string& path);

}  // namespace serial
