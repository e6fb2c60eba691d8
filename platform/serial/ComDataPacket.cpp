/*
 * Links a packet component to its port on both sides, leaving the old port before joining a new
 * one, and passes packets and dropped data to whichever handlers are set.
 */
#include "platform/serial/ComDataPacket.h"

#include "platform/serial/ComPort.h"

TComDataPacket::~TComDataPacket() {
    if (port_) port_->Detach(this);
}

void TComDataPacket::SetComPort(TComPort* port) {
    if (port == port_) return;
    if (port_) port_->Detach(this);
    port_ = port;
    if (port_) port_->Attach(this);
}

void TComDataPacket::Packet(const std::string& text) {
    if (OnPacket) OnPacket(this, text);
}

void TComDataPacket::Discarded(TComDiscardReason reason, const std::string& text) {
    if (OnDiscard) OnDiscard(this, reason, text);
}
