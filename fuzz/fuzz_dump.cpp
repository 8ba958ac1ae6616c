// libFuzzer target: any bytes received as the configuration dump, loaded into
// the window and written as a configuration file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "files/vkd.h"
#include "model/reactions.h"
#include "readback/download.h"

namespace {

class Quiet : public velkaron::RecordingEffects {
public:
    void notify(const velkaron::Message&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    velkaron::ConfigurationDump dump;
    velkaron::DumpFault fault;
    if (!velkaron::parseDump(text, dump, fault)) {
        (void)velkaron::malformedDumpMessage(fault);
        return 0;
    }
    Quiet fx;
    velkaron::Window w = velkaron::freshWindow(fx);
    velkaron::loadConfiguration(w, dump, fx);
    (void)velkaron::joinVkdLines(velkaron::dumpToLines(dump));
    return 0;
}
