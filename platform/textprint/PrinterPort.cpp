/*
 * Delivers finished print bytes to a replaceable sink, by default one that writes to a device or
 * file. Callers obtain the sink from port_sink and call send, which opens the target, writes the
 * whole print and closes it. The installed sink is a process-wide pointer guarded by a mutex, and
 * it is not owned here. Failures to open, write or close surface as EInOutError.
 */
#include "platform/textprint/PrinterPort.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/report/PrintSink.h"

namespace textprint {

namespace {

// Guards the pointer, not the sink: send runs after the lock is released, so a replaced sink must
// outlive sends already under way.
std::mutex sink_mutex;
PortSink* current_sink = nullptr;

[[noreturn]] void port_error(const std::string& port, const std::string& reason) {
    throw EInOutError("Não foi possível enviar à porta da impressora \"" + port + "\": " + reason);
}

// A new file of the print folder for one print, its name claimed by creating it.
int claim_port_file(std::string& path) {
    const std::string base = IncludeTrailingPathDelimiter(report::output_folder()) + "printer-port";
    for (int n = 1;; ++n) {
        path = n == 1 ? base + ".prn" : base + "-" + IntToStr(n) + ".prn";
        // O_EXCL makes the name check and the creation one step, so two prints cannot claim the
        // same file. A taken name moves on to printer-port-2.prn, then -3; another error returns
        // -1 with errno intact for the caller.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// Loops because write may accept part of the bytes. On failure it closes fd itself before
// throwing, so the caller must not close it again.
void write_all(int fd, const std::string& bytes, const std::string& port) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Read before close, which may overwrite errno.
            const std::string reason = n < 0 ? std::strerror(errno) : "nada foi gravado";
            ::close(fd);
            port_error(port, reason);
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace

std::string configured_port() {
    const char* value = std::getenv("VESKA_PRINTER_PORT");
    return value ? value : "";
}

std::string DevicePortSink::send(const PortOutput& output) {
    std::string port = configured_port();
    int fd = -1;
    if (port.empty()) {
        fd = claim_port_file(port);
    } else {
        // A device or a file: each print is added to what the port already received.
        fd = ::open(port.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    }
    if (fd < 0) port_error(port, std::strerror(errno));
    write_all(fd, output.bytes, port);
    // Some write errors are reported as late as close, so its result counts as part of the print.
    if (::close(fd) != 0) port_error(port, std::strerror(errno));
    return port;
}

PortSink& port_sink() {
    static DevicePortSink device;
    std::lock_guard lock(sink_mutex);
    return current_sink ? *current_sink : device;
}

PortSink* set_port_sink(PortSink* sink) {
    std::lock_guard lock(sink_mutex);
    PortSink* previous = current_sink;
    current_sink = sink;
    // A nullptr result means the default sink was in use; passing it back later restores that
    // default.
    return previous;
}

std::string copy_file_to_port(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EInOutError("Não foi possível ler o arquivo de impressão \"" + path + "\": " + std::strerror(errno));
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) throw EInOutError("Não foi possível ler o arquivo de impressão \"" + path + "\"");
    PortOutput output;
    output.name = path;
    output.bytes = bytes.str();
    return port_sink().send(output);
}

}  // namespace textprint
