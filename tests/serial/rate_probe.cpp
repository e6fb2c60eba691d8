/*
 * Opens the device by its path for a single TCGETS2 query and closes it again whether or not the
 * query succeeded.
 */
#include "tests/serial/rate_probe.h"

#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

int output_rate_of(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct termios2 t {};
    const int rate = ioctl(fd, TCGETS2, &t) == 0 ? static_cast<int>(t.c_ospeed) : -1;
    ::close(fd);
    return rate;
}
