/*
 * Turns each received line into the bytes the device sends back, applying the misbehaviour
 * switches before the device model sees the line. A line counts as a command, and a #UD line also
 * as a record, before any early return. So silenced or hung-up lines still advance the numbers the
 * switches use.
 */
#include "session.h"

#include "dump.h"

namespace velkaron::sim {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

}  // namespace

Session::Session(Options options, std::optional<std::vector<std::string>> dumpLines)
    : options_(std::move(options)), dumpLines_(std::move(dumpLines)), device_(options_.version) {}

Reply Session::receive(const std::string& line) {
    Reply reply;
    const long n = ++commands_;
    const bool record = line.starts_with("#UD");
    const long recordNumber = record ? ++records_ : 0;

    // Hang-up wins over every other switch for that command. The reply carries no bytes.
    if (options_.hangUpAt == n) {
        reply.hangUp = true;
        return reply;
    }
    if (options_.silent || options_.silentAt.contains(n)) return reply;
    if (record && options_.udSilentAt.contains(recordNumber)) return reply;

    const std::string_view lineEnd = options_.lfOnly ? std::string_view("\n") : kLineEnd;
    // The echo goes out even when the answer is withheld or replaced.
    reply.bytes = line + std::string(lineEnd);
    if (options_.noAnswer) return reply;

    std::vector<std::string> answer;
    if (const auto wrong = options_.wrongAnswer.find(n); wrong != options_.wrongAnswer.end()) {
        answer = {wrong->second};
    } else if (record) {
        if (const auto custom = options_.udAnswer.find(recordNumber); custom != options_.udAnswer.end()) {
            // A device asking for the record again has not taken it.
            if (custom->second != "RETRY") device_.handle(line);
            answer = {custom->second};
        } else {
            // Counts back-to-back arrivals of the same record. With --ud-retry 2, a record's first
            // and second arrivals get "RETRY" (counts 1 and 2), and the third is handled. A record
            // answered through --ud-answer does not update this count.
            lastRecordRepeats_ = line == lastRecord_ ? lastRecordRepeats_ + 1 : 1;
            lastRecord_ = line;
            const bool retry = options_.udRetryForever || lastRecordRepeats_ <= options_.udRetry;
            answer = retry ? std::vector<std::string>{"RETRY"} : device_.handle(line);
        }
    } else if (line == "#GC") {
        answer = dumpLines_ ? *dumpLines_ : buildDump(device_.state(), options_.wording);
        // The cut also applies to lines from --dump-file.
        if (options_.dumpCut && answer.size() > static_cast<std::size_t>(*options_.dumpCut)) {
            answer.resize(static_cast<std::size_t>(*options_.dumpCut));
        }
    } else {
        answer = device_.handle(line);
        reply.imageEnded = line == "#UE";
    }

    for (std::size_t i = 0; i < answer.size(); ++i) {
        reply.bytes += answer[i];
        // --no-line-end removes only the final line end. A three-line dump still has line ends
        // after its first two lines.
        if (!options_.noLineEnd || i + 1 < answer.size()) reply.bytes += lineEnd;
    }
    return reply;
}

}  // namespace velkaron::sim
