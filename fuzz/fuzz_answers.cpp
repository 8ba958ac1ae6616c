// libFuzzer target: whatever a device sends back, in any chunks. The bytes
// answer a few command lines and a configuration request (echo, answer,
// noise, a line cut short, a dump), cut into pieces as they could arrive;
// nothing may crash, hang or read out of bounds, an answer never holds a
// line end, and the port is closed after every exchange.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "device/scripted_port.h"
#include "device/serial_link.h"
#include "model/reactions.h"
#include "readback/download.h"

namespace {

class Quiet : public velkaron::PortEffects {
public:
    void notify(const velkaron::Message&) override {}
    void refreshPlots(const velkaron::Window&) override {}
};

// Only the port box and "Notify when offline" are read by an exchange.
const velkaron::Window& window() {
    static const velkaron::Window w = [] {
        velkaron::Window start = velkaron::makeDefaultWindow();
        start.serial.comports.putText("/dev/fuzz");
        return start;
    }();
    return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkaron;
    Quiet fx;
    ScriptedPort port;
    fx.port = &port;

    // Each line takes the next piece of the input: two length bytes, then
    // that many bytes, delivered in chunks whose sizes the bytes themselves
    // give. When the first byte of a piece is odd the echo comes first, as
    // a device that behaves would send it.
    std::size_t at = 0;
    port.device = [&](const std::string& line) {
        std::vector<std::string> chunks;
        if (at + 2 > size) return chunks;
        const std::size_t wanted = data[at] | (data[at + 1] << 8);
        at += 2;
        const std::size_t length = std::min(wanted, size - at);
        const std::string reply(reinterpret_cast<const char*>(data + at), length);
        at += length;
        const std::string bytes = (length > 0 && (reply[0] & 1)) ? line + "\r\n" + reply : reply;
        for (std::size_t from = 0; from < bytes.size();) {
            const std::size_t piece = 1 + static_cast<unsigned char>(bytes[from]) % 13;
            chunks.push_back(bytes.substr(from, piece));
            from += piece;
        }
        return chunks;
    };

    std::string answer;
    for (const char* line : {"#SP,A,L,44A0", "#SM,S", "#GV"}) {
        if (Com_send(fx, window(), line, answer) && answer.find('\n') != std::string::npos) std::abort();
        if (port.isOpen()) std::abort();
    }
    (void)fetchConfiguration(window(), fx);
    if (port.isOpen()) std::abort();
    return 0;
}
