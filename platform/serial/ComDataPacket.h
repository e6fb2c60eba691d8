#pragma once
// Cuts what a serial port reads into packets (see serial::PacketSplitter) and hands each one
// to OnPacket on the user-interface thread. The strings take effect when the port opens.
#include <functional>
#include <string>

#include "platform/ui/Component.h"

class TComPort;

using TComPacketEvent = std::function<void(TObject* Sender, const std::string& Str)>;

class TComDataPacket : public TComponent {
public:
    explicit TComDataPacket(TComponent* AOwner) : TComponent(AOwner) {}
    ~TComDataPacket() override;

    TComPort* ComPort() const { return port_; }
    void SetComPort(TComPort* port);

    std::string StartString;
    std::string StopString;
    TComPacketEvent OnPacket;

    // Used by the port: a packet read (UTF-8) and the port going away.
    void Packet(const std::string& text);
    void PortDestroyed() { port_ = nullptr; }

private:
    TComPort* port_ = nullptr;
};
