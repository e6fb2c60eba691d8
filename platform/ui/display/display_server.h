#pragma once
// The display served to a browser on the same machine: an HTTP server bound to 127.0.0.1 only
// (on a free port unless one is given), with a random token made at each start that every
// request must carry (the `token` query parameter or the X-Veska-Token header); any other
// request is refused. It serves the page and its script, the state (GET /state, waiting up
// to `after` for a newer revision) and the actions (POST /action). The requests run on the
// thread that calls serve_until, the thread of the screens.
#include <functional>
#include <memory>
#include <string>

namespace ui::display {

class Display;
class RequestQueue;

class DisplayServer {
public:
    // EInOutError naming the port when it cannot be bound.
    explicit DisplayServer(Display& display, int port = 0);
    ~DisplayServer();
    DisplayServer(const DisplayServer&) = delete;
    DisplayServer& operator=(const DisplayServer&) = delete;

    int port() const;
    const std::string& token() const;
    // The page's address, with the token.
    std::string url() const;

    // Runs the browser's requests until `done()` holds (or the server stops).
    void serve_until(const std::function<bool()>& done);
    // Ends serving: serve_until returns, later requests are refused.
    void stop();
    bool stopped() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ui::display
