#pragma once
// Cuts what a serial port reads into packets (see serial::PacketSplitter) and hands each one
// to OnPacket on the user-interface thread; what it drops goes to OnDiscard there. The strings
// and AnyLineEnd take effect when the port opens.
#include <functional>
#include <string>

#include "platform/core/Component.h"

class TComPort;

using TComPacketEvent = std::function<void(TObject* Sender, const std::string& Str)>;
// Why data was dropped: a run longer than the splitter holds, or a packet without its stop
// when the device paused (200 ms without a byte).
enum TComDiscardReason { drOverflow, drUnfinished };
using TComDiscardEvent = std::function<void(TObject* Sender, TComDiscardReason Reason, const std::string& Str)>;

class TComDataPacket : public TComponent {
public:
    explicit TComDataPacket(TComponent* AOwner) : TComponent(AOwner) {}
    ~TComDataPacket() override;

    TComPort* ComPort() const { return port_; }
    void SetComPort(TComPort* port);

    std::string StartString;
    std::string StopString;
    // CR LF, LF or CR alone end a packet (StopString is then not used).
    bool AnyLineEnd = false;
    TComPacketEvent OnPacket;
    TComDiscardEvent OnDiscard;

    // Used by the port: a packet read (UTF-8), data dropped and the port going away.
    void Packet(const std::string& text);
    void Discarded(TComDiscardReason reason, const std::string& text);
    void PortDestroyed() { port_ = nullptr; }

private:
    TComPort* port_ = nullptr;
};
