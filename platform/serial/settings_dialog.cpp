/*
 * Lets the person edit a port's settings in a modal form. Load fills the boxes from the port,
 * ShowModal waits for a button, and Store checks the choices and writes them back;
 * show_settings_dialog repeats the last two until Store accepts or the person cancels. The list
 * boxes work by position: an item's index is the value of the enumerator it stands for, so items
 * and enums must keep the same order.
 */
#include "platform/serial/settings_dialog.h"

#include <filesystem>
#include <memory>
#include <set>

#include "platform/core/SysUtils.h"
#include "platform/serial/ComPort.h"
#include "platform/ui/Dialogs.h"

namespace serial {

namespace {

// The form owns both controls, so the returned pointer is good as long as the form lives and the
// caller must not delete it.
TComboBox* choice(SettingsDialog& form, const char* name, const char* caption, TComboBoxStyle style,
                  std::initializer_list<const char*> items) {
    auto* label = new TLabel(&form);
    label->SetParent(&form);
    label->Caption = caption;
    auto* combo = new TComboBox(&form);
    combo->Name = name;
    combo->SetParent(&form);
    combo->Style = style;
    for (const char* item : items) combo->Items.Add(item);
    label->FocusControl = combo;
    return combo;
}

// Serial devices present on the system, besides the COM names.
std::set<std::string> devices() {
    std::set<std::string> out;
    std::error_code ec;
    // With ec, a /dev that cannot be opened gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
        const std::string name = entry.path().filename().string();
        // A name such as ttyUSB0 passes; ttyS0 does not, being reached as COM1.
        if (name.rfind("ttyUSB", 0) == 0 || name.rfind("ttyACM", 0) == 0) out.insert(name);
    }
    return out;
}

void choose(TComboBox* combo, int index) { combo->SetItemIndex(index); }

int chosen(const TComboBox* combo, const char* what) {
    const int index = combo->ItemIndex();
    // A negative index means that nothing is selected; cast to an enum it would match no setting.
    if (index < 0) throw EComPort("Choose the " + std::string(what) + " of the serial port");
    return index;
}

}  // namespace

SettingsDialog::SettingsDialog(TComponent* AOwner) : TForm(AOwner) {
    Name = "ComSetupDialog";
    Caption = "Serial port settings";
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    // csDropDown also takes typed text, so a port outside the list can be named; Store checks it.
    cbPort = choice(*this, "cbPort", "Port", csDropDown, {"COM1", "COM2", "COM3", "COM4"});
    for (const std::string& device : devices()) cbPort->Items.Add(device);
    // "9600" is item 6, the value of br9600.
    cbBaudRate = choice(*this, "cbBaudRate", "Baud rate", csDropDownList,
                        {"110", "300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "38400", "57600", "115200"});
    cbDataBits = choice(*this, "cbDataBits", "Data bits", csDropDownList, {"5", "6", "7", "8"});
    cbStopBits = choice(*this, "cbStopBits", "Stop bits", csDropDownList, {"1", "1.5", "2"});
    cbParity = choice(*this, "cbParity", "Parity", csDropDownList, {"None", "Odd", "Even", "Mark", "Space"});
    cbFlowControl = choice(*this, "cbFlowControl", "Flow control", csDropDownList, {"Hardware", "Software", "None", "Custom"});
    btOK = new TButton(this);
    btOK->Name = "btOK";
    btOK->SetParent(this);
    btOK->Caption = "OK";
    btOK->Default = true;
    btOK->ModalResult = mrOk;
    btCancel = new TButton(this);
    btCancel->Name = "btCancel";
    btCancel->SetParent(this);
    btCancel->Caption = "Cancel";
    btCancel->Cancel = true;
    btCancel->ModalResult = mrCancel;
}

void SettingsDialog::Load(const TComPort& port) {
    cbPort->SetText(port.Port);
    choose(cbBaudRate, port.BaudRate);
    choose(cbDataBits, port.DataBits);
    choose(cbStopBits, port.StopBits);
    choose(cbParity, port.Parity.Bits);
    choose(cbFlowControl, port.FlowControl.FlowControl());
}

void SettingsDialog::Store(TComPort& port) const {
    const std::string name = Trim(cbPort->Text());
    TComPort::DevicePath(name);  // refuses a name that names no port
    // The boxes are all read before the first assignment, so a refusal leaves the port as it was.
    const auto rate = static_cast<TBaudRate>(chosen(cbBaudRate, "rate"));
    const auto data = static_cast<TDataBits>(chosen(cbDataBits, "data bits"));
    const auto stop = static_cast<TStopBits>(chosen(cbStopBits, "stop bits"));
    const auto parity = static_cast<TParityBits>(chosen(cbParity, "parity"));
    const auto flow = static_cast<TFlowControl>(chosen(cbFlowControl, "flow control"));
    // Keeps the trimmed name, not the device path: Open resolves it again.
    port.Port = name;
    port.BaudRate = rate;
    port.DataBits = data;
    port.StopBits = stop;
    port.Parity.Bits = parity;
    // Item 3, "Custom", leaves the flow fields as they were.
    port.FlowControl.SetFlowControl(flow);
}

bool show_settings_dialog(TComPort& port) {
    std::unique_ptr<SettingsDialog> dialog(new SettingsDialog(nullptr));
    dialog->Load(port);
    // The same form is shown again after a refusal, so the person's other choices are kept.
    for (;;) {
        if (dialog->ShowModal() != mrOk) return false;
        try {
            dialog->Store(port);
            return true;
        } catch (const EComPort& e) {
            // The person corrects the choice in the dialog shown again.
            MessageDlg(e.Message, mtError, {mbOK});
        }
    }
}

}  // namespace serial
