// Any bytes as the browser's requests to the display: the body of an action (POST /action),
// a page's first state with any text as its revision (GET /state?after=-...), or any other
// path (documents, pictures). The screens run on their own thread, serving, as under `veska ui`; a
// request is answered with a refusal (4xx) or done (2xx), never a server error, no answer or
// a crash, and the state stays a JSON text a page can read.
//
// The first byte picks the request: 0 an action, 1 a state, 2 another path. A revision to come
// or the state's path under another path would wait for a change: not sent.
#include <cstddef>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_checks.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/SysUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/Choices.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrids.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/display/display.h"
#include "platform/ui/display/display_server.h"
#include "platform/ui/display/web_interaction.h"
#include "tests/ui/http_client.h"

namespace {

constexpr const char* kTarget = "display_requests";

// A small screen with one control of each kind the actions reach.
class TF_Fuzz : public TForm {
public:
    explicit TF_Fuzz(TComponent* owner) : TForm(owner) {
        Name = "F_Fuzz";
        Caption = "Fornecedores";
        auto* table = new TMemTable(this);
        table->AddFieldDef("CODIGO", ftInteger);
        table->AddFieldDef("NOME", ftString, 20);
        table->Open();
        for (int i = 1; i <= 30; ++i) {
            table->Append();
            table->FieldByName("CODIGO")->SetAsInteger(i);
            table->FieldByName("NOME")->SetAsString("Fornecedor " + IntToStr(i));
            table->Post();
        }
        table->First();
        auto* source = new TDataSource(this);
        source->SetDataSet(table);
        auto* digits = make<TEdit>("E_Codigo", this);
        digits->MaxLength = 8;
        digits->OnKeyPress = [](TObject*, char& key) {
            if (key >= ' ' && (key < '0' || key > '9')) key = 0;
        };
        make<TEdit>("E_Nome", this);
        make<TCheckBox>("CB_Ativo", this)->Caption = "Ativo";
        auto* combo = make<TComboBox>("CB_Tipo", this);
        combo->Style = csDropDownList;
        combo->Items.Add("Física");
        combo->Items.Add("Jurídica");
        auto* button = make<TButton>("B_Gravar", this);
        button->Caption = "&Gravar";
        auto* pages = make<TPageControl>("PC_Paginas", this);
        auto* list = new TTabSheet(this);
        list->Name = "TS_Lista";
        list->Caption = "Lista";
        list->SetPageControl(pages);
        auto* notes = new TTabSheet(this);
        notes->Name = "TS_Notas";
        notes->Caption = "Notas";
        notes->SetPageControl(pages);
        make<TMemo>("M_Notas", notes);
        auto* grid = make<TDBGrid>("G_Fornecedor", list);
        grid->DataSource = source;
    }

private:
    template <class T>
    T* make(const char* name, TWinControl* parent) {
        T* c = new T(this);
        c->Name = name;
        c->SetParent(parent);
        return c;
    }
};

// The screens' thread: the application, its screen and the server, serving until the run ends.
struct Screens {
    int port = 0;
    std::string token;

    Screens() {
        std::mutex started;
        std::condition_variable ready;
        bool up = false;
        std::thread([this, &started, &ready, &up] {
            core::Context context;
            context.name = "fuzz";
            core::ContextScope scope(context);
            TApplication application(context);
            ui::display::Display display;
            ui::display::DisplayServer server(display);
            ui::display::WebInteraction web(display, server);
            ui::InteractionScope interaction(web);
            display.watch(application);
            auto* form = new TF_Fuzz(&application);
            form->AfterConstruction();
            form->Show();
            {
                std::lock_guard<std::mutex> lock(started);
                port = server.port();
                token = server.token();
                up = true;
            }
            ready.notify_one();
            server.serve_until([] { return false; });
        }).detach();
        std::unique_lock<std::mutex> lock(started);
        ready.wait(lock, [&] { return up; });
    }
};

Screens& screens() {
    static Screens* s = new Screens();
    return *s;
}

// The bytes as a request target may carry them: anything but letters, digits and a few marks
// percent-encoded, so that every request reaches the display's routes.
std::string target_text(const std::string& bytes) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (std::isalnum(c) || std::strchr("/?=&._~-", c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void check_answer(const HttpReply& reply, const std::string& what) {
    if (reply.status == 0) fuzz::fault(kTarget, what + ": no answer");
    if (reply.status >= 500) fuzz::fault(kTarget, what + ": server error " + std::to_string(reply.status) + " " + reply.body);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    Screens& s = screens();
    const std::string auth = "X-Veska-Token: " + s.token + "\r\n";
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            check_answer(http_request("127.0.0.1", s.port, "POST", "/action", auth, rest), "action");
            break;
        case 1:
            check_answer(http_request("127.0.0.1", s.port, "GET", "/state?after=-" + target_text(rest), auth), "state");
            break;
        default:
            if (rest.rfind("state", 0) == 0) return 0;
            check_answer(http_request("127.0.0.1", s.port, "GET", "/" + target_text(rest), auth), "path");
    }
    // Whatever came before, the page can still read the screens.
    const HttpReply state = http_request("127.0.0.1", s.port, "GET", "/state", auth);
    if (state.status != 200) fuzz::fault(kTarget, "the state is not served after a request: " + std::to_string(state.status));
    try {
        (void)nlohmann::json::parse(state.body);
    } catch (const nlohmann::json::exception& e) {
        fuzz::fault(kTarget, std::string("the state is no JSON text: ") + e.what());
    }
    return 0;
}
