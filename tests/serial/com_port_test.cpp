// The serial port through a pseudo-terminal: its settings on the device, packets delivered on
// the user-interface thread, the lamps, closing, hang-up and the settings dialog.
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/SysUtils.h"
#include "platform/serial/ComDataPacket.h"
#include "platform/serial/ComLed.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/device_setup.h"
#include "platform/serial/packet_splitter.h"
#include "platform/serial/settings_dialog.h"
#include "platform/ui/Forms.h"
#include "platform/ui/StdCtrls.h"
#include "tests/serial/rate_probe.h"
#include "tests/serial/serial_fixture.h"

namespace {

// A reader's port as a screen sets it up: packets ended by CR LF.
struct Reader {
    // With a form as owner, the form frees both components; with a null owner, the test has to
    // hold them itself. The handler captures this, so a Reader must not be moved or copied while
    // its packets are being delivered.
    explicit Reader(TComponent* owner, const std::string& device) : port(new TComPort(owner)), packet(new TComDataPacket(owner)) {
        port->Port = device;
        packet->SetComPort(port);
        packet->StopString = "\r\n";
        packet->OnPacket = [this](TObject*, const std::string& text) {
            packets.push_back(text);
            threads.push_back(std::this_thread::get_id());
        };
    }
    TComPort* port;
    TComDataPacket* packet;
    std::vector<std::string> packets;
    // Filled together with packets, so entry i is the thread on which packet i was handed over.
    std::vector<std::thread::id> threads;
};

}  // namespace

// Checks the translation into termios without a device, because a pseudo-terminal can't show
// different data bits or parity.
TEST(LineSettings, EachSettingHasItsTerminalFlags) {
    struct Case {
        TDataBits data;
        TStopBits stop;
        TParityBits parity;
        TFlowControl flow;
        tcflag_t size;
        // Mark and space parity both need CMSPAR; PARODD then selects mark, and its absence
        // selects space.
        tcflag_t parity_flags;  // of PARENB | PARODD | CMSPAR
        bool cstopb;
        tcflag_t xon;  // of IXON | IXOFF
        bool crtscts;
    };
    const Case cases[] = {
        // As the port is created: 8N1, output flow by CTS with RTS handshaking, no XON/XOFF.
        {dbEight, sbOneStopBit, prNone, fcHardware, CS8, 0, false, 0, true},
        {dbSeven, sbTwoStopBits, prEven, fcSoftware, CS7, PARENB, true, IXON | IXOFF, false},
        {dbFive, sbOne5StopBits, prOdd, fcNone, CS5, PARENB | PARODD, true, 0, false},
        {dbSix, sbOneStopBit, prMark, fcHardware, CS6, PARENB | PARODD | CMSPAR, false, 0, true},
        {dbEight, sbOneStopBit, prSpace, fcNone, CS8, PARENB | CMSPAR, false, 0, false},
    };
    // The starting settings have parity, two stop bits, line editing, echo and CR translation
    // switched on. A translation that adds flags but forgets to clear old ones would fail on the
    // first case, 8N1.
    termios cooked{};
    cooked.c_cflag = CS8 | PARENB | CSTOPB;
    cooked.c_iflag = ICRNL | IXON;
    cooked.c_lflag = ICANON | ECHO;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TComPort port(nullptr);
        port.DataBits = c.data;
        port.StopBits = c.stop;
        port.Parity.Bits = c.parity;
        // Hardware flow is not assigned, so those cases check the defaults of a newly created
        // port.
        if (c.flow != fcHardware) port.FlowControl.SetFlowControl(c.flow);
        const termios t = serial::line_settings(cooked, port);
        EXPECT_EQ(t.c_cflag & CSIZE, c.size);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD | CMSPAR), c.parity_flags);
        // One and a half stop bits set CSTOPB just as two do, since termios has a single flag for
        // more than one.
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.cstopb);
        EXPECT_EQ(t.c_iflag & (IXON | IXOFF), c.xon);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.crtscts);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);  // raw: CR and LF arrive as sent
        EXPECT_EQ(t.c_iflag & ICRNL, 0u);
    }
}

TEST_F(SerialTest, TheSettingsReachTheDevice) {
    // A pseudo-terminal always has 8 data bits and no parity; the rest it keeps.
    struct Case {
        TBaudRate rate;
        TStopBits stop;
        TFlowControl flow;
        int bps;
    };
    const Case cases[] = {
        {br9600, sbOneStopBit, fcHardware, 9600},
        {br19200, sbTwoStopBits, fcSoftware, 19200},
        {br2400, sbOne5StopBits, fcNone, 2400},
        {br14400, sbOneStopBit, fcNone, 14400},  // no termios constant
    };
    // One port serves the four cases, so each opening must also undo the one before: the CSTOPB
    // and XON/XOFF flags of the second case would otherwise show up in the next ones.
    TComPort port(nullptr);
    port.Port = device;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bps);
        port.BaudRate = c.rate;
        port.StopBits = c.stop;
        port.FlowControl.SetFlowControl(c.flow);
        port.Open();
        const termios t = settings();
        // The rate is read with a helper of its own because 14400 can't be expressed by a termios
        // speed constant.
        EXPECT_EQ(output_rate_of(device), c.bps);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, c.stop != sbOneStopBit);
        EXPECT_EQ((t.c_cflag & CRTSCTS) != 0, c.flow == fcHardware);
        EXPECT_EQ((t.c_iflag & (IXON | IXOFF)) != 0, c.flow == fcSoftware);
        EXPECT_EQ(t.c_lflag & ICANON, 0u);
        // The next case changes the properties while the port is closed; they reach the device
        // when it is opened again.
        port.Close();
    }
}

TEST_F(SerialTest, APortThatCannotBeOpenedSaysWhy) {
    struct Case {
        std::string port;
        std::string reason;
    };
    // Three different refusals: the device doesn't exist, it opens but isn't a terminal, or the
    // name leads outside /dev. The path with two dots starts with /dev/ and still leaves it, so
    // looking at the beginning of the name is not enough.
    const Case cases[] = {
        {"/dev/brevant-no-such-device", "cannot be opened"},
        {"/dev/null", "is not a serial device"},
        {"/etc/passwd", "names no serial port"},
        {"/dev/../etc/passwd", "names no serial port"},
        {"../etc/passwd", "names no serial port"},
        {"", "names no serial port"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.port);
        TComPort port(nullptr);
        port.Port = c.port;
        try {
            port.Open();
            ADD_FAILURE() << "opened";
        } catch (const EComPort& e) {
            // Compares part of the message, which leaves the rest of its wording free to change.
            EXPECT_NE(e.Message.find(c.reason), std::string::npos) << e.Message;
        }
        // A failed opening must leave the port closed, so that a later try starts from a clean
        // state.
        EXPECT_FALSE(port.Connected());
    }
    // Output flow by DSR does not exist here: refused rather than ignored.
    TComPort port(nullptr);
    port.Port = device;
    // The device itself is good here, so the flow setting is the cause of the refusal.
    port.FlowControl.OutDSRFlow = true;
    EXPECT_THROW(port.Open(), EComPort);
    EXPECT_FALSE(port.Connected());
}

// COM numbers start at 1 and ttyS numbers at 0, so COM1 becomes ttyS0. Case doesn't matter for COM
// names, a bare name gets /dev/ in front, and a full path stays as it is.
TEST_F(SerialTest, PortNamesStandForDevices) {
    EXPECT_EQ(TComPort::DevicePath("COM1"), "/dev/ttyS0");
    EXPECT_EQ(TComPort::DevicePath("com2"), "/dev/ttyS1");
    EXPECT_EQ(TComPort::DevicePath("ttyUSB0"), "/dev/ttyUSB0");
    EXPECT_EQ(TComPort::DevicePath(device), device);
}

TEST_F(SerialTest, PacketsArriveOnTheUserInterfaceThreadWhenTheLoopRuns) {
    Reader reader(nullptr, device);
    // Declared after the reader, so the components are freed before the vectors their handler
    // writes to.
    std::unique_ptr<TComPort> port(reader.port);
    std::unique_ptr<TComDataPacket> packet(reader.packet);
    port->Open();
    // A code with trailing blanks before CR LF, a second cut across two writes, one of blanks.
    send("34191234546789012345767890123457810000000010000   \r\n82600000001");
    send("234501792025031512345678901234567\r\n   \r\n");
    // Makes sure that something is waiting for the loop. Without this, the empty list checked next
    // could simply mean that nothing had been read yet.
    ASSERT_TRUE(posted());
    EXPECT_TRUE(reader.packets.empty());  // nothing runs on the reading thread
    ASSERT_TRUE(run_until([&] { return reader.packets.size() == 3; }));
    EXPECT_EQ(reader.packets[0], "34191234546789012345767890123457810000000010000   ");
    // The two writes are joined: the first ends in 82600000001 and the second goes on with 2345. A
    // packet ends at its stop string, not at the end of a read.
    EXPECT_EQ(reader.packets[1], "82600000001234501792025031512345678901234567");
    EXPECT_EQ(reader.packets[2], "   ");
    // What the reader's handler enters: the text without its blanks.
    EXPECT_EQ(Trim(reader.packets[0]), "34191234546789012345767890123457810000000010000");
    // A packet made of blanks is delivered like the others, so the handler has to cope with a text
    // that trims to nothing.
    EXPECT_EQ(Trim(reader.packets[2]), "");
    // Handlers may touch controls, which is why each packet must arrive on the thread that runs
    // the loop.
    for (auto id : reader.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(SerialTest, LineEndsOfAnyReaderAndAPauseKeepCodesApart) {
    Reader reader(nullptr, device);
    std::unique_ptr<TComPort> port(reader.port);
    std::unique_ptr<TComDataPacket> packet(reader.packet);
    std::vector<std::pair<TComDiscardReason, std::string>> discarded;
    // CR, LF and CR LF now each end one packet, in place of the stop string. The LF after 333
    // belongs to its CR and must not produce an empty packet.
    reader.packet->AnyLineEnd = true;
    reader.packet->OnDiscard = [&](TObject*, TComDiscardReason why, const std::string& text) {
        discarded.emplace_back(why, text);
    };
    port->Open();
    send("111\r222\n333\r\n");
    ASSERT_TRUE(run_until([&] { return reader.packets.size() == 3; }));
    EXPECT_EQ(reader.packets, (std::vector<std::string>{"111", "222", "333"}));
    // A code cut short by the reader: after its pause it is dropped, not glued to the next.
    send("82600000");
    // No line end follows, so the pause alone makes the component give up the text. Sending the
    // next code earlier would join the two.
    ASSERT_TRUE(run_until([&] { return discarded.size() == 1; }));
    EXPECT_EQ(discarded[0], std::make_pair(drUnfinished, std::string("82600000")));
    send("444\r");
    ASSERT_TRUE(run_until([&] { return reader.packets.size() == 4; }));
    // 444 stands by itself; without the discard the packet would read 82600000444.
    EXPECT_EQ(reader.packets[3], "444");
}

// The run is longer than the splitter keeps, so it is thrown away up to and including its line
// end. The word tail goes with it, because a remainder delivered alone would look like a valid
// code.
TEST_F(SerialTest, AnOverflowingRunIsDroppedWholeAndSaid) {
    Reader reader(nullptr, device);
    std::unique_ptr<TComPort> port(reader.port);
    std::unique_ptr<TComDataPacket> packet(reader.packet);
    std::vector<TComDiscardReason> discarded;
    reader.packet->OnDiscard = [&](TObject*, TComDiscardReason why, const std::string&) { discarded.push_back(why); };
    port->Open();
    // Written by a thread of its own: the device's buffer is smaller than the run.
    std::thread writer([this] { send(std::string(serial::PacketSplitter::kMaxPending + 100, '7') + "tail\r\n123\r\n"); });
    // The loop has to run while the writer is still sending.
    ASSERT_TRUE(run_until([&] { return !reader.packets.empty(); }));
    writer.join();
    ASSERT_EQ(reader.packets.size(), 1u);
    EXPECT_EQ(reader.packets[0], "123");
    // One overlong run is reported once, however many reads it took to arrive.
    EXPECT_EQ(discarded, std::vector<TComDiscardReason>{drOverflow});
}

TEST_F(SerialTest, TheProgramsOwnTerminalIsNoPort) {
    // The name is recognised in upper or lower case, with its path and with blanks around it, both
    // when it is resolved and when the port is opened.
    for (const char* name : {"tty", "TTY", "/dev/tty", " tty "}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(TComPort::DevicePath(name), EComPort);
        TComPort port(nullptr);
        port.Port = name;
        EXPECT_THROW(port.Open(), EComPort);
    }
    // A process whose controlling terminal is the pseudo-terminal: that device is its own
    // terminal under any name; another terminal is not.
    const int other = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(grantpt(other), 0);
    ASSERT_EQ(unlockpt(other), 0);
    const std::string other_device = ptsname(other);
    // A controlling terminal belongs to a session, so the trial runs in a child process and the
    // test runner keeps its own terminal.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // setsid gives the child a new session without a terminal, which it needs before it can
        // acquire one. The exit codes 10 to 13 tell the parent which step failed.
        if (setsid() < 0) _exit(10);
        const int own = ::open(device.c_str(), O_RDWR);  // a session leader's first terminal
        if (own < 0 || ioctl(own, TIOCSCTTY, 0) != 0) _exit(11);
        // A second descriptor on the same device, then the alias /dev/tty, then a different
        // terminal. The first two must be recognised as the child's own and the third must not.
        const int again = ::open(device.c_str(), O_RDWR | O_NOCTTY);
        const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY);
        const int another = ::open(other_device.c_str(), O_RDWR | O_NOCTTY);
        if (again < 0 || tty < 0 || another < 0) _exit(12);
        // _exit leaves at once, so the child doesn't run the exit handlers or flush the buffers it
        // inherited from the test runner.
        _exit(serial::is_own_terminal(again) && serial::is_own_terminal(tty) && !serial::is_own_terminal(another) ? 0
                                                                                                                 : 13);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ::close(other);
    // The exit code means something only if the child ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // This process's terminal is not the pseudo-terminal: it opens.
    TComPort port(nullptr);
    port.Port = device;
    EXPECT_FALSE(serial::is_own_terminal(master));
}

TEST_F(SerialTest, AStartStringOpensEachPacket) {
    Reader reader(nullptr, device);
    std::unique_ptr<TComPort> port(reader.port);
    std::unique_ptr<TComDataPacket> packet(reader.packet);
    reader.packet->StartString = "\x02";
    port->Open();
    // The literals are split after \x02 because a hex escape takes in the hex digits that follow
    // it. The noise before each start mark is dropped, and neither mark is part of the packet.
    send("noise\x02" "123\r\nmore noise\x02" "456\r\n");
    ASSERT_TRUE(run_until([&] { return reader.packets.size() == 2; }));
    EXPECT_EQ(reader.packets, (std::vector<std::string>{"123", "456"}));
}

// Packets must not interrupt a handler that is still running, or its code could find its data
// changed halfway through.
TEST_F(SerialTest, AHandlerThatIsRunningDefersThePacketsAndItsErrorsReachTheErrorWindow) {
    TForm form(app_);
    Reader reader(&form, device);
    reader.port->Open();
    send("1\r\n");
    ASSERT_TRUE(posted());
    // Runs the block as an event of the form. ProcessMessages inside it meets the waiting packet
    // and leaves it in the queue.
    ui::dispatch(&form, [&] {
        app_->ProcessMessages();  // inside an event: the packet waits for its end
        EXPECT_TRUE(reader.packets.empty());
    });
    EXPECT_EQ(reader.packets, std::vector<std::string>{"1"});  // the event's end ran it

    // An exception from a packet handler has no caller to catch it, so it must reach the
    // application's error handling, which the fixture collects in errors.
    reader.packet->OnPacket = [](TObject*, const std::string& text) { throw Exception("Código " + text + " recusado"); };
    send("2\r\n");
    ASSERT_TRUE(run_until([&] { return !errors.empty(); }));
    EXPECT_EQ(errors, std::vector<std::string>{"Código 2 recusado"});
}

// A modal window runs a loop of its own, and the reader must go on working under it.
TEST_F(SerialTest, TheModalLoopDeliversPackets) {
    TForm form(app_);
    Reader reader(&form, device);
    reader.port->Open();
    send("antes\r\n");
    // The first packet has to be waiting before the dialog opens, so that the start of the modal
    // loop is what delivers it.
    ASSERT_TRUE(posted());
    TForm dialog(app_);
    dialog.Name = "Espera";
    script.expect_modal("Espera", [&](TForm& f) {
        EXPECT_EQ(reader.packets, std::vector<std::string>{"antes"});  // drained as the loop started
        send("durante\r\n");
        // Runs the loop inside the modal one until the second packet is in; setting the modal
        // result afterwards lets ShowModal return.
        EXPECT_TRUE(run_until([&] { return reader.packets.size() == 2; }));
        f.SetModalResult(mrOk);
    });
    EXPECT_EQ(dialog.ShowModal(), mrOk);
    EXPECT_EQ(reader.packets, (std::vector<std::string>{"antes", "durante"}));
}

TEST_F(SerialTest, LampsFollowTheConnection) {
    TForm form(app_);
    Reader reader(&form, device);
    auto* label = new TLabel(&form);
    label->Caption = "Leitor CodBar";
    auto* led = new TComLed(&form);
    led->Kind = lkGreenLight;
    std::vector<TLedState> changes;
    led->OnChange = [&](TObject*, TLedState state) {
        changes.push_back(state);
        label->Caption = state == lsOn ? "Leitor CodBar ativado" : "Leitor CodBar desativado";
    };
    // Attaching to a closed port takes over its state, off, without calling OnChange, so the
    // caption set above stays as it was.
    led->SetComPort(reader.port);
    EXPECT_EQ(led->State(), lsOff);
    EXPECT_TRUE(changes.empty());

    // The lamp and the caption change within Open and Close themselves; no run of the message loop
    // is needed in between.
    reader.port->Open();
    EXPECT_EQ(led->State(), lsOn);
    EXPECT_EQ(label->Caption, "Leitor CodBar ativado");
    reader.port->Close();
    EXPECT_EQ(label->Caption, "Leitor CodBar desativado");

    // The device going away closes the port.
    reader.port->Open();
    hang_up();
    // A hang-up is noticed while reading, so the loop must run before the port is seen as closed.
    ASSERT_TRUE(run_until([&] { return !reader.port->Connected(); }));
    EXPECT_EQ(led->State(), lsOff);
    // One entry for each real change: a hang-up switches the lamp off once, just as Close does,
    // and raises no error window.
    EXPECT_EQ(changes, (std::vector<TLedState>{lsOn, lsOff, lsOn, lsOff}));
    EXPECT_TRUE(errors.empty());
}

// Once the port is closed, its handler must not be called, even for data that was read before and
// is still waiting in the queue.
TEST_F(SerialTest, WhatIsReadBeforeClosingIsDropped) {
    TForm form(app_);
    Reader reader(&form, device);
    reader.port->Open();
    send("1234\r\n");
    // Without a posted message there would be nothing for Close to drop, and the test would prove
    // nothing.
    ASSERT_TRUE(posted());
    reader.port->Close();
    app_->ProcessMessages();
    EXPECT_TRUE(reader.packets.empty());
    EXPECT_TRUE(app_->posted_messages().empty());

    // Freeing an open port, or a packet component of one, drops what they posted too.
    reader.port->Open();
    send("5678\r\n");
    ASSERT_TRUE(posted());
    // The packet component goes first while the port stays open. A message left behind would later
    // call into a freed object, so the queue must be empty at once.
    reader.packet->Free();
    EXPECT_TRUE(app_->posted_messages().empty());
    // Data now arrives at a port that has no packet component, and the port is then freed while
    // open. Running the loop afterwards shows that nothing reaches either of them.
    send("9\r\n");
    reader.port->Free();
    app_->ProcessMessages();
    EXPECT_TRUE(reader.packets.empty());
}

TEST_F(SerialTest, TheSettingsDialogChangesThePortWhenConfirmed) {
    TComPort port(nullptr);
    port.Port = "COM2";
    // Scripted windows are answered in the order in which they are expected here. The dialog opens
    // with the port's values, and Cancel must throw away the ones changed in it.
    script.expect_modal("ComSetupDialog", [](TForm& f) {
        auto& d = dynamic_cast<serial::SettingsDialog&>(f);
        EXPECT_EQ(d.cbPort->Text(), "COM2");
        EXPECT_EQ(d.cbBaudRate->Text(), "9600");
        EXPECT_EQ(d.cbFlowControl->Text(), "Hardware");
        d.cbBaudRate->SetText("19200");
        d.cbParity->SetText("Even");
        d.cbStopBits->SetText("2");
        d.cbFlowControl->SetText("None");
        d.btCancel->Click();
    });
    EXPECT_FALSE(port.ShowSetupDialog());
    EXPECT_EQ(port.BaudRate, br9600);

    // These three expectations belong to the single ShowSetupDialog call below. The bad name
    // brings an error box, and then the dialog is shown again instead of the call giving up.
    script.expect_modal("ComSetupDialog", [](TForm& f) {
        auto& d = dynamic_cast<serial::SettingsDialog&>(f);
        d.cbPort->SetText("../passwd");
        d.btOK->Click();
    });
    script.expect_dialog("'../passwd' names no serial port", mtError, mrOk);
    script.expect_modal("ComSetupDialog", [](TForm& f) {
        auto& d = dynamic_cast<serial::SettingsDialog&>(f);
        d.cbPort->SetText("COM3");
        d.cbBaudRate->SetText("19200");
        d.cbDataBits->SetText("7");
        d.cbParity->SetText("Even");
        d.cbStopBits->SetText("2");
        d.cbFlowControl->SetText("Software");
        d.btOK->Click();
    });
    EXPECT_TRUE(port.ShowSetupDialog());
    EXPECT_EQ(port.Port, "COM3");
    EXPECT_EQ(port.BaudRate, br19200);
    EXPECT_EQ(port.DataBits, dbSeven);
    EXPECT_EQ(port.Parity.Bits, prEven);
    EXPECT_EQ(port.StopBits, sbTwoStopBits);
    // Software flow switches XON/XOFF on in both directions and takes away the CTS flow that a new
    // port starts with.
    EXPECT_TRUE(port.FlowControl.XonXoffIn && port.FlowControl.XonXoffOut);
    EXPECT_FALSE(port.FlowControl.OutCTSFlow);
    EXPECT_FALSE(port.Connected());  // applied at the next opening
}
