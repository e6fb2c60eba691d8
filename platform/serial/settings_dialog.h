#pragma once
// The serial port's settings dialog: a modal form through the Interaction seam, with a choice
// for each setting of the port (name, rate, data bits, stop bits, parity, flow control).
#include "platform/ui/Choices.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"

class TComPort;

namespace serial {

class SettingsDialog : public TForm {
public:
    explicit SettingsDialog(TComponent* AOwner);

    void Load(const TComPort& port);
    // EComPort when a choice is not one the port knows.
    void Store(TComPort& port) const;

    TComboBox* cbPort;
    TComboBox* cbBaudRate;
    TComboBox* cbDataBits;
    TComboBox* cbStopBits;
    TComboBox* cbParity;
    TComboBox* cbFlowControl;
    TButton* btOK;
    TButton* btCancel;
};

// Shows the dialog for the port; true when confirmed (the port then holds the choices).
bool show_settings_dialog(TComPort& port);

}  // namespace serial
