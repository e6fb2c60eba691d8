#include "platform/ui/display/display_server.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/random.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/page_assets.h"
#include "platform/ui/display/picture_png.h"
#include "platform/ui/display/request_queue.h"

using nlohmann::json;

namespace ui::display {

namespace {

// How long a page's wait for a newer state lasts before it asks again.
constexpr auto kStateWait = std::chrono::seconds(20);
// How long a request waits for the display's thread (busy with a long operation).
constexpr auto kActionWait = std::chrono::minutes(2);
constexpr size_t kMaxBody = 1 << 20;
// An action is a flat object with a list or two: anything nested deeper is not one, and its
// copies and dumps would recurse as deep as the brackets go.
constexpr int kMaxActionDepth = 16;
// The server's workers, and how many of them a page's wait for a newer state may hold: the
// rest answer actions at once, however many tabs and scripts are waiting.
constexpr size_t kWorkers = 32;
constexpr int kMaxWaitingPolls = 20;

std::string random_token() {
    unsigned char bytes[16];
    size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, 0);
        if (n < 0) throw EInOutError("A chave desta tela não pôde ser gerada: o sistema não deu bytes aleatórios");
        got += static_cast<size_t>(n);
    }
    std::string token;
    char hex[3];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        token += hex;
    }
    return token;
}

// Compared in a time that does not tell how much of it matched.
bool same_token(const std::string& given, const std::string& token) {
    if (given.size() != token.size()) return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < token.size(); ++i) diff |= static_cast<unsigned char>(given[i] ^ token[i]);
    return diff == 0;
}

// How deep the brackets of a JSON text nest, counted outside its strings, without parsing it.
int json_depth(const std::string& text) {
    int depth = 0, deepest = 0;
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// The Host a page of this display names: the loopback by address or by name, with the port.
bool own_host(const std::string& host, int port) {
    const std::string p = ":" + std::to_string(port);
    return host == "127.0.0.1" + p || host == "localhost" + p;
}

// A text that is not UTF-8 (a byte of another encoding in a field) is shown with a replacement
// character rather than failing the whole state.
Reply json_reply(int status, const json& body) {
    return {status, body.dump(-1, ' ', false, json::error_handler_t::replace), kJsonType};
}
Reply error_reply(int status, const std::string& message) { return json_reply(status, {{"error", message}}); }
// "attachment" with the name as the header may carry it: plain in ASCII (anything else as
// "_") and whole in UTF-8, percent-encoded.
std::string attachment_disposition(const std::string& name) {
    std::string plain, encoded;
    for (unsigned char c : name) {
        const bool safe = std::isalnum(c) || (c && std::strchr("._-+", c));
        plain += c < 0x80 && c >= 0x20 && c != '"' && c != '\\' ? static_cast<char>(c) : '_';
        if (safe) {
            encoded += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            encoded += hex;
        }
    }
    return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
}

Reply other_tab_reply() { return error_reply(409, "Esta tela foi aberta em outra aba; esta aba não a mostra mais"); }

void send(httplib::Response& res, const Reply& reply) {
    res.status = reply.status;
    res.set_content(reply.body, reply.content_type.c_str());
}

}  // namespace

struct DisplayServer::Impl {
    Display& display;
    RequestQueue queue;
    httplib::Server http;
    std::string token = random_token();
    // The code the desktop's opener gets instead of the token; the first load trades it.
    std::string open_code;
    std::mutex code_mutex;
    std::atomic<int> waiting_polls{0};
    // The page's tab that shows the display: a page loaded later takes it over, and the
    // earlier one is then refused (it says so), so that nothing it still sends lands on the
    // screens the newer one works in.
    std::mutex tab_mutex;
    std::string shown_in_tab;
    int port = 0;
    std::thread thread;

    explicit Impl(Display& d) : display(d) {}
    void routes();
    void add_document_routes();
    void add_state_route();
    std::string cookie_name() const { return "veska_" + std::to_string(port); }
    bool carries_token(const httplib::Request& req) const;
    bool first_load(const httplib::Request& req, httplib::Response& res);
    bool other_tab(const httplib::Request& req, bool taking_over);
};

// A request of a page's tab that is not the one showing the display (a script names no tab).
bool DisplayServer::Impl::other_tab(const httplib::Request& req, bool taking_over) {
    const std::string tab = req.get_header_value("X-Veska-Tab");
    if (tab.empty()) return false;
    std::lock_guard lock(tab_mutex);
    if (taking_over && tab != shown_in_tab) {
        shown_in_tab = tab;
        queue.notify_change();  // the earlier tab's wait ends: it is told
    }
    return tab != shown_in_tab;
}


// The token travels in the header (a script, and the page's own requests) or in the cookie
// the first load set (what the browser fetches by itself: the script, the style, pictures).
bool DisplayServer::Impl::carries_token(const httplib::Request& req) const {
    if (req.has_header("X-Veska-Token")) return same_token(req.get_header_value("X-Veska-Token"), token);
    const std::string cookies = req.get_header_value("Cookie");
    const std::string name = cookie_name() + "=";
    for (size_t at = 0; at < cookies.size();) {
        while (at < cookies.size() && (cookies[at] == ' ' || cookies[at] == ';')) ++at;
        size_t end = cookies.find(';', at);
        if (end == std::string::npos) end = cookies.size();
        const std::string pair = cookies.substr(at, end - at);
        if (pair.rfind(name, 0) == 0 && same_token(pair.substr(name.size()), token)) return true;
        at = end;
    }
    return false;
}

// The address printed (token) or the opener's (one-time code), loaded once: the browser keeps
// the token in a cookie of this display and goes on at the page's plain address, so the token
// is in no address the page shows or fetches afterwards.
bool DisplayServer::Impl::first_load(const httplib::Request& req, httplib::Response& res) {
    if (req.path != "/" || req.method != "GET") return false;
    bool granted = false;
    if (req.has_param("token")) {
        granted = same_token(req.get_param_value("token"), token);
    } else if (req.has_param("code")) {
        std::lock_guard lock(code_mutex);
        granted = !open_code.empty() && same_token(req.get_param_value("code"), open_code);
        if (granted) open_code.clear();
    }
    if (!granted) return false;
    res.set_header("Set-Cookie", cookie_name() + "=" + token + "; Path=/; HttpOnly; SameSite=Strict");
    res.set_redirect("/", 303);
    return true;
}

void DisplayServer::Impl::routes() {
    // The port is this display's alone: the library's default would let another server of the
    // same user bind it too and take a share of the page's requests. An answer goes out at
    // once: its header and body are written apart, and on a connection kept open the body
    // would otherwise wait for the browser's delayed acknowledgement (40 ms and more).
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
    http.set_payload_max_length(kMaxBody);
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    // An idle connection of the page holds a thread of the server: it is let go soon, so that
    // stopping does not wait for it.
    http.set_keep_alive_timeout(1);
    http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        // Another site's page may send a request here (a form, a fetch, a rebinding of its
        // name to this machine): the Host and Origin must be this display's.
        if (!own_host(req.get_header_value("Host"), port)) {
            send(res, error_reply(403, "Este pedido não é dirigido a esta tela (Host \"" + req.get_header_value("Host") + "\")"));
            return httplib::Server::HandlerResponse::Handled;
        }
        const std::string origin = req.get_header_value("Origin");
        if (req.has_header("Origin") && (origin.rfind("http://", 0) != 0 || !own_host(origin.substr(7), port))) {
            send(res, error_reply(403, "Um pedido de outra página (\"" + origin + "\") é recusado"));
            return httplib::Server::HandlerResponse::Handled;
        }
        if (first_load(req, res)) return httplib::Server::HandlerResponse::Handled;
        if (carries_token(req)) return httplib::Server::HandlerResponse::Unhandled;
        send(res, error_reply(403, "Este pedido não traz a chave desta tela"));
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // Nothing of the display is kept or sent on to another site.
        res.set_header("Cache-Control", "no-store");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("X-Content-Type-Options", "nosniff");
        // No other page may hold the display in a frame: the browser sends the clerk's cookie
        // with a frame of another port of this machine (the same site), and a frame, made
        // transparent, would take the clerk's clicks. The preview's PDF is framed by the page
        // itself and shown by the browser's own viewer, which a policy of the document would
        // stop; it is no page of ours.
        if (req.path != "/preview") {
            res.set_header("X-Frame-Options", "DENY");
            res.set_header("Content-Security-Policy",
                           "default-src 'none'; script-src 'self'; style-src 'self'; connect-src 'self'; img-src 'self' data:; "
                           "frame-src 'self'; frame-ancestors 'none'");
        } else {
            res.set_header("X-Frame-Options", "SAMEORIGIN");
        }
    });
    http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (res.status == 404 && res.body.empty())
            send(res, error_reply(404, "\"" + req.path + "\" não faz parte desta tela"));
    });
    http.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(page_html(token), "text/html; charset=utf-8");
    });
    http.Get("/display.js", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page_script(), "text/javascript; charset=utf-8");
    });
    http.Get("/display.css", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(page_style(), "text/css; charset=utf-8");
    });
    add_document_routes();
    add_state_route();
    http.Post("/action", [this](const httplib::Request& req, httplib::Response& res) {
        if (other_tab(req, false)) {
            send(res, other_tab_reply());
            return;
        }
        json action;
        if (json_depth(req.body) > kMaxActionDepth) {
            send(res, error_reply(400, "O pedido não é uma ação: seus colchetes passam de " +
                                           std::to_string(kMaxActionDepth) + " níveis"));
            return;
        }
        try {
            action = json::parse(req.body);
        } catch (const json::parse_error& e) {
            send(res, error_reply(400, "A ação não é um texto JSON válido (erro no caractere " + std::to_string(e.byte) + ")"));
            return;
        } catch (const json::exception&) {
            send(res, error_reply(400, "A ação não é um texto JSON válido"));
            return;
        }
        // The work may outlive this request (answered early when it opens a modal form): it
        // keeps its own copy of the action.
        Reply reply = queue.call(
            [this, action] {
                try {
                    display.apply(action);
                } catch (const DisplayError& e) {
                    return error_reply(400, e.what());
                }
                return json_reply(200, {{"ok", true}, {"state", display.state()}});
            },
            json_reply(202, {{"ok", true}, {"running", true}}), kActionWait);
        send(res, reply);
    });
}

void DisplayServer::Impl::add_state_route() {
    http.Get("/state", [this](const httplib::Request& req, httplib::Response& res) {
        long long after = -1;
        if (req.has_param("after")) {
            int64_t n = 0;
            if (!TryStrToInt64(req.get_param_value("after"), n)) {
                send(res, error_reply(400, "\"after\" é a revisão de um estado, um número inteiro"));
                return;
            }
            after = n;
        }
        // A page's first state (after=-1) is its tab taking the display over.
        if (other_tab(req, after < 0)) {
            send(res, other_tab_reply());
            return;
        }
        // The page waits here until the state is newer than the one it shows; so many waits at
        // once are refused, so that the workers left answer the person's clicks.
        struct Waiting {
            std::atomic<int>& count;
            ~Waiting() { --count; }
        } waiting{waiting_polls};
        if (++waiting_polls > kMaxWaitingPolls) {
            send(res, error_reply(429, "Há páginas demais esperando por esta tela"));
            return;
        }
        const auto until = std::chrono::steady_clock::now() + kStateWait;
        for (;;) {
            const long long seen = queue.changes();
            Reply reply = queue.call(
                [this, after] {
                    if (display.revision() <= after) return Reply{204, "", kJsonType};
                    return json_reply(200, display.state());
                },
                Reply{204, "", kJsonType}, kActionWait);
            if (reply.status != 204 || !queue.wait_change(seen, until)) {
                send(res, reply);
                return;
            }
            if (other_tab(req, false)) {
                send(res, other_tab_reply());
                return;
            }
        }
    });
}

// What the page shows besides the state: a preview's PDF and the pictures as PNG, read on
// the display's thread like the state.
void DisplayServer::Impl::add_document_routes() {
    http.Get("/preview", [this](const httplib::Request& req, httplib::Response& res) {
        int dialog = 0;
        if (!TryStrToInt(req.get_param_value("dialog"), dialog)) {
            send(res, error_reply(400, "\"dialog\" é o número de uma visualização aberta"));
            return;
        }
        send(res, queue.call(
                      [this, dialog] {
                          const std::string* pdf = display.dialog_document(dialog);
                          // A file offered for download is no preview: it is never shown as a page.
                          if (!pdf || !display.dialog_download_name(dialog).empty())
                              return error_reply(404, "A visualização " + IntToStr(dialog) + " não está aberta");
                          return Reply{200, *pdf, "application/pdf"};
                      },
                      error_reply(503, "A tela está ocupada; tente de novo"), kActionWait));
    });
    // A file offered to the person (an open dialog's download): saved under its own name, never
    // shown as a page of this origin.
    http.Get("/download", [this](const httplib::Request& req, httplib::Response& res) {
        int dialog = 0;
        if (!TryStrToInt(req.get_param_value("dialog"), dialog)) {
            send(res, error_reply(400, "\"dialog\" é o número de um arquivo oferecido"));
            return;
        }
        // The work may outlive this request (a busy display): it writes into what both keep.
        auto name = std::make_shared<std::string>();
        send(res, queue.call(
                      [this, dialog, name] {
                          *name = display.dialog_download_name(dialog);
                          const std::string* bytes = display.dialog_document(dialog);
                          if (name->empty() || !bytes)
                              return error_reply(404, "O arquivo " + IntToStr(dialog) + " não está mais oferecido");
                          return Reply{200, *bytes, "application/octet-stream"};
                      },
                      error_reply(503, "A tela está ocupada; tente de novo"), kActionWait));
        if (res.status == 200) res.set_header("Content-Disposition", attachment_disposition(*name));
    });
    http.Get("/picture", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string form_id = req.get_param_value("form");
        const std::string control = req.get_param_value("control");
        send(res, queue.call(
                      [this, form_id, control] {
                          TForm* form = display.find_form(form_id);
                          std::optional<std::string> png = form ? control_picture(*form, control) : std::nullopt;
                          if (!png) return error_reply(404, "A tela \"" + form_id + "\" não mostra a imagem \"" + control + "\"");
                          return Reply{200, std::move(*png), "image/png"};
                      },
                      error_reply(503, "A tela está ocupada; tente de novo"), kActionWait));
    });
}

DisplayServer::DisplayServer(Display& display, int port) : impl_(std::make_unique<Impl>(display)) {
    impl_->routes();
    // Only this machine reaches the display.
    if (port == 0) {
        impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
        if (impl_->port <= 0) throw EInOutError("A tela não achou porta livre em 127.0.0.1");
    } else {
        if (!impl_->http.bind_to_port("127.0.0.1", port))
            throw EInOutError("A tela não pode usar a porta " + IntToStr(port) + " de 127.0.0.1");
        impl_->port = port;
    }
    display.on_change = [this] { impl_->queue.notify_change(); };
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    // Listening before the constructor returns: a stop() that came earlier would be lost.
    for (int i = 0; i < 5000 && !impl_->http.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

DisplayServer::~DisplayServer() {
    stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->display.on_change = nullptr;
}

int DisplayServer::port() const { return impl_->port; }
const std::string& DisplayServer::token() const { return impl_->token; }
std::string DisplayServer::url() const {
    return "http://127.0.0.1:" + IntToStr(impl_->port) + "/?token=" + impl_->token;
}

std::string DisplayServer::open_url() {
    std::lock_guard lock(impl_->code_mutex);
    impl_->open_code = random_token();
    return "http://127.0.0.1:" + IntToStr(impl_->port) + "/?code=" + impl_->open_code;
}

void DisplayServer::serve_until(const std::function<bool()>& done) { impl_->queue.serve_until(done); }

void DisplayServer::stop() {
    impl_->queue.stop();
    impl_->http.stop();
}

bool DisplayServer::stopped() const { return impl_->queue.stopped(); }

}  // namespace ui::display
