#include "platform/serial/custom_rate.h"

// The kernel's own termios: glibc's <termios.h> cannot be included alongside it.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace serial {

bool set_custom_rate(int fd, int rate) {
    struct termios2 t {};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    t.c_ispeed = static_cast<speed_t>(rate);
    t.c_ospeed = static_cast<speed_t>(rate);
    return ioctl(fd, TCSETS2, &t) == 0;
}

}  // namespace serial
