#pragma once
// The reading thread of an open serial device. It waits for data and is woken to stop; it
// never touches the user interface: what it reads, a pause of the device after data and the
// loss of the device go to the callbacks, which run on the reading thread.
#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace serial {

class Reader {
public:
    using Bytes = std::function<void(const std::string& bytes)>;
    using Lost = std::function<void(const std::string& why)>;
    using Paused = std::function<void()>;

    // Takes over the open device (closing it also when the thread cannot start) and starts
    // reading. `lost` runs once, when the device hangs up or fails; the thread then ends.
    // `paused` runs once after data when the device then sends nothing for `pause`.
    Reader(int fd, Bytes bytes, Lost lost, Paused paused = nullptr,
           std::chrono::milliseconds pause = std::chrono::milliseconds(200));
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
    Paused paused_;
    std::chrono::milliseconds pause_;
    std::thread thread_;
};

}  // namespace serial
