/*
 * Waits in poll on two descriptors, the device and an eventfd, and passes data, pauses and loss to
 * the callbacks. The destructor writes to the eventfd, joins the thread and then closes both
 * descriptors, so it must not run on the reading thread.
 */
#include "platform/serial/reader.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Exceptions.h"

namespace serial {

Reader::Reader(int fd, Bytes bytes, Lost lost, Paused paused, std::chrono::milliseconds pause)
    : fd_(fd), wake_(eventfd(0, EFD_CLOEXEC)), bytes_(std::move(bytes)), lost_(std::move(lost)),
      paused_(std::move(paused)), pause_(pause) {
    if (wake_ < 0) {
        const int error = errno;
        ::close(fd_);
        throw EInOutError(std::string("The serial port's reader cannot start: ") + std::strerror(error));
    }
    try {
        thread_ = std::thread([this] { run(); });
    } catch (...) {
        ::close(wake_);
        ::close(fd_);
        throw;
    }
}

Reader::~Reader() {
    const uint64_t one = 1;
    // The eventfd counter cannot overflow from one write: the thread sees it and ends.
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
    // Also returns when the thread has already ended after a loss. The closing waits for it
    // because run uses both descriptors.
    thread_.join();
    ::close(wake_);
    ::close(fd_);
}

void Reader::run() {
    char buffer[4096];
    bool after_data = false;  // data came and no pause has been told since
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
        // After data, poll waits for pause_ (200 ms by default); once paused_ has run it waits
        // without limit, so one silence is told once.
        const int timeout = after_data && paused_ ? static_cast<int>(pause_.count()) : -1;
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0) {
            if (errno == EINTR) continue;
            lost_(std::string("poll: ") + std::strerror(errno));
            return;
        }
        if (ready == 0) {
            after_data = false;
            paused_();
            continue;
        }
        // Tested before the data, so a stop request wins over bytes still unread.
        if (fds[1].revents) return;
        // Comes before the POLLHUP test, so bytes sent just before a hang-up are still delivered.
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                after_data = true;
                bytes_(std::string(buffer, static_cast<std::size_t>(n)));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            lost_(n == 0 ? std::string("the device hung up") : std::string(std::strerror(errno)));
            return;
        }
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
            lost_("the device hung up");
            return;
        }
    }
}

}  // namespace serial
