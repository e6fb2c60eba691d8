/*
 * Turns a port's properties into termios settings, applies them to an open descriptor, and tells
 * whether a descriptor is the process's own terminal. configure_device reads the current settings,
 * lets line_settings rework a copy and writes that back, then sets a rate that has no constant,
 * the modem lines and finally empties the buffers. Refusals end as EComPort with the system's
 * reason.
 */
#include "platform/serial/device_setup.h"

#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/serial/ComPort.h"
#include "platform/serial/custom_rate.h"

namespace serial {

namespace {

// Reads errno, so it must run before another call can change it; the DSR refusal, which has no
// failed call behind it, sets errno first.
[[noreturn]] void fail(const std::string& path, const std::string& what) {
    throw EComPort("The serial port " + path + " " + what + ": " + std::strerror(errno));
}

speed_t speed_constant(int rate) {
    switch (rate) {
        case 110: return B110;
        case 300: return B300;
        case 600: return B600;
        case 1200: return B1200;
        case 2400: return B2400;
        case 4800: return B4800;
        case 9600: return B9600;
        case 19200: return B19200;
        case 38400: return B38400;
        case 57600: return B57600;
        case 115200: return B115200;
        default: return B0;  // no constant: set through termios2
    }
}

// Sets or clears a modem line. A pseudo-terminal has none: that is not an error.
void modem_line(int fd, int line, bool on, const std::string& path) {
    if (ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &line) == 0) return;
    if (errno == ENOTTY || errno == EINVAL) return;
    fail(path, "does not take its DTR or RTS setting");
}

// The device number of the process's controlling terminal (field 7 of /proc/self/stat), 0
// when it has none.
dev_t controlling_terminal() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name (field 2) is in parentheses and may hold blanks: read after its end.
    const std::size_t end = stat.rfind(')');
    if (end == std::string::npos) return 0;
    std::istringstream fields(stat.substr(end + 1));
    std::string state;
    long long ppid = 0, pgrp = 0, session = 0;
    unsigned long long tty = 0;
    if (!(fields >> state >> ppid >> pgrp >> session >> tty)) return 0;
    // Minor in bits 31-20 and 7-0, major in bits 15-8.
    return makedev((tty >> 8) & 0xfff, (tty & 0xff) | ((tty >> 12) & 0xfff00));
}

}  // namespace

bool is_own_terminal(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return false;
    // This device has a number of its own, which the comparison with the controlling terminal's
    // number would miss.
    if (st.st_rdev == makedev(5, 0)) return true;  // /dev/tty
    const dev_t own = controlling_terminal();
    return own != 0 && st.st_rdev == own;
}

int baud_rate_value(int rate) {
    // Indexed by TBaudRate, so both must keep the same order: br14400 is 7 and gives 14400.
    static constexpr int kRates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};
    return rate >= 0 && rate < static_cast<int>(std::size(kRates)) ? kRates[rate] : 0;
}

termios line_settings(const termios& current, const TComPort& port) {
    const TComFlowControl& flow = port.FlowControl;
    termios t = current;
    // Comes first because it picks eight data bits without parity itself, which would undo the
    // choices below.
    cfmakeraw(&t);
    // CLOCAL ignores the carrier line, so a device wired without it still works; CREAD turns the
    // receiver on.
    t.c_cflag |= CLOCAL | CREAD;

    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE);
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    t.c_cflag |= kSizes[port.DataBits];

    // With five data bits the device sends one and a half stop bits for CSTOPB.
    if (port.StopBits == sbOneStopBit)
        t.c_cflag &= ~static_cast<tcflag_t>(CSTOPB);
    else
        t.c_cflag |= CSTOPB;

    t.c_cflag &= ~static_cast<tcflag_t>(PARENB | PARODD | CMSPAR);
    switch (port.Parity.Bits) {
        case prNone: break;
        case prOdd: t.c_cflag |= PARENB | PARODD; break;
        case prEven: t.c_cflag |= PARENB; break;
        case prMark: t.c_cflag |= PARENB | PARODD | CMSPAR; break;  // the parity bit always 1
        case prSpace: t.c_cflag |= PARENB | CMSPAR; break;          // always 0
    }

    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (flow.XonXoffOut) t.c_iflag |= IXON;
    if (flow.XonXoffIn) t.c_iflag |= IXOFF;
    // CRTSCTS covers both directions, so either property alone turns the whole handshake on.
    if (flow.OutCTSFlow || flow.ControlRTS == rtsHandshake)
        t.c_cflag |= CRTSCTS;
    else
        t.c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);

    // With both at 0 a read does not wait for bytes; the waiting is done by the reader's poll.
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    return t;
}

void configure_device(int fd, const TComPort& port, const std::string& path) {
    const TComFlowControl& flow = port.FlowControl;
    if (flow.OutDSRFlow) {
        errno = ENOTSUP;
        fail(path, "has no output flow control by DSR");
    }
    termios current{};
    if (tcgetattr(fd, &current) != 0) fail(path, "cannot be read");
    termios t = line_settings(current, port);
    const int rate = baud_rate_value(port.BaudRate);
    const speed_t speed = speed_constant(rate);
    if (speed != B0) {
        cfsetispeed(&t, speed);
        cfsetospeed(&t, speed);
    }
    if (tcsetattr(fd, TCSANOW, &t) != 0) fail(path, "does not take its settings");
    // Must follow tcsetattr, because t still carries the old speed and would overwrite the custom
    // one.
    if (speed == B0 && !set_custom_rate(fd, rate)) fail(path, "does not take the rate " + std::to_string(rate));

    modem_line(fd, TIOCM_DTR, flow.ControlDTR == dtrEnable, path);
    // With the handshake on, the driver moves RTS itself, so the line is left alone.
    if (flow.ControlRTS != rtsHandshake && !flow.OutCTSFlow) modem_line(fd, TIOCM_RTS, flow.ControlRTS == rtsEnable, path);
    // Discards bytes that came in before the new settings held, perhaps at another rate.
    tcflush(fd, TCIOFLUSH);
}

}  // namespace serial
