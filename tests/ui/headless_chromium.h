#pragma once
// Debian's chromium in headless mode, driven over its DevTools protocol through the pipe it
// opens with --remote-debugging-pipe (file descriptors 3 and 4, one JSON message per NUL):
// a fresh profile in a folder of its own, one page, real mouse and key events, screenshots.
// Every wait for a condition of the page is bounded; a failure names what was awaited.
#include <sys/types.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class HeadlessChromium {
public:
    static constexpr const char* kPath = "/usr/bin/chromium";
    static bool installed();

    // std::runtime_error when the browser does not start or answer.
    HeadlessChromium();
    ~HeadlessChromium();
    HeadlessChromium(const HeadlessChromium&) = delete;
    HeadlessChromium& operator=(const HeadlessChromium&) = delete;

    void open(const std::string& url);
    // The value of a JavaScript expression of the page (promises awaited).
    nlohmann::json eval(const std::string& expression);
    // Waits until the expression is true; false (and the last value in `last`) after 15 s.
    bool wait_for(const std::string& expression);
    // A real click in the middle of the element the CSS selector finds.
    void click(const std::string& selector);
    void type(const std::string& text);
    // "Enter", "Tab", "Escape", "F3".
    void key(const std::string& name);
    // Types each character with its own key events (down, the character, up), as a keyboard does.
    void type_keys(const std::string& text);
    // A letter with Ctrl ("Ctrl+V", "Ctrl+A") or "Shift+Insert", with the editing command the
    // browser runs for it ("paste", "selectAll", ...); "Ctrl+Space", which runs none.
    void chord(const std::string& name);
    // The system clipboard holds `text` (the page may read and write it).
    void set_clipboard(const std::string& text);
    // The page as a PNG file.
    void screenshot(const std::string& path);
    // The addresses of the page's frames that hold a document, its own first; a frame the
    // browser refused holds its error page ("chrome-error://...").
    std::vector<std::string> frame_urls();
    // What the page downloads is saved, under the name the page gives it, into `folder`.
    void allow_downloads(const std::string& folder);

private:
    nlohmann::json call(const std::string& method, nlohmann::json params = nlohmann::json::object(), bool on_page = true);
    nlohmann::json read_message();

    pid_t pid_ = -1;
    int to_browser_ = -1;
    int from_browser_ = -1;
    std::string profile_;
    std::string session_;
    std::string pending_;
    int next_id_ = 1;
};
