/*
 * Runs the room's paths inside a JACK client. Room opens the client, registers one input and two
 * output ports, and on every block onProcess copies the input to out_2 and sends it through the
 * current path to out_1. setPath publishes a new path through an atomic pointer that the callback
 * reads once per block, while paths_ keeps every path given alive, so a block in progress keeps
 * the one it started with. DelayGain and Fir keep their state between blocks, so each block
 * continues the previous one.
 */
#include "room.h"

#include <algorithm>
#include <cstring>

namespace velkaron::test {

// The line's length is the smallest power of two above delay, so the index wraps with a mask: e.g.
// delay 37 gives 64 entries and mask 63.
DelayGain::DelayGain(std::size_t delay, float gain) : delay_(delay), gain_(gain) {
    std::size_t size = 1;
    while (size < delay + 1) size <<= 1;
    line_.assign(size, 0.0f);
    mask_ = size - 1;
}

void DelayGain::process(const float* in, float* out, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        line_[write_] = in[i];
        // The write comes before the read, so delay 0 passes the current sample. With delay 37 and
        // write_ 5, the index (5 - 37) & 63 is 32, the sample written 37 steps earlier (zero until
        // then).
        out[i] = gain_ * line_[(write_ - delay_) & mask_];
        write_ = (write_ + 1) & mask_;
    }
}

Fir::Fir(std::vector<float> impulse) : impulse_(std::move(impulse)) {
    // An empty impulse becomes one zero tap, so taps - 1 never goes below zero and the output is
    // silence.
    if (impulse_.empty()) impulse_.push_back(0.0f);
}

void Fir::process(const float* in, float* out, std::size_t frames) {
    const std::size_t taps = impulse_.size();
    // Grows only when a block is longer than any before (JACK's block is fixed).
    if (history_.size() < taps - 1 + frames) history_.resize(taps - 1 + frames, 0.0f);
    // The block goes after the taps - 1 inputs kept from before, so tap k of an early sample
    // reaches into the previous block.
    std::copy(in, in + frames, history_.begin() + static_cast<std::ptrdiff_t>(taps - 1));
    for (std::size_t i = 0; i < frames; ++i) {
        // history_[taps - 1 + i] is in[i]; tap k meets in[i - k].
        const float* x = history_.data() + taps - 1 + i;
        float sum = 0.0f;
        for (std::size_t k = 0; k < taps; ++k) sum += impulse_[k] * x[-static_cast<std::ptrdiff_t>(k)];
        out[i] = sum;
    }
    // Moves the last taps - 1 inputs to the front for the next block: e.g. with 101 taps and 256
    // frames, entries 256 to 355 go to 0 to 99.
    std::copy(history_.begin() + static_cast<std::ptrdiff_t>(frames),
              history_.begin() + static_cast<std::ptrdiff_t>(frames + taps - 1), history_.begin());
}

Room::Room(std::unique_ptr<RoomPath> path, const std::string& name, const std::string& server) {
    // path_ is set before the callback is registered, so the first block finds a path.
    path_ = path.get();
    paths_.push_back(std::move(path));
    jack_status_t status{};
    const auto options =
        static_cast<jack_options_t>(JackNoStartServer | JackUseExactName | (server.empty() ? 0 : JackServerName));
    client_ = server.empty() ? jack_client_open(name.c_str(), options, &status)
                             : jack_client_open(name.c_str(), options, &status, server.c_str());
    if (client_ == nullptr) {
        error_ = "the room cannot join the JACK server (status " + std::to_string(status) + ")";
        return;
    }
    // Registered in this order, the ports are the device's channels in this order.
    in_ = jack_port_register(client_, "in_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    out1_ = jack_port_register(client_, "out_1", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    out2_ = jack_port_register(client_, "out_2", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    if (in_ == nullptr || out1_ == nullptr || out2_ == nullptr) {
        error_ = "the room cannot register its ports";
        return;
    }
    jack_set_process_callback(client_, &Room::onProcess, this);
    // After a failed activation client_ stays open, and close() in the destructor still releases
    // it.
    if (jack_activate(client_) != 0) error_ = "the room cannot be activated";
}

Room::~Room() {
    close();
}

void Room::setPath(std::unique_ptr<RoomPath> path) {
    // The mutex guards paths_ only between callers of setPath; the callback reads path_ without
    // it.
    std::lock_guard lock(pathsMutex_);
    path_ = path.get();
    paths_.push_back(std::move(path));
}

void Room::close() {
    if (client_ == nullptr) return;
    // Deactivating first stops the callback before the client closes, so it never runs on a closed
    // client.
    jack_deactivate(client_);
    jack_client_close(client_);
    client_ = nullptr;
}

int Room::onProcess(jack_nframes_t frames, void* self) {
    auto* room = static_cast<Room*>(self);
    const auto* in = static_cast<const float*>(jack_port_get_buffer(room->in_, frames));
    auto* out1 = static_cast<float*>(jack_port_get_buffer(room->out1_, frames));
    auto* out2 = static_cast<float*>(jack_port_get_buffer(room->out2_, frames));
    // out_2 is the input copied bit for bit, which lets the tests compare it exactly.
    std::memcpy(out2, in, frames * sizeof(float));
    room->path_.load()->process(in, out1, frames);
    return 0;
}

}  // namespace velkaron::test
