#pragma once
// The browser's requests arrive on the server's threads; the screens live on the display's
// thread. The server hands each request's work to this queue and waits for its reply; the
// display's thread runs the work while it serves (serve_until), also from inside a modal
// loop or a dialog, which is where the person's next actions come from.
//
// A work that opens a modal form or a dialog does not return until the person closes it: its
// request is answered early, with the reply it gave for that case, as soon as the display's
// thread serves again from inside it, so that no request waits on another.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace ui::display {

// The server's HTTP library compresses a reply typed exactly "application/json" for a browser
// that accepts it (brotli: hundreds of milliseconds for a large state); over the loopback that
// is pure delay, so the display's JSON goes with its charset and uncompressed.
inline constexpr const char* kJsonType = "application/json; charset=utf-8";

struct Reply {
    int status = 200;
    std::string body;
    std::string content_type = kJsonType;
};

class RequestQueue {
public:
    // Server threads. Runs `work` on the display's thread and returns its reply; `early` when
    // the work opened a modal loop; 503 when the display's thread did not take it in time.
    Reply call(std::function<Reply()> work, Reply early, std::chrono::milliseconds timeout);
    // Counts the changes the display announced; wait_change waits for one after `seen`.
    long long changes() const;
    bool wait_change(long long seen, std::chrono::steady_clock::time_point until) const;

    // The display's thread. Runs the requests until `done()` holds or stop() was called.
    void serve_until(const std::function<bool()>& done);
    void notify_change();
    // No more serving: serve_until returns and calls are refused (503).
    void stop();
    bool stopped() const;

private:
    struct Slot {
        bool replied = false;
        bool abandoned = false;
        Reply reply;
    };
    struct Job {
        std::function<Reply()> work;
        Reply early;
        std::shared_ptr<Slot> slot;
    };
    void answer(Job& job, Reply reply);

    mutable std::mutex mutex_;
    mutable std::condition_variable queued_;   // a job arrived, or stop
    mutable std::condition_variable replied_;  // a reply was given
    mutable std::condition_variable changed_;  // the display changed
    std::deque<Job> jobs_;
    std::vector<Job*> running_;  // the display thread's jobs, innermost last
    long long changes_ = 0;
    bool stopped_ = false;
};

}  // namespace ui::display
