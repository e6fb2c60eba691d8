/*
 * Starts a browser as a child process and drives it with JSON messages over two pipes. Actions on
 * the page go through call(), which sends one numbered request and reads until the reply with that
 * number arrives, dropping the events in between. Because events are dropped, waiting is done by
 * evaluating an expression repeatedly. The constructor must attach to a page and store its session
 * before page-level calls can work, and the object serves one call at a time.
 */
#include "headless_chromium.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

using nlohmann::json;

namespace {

// Gathers six bits per character and emits a byte whenever eight are ready. For "TWFu", T is 19
// and W is 22, so the buffer holds 19 * 64 + 22 = 1238 in 12 bits; shifting right by 4 gives 77,
// the letter M, and 4 bits wait for the next character.
std::string base64_decode(const std::string& in) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    int bits = 0, buffer = 0;
    for (char c : in) {
        int v = value(c);
        // Padding "=" and line breaks carry no bits and are skipped; fewer than eight bits left at
        // the end are dropped.
        if (v < 0) continue;
        buffer = (buffer << 6) | v;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

struct Key {
    const char* name;
    const char* key;
    const char* code;
    int vk;
};
// Names key() accepts. A new key needs its DOM key, its DOM code and its Windows virtual key code.
constexpr Key kKeys[] = {{"Enter", "Enter", "Enter", 13}, {"Tab", "Tab", "Tab", 9}, {"Escape", "Escape", "Escape", 27},
                         {"F3", "F3", "F3", 114}, {"ArrowDown", "ArrowDown", "ArrowDown", 40}, {"ArrowUp", "ArrowUp", "ArrowUp", 38},
                         {"End", "End", "End", 35}, {"Home", "Home", "Home", 36}};

}  // namespace

bool HeadlessChromium::installed() { return ::access(kPath, X_OK) == 0; }

HeadlessChromium::HeadlessChromium() {
    // A writable array, because mkdtemp replaces the X's in place.
    char dir[] = "/tmp/brevant-chromium-XXXXXX";
    if (!::mkdtemp(dir)) throw std::runtime_error("no folder for the browser's profile");
    profile_ = dir;
    // Commands travel through `to` and replies through `from`; in each pair index 0 is the reading
    // end and 1 the writing end.
    int to[2], from[2];
    if (::pipe(to) != 0 || ::pipe(from) != 0) throw std::runtime_error("no pipes for the browser");
    // Everything the child needs is made before the fork: it only rewires and runs the browser.
    const std::string profile = "--user-data-dir=" + profile_;
    // The list borrows profile's characters, so that string must live until execv, which also
    // needs the closing nullptr.
    std::vector<const char*> argv = {kPath, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                                     "--no-first-run", "--disable-background-networking",
                                     "--disable-component-update", "--disable-sync", "--disable-dev-shm-usage",
                                     "--window-size=1280,1000", "--remote-debugging-pipe", profile.c_str(),
                                     "about:blank", nullptr};
    // Close-on-exec applies to this descriptor but not to its dup2 copies, so the browser keeps
    // its silenced output and error streams without an extra descriptor.
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = ::fork();
    if (pid_ == 0) {
        // The browser reads its commands on descriptor 3 and writes on 4.
        ::dup2(to[0], 3);
        ::dup2(from[1], 4);
        // Descriptors 3 and 4 are now the browser's own ends and must stay open, hence the test
        // for numbers above 4.
        for (int fd : {to[0], to[1], from[0], from[1]})
            if (fd > 4) ::close(fd);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(kPath, const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(null);
    ::close(to[0]);
    ::close(from[1]);
    // The child's ends were closed just above: if this process kept the writing end of `from`, a
    // browser that died would never show up as end of file in read_message().
    to_browser_ = to[1];
    from_browser_ = from[0];
    if (pid_ < 0) throw std::runtime_error("the browser could not be started");
    // No session exists yet, so these two calls address the browser itself. With "flatten", the
    // page's messages share the same pipe and are told apart by sessionId.
    const json target = call("Target.createTarget", {{"url", "about:blank"}}, false);
    const json attached = call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}}, false);
    session_ = attached["sessionId"];
    call("Page.enable");
    call("Runtime.enable");
}

HeadlessChromium::~HeadlessChromium() {
    if (pid_ > 0) {
        // The browser may already be gone, and an exception must not leave a destructor.
        try {
            call("Browser.close", json::object(), false);
        } catch (...) {
        }
        int status = 0;
        // Allows about 5 seconds (100 times 50 ms) for an orderly exit.
        for (int i = 0; i < 100 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Zero means the child is still running. If the loop already reaped it, waitpid returns -1
        // here and no signal is sent to a process id that is no longer ours.
        if (::waitpid(pid_, &status, WNOHANG) == 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
    }
    if (to_browser_ >= 0) ::close(to_browser_);
    if (from_browser_ >= 0) ::close(from_browser_);
    std::error_code ignored;
    // Runs after the browser has ended, so that it does not write into the folder while it is
    // being removed; the error code keeps a failure from throwing.
    if (!profile_.empty()) std::filesystem::remove_all(profile_, ignored);
}

// One read may bring half a message or several, so bytes after the first NUL stay in pending_ for
// the next call.
json HeadlessChromium::read_message() {
    for (;;) {
        size_t end = pending_.find('\0');
        if (end != std::string::npos) {
            json message = json::parse(pending_.substr(0, end));
            pending_.erase(0, end + 1);
            return message;
        }
        pollfd p{from_browser_, POLLIN, 0};
        // The 20 seconds apply to each wait for more bytes, not to the whole message.
        if (::poll(&p, 1, 20000) <= 0) throw std::runtime_error("the browser did not answer");
        char buffer[65536];
        ssize_t n = ::read(from_browser_, buffer, sizeof buffer);
        if (n <= 0) throw std::runtime_error("the browser closed its pipe");
        pending_.append(buffer, static_cast<size_t>(n));
    }
}

json HeadlessChromium::call(const std::string& method, json params, bool on_page) {
    const int id = next_id_++;
    json message = {{"id", id}, {"method", method}, {"params", std::move(params)}};
    if (on_page) message["sessionId"] = session_;
    // The terminator is built by length, since a "\0" literal would append nothing.
    const std::string text = message.dump() + std::string(1, '\0');
    // A pipe may accept part of the text, so writing resumes where it stopped.
    for (size_t sent = 0; sent < text.size();) {
        ssize_t n = ::write(to_browser_, text.data() + sent, text.size() - sent);
        if (n <= 0) throw std::runtime_error("the browser's pipe is closed");
        sent += static_cast<size_t>(n);
    }
    for (;;) {
        json reply = read_message();
        if (!reply.contains("id") || reply["id"] != id) continue;  // an event
        if (reply.contains("error")) throw std::runtime_error(method + ": " + reply["error"].dump());
        return reply["result"];
    }
}

void HeadlessChromium::open(const std::string& url) {
    call("Page.navigate", {{"url", url}});
    if (!wait_for("document.readyState === 'complete'")) throw std::runtime_error("the page did not load: " + url);
}

json HeadlessChromium::eval(const std::string& expression) {
    // returnByValue brings the result as JSON instead of a handle to an object in the page.
    const json result = call("Runtime.evaluate", {{"expression", expression}, {"awaitPromise", true}, {"returnByValue", true}});
    if (result.contains("exceptionDetails")) throw std::runtime_error("the page raised: " + result["exceptionDetails"].dump());
    // An undefined result has no "value" and comes back as JSON null.
    return result["result"].value("value", json());
}

bool HeadlessChromium::wait_for(const std::string& expression) {
    for (int i = 0; i < 300; ++i) {
        // The double negation turns any result into a boolean, so a found element counts as true
        // and null as false. An expression that throws ends the wait with an exception instead of
        // being tried again.
        if (eval("!!(" + expression + ")") == true) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void HeadlessChromium::click(const std::string& selector) {
    // Dumping the selector as JSON quotes and escapes it for JavaScript. The element is scrolled
    // into view before it is measured, because mouse events use viewport coordinates: left 100 and
    // width 40 give x = 120.
    const json box = eval("(() => { const e = document.querySelector(" + json(selector).dump() +
                          "); if (!e) return null; e.scrollIntoView({block: 'center'}); const r = e.getBoundingClientRect();"
                          " return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()");
    if (box.is_null()) throw std::runtime_error("nothing to click at " + selector);
    for (const char* type : {"mousePressed", "mouseReleased"})
        call("Input.dispatchMouseEvent",
             {{"type", type}, {"x", box["x"]}, {"y", box["y"]}, {"button", "left"}, {"clickCount", 1}});
}

// Inserts the whole text at once without key events; type_keys() is for pages that listen to keys.
void HeadlessChromium::type(const std::string& text) { call("Input.insertText", {{"text", text}}); }

void HeadlessChromium::key(const std::string& name) {
    for (const Key& k : kKeys) {
        if (name != k.name) continue;
        json down = {{"type", "keyDown"}, {"key", k.key}, {"code", k.code}, {"windowsVirtualKeyCode", k.vk}};
        // Enter needs its character as well, or the page sees the key go down without the line
        // break or submit it causes.
        if (name == "Enter") down["text"] = "\r";
        call("Input.dispatchKeyEvent", down);
        call("Input.dispatchKeyEvent", {{"type", "keyUp"}, {"key", k.key}, {"code", k.code}, {"windowsVirtualKeyCode", k.vk}});
        return;
    }
    throw std::runtime_error("no key " + name);
}

void HeadlessChromium::type_keys(const std::string& text) {
    // One key per character of the UTF-8 text.
    for (size_t i = 0; i < text.size();) {
        // The lead byte gives the character's length: "ç" is C3 A7, and C3 falls in the two-byte
        // range, so both bytes go out as one key.
        size_t n = 1;
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead >= 0xF0) n = 4;
        else if (lead >= 0xE0) n = 3;
        else if (lead >= 0xC0) n = 2;
        const std::string ch = text.substr(i, n);
        i += n;
        call("Input.dispatchKeyEvent", {{"type", "keyDown"}, {"key", ch}, {"text", ch}, {"unmodifiedText", ch}});
        call("Input.dispatchKeyEvent", {{"type", "keyUp"}, {"key", ch}});
    }
}

void HeadlessChromium::chord(const std::string& name) {
    struct Chord {
        const char* name;
        const char* key;
        const char* code;
        int vk;
        int modifiers;  // 2 Ctrl, 8 Shift
        const char* command;
    };
    static constexpr Chord kChords[] = {
        {"Ctrl+V", "v", "KeyV", 86, 2, "paste"},      {"Ctrl+C", "c", "KeyC", 67, 2, "copy"},
        {"Ctrl+X", "x", "KeyX", 88, 2, "cut"},        {"Ctrl+A", "a", "KeyA", 65, 2, "selectAll"},
        {"Ctrl+Z", "z", "KeyZ", 90, 2, "undo"},       {"Ctrl+Y", "y", "KeyY", 89, 2, "redo"},
        {"Shift+Insert", "Insert", "Insert", 45, 8, "paste"}, {"Ctrl+Insert", "Insert", "Insert", 45, 2, "copy"},
        {"Ctrl+Space", " ", "Space", 32, 2, nullptr},  // a grid's row chosen: no editing command
    };
    for (const Chord& c : kChords) {
        if (name != c.name) continue;
        // A raw key down carries no text, so Ctrl+V does not also type a "v".
        json down = {{"type", "rawKeyDown"}, {"key", c.key}, {"code", c.code}, {"windowsVirtualKeyCode", c.vk},
                     {"modifiers", c.modifiers}};
        // The editing action is requested by name along with the key; a null command leaves the
        // field out.
        if (c.command) down["commands"] = json::array({c.command});
        call("Input.dispatchKeyEvent", down);
        call("Input.dispatchKeyEvent", {{"type", "keyUp"}, {"key", c.key}, {"code", c.code},
                                        {"windowsVirtualKeyCode", c.vk}, {"modifiers", c.modifiers}});
        return;
    }
    throw std::runtime_error("no chord " + name);
}

void HeadlessChromium::set_clipboard(const std::string& text) {
    // Permissions are granted per origin, so the page must already be open. The eval below awaits
    // the write, so the text is in place on return.
    const json origin = eval("location.origin");
    call("Browser.grantPermissions",
         {{"origin", origin}, {"permissions", json::array({"clipboardReadWrite", "clipboardSanitizedWrite"})}}, false);
    eval("navigator.clipboard.writeText(" + json(text).dump() + ")");
}

void HeadlessChromium::screenshot(const std::string& path) {
    const json shot = call("Page.captureScreenshot", {{"format", "png"}});
    std::ofstream out(path, std::ios::binary);
    out << base64_decode(shot["data"]);
    // Checked after writing, so it covers a file that could not be opened as well as a failed
    // write.
    if (!out) throw std::runtime_error("the screenshot could not be written to " + path);
}

std::vector<std::string> HeadlessChromium::frame_urls() {
    std::vector<std::string> urls;
    // Visits a frame before its children, which puts the page's own address first. It is a
    // std::function so that it can call itself.
    std::function<void(const json&)> walk = [&](const json& node) {
        urls.push_back(node["frame"].value("url", ""));
        // A frame without children has no "childFrames", so an empty array stands in.
        for (const json& child : node.value("childFrames", json::array())) walk(child);
    };
    walk(call("Page.getFrameTree")["frameTree"]);
    return urls;
}

void HeadlessChromium::allow_downloads(const std::string& folder) {
    call("Browser.setDownloadBehavior", {{"behavior", "allow"}, {"downloadPath", folder}}, false);
}
