// The device's side of the line: turns each received command line into the
// exact bytes that go back (echo and answer), applying the misbehaviour the
// options ask for. Pure, so that every switch can be tested without a terminal.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device.h"
#include "options.h"

namespace velkaron::sim {

struct Reply {
    std::string bytes;        // everything to send back, in order
    bool hangUp = false;      // close the line and end instead of answering
    bool imageEnded = false;  // "#UE" was taken: the image is complete
};

class Session {
public:
    // `dumpLines`, when given, replace the built dump as the answer to "#GC".
    explicit Session(Options options, std::optional<std::vector<std::string>> dumpLines = std::nullopt);

    // Takes one received command line without its LF and without the CR
    // before it, never empty.
    Reply receive(const std::string& line);

    const Device& device() const { return device_; }

private:
    Options options_;
    std::optional<std::vector<std::string>> dumpLines_;
    Device device_;
    long commands_ = 0;
    long records_ = 0;
    std::string lastRecord_;  // the #UD line received last and its count in a row
    long lastRecordRepeats_ = 0;
};

}  // namespace velkaron::sim
