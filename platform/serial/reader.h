#pragma once
// The reading thread of an open serial device. It waits for data without a time-out and is
// woken to stop; it never touches the user interface: what it reads and the loss of the
// device go to the callbacks, which run on the reading thread.
#include <functional>
#include <string>
#include <thread>

namespace serial {

class Reader {
public:
    using Bytes = std::function<void(const std::string& bytes)>;
    using Lost = std::function<void(const std::string& why)>;

    // Takes over the open device (closing it also when the thread cannot start) and starts
    // reading. `lost` runs once, when the device hangs up or fails; the thread then ends.
    Reader(int fd, Bytes bytes, Lost lost);
    // Stops the thread and closes the device.
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

private:
    void run();

    int fd_;
    int wake_;
    Bytes bytes_;
    Lost lost_;
    std::thread thread_;
};

}  // namespace serial
