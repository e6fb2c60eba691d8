#pragma once
// The display served to a browser on the same machine: an HTTP server bound to 127.0.0.1 only
// (on a free port unless one is given), with a random token made at each start that every
// request must carry (the X-Veska-Token header, or the SameSite cookie the first load sets);
// any other request is refused, as is one whose Host or Origin is not this display's. The
// first load trades the token (or the opener's one-time code) in its address for the cookie. It serves the page and its script, the state (GET /state, waiting up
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
    // The page's address, with the token (printed for the person).
    std::string url() const;
    // The page's address for the desktop's opener: a one-time code the first load trades for
    // the token (a new call makes a new code and voids the one before).
    std::string open_url();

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
