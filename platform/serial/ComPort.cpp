/*
 * Opens a serial device, feeds what it sends to the packet components and tells the lamps when the
 * connection comes or goes. Open checks and configures the device, builds one cutter per attached
 * packet and hands the descriptor to a reader whose callbacks run on its own thread. Those
 * callbacks work on the Feed and post their results to the application's queue, so handlers run on
 * the user-interface thread. StopReading undoes this in a fixed order: end the thread, cancel what
 * is still posted, free the Feed.
 */
#include "platform/serial/ComPort.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/core/Encoding.h"
#include "platform/core/SysUtils.h"
#include "platform/serial/ComDataPacket.h"
#include "platform/serial/ComLed.h"
#include "platform/serial/device_setup.h"
#include "platform/serial/packet_splitter.h"
#include "platform/serial/reader.h"
#include "platform/serial/settings_dialog.h"
#include "platform/ui/Application.h"

// The order of the tests decides: any use of DSR or DTR is custom at once, and a half-set pair
// matches none of the named cases. The defaults (OutCTSFlow with rtsHandshake) give fcHardware;
// OutCTSFlow with rtsEnable falls through to fcCustom.
TFlowControl TComFlowControl::FlowControl() const {
    const bool hardware = OutCTSFlow && ControlRTS == rtsHandshake;
    const bool software = XonXoffOut && XonXoffIn;
    if (OutDSRFlow || ControlDTR != dtrDisable) return fcCustom;
    if (hardware && !XonXoffOut && !XonXoffIn) return fcHardware;
    if (software && !OutCTSFlow && ControlRTS != rtsHandshake) return fcSoftware;
    if (!OutCTSFlow && ControlRTS != rtsHandshake && !XonXoffOut && !XonXoffIn) return fcNone;
    return fcCustom;
}

void TComFlowControl::SetFlowControl(TFlowControl value) {
    // Keeps a hand-made combination intact when the settings dialog hands back fcCustom.
    if (value == fcCustom) return;
    OutDSRFlow = false;
    ControlDTR = dtrDisable;
    OutCTSFlow = value == fcHardware;
    ControlRTS = value == fcHardware ? rtsHandshake : rtsDisable;
    XonXoffOut = value == fcSoftware;
    XonXoffIn = value == fcSoftware;
}

// What the reading thread shares with the port: the packet cutters and where to post.
struct TComPort::Feed {
    struct Cutter {
        TComDataPacket* packet;
        serial::PacketSplitter splitter;
    };
    std::mutex mutex;
    std::vector<Cutter> cutters;
    ui::PostedMessages* queue = nullptr;
};

TComPort::TComPort(TComponent* AOwner) : TComponent(AOwner) {}

TComPort::~TComPort() {
    // Owned components may be gone already: no event runs from here.
    StopReading();
    for (TComDataPacket* p : packets_) p->PortDestroyed();
    for (TComLed* l : leds_) l->PortDestroyed();
}

std::string TComPort::DevicePath(const std::string& port) {
    const std::string name = Trim(port);
    const std::string upper = UpperCase(name);
    if (upper.size() > 3 && upper.compare(0, 3, "COM") == 0 &&
        std::all_of(upper.begin() + 3, upper.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // COM names count from 1 and ttyS devices from 0: "COM3" gives /dev/ttyS2. "COM0" fails
        // the test below and goes on as a bare name, /dev/COM0.
        const int n = StrToIntDef(upper.substr(3), 0);
        if (n >= 1) return "/dev/ttyS" + std::to_string(n - 1);
    }
    if (upper == "TTY" || upper == "/DEV/TTY")
        throw EComPort("'" + port + "' names this program's own terminal, not a serial port");
    const std::filesystem::path path(name);
    bool plain = !name.empty() && name != "." && name != "..";
    // A ".." part is refused even in /dev/x/../ttyS0, which would normalise to a path under /dev;
    // /dev//ttyUSB0 is taken and comes out as /dev/ttyUSB0.
    for (const auto& part : path.relative_path()) plain = plain && part != "..";
    if (plain && path.is_absolute()) {
        const std::string normal = path.lexically_normal().string();
        if (normal.rfind("/dev/", 0) == 0) return normal;
    }
    if (plain && name.find('/') == std::string::npos) return "/dev/" + name;
    throw EComPort("'" + port + "' names no serial port");
}

void TComPort::Open() {
    if (Connected()) return;
    TApplication* app = ui::application_of(this);
    if (!app) throw EInvalidOperation("The serial port " + Port + " has no application to deliver its data to");
    const std::string path = DevicePath(Port);
    // O_NOCTTY keeps the device from becoming the controlling terminal, and O_NONBLOCK keeps open
    // from waiting for a carrier signal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) throw EComPort("The serial port " + Port + " (" + path + ") cannot be opened: " + std::strerror(errno));
    try {
        if (!::isatty(fd)) throw EComPort("The serial port " + Port + " (" + path + ") is not a serial device");
        // The terminal the program runs on: what it reads is the person's keyboard, not codes.
        if (serial::is_own_terminal(fd))
            throw EComPort("The serial port " + Port + " (" + path + ") is this program's own terminal");
        serial::configure_device(fd, *this, path);
    } catch (...) {
        ::close(fd);
        throw;
    }

    auto feed = std::make_unique<Feed>();
    feed->queue = &app->posted_messages();
    // The callbacks hold this plain pointer. It stays valid when feed moves into feed_, and
    // StopReading ends the thread before freeing it.
    Feed* shared = feed.get();
    for (TComDataPacket* p : packets_) {
        // The splitter gets its own copy of the strings, so a change to them, or a packet attached
        // while the port is open, takes effect at the next Open.
        serial::PacketSplitter splitter(p->StartString, p->StopString, p->AnyLineEnd);
        splitter.on_dropped = [shared, p](serial::PacketSplitter::Drop why, const std::string& bytes) {
            const TComDiscardReason reason = why == serial::PacketSplitter::Drop::Overflow ? drOverflow : drUnfinished;
            shared->queue->post(p, p, [p, reason, text = core::cp1252_to_utf8(bytes)] { p->Discarded(reason, text); });
        };
        feed->cutters.push_back({p, std::move(splitter)});
    }
    auto bytes = [shared](const std::string& data) {
        // Detach may remove a cutter on the user-interface thread meanwhile. Because posting also
        // happens under the lock, nothing new can be posted for a packet once Detach has removed
        // its cutter.
        std::lock_guard lock(shared->mutex);
        for (auto& cutter : shared->cutters)
            for (std::string& packet : cutter.splitter.feed(data)) {
                TComDataPacket* target = cutter.packet;
                shared->queue->post(target, target, [target, text = core::cp1252_to_utf8(packet)] { target->Packet(text); });
            }
    };
    // Closing joins the reading thread, so that thread cannot do it itself: the loss is posted and
    // Close runs later on the user-interface thread.
    auto lost = [this, shared](const std::string&) { shared->queue->post(this, this, [this] { ConnectionLost(); }); };
    auto paused = [shared] {
        std::lock_guard lock(shared->mutex);
        for (auto& cutter : shared->cutters) cutter.splitter.pause();
    };
    // The reader takes the device over, also when it cannot start.
    auto reader = std::make_unique<serial::Reader>(fd, bytes, lost, paused);
    feed_ = std::move(feed);
    reader_ = std::move(reader);
    ConnectionChanged();
}

void TComPort::Close() {
    if (!Connected()) return;
    StopReading();
    ConnectionChanged();
}

void TComPort::StopReading() {
    if (!reader_) return;
    reader_.reset();  // the thread has ended: nothing more is posted
    ui::PostedMessages* queue = feed_->queue;
    // Also removes a posted ConnectionLost, which would otherwise close the port again after a
    // quick reopening.
    queue->cancel(this);
    for (const auto& cutter : feed_->cutters) queue->cancel(cutter.packet);
    feed_.reset();
}

void TComPort::ConnectionLost() { Close(); }

void TComPort::ConnectionChanged() {
    // A lamp's handler may free lamps: go through a copy, skipping those gone.
    const std::vector<TComLed*> leds = leds_;
    for (TComLed* l : leds)
        if (std::find(leds_.begin(), leds_.end(), l) != leds_.end()) l->PortChanged();
}

bool TComPort::ShowSetupDialog() { return serial::show_settings_dialog(*this); }

void TComPort::Attach(TComDataPacket* packet) {
    if (std::find(packets_.begin(), packets_.end(), packet) == packets_.end()) packets_.push_back(packet);
}

void TComPort::Detach(TComDataPacket* packet) {
    packets_.erase(std::remove(packets_.begin(), packets_.end(), packet), packets_.end());
    if (!feed_) return;
    {
        std::lock_guard lock(feed_->mutex);
        auto& cutters = feed_->cutters;
        cutters.erase(std::remove_if(cutters.begin(), cutters.end(), [packet](const Feed::Cutter& c) { return c.packet == packet; }),
                      cutters.end());
    }
    // Comes after the cutter is gone: if it were cancelled earlier, the reader could still post
    // for a component about to be freed.
    feed_->queue->cancel(packet);
}

void TComPort::Attach(TComLed* led) {
    if (std::find(leds_.begin(), leds_.end(), led) == leds_.end()) leds_.push_back(led);
}

void TComPort::Detach(TComLed* led) { leds_.erase(std::remove(leds_.begin(), leds_.end(), led), leds_.end()); }
