// libFuzzer target: whatever a device sends back, in any chunks. The bytes
// answer every line of a way's Apply (echo, answer, noise, a cut line), cut
// into pieces as they could arrive; nothing may crash, hang or read out of
// bounds, and the port is closed after every exchange.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "device/scripted_port.h"
#include "device/serial_link.h"
#include "device/way_commands.h"
#include "model/reactions.h"

namespace {

class Quiet : public velkaron::PortEffects {
public:
    void notify(const velkaron::Message&) override {}
    void refreshPlots(const velkaron::Window&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velkaron;
    Quiet fx;
    ScriptedPort port;
    fx.port = &port;
    // The start-up sequence is the same every time: run it once.
    static const Window fresh = [] {
        Quiet quiet;
        Window start = freshWindow(quiet);
        start.serial.comports.putText("/dev/fuzz");
        return start;
    }();
    Window w = fresh;

    // Each line takes the next piece of the input: a length byte, then that
    // many bytes, delivered in chunks whose sizes the bytes themselves give.
    std::size_t at = 0;
    port.device = [&](const std::string& line) {
        std::vector<std::string> chunks;
        if (at >= size) return chunks;
        const std::size_t wanted = data[at++];
        const std::size_t length = std::min(wanted, size - at);
        const std::string reply(reinterpret_cast<const char*>(data + at), length);
        at += length;
        // The echo comes first when the first byte is odd, as a real device
        // would; else the reply stands alone.
        const std::string bytes = (length > 0 && (reply[0] & 1)) ? line + "\r\n" + reply : reply;
        std::size_t from = 0;
        while (from < bytes.size()) {
            const std::size_t piece = 1 + static_cast<unsigned char>(bytes[from]) % 7;
            chunks.push_back(bytes.substr(from, piece));
            from += piece;
        }
        return chunks;
    };
    applyWay(w, LA, fx);
    std::string answer;
    fx.comSend(w, "#SM,S", answer);
    if (port.isOpen()) std::abort();
    return 0;
}
