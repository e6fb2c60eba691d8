#pragma once
// The output rate of an open terminal in bits per second, from the kernel's termios2 (which
// holds rates without a termios constant); -1 when it cannot be read.
#include <string>

int output_rate_of(const std::string& device);
