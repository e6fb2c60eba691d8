/*
 * Builds the menu's group for printing boletos and wires its controls to the database and the
 * printing plugin. One closure fills a shared vector of check boxes and title keys. The button's
 * closure reads the same vector when clicked, so it sees the latest listing. A click goes from the
 * checked keys, through a fresh query of each title's company, to a dataset and a printer handed
 * to a plugin session, while a port sink counts the pages. Both closures capture the connection by
 * reference, so it must outlive the menu group.
 */
#include "host/ui_menu_boletos.h"

#include <memory>
#include <string>
#include <vector>

#include "host/BoletoPrinting.h"
#include "host/PluginSession.h"
#include "host/SessionCompany.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/core/SysUtils.h"
#include "platform/core/Variant.h"
#include "platform/db/Connection.h"
#include "platform/textprint/PrinterPort.h"
#include "platform/textprint/RDprint.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

namespace host {

namespace {

// The slip forms, as the clerk names them, and the form's name for the boleto operation.
struct SlipForm {
    const char* caption;
    const char* form;
};
// The order matters: the combo box is filled from this array and its item index is used to index
// it again. The first entry is the one selected at the start.
const SlipForm kSlipForms[] = {{"Banco do Brasil", "banco_do_brasil"}, {"Bradesco", "bradesco"},
                               {"Credinosp", "credinosp"},             {"Real", "real"},
                               {"Grenholt", "grenholt"}};

// The printer port, keeping where each print went.
class NotedPort : public textprint::PortSink {
public:
    // Passes the device's answer on unchanged. An empty answer adds nothing to `places`, which is
    // how the click handler recognizes a cancelled print.
    std::string send(const textprint::PortOutput& output) override {
        const std::string where = device_.send(output);
        pages += static_cast<int>(output.pages.size());
        if (!where.empty()) places.push_back(where);
        return where;
    }
    int pages = 0;
    std::vector<std::string> places;

private:
    textprint::DevicePortSink device_;
};

template <class T>
T* place(TForm& owner, TWinControl& parent, const std::string& name, const std::string& caption = "") {
    T* c = new T(&owner);
    c->Name = name;
    c->Caption = caption;
    c->SetParent(&parent);
    return c;
}

}  // namespace

std::function<void()> add_boletos_group(TForm& menu, TWinControl& parent, db::Connection& connection,
                                        std::function<int64_t()> company) {
    auto* group = place<TGroupBox>(menu, parent, "GB_Boletos", "Imprimir boletos");
    auto* listed = place<TPanel>(menu, *group, "P_Titulos_Receber");
    struct Title {
        TCheckBox* box;
        long long key;
    };
    // Shared because the click handler and the returned function both run after this function has
    // ended.
    auto titles = std::make_shared<std::vector<Title>>();
    // The company's open titles, the boxes of another company's taken away; the form and the
    // button stay below them.
    auto list = [&menu, &connection, listed, titles, company] {
        // The vector holds only plain pointers, so the boxes are freed before it is cleared. This
        // also releases their names, which are built from the title's key and come back when the
        // same title is listed again.
        for (const Title& t : *titles) t.box->Free();
        titles->clear();
        // The left join keeps a title whose customer has no row.
        for (const auto& row : connection.query(
                 "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, C.RAZAO_SOCIAL, T.VALOR, T.DATA_VENCIMENTO"
                 " FROM VESKA_FIN.TITULO_RECEBER T LEFT JOIN VESKA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                 " WHERE T.DATA_BAIXA IS NULL AND T.CODIGO_EMPRESA = :1"
                 " ORDER BY T.DATA_VENCIMENTO, T.SEQUENCIAL_TITULO_RECEBER",
                 {Variant::FromInt64(company())})) {
            const long long key = row.at(0).AsInt64();
            const std::string caption = row.at(1).AsString() + " — " + row.at(2).AsString() + " — R$ " +
                                        FloatToStrFixed(row.at(3).AsFloat(), 2, true) + " — vence " +
                                        FormatDateTime("dd/mm/yyyy", row.at(4).AsDateTime());
            titles->push_back({place<TCheckBox>(menu, *listed, "CB_Titulo_Receber_" + IntToStr(key), caption), key});
        }
    };
    list();
    auto* forms = new TComboBox(&menu);
    auto* form_label = place<TLabel>(menu, *group, "L_Boleto_Formulario", "Formulário");
    forms->Name = "CB_Boleto_Formulario";
    forms->SetParent(group);
    form_label->FocusControl = forms;
    forms->Style = csDropDownList;
    for (const SlipForm& f : kSlipForms) forms->Items.Add(f.caption);
    forms->SetItemIndex(0);
    auto* print = place<TButton>(menu, *group, "B_Imprimir_Boletos", "Imprimir os boletos dos títulos marcados");
    // The keys are gathered in list order, so by due date and then by sequence number.
    print->OnClick = [&connection, titles, forms, company](TObject*) {
        std::vector<long long> keys;
        for (const Title& t : *titles)
            if (t.box->Checked()) keys.push_back(t.key);
        if (keys.empty()) throw Exception("Marque os títulos a receber cujos boletos serão impressos");
        // What was listed may have changed since: each title is still one of the company's.
        for (long long key : keys) {
            // The loop finishes before the plugin is started, so one title that is gone or belongs
            // to another company stops the whole print.
            const auto owner = connection.query(
                "SELECT CODIGO_EMPRESA, NUMERO_TITULO FROM VESKA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :1",
                {Variant::FromInt64(key)});
            if (owner.empty()) throw Exception("O título a receber " + IntToStr(key) + " não existe mais");
            check_session_company(connection, "O título a receber " + owner[0][1].AsString(), owner[0][0].AsInt64(),
                                  company());
        }
        // An index of -1, meaning no selection, falls back to the first form instead of reading
        // before the array.
        const std::string operation = boleto_operation(kSlipForms[forms->ItemIndex() < 0 ? 0 : forms->ItemIndex()].form);
        ReceivableTitles receivables(nullptr);
        load_receivable_titles(connection, keys, 1, receivables);
        TRDprint printer(nullptr);
        // The operation takes the address of each pointer, so both need a named variable. The
        // objects behind them are declared outside the block below and outlive the session.
        TDataSet* dataset_ref = &receivables;
        TRDprint* printer_ref = &printer;
        NotedPort port;
        {
            // Declared before the session and therefore destroyed after it: whatever the plugin
            // prints up to its end still reaches `port`.
            textprint::PortSinkScope port_scope(port);
            PluginSession session(connection, "brevant", {});
            session.call<void(TDataSet**, TRDprint**)>(operation, &dataset_ref, &printer_ref);
            session.close();
        }
        if (port.places.empty()) return;  // the print dialog was cancelled
        // Pages come from the port and boletos from the keys checked; with several places, the
        // last one is named.
        ShowMessage(IntToStr(port.pages) + " página(s) de " + IntToStr(static_cast<int>(keys.size())) +
                    " boleto(s) enviada(s) para " + port.places.back());
    };
    return list;
}

}  // namespace host
