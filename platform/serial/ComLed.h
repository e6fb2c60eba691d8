#pragma once
// A lamp that shows whether its serial port is connected. OnChange runs, on the
// user-interface thread, whenever its state changes.
#include <functional>

#include "platform/ui/Controls.h"

class TComPort;

enum TLedState { lsOff, lsOn };
enum TLedKind { lkRedLight, lkGreenLight, lkBlueLight, lkYellowLight };

using TLedStateEvent = std::function<void(TObject* Sender, TLedState AState)>;

class TComLed : public TGraphicControl {
public:
    explicit TComLed(TComponent* AOwner) : TGraphicControl(AOwner) {}
    ~TComLed() override;

    TComPort* ComPort() const { return port_; }
    // The lamp takes the port's state at once.
    void SetComPort(TComPort* port);

    TLedKind Kind = lkRedLight;
    TLedState State() const { return state_; }
    TLedStateEvent OnChange;

    // Used by the port.
    void PortChanged();
    void PortDestroyed();

private:
    void SetState(TLedState state);

    TComPort* port_ = nullptr;
    TLedState state_ = lsOff;
};
