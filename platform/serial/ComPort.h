#pragma once
// The serial port component, on termios. Its settings are plain properties, applied when the
// port is opened. While the port is open a thread of its own reads the device: the packets
// that its packet components cut and the loss of the device are posted to the user-interface
// thread of the port's application (ui::PostedMessages), so every handler runs there, when
// the application's ProcessMessages or a modal loop drains them. Opening and closing happen
// on the user-interface thread and tell the lamps at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Exceptions.h"

VESKA_EXCEPTION_CLASS(EComPort, Exception);

enum TBaudRate { br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br57600, br115200 };
enum TDataBits { dbFive, dbSix, dbSeven, dbEight };
// One and a half stop bits exist on the line only with five data bits; with more the device
// sends two.
enum TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum TFlowControl { fcHardware, fcSoftware, fcNone, fcCustom };
enum TDTRFlowControl { dtrDisable, dtrEnable };
enum TRTSFlowControl { rtsDisable, rtsEnable, rtsHandshake };

struct TComParity {
    TParityBits Bits = prNone;
};

// The port's flow settings. Output flow by CTS and RTS handshaking are one setting of the
// device (both on or both off when the port opens); output flow by DSR does not exist on this
// system and makes the port refuse to open.
struct TComFlowControl {
    bool OutCTSFlow = true;
    bool OutDSRFlow = false;
    TDTRFlowControl ControlDTR = dtrDisable;
    TRTSFlowControl ControlRTS = rtsHandshake;
    bool XonXoffOut = false;
    bool XonXoffIn = false;

    // The usual combinations: hardware (CTS and RTS), software (XON/XOFF both ways), none.
    TFlowControl FlowControl() const;
    void SetFlowControl(TFlowControl value);  // fcCustom changes nothing
};

class TComDataPacket;
class TComLed;
namespace serial {
class Reader;
}

class TComPort : public TComponent {
public:
    explicit TComPort(TComponent* AOwner);
    ~TComPort() override;

    // "COMn" is the system's n-th serial port (/dev/ttyS<n-1>); a bare device name is looked
    // for in /dev; a path names the device under /dev itself. "tty", and at Open any device
    // that is the program's own terminal, are refused.
    std::string Port = "COM1";
    TBaudRate BaudRate = br9600;
    TDataBits DataBits = dbEight;
    TStopBits StopBits = sbOneStopBit;
    TComParity Parity;
    TComFlowControl FlowControl;

    bool Connected() const { return reader_ != nullptr; }
    // Opens the device with the settings (nothing when already open). EComPort naming the
    // device and the reason when it cannot be opened or does not take the settings.
    void Open();
    // Stops the reader and closes the device; what it read and was not yet handled is dropped.
    void Close();
    // The settings dialog, through the Interaction seam; true when the person confirmed it
    // (the settings then hold the choice, applied at the next Open).
    bool ShowSetupDialog();

    // The device path a port name stands for (EComPort for a name that names none).
    static std::string DevicePath(const std::string& port);

    // Used by the packet components and the lamps.
    void Attach(TComDataPacket* packet);
    void Detach(TComDataPacket* packet);
    void Attach(TComLed* led);
    void Detach(TComLed* led);

private:
    struct Feed;
    void StopReading();
    void ConnectionChanged();
    void ConnectionLost();

    std::unique_ptr<Feed> feed_;  // outlives the reader, which uses it
    std::unique_ptr<serial::Reader> reader_;
    std::vector<TComDataPacket*> packets_;
    std::vector<TComLed*> leds_;
};
