// libFuzzer target: any bytes opened as a configuration file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/vkd.h"
#include "model/reactions.h"
#include "plots/response.h"

namespace {

class Quiet : public velkaron::RecordingEffects {
public:
    void notify(const velkaron::Message&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Quiet fx;
    // The start-up sequence is the same every time: run it once.
    static const velkaron::Window fresh = [] {
        Quiet quiet;
        return velkaron::freshWindow(quiet);
    }();
    velkaron::Window w = fresh;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // As Open reads a file: checked whole, then read in when it is a configuration.
    const std::vector<std::string> lines = velkaron::splitLines(bytes);
    if (!velkaron::checkConfigurationLines(lines)) velkaron::readLinesIntoWindow(w, lines, fx);
    (void)velkaron::computeResponse(w);
    (void)velkaron::joinVkdLines(velkaron::windowToLines(w));
    return 0;
}
