#pragma once
// The display served to a person in a browser: the supplier form, its server and the web
// interaction installed (its file dialogs allowed one folder of the test's own). The person's requests run on a thread of their own; the screens'
// thread serves them.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/ui/display/display_server.h"
#include "platform/ui/display/web_interaction.h"
#include "display_fixture.h"
#include "http_client.h"
#include "temp_folder.h"

using nlohmann::json;
using ui::display::DisplayServer;
using ui::display::WebInteraction;

class WebPerson : public DisplayTest {
protected:
    explicit WebPerson(int suppliers = 5) : DisplayTest(suppliers), web(display, server, {{"Arquivos", folder.path()}}), web_scope(web) {}

    // The person works in the browser (their requests on a thread of their own) while this
    // thread, the screens' one, runs `screens` and then serves until the person is done.
    void run(const std::function<void()>& screens, const std::function<void()>& person) {
        std::thread browser([&] {
            person();
            server.stop();
        });
        screens();
        server.serve_until([] { return false; });
        browser.join();
    }
    HttpReply post(const json& action) {
        return http_request("127.0.0.1", server.port(), "POST", "/action", header(), action.dump());
    }
    // The state once it has reached `ready`.
    json state_when(const std::function<bool(const json&)>& ready) {
        long long after = -1;
        for (int i = 0; i < 50; ++i) {
            HttpReply r = http_request("127.0.0.1", server.port(), "GET", "/state?after=" + std::to_string(after), header());
            if (r.status != 200) continue;
            json s = json::parse(r.body);
            if (ready(s)) return s;
            after = s["revision"];
        }
        ADD_FAILURE() << "the state never got ready";
        return nullptr;
    }
    std::string header() const { return "X-Veska-Token: " + server.token() + "\r\n"; }
    json click(const std::string& form_id, const std::string& control) {
        return {{"action", "click"}, {"form", form_id}, {"control", control}};
    }

    DisplayServer server{display};
    TempFolder folder;  // where the file dialogs may choose
    WebInteraction web;
    ui::InteractionScope web_scope;
};

