/*
 * Sends real HTTP requests over the loopback to a DisplayServer while the screens stay on the
 * test's own thread. serve() runs the client's lambda on a second thread and the server's loop on
 * this one, until the client is done and stops it. Inside the lambda the tests check the replies;
 * what happened to the form is checked after serve() returns, when the client thread has been
 * joined. get() sends just the headers it is given, while post() adds the token itself.
 */
#include <gtest/gtest.h>

#include <ifaddrs.h>

#include <atomic>
#include <thread>

#include "platform/core/Exceptions.h"
#include "platform/ui/display/display_server.h"
#include "display_fixture.h"
#include "http_client.h"

using nlohmann::json;
using ui::display::DisplayServer;

namespace {

// Adds a server over the display that DisplayTest has already set up with its form.
class DisplayServing : public DisplayTest {
protected:
    // Runs the requests of `client` (on its own thread) on this thread, the screens' one.
    void serve(const std::function<void()>& client) {
        // An ASSERT_ that fails in `client` leaves that lambda alone, so stop() is still reached
        // and the loop below ends.
        std::thread person([&] {
            client();
            server.stop();
        });
        // The condition is constantly false, so it is stop() that ends the loop.
        server.serve_until([] { return false; });
        // Joined before returning: the thread uses this frame's references, and the caller reads
        // what it wrote.
        person.join();
    }
    // Adds no token of its own, so a test can leave it out or spoil it. Each header line in
    // `headers` must end with \r\n.
    HttpReply get(const std::string& target, const std::string& headers = "") {
        return http_request("127.0.0.1", server.port(), "GET", target, headers);
    }
    // As the browser sends it: it takes compressed answers.
    HttpReply post(const std::string& body) {
        // Offering gzip here gives the later check for no Content-Encoding its meaning: the server
        // chose to send plain text, the client did not force it.
        return http_request("127.0.0.1", server.port(), "POST", "/action",
                            "X-Veska-Token: " + server.token() + "\r\nAccept-Encoding: gzip, deflate, br\r\n", body);
    }
    // Declared in the derived class, so it is built after `display` and destroyed before it. It is
    // given no port, so tests ask port() for the one in use.
    DisplayServer server{display};
};

// A local IPv4 address other than the loopback, or "".
std::string other_address() {
    ifaddrs* list = nullptr;
    // On failure there is no list to free, so this return skips freeifaddrs.
    if (getifaddrs(&list) != 0) return "";
    std::string found;
    for (ifaddrs* a = list; a && found.empty(); a = a->ifa_next) {
        // An interface may have no address at all, so the null test must come before the family is
        // read. IPv6 entries are passed over.
        if (!a->ifa_addr || a->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN];
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ifa_addr)->sin_addr, text, sizeof text);
        // Drops the whole 127 block, not just 127.0.0.1. The first address kept ends the loop
        // through `found.empty()`.
        if (std::string(text).rfind("127.", 0) != 0) found = text;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

TEST_F(DisplayServing, EveryRequestNeedsTheTokenAndAPathOfTheDisplay) {
    // The cases below cut the token to 31 characters to get one that is a single character short,
    // which holds while its length is 32.
    ASSERT_EQ(server.token().size(), 32u);
    EXPECT_EQ(server.url(), "http://127.0.0.1:" + std::to_string(server.port()) + "/?token=" + server.token());
    serve([&] {
        struct Case {
            std::string target;
            std::string headers;
            int status;
        };
        const std::string t = server.token();
        const std::string port = std::to_string(server.port());
        // Another cookie goes in front, so the server has to find its own by name. The port is
        // part of that name, which keeps displays on one host apart.
        const std::string cookie = "Cookie: other=1; veska_" + port + "=" + t + "\r\n";
        const std::string header = "X-Veska-Token: " + t + "\r\n";
        // 403 stands for a key that is missing, wrong or in the wrong place, or for a foreign Host
        // or Origin. 404 is a path the display does not have, asked for with a good key, and 303
        // is the first load trading its token for the cookie.
        const std::vector<Case> cases = {
            {"/", "", 403},
            {"/state", "", 403},
            {"/?token=" + std::string(32, '0'), "", 403},
            {"/state", "X-Veska-Token: " + t.substr(0, 31) + "\r\n", 403},
            {"/state", "Cookie: veska_" + port + "=" + t.substr(0, 31) + "\r\n", 403},
            // Another display's cookie (another port) is not this one's.
            {"/state", "Cookie: veska_1=" + t + "\r\n", 403},
            {"/../etc/passwd", header, 404},
            {"/other", header, 404},
            // The token is in the address of the first load only.
            {"/display.js?token=" + t, "", 403},
            {"/state?token=" + t, "", 403},
            {"/?token=" + t, "", 303},
            {"/", cookie, 200},
            {"/display.js", cookie, 200},
            {"/state", header, 200},
            {"/state", cookie, 200},
            // Another site's page, or a name of another machine bound to this one, is refused.
            {"/state", header + "Host: evil.example:" + port + "\r\n", 403},
            {"/state", header + "Host: 127.0.0.1:1\r\n", 403},
            {"/state", header + "Host: localhost:" + port + "\r\n", 200},
            {"/state", header + "Origin: http://evil.example\r\n", 403},
            {"/state", header + "Origin: null\r\n", 403},
            {"/state", header + "Origin: http://127.0.0.1:" + port + "\r\n", 200},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.target + " " + c.headers);
            EXPECT_EQ(get(c.target, c.headers).status, c.status);
        }
        const HttpReply first = get("/?token=" + t);
        // The redirect goes to a bare "/", so the token leaves the address, and the cookie carries
        // it from then on.
        EXPECT_NE(first.head.find("Location: /\r\n"), std::string::npos) << first.head;
        EXPECT_NE(first.head.find("Set-Cookie: veska_" + port + "=" + t + "; Path=/; HttpOnly; SameSite=Strict"), std::string::npos)
            << first.head;
        const HttpReply page = get("/", cookie);
        EXPECT_NE(page.body.find("<script src=\"display.js\">"), std::string::npos) << page.body;
        EXPECT_EQ(page.body.find("?token="), std::string::npos) << page.body;
        EXPECT_NE(page.head.find("Content-Security-Policy: default-src 'none'; script-src 'self'"), std::string::npos);
        // No other page holds the screens in a frame.
        EXPECT_NE(page.head.find("frame-ancestors 'none'"), std::string::npos) << page.head;
        EXPECT_NE(page.head.find("X-Frame-Options: DENY"), std::string::npos) << page.head;
        const HttpReply refused = get("/state");
        EXPECT_EQ(json::parse(refused.body)["error"], "Este pedido não traz a chave desta tela");
        // The token is right here, so the Origin alone can be the reason for the refusal. The
        // click is a real one, and `saves` below shows whether it ran.
        const HttpReply cross = http_request("127.0.0.1", server.port(), "POST", "/action",
                                             header + "Origin: http://evil.example\r\n",
                                             R"({"action":"click","form":"F_Fornecedor","control":"B_Gravar"})");
        EXPECT_EQ(cross.status, 403);
        EXPECT_EQ(json::parse(cross.body)["error"], "Um pedido de outra página (\"http://evil.example\") é recusado");
        // The opener's one-time code is traded once, and a newer one voids the one before.
        const std::string older = server.open_url();
        const std::string newer = server.open_url();
        const std::string prefix = "http://127.0.0.1:" + port;
        // The requests below cut the prefix off to get the path, so a wrong prefix must stop the
        // lambda here.
        ASSERT_EQ(newer.rfind(prefix + "/?code=", 0), 0u) << newer;
        EXPECT_EQ(newer.find(t), std::string::npos);
        // In order: the older code is void as soon as the newer exists, the newer works once, and
        // its second use is refused.
        EXPECT_EQ(get(older.substr(prefix.size())).status, 403);
        EXPECT_EQ(get(newer.substr(prefix.size())).status, 303);
        EXPECT_EQ(get(newer.substr(prefix.size())).status, 403);
    });
    EXPECT_EQ(form->saves, 0) << "the cross-origin click ran";
    const std::string other = other_address();
    if (!other.empty()) {
        // 0 is no HTTP status: the request from the machine's other address must get no answer at
        // all, not a 403. A machine without such an address skips the check.
        EXPECT_EQ(http_request(other, server.port(), "GET", "/?token=" + server.token()).status, 0);
    }
}

TEST_F(DisplayServing, NestedBracketsAreRefusedAndTheServerLives) {
    serve([&] {
        // Closed lists, lists left open, and objects opened inside a member. The last two are not
        // valid JSON either, yet the answer must be about depth, so depth is judged before the
        // syntax error is reported.
        for (const std::string& deep : {std::string(100000, '[') + std::string(100000, ']'),
                                        std::string(200000, '['),
                                        R"({"action":"click","form":"F_Fornecedor","control":)" + std::string(50000, '{')}) {
            const HttpReply r = post(deep);
            EXPECT_EQ(r.status, 400);
            EXPECT_NE(r.body.find("passam de 16 níveis"), std::string::npos) << r.body;
        }
        // Brackets inside a text are no nesting.
        const HttpReply quoted = post(R"({"action":"text","form":"F_Fornecedor","control":"E_Nome","text":")" +
                                      std::string(40, '[') + "\"}");
        EXPECT_EQ(quoted.status, 200) << quoted.body;
        EXPECT_EQ(get("/state", "X-Veska-Token: " + server.token() + "\r\n").status, 200);
    });
    EXPECT_EQ(form->E_Nome->Text(), std::string(40, '['));
}

// Pages waiting for a newer state hold a worker each: however many wait, a click is answered
// at once, and the waits then get the new state (not the empty answer of a wait run out).
TEST_F(DisplayServing, WaitingPagesLeaveWorkersForTheClicks) {
    int revision = 0;
    serve([&] {
        revision = json::parse(get("/state", "X-Veska-Token: " + server.token() + "\r\n").body)["revision"];
        std::vector<std::thread> tabs;
        // Sized before the threads start and not resized after, so each thread writes its own
        // element without a lock.
        std::vector<int> answers(14, 0);
        for (size_t i = 0; i < answers.size(); ++i)
            tabs.emplace_back([&, i] {
                answers[i] = get("/state?after=" + std::to_string(revision), "X-Veska-Token: " + server.token() + "\r\n").status;
            });
        // Gives the 14 requests time to reach the server and start waiting before the click comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The click makes a state newer than `revision`, which is what releases the waiting
        // requests.
        const HttpReply r = post(R"({"action":"click","form":"F_Fornecedor","control":"B_Gravar"})");
        EXPECT_EQ(r.status, 200);
        // All are joined before `answers` is read, and before the lambda's locals that they use go
        // away.
        for (std::thread& t : tabs) t.join();
        for (int status : answers) EXPECT_EQ(status, 200);
    });
}

TEST_F(DisplayServing, APortGivenIsRefusedWhileAnotherServerHasIt) {
    // The fixture's server is not run in this test: being constructed is enough to hold its port.
    ui::display::Display other;
    try {
        DisplayServer second(other, server.port());
        ADD_FAILURE() << "a second display took the port " << server.port();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message, "A tela não pode usar a porta " + std::to_string(server.port()) + " de 127.0.0.1");
    }
    // A port given that is free (the one a server just left) is taken as given.
    int port = 0;
    {
        // Lives in its own block so that its destructor gives the port back before `given` asks
        // for the same one.
        DisplayServer first(other);
        port = first.port();
    }
    DisplayServer given(other, port);
    EXPECT_EQ(given.port(), port);
}

TEST_F(DisplayServing, ActionsRunOnTheScreensThreadAndAnswerWithTheNewState) {
    const auto screens = std::this_thread::get_id();
    std::thread::id clicked_on;
    // Replaces the form's own handler, so it has to count the save itself; it posts nothing.
    form->B_Gravar->OnClick = [&](TObject*) {
        clicked_on = std::this_thread::get_id();
        ++form->saves;
    };
    serve([&] {
        HttpReply r = post(R"({"action":"click","form":"F_Fornecedor","control":"B_Gravar"})");
        EXPECT_EQ(r.status, 200);
        // Compressing a state costs more than sending it over the loopback.
        EXPECT_EQ(r.head.find("Content-Encoding"), std::string::npos) << r.head;
        const json reply = json::parse(r.body);
        // The click also moved the focus to the button, as a click on a screen does.
        EXPECT_EQ(reply["state"]["forms"][0]["focus"], "B_Gravar");
        r = post("{\"action\": ");
        EXPECT_EQ(r.status, 400);
        // Compares the start of the message alone, as rfind from position 0 matches nowhere else.
        EXPECT_EQ(json::parse(r.body)["error"].get<std::string>().rfind("A ação não é um texto JSON válido", 0), 0u);
        // The refusal names the control by its Name and the form by its Caption.
        r = post(R"({"action":"click","form":"F_Fornecedor","control":"E_Bloqueado"})");
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(json::parse(r.body)["error"], "'E_Bloqueado' da tela 'Fornecedores' está desabilitado ou oculto");
        // A page that shows the newest state waits for a change; an older one gets it at once.
        const long long revision = reply["state"]["revision"];
        // With one revision less than the newest, the request is already behind and returns
        // without waiting for another change.
        r = get("/state?after=" + std::to_string(revision - 1), "X-Veska-Token: " + server.token() + "\r\n");
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(get("/state?after=x", "X-Veska-Token: " + server.token() + "\r\n").status, 400);
    });
    EXPECT_EQ(form->saves, 1);
    // Equal ids show that the handler ran on the thread that called serve(), not on a worker of
    // the server.
    EXPECT_EQ(clicked_on, screens);
}

TEST_F(DisplayServing, ATextThatIsNotUtf8DoesNotFailTheState) {
    // In UTF-8, E9 opens a three-byte character, and here nothing follows it, so the text is
    // invalid as it stands.
    form->E_Codigo->SetText("Jos\xE9");  // a Windows-1252 byte
    serve([&] {
        const HttpReply r = get("/state", "X-Veska-Token: " + server.token() + "\r\n");
        ASSERT_EQ(r.status, 200);
        // EF BF BD is U+FFFD, the replacement character, put in place of the one bad byte while
        // "Jos" is kept.
        EXPECT_NE(r.body.find("\"text\":\"Jos\xEF\xBF\xBD\""), std::string::npos);
    });
}
