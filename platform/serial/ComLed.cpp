/*
 * Derives a lamp's state from its port, asking Connected afresh at each notification.
 */
#include "platform/serial/ComLed.h"

#include "platform/serial/ComPort.h"
#include "platform/ui/Application.h"

TComLed::~TComLed() {
    if (port_) port_->Detach(this);
}

void TComLed::SetComPort(TComPort* port) {
    if (port != port_) {
        if (port_) port_->Detach(this);
        port_ = port;
        if (port_) port_->Attach(this);
    }
    PortChanged();
}

void TComLed::PortChanged() { SetState(port_ && port_->Connected() ? lsOn : lsOff); }

// No Detach here: the port is walking its own lamp list. Setting state_ directly keeps OnChange
// silent.
void TComLed::PortDestroyed() {
    port_ = nullptr;
    state_ = lsOff;
}

void TComLed::SetState(TLedState state) {
    if (state == state_) return;
    state_ = state;
    if (OnChange) ui::dispatch(this, [this, state] { OnChange(this, state); });
}
