#pragma once
// The dot-matrix printer's port. Whatever is printed as text (a job of the text printer, or a
// print file copied as it is) goes to the current port sink as bytes. The default sink writes
// them to the port that the VESKA_PRINTER_PORT setting names (a device such as /dev/lp0, or a
// file, to which each print is added), or, with no setting, to a new file in the user's print
// folder. Nothing goes through a shell. Tests install a recorder and read what was sent.
#include <string>
#include <vector>

namespace textprint {

enum class Pitch { Cpi10 = 10, Cpi12 = 12, Cpi17 = 17, Cpi20 = 20 };

// A font of the printer: its pitch (characters per inch) and whether it prints in bold.
struct Font {
    Pitch pitch = Pitch::Cpi10;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

// A text placed on a page: line and column from 1, in the page's default pitch.
struct PlacedText {
    int line = 0;
    int column = 0;
    std::string text;  // UTF-8
    Font font;
    bool operator==(const PlacedText&) const = default;
};

struct TextPage {
    std::vector<PlacedText> texts;  // in the order they were printed
};

// One print sent to the port: the bytes, and for a job of the text printer also its pages.
struct PortOutput {
    std::string name;   // the job's name, or the copied file's path
    std::string bytes;  // exactly what the port receives
    std::vector<TextPage> pages;  // empty for a copied file
    int copies = 1;
};

class PortSink {
public:
    virtual ~PortSink() = default;
    // Sends one print; returns where it went (a device's or file's path), or "".
    virtual std::string send(const PortOutput& output) = 0;
};

// Appends each print to the port named by the setting, or writes it to a new file of the
// print folder. EInOutError naming the port when it cannot be opened or written.
class DevicePortSink : public PortSink {
public:
    std::string send(const PortOutput& output) override;
};

// Keeps what was sent, for tests.
class RecordingPortSink : public PortSink {
public:
    std::string send(const PortOutput& output) override {
        sent.push_back(output);
        return "";
    }
    std::vector<PortOutput> sent;
};

// The port the setting names, "" when unset.
std::string configured_port();

// The current sink (a DevicePortSink unless another was set); nullptr goes back to it.
PortSink& port_sink();
PortSink* set_port_sink(PortSink* sink);

class PortSinkScope {
public:
    explicit PortSinkScope(PortSink& sink) : previous_(set_port_sink(&sink)) {}
    ~PortSinkScope() { set_port_sink(previous_); }
    PortSinkScope(const PortSinkScope&) = delete;
    PortSinkScope& operator=(const PortSinkScope&) = delete;

private:
    PortSink* previous_;
};

// Copies a file's bytes unchanged to the printer port (through the current sink); returns
// where they went. EInOutError naming the file when it cannot be read.
std::string copy_file_to_port(const std::string& path);

}  // namespace textprint
