#include "audio/rt_audio.h"

#include <RtAudio.h>
#ifdef __LINUX_ALSA__
#include <alsa/asoundlib.h>
#endif
#ifdef __LINUX_PULSE__
#include <pulse/pulseaudio.h>
#endif
#ifdef __UNIX_JACK__
#include <jack/jack.h>
#endif
#ifdef __WINDOWS_WASAPI__
#include <objbase.h>
#include <wmcodecdsp.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <thread>

#include "model/translation.h"

namespace velkaron::audio {

namespace {

using Clock = std::chrono::steady_clock;

// RtAudio's PulseAudio back end keeps its device list in globals, and a JACK
// server handles one client open at a time best: every call into RtAudio
// outside the audio thread goes through this lock.
std::mutex& rtMutex() {
    static std::mutex m;
    return m;
}

#ifdef __LINUX_ALSA__
// ALSA prints what it cannot find (every card of a machine without one) on
// standard error: what matters is said in our words instead.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietSoundSystems() {
#ifdef __LINUX_ALSA__
    static std::once_flag once;
    std::call_once(once, [] { snd_lib_error_set_handler(&quietAlsa); });
#endif
}

// RtAudio keeps the PulseAudio devices it found last when it finds no server
// at all: whether one answers now is asked here.
bool pulseAnswers() {
#ifdef __LINUX_PULSE__
    pa_mainloop* loop = pa_mainloop_new();
    if (loop == nullptr) return false;
    bool ready = false;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "velkaron");
    if (context != nullptr && pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) >= 0) {
        while (true) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (state == PA_CONTEXT_READY) ready = true;
            if (ready || !PA_CONTEXT_IS_GOOD(state) || pa_mainloop_iterate(loop, 1, nullptr) < 0) break;
        }
        pa_context_disconnect(context);
    }
    if (context != nullptr) pa_context_unref(context);
    pa_mainloop_free(loop);
    return ready;
#else
    return true;
#endif
}

// RtAudio's WASAPI stream converts its rates through Windows' resampler and
// takes for granted that there is one: where there is none (Windows N
// without its Media Feature Pack, wine without GStreamer) its audio thread
// would read through a null pointer. Asked before a stream is opened.
bool wasapiResamplerThere() {
#ifdef __WINDOWS_WASAPI__
    const HRESULT init = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IUnknown* resampler = nullptr;
    const HRESULT made = CoCreateInstance(CLSID_CResamplerMediaObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                          reinterpret_cast<void**>(&resampler));
    if (resampler != nullptr) resampler->Release();
    if (SUCCEEDED(init)) CoUninitialize();
    return SUCCEEDED(made) && resampler != nullptr;
#else
    return true;
#endif
}

// Our own stream shows in JACK as a client with ports: it is no device to pick.
constexpr const char* kClientName = "velkaron-measure";

std::string systemName(RtAudio::Api api) {
    switch (api) {
        case RtAudio::UNIX_JACK:
            return "JACK";
        case RtAudio::LINUX_PULSE:
            return "PulseAudio";
        case RtAudio::LINUX_ALSA:
            return "ALSA";
        case RtAudio::LINUX_OSS:
            return "OSS";
        case RtAudio::MACOSX_CORE:
            return "Core Audio";
        case RtAudio::WINDOWS_WASAPI:
            return "WASAPI";
        case RtAudio::WINDOWS_ASIO:
            return "ASIO";
        case RtAudio::WINDOWS_DS:
            return "DirectSound";
        default:
            return RtAudio::getApiDisplayName(api);
    }
}

// The sound systems RtAudio was built with, in the order it prefers them.
std::vector<RtAudio::Api> soundSystems() {
    std::vector<RtAudio::Api> apis;
    RtAudio::getCompiledApi(apis);
    apis.erase(std::remove(apis.begin(), apis.end(), RtAudio::RTAUDIO_DUMMY), apis.end());
    return apis;
}

std::string soundSystemList() {
    std::string list;
    const std::vector<RtAudio::Api> apis = soundSystems();
    for (std::size_t i = 0; i < apis.size(); ++i)
        list += (i == 0 ? "" : i + 1 == apis.size() ? trText("Sound card", " or ") : ", ") + systemName(apis[i]);
    return list.empty() ? trText("Sound card", "none") : list;
}

// Errors RtAudio reports through its error callback while one of our calls
// runs on this thread land here; the others belong to a running stream.
thread_local std::string* tCaptured = nullptr;
// True on the audio thread while `process` runs: stop() from there only asks.
thread_local bool tInCallback = false;

struct Found {
    Device device;
    RtAudio::Api api;
    unsigned outIndex, inIndex;  // RtAudio's devices for output and input (one, or a pair)
    std::string ownName;         // the name in its sound system, e.g. the JACK client
};

// Windows lists a sound card's outputs and inputs as devices of their own
// ("Speakers (USB Audio)", "Microphone (USB Audio)"): there the two of one
// card, by the name in their last brackets (or the whole name), are one
// device to the user, played and recorded in one stream all the same.
bool pairsDirections(RtAudio::Api api) {
    return api == RtAudio::WINDOWS_WASAPI || api == RtAudio::WINDOWS_DS;
}

std::string cardOf(const std::string& name) {
    const auto close = name.rfind(')');
    const auto open = close == std::string::npos ? std::string::npos : name.rfind('(', close);
    if (open == std::string::npos || close <= open + 1) return name;
    return name.substr(open + 1, close - open - 1);
}

std::vector<int> ratesOf(const RtAudio::DeviceInfo& info) {
    std::vector<int> rates;
    for (unsigned rate : info.sampleRates) rates.push_back(static_cast<int>(rate));
    std::sort(rates.begin(), rates.end());
    return rates;
}

std::vector<int> commonRates(const RtAudio::DeviceInfo& a, const RtAudio::DeviceInfo& b) {
    const std::vector<int> x = ratesOf(a), y = ratesOf(b);
    std::vector<int> both;
    std::set_intersection(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(both));
    return both;
}

// Whether a JACK server runs, though RtAudio found no device on it (a busy
// server turns a client away now and then; none at all refuses the socket).
bool jackServerThere() {
#ifdef __UNIX_JACK__
    jack_status_t status{};
    jack_client_t* client = jack_client_open("velkaron-probe", JackNoStartServer, &status);
    if (client != nullptr) {
        jack_client_close(client);
        return true;
    }
    return (status & JackServerFailed) == 0;
#else
    return false;
#endif
}

// Every device of every sound system that can play and record. Called with rtMutex held.
std::vector<Found> enumerate() {
    quietSoundSystems();
    std::vector<Found> found;
    bool haveDefault = false;
    const auto add = [&](Found f, bool systemDefault) {
        // Two devices of one name (it happens with PulseAudio's
        // descriptions): the later ones are told apart by a number.
        const std::string base = f.device.name;
        int same = 1;
        for (const Found& other : found)
            if (other.device.name == base || other.device.name.rfind(base + " (", 0) == 0) ++same;
        if (same > 1) f.device.name += " (" + std::to_string(same) + ")";
        // The system's default: the first sound system's device that is the
        // default both ways (JACK calls its first client so).
        if (!haveDefault && systemDefault) f.device.isDefault = haveDefault = true;
        found.push_back(std::move(f));
    };
    for (RtAudio::Api api : soundSystems()) {
        if (api == RtAudio::LINUX_PULSE && !pulseAnswers()) continue;
        try {
            RtAudio rt(api);
            rt.showWarnings(false);
            unsigned count = 0;
            std::vector<RtAudio::DeviceInfo> infos;
            // RtAudio asks JACK through a new client for every device, and
            // a busy server now and then turns one away: asked again then.
            for (int attempt = 0; attempt < 4; ++attempt) {
                if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(25 << attempt));
                count = rt.getDeviceCount();
                infos.clear();
                for (unsigned i = 0; i < count; ++i) infos.push_back(rt.getDeviceInfo(i));
                const bool allAsked =
                    std::all_of(infos.begin(), infos.end(), [](const auto& info) { return info.probed; });
                if (allAsked && (count > 0 || api != RtAudio::UNIX_JACK || !jackServerThere())) break;
            }
            for (unsigned i = 0; i < count; ++i) {
                const RtAudio::DeviceInfo& info = infos[i];
                if (!info.probed || info.outputChannels == 0 || info.inputChannels == 0) continue;
                if (api == RtAudio::UNIX_JACK && info.name.rfind(kClientName, 0) == 0) continue;
                Found f{{}, api, i, i, info.name};
                f.device.name = systemName(api) + ": " + info.name;
                f.device.outputs = static_cast<int>(info.outputChannels);
                f.device.inputs = static_cast<int>(info.inputChannels);
                f.device.rates = ratesOf(info);
                add(std::move(f), info.isDefaultOutput && info.isDefaultInput);
            }
            if (!pairsDirections(api)) continue;
            const auto playsOnly = [&](unsigned i) {
                return infos[i].probed && infos[i].outputChannels > 0 && infos[i].inputChannels == 0;
            };
            const auto recordsOnly = [&](unsigned i) {
                return infos[i].probed && infos[i].inputChannels > 0 && infos[i].outputChannels == 0;
            };
            const auto pair = [&](unsigned o, unsigned i, const std::string& name, bool systemDefault) {
                Found f{{}, api, o, i, name};
                f.device.name = systemName(api) + ": " + name;
                f.device.outputs = static_cast<int>(infos[o].outputChannels);
                f.device.inputs = static_cast<int>(infos[i].inputChannels);
                f.device.rates = commonRates(infos[o], infos[i]);
                if (!f.device.rates.empty()) add(std::move(f), systemDefault);
            };
            // The system's default output and input first, as "default".
            for (unsigned o = 0; o < count; ++o)
                for (unsigned i = 0; i < count; ++i)
                    if (playsOnly(o) && recordsOnly(i) && infos[o].isDefaultOutput && infos[i].isDefaultInput)
                        pair(o, i, "default", true);
            for (unsigned o = 0; o < count; ++o)
                for (unsigned i = 0; i < count; ++i)
                    if (playsOnly(o) && recordsOnly(i) && cardOf(infos[o].name) == cardOf(infos[i].name))
                        pair(o, i, cardOf(infos[o].name), false);
        } catch (const std::exception&) {
            // A sound system that cannot be asked has no devices now.
        }
    }
    return found;
}

std::string rateList(const std::vector<int>& rates) {
    std::string text;
    for (std::size_t i = 0; i < rates.size(); ++i)
        text += (i == 0 ? "" : i + 1 == rates.size() ? trText("Sound card", " or ") : ", ") + std::to_string(rates[i]);
    return text + " Hz";
}

std::string channels(int n) {
    return fillText(n == 1 ? trText("Sound card", "%1 channel") : trText("Sound card", "%1 channels"), {std::to_string(n)});
}

// RtAudio's texts start with the function that failed: that is ours to know.
std::string reasonOf(const std::string& rtText) {
    std::string reason = rtText;
    while (!reason.empty() && (reason.front() == '\n' || reason.front() == ' ')) reason.erase(0, 1);
    if (const auto colon = reason.find(": "); reason.rfind("RtApi", 0) == 0 && colon != std::string::npos)
        reason.erase(0, colon + 2);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason;
}

// RtAudio's words for a failure to open, in the user's.
std::string openFailure(const std::string& device, const std::string& rtText) {
    std::string lower = rtText;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("busy") != std::string::npos)
        return fillText(trText("Sound card", "%1 is busy: another program is using it. Close that program, or pick "
                                             "another device."),
                        {device});
    if (lower.find("server not found") != std::string::npos || lower.find("connection") != std::string::npos)
        return fillText(trText("Sound card", "%1 cannot be opened: its sound system stopped answering."), {device});
    return fillText(trText("Sound card", "%1 cannot be opened: %2."), {device, reasonOf(rtText)});
}

}  // namespace

struct RtAudioDevice::Stream {
    std::unique_ptr<RtAudio> rt;
    RtAudio::Api api = RtAudio::UNSPECIFIED;
    std::string name;     // as the user picked it
    std::string ownName;  // as its sound system names it
    Process process;
    int outputs = 0, inputs = 0;
    int block = 0;

    std::mutex callLock;  // held while `process` runs
    std::atomic<bool> active{true};
    std::atomic<bool> finished{false};  // `process` returned false
    std::atomic<bool> stopping{false};  // stop() was called
    std::atomic<std::uint64_t> callbacks{0};

    mutable std::mutex messageMutex;
    std::string failure;

    std::mutex watchMutex;
    std::condition_variable watchWake;
    bool quit = false;
    std::thread watch;

    bool rtClosed = false;  // under rtMutex

    void fail(const std::string& message) {
        {
            std::lock_guard lock(messageMutex);
            if (failure.empty() && !stopping) failure = message;
        }
        active = false;
        wake();
    }
    void wake() {
        std::lock_guard lock(watchMutex);
        watchWake.notify_all();
    }
    // Stops and closes the RtAudio stream unless that is done (or was done
    // under us, when a JACK server went away).
    void closeRt() {
        std::lock_guard lock(rtMutex());
        if (rtClosed) return;
        std::string ignored;
        tCaptured = &ignored;
        try {
            if (rt->isStreamRunning()) rt->abortStream();
        } catch (const std::exception&) {
        }
        try {
            if (rt->isStreamOpen()) rt->closeStream();
        } catch (const std::exception&) {
        }
        tCaptured = nullptr;
        rtClosed = true;
    }
};

namespace {

// The open streams, for errors that RtAudio reports from its own threads
// (its error callback carries no pointer back to us).
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}
std::vector<RtAudioDevice::Stream*>& registry() {
    static std::vector<RtAudioDevice::Stream*> streams;
    return streams;
}

std::string apiPrefix(RtAudio::Api api) {
    switch (api) {
        case RtAudio::UNIX_JACK:
            return "RtApiJack";
        case RtAudio::LINUX_PULSE:
            return "RtApiPulse";
        case RtAudio::LINUX_ALSA:
            return "RtApiAlsa";
        case RtAudio::WINDOWS_WASAPI:
            return "RtApiWasapi";
        case RtAudio::WINDOWS_DS:
            return "RtApiDs";
        default:
            return "RtApi";
    }
}

// An underrun is a click, not the end of the device.
bool harmless(const std::string& text) {
    return text.find("underrun.") != std::string::npos && text.find("preparing") == std::string::npos;
}

void onRtError(RtAudioError::Type type, const std::string& text) {
    if (tCaptured != nullptr) {
        if (type != RtAudioError::WARNING && type != RtAudioError::DEBUG_WARNING && tCaptured->empty())
            *tCaptured = text;
        return;
    }
    if (type == RtAudioError::DEBUG_WARNING || harmless(text)) return;
    std::lock_guard lock(registryMutex());
    for (RtAudioDevice::Stream* s : registry())
        if (text.find(apiPrefix(s->api)) != std::string::npos)
            s->fail(fillText(trText("Sound card", "%1 stopped working during the measurement (%2)."),
                             {s->name, reasonOf(text)}));
}

int onAudio(void* out, void* in, unsigned int frames, double, RtAudioStreamStatus, void* user) {
    auto* s = static_cast<RtAudioDevice::Stream*>(user);
    auto* output = static_cast<float*>(out);
    const std::size_t outSamples = static_cast<std::size_t>(frames) * static_cast<std::size_t>(s->outputs);
    std::unique_lock lock(s->callLock, std::try_to_lock);
    if (!lock.owns_lock() || s->stopping || s->finished || !s->active) {
        if (output != nullptr) std::fill(output, output + outSamples, 0.0f);
        return 0;
    }
    ++s->callbacks;
    bool more = false;
    tInCallback = true;
    try {
        more = s->process(static_cast<const float*>(in), output, frames);
    } catch (...) {
        more = false;
    }
    tInCallback = false;
    if (!more) {
        // The rest of the stream is silence until the watch thread closes it.
        s->finished = true;
        s->active = false;
        s->wake();
    }
    return 0;
}

// Whether a JACK client is still there, asked through one client of our own
// for the whole stream (opening and closing a client for every look, as
// RtAudio's device list does, has been seen to hang libjack on a busy
// machine). It has no ports and is never activated: it only reads the graph.
class JackLook {
public:
    JackLook() {
#ifdef __UNIX_JACK__
        jack_status_t status{};
        client_ = jack_client_open("velkaron-look", JackNoStartServer, &status);
#endif
    }
    ~JackLook() {
#ifdef __UNIX_JACK__
        if (client_ != nullptr) jack_client_close(client_);
#endif
    }
    JackLook(const JackLook&) = delete;
    JackLook& operator=(const JackLook&) = delete;

    // True when it cannot tell (no client of its own).
    bool present(const std::string& client) const {
#ifdef __UNIX_JACK__
        if (client_ == nullptr) return true;
        const char** ports = jack_get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, 0);
        if (ports == nullptr) return false;
        bool found = false;
        const std::string prefix = client + ":";
        for (const char** p = ports; *p != nullptr && !found; ++p) found = std::string(*p).rfind(prefix, 0) == 0;
        jack_free(ports);
        return found;
#else
        (void)client;
        return true;
#endif
    }

private:
#ifdef __UNIX_JACK__
    jack_client_t* client_ = nullptr;
#endif
};

void watch(RtAudioDevice::Stream* s) {
    // Without a block of sound for this long the device has stopped.
    // (PulseAudio's null sink takes two seconds for its first block.)
    const auto silenceLimit = std::chrono::seconds(5);
    const auto jackPoll = std::chrono::milliseconds(500);
    std::uint64_t seen = s->callbacks;
    auto lastCallback = Clock::now();
    auto lastPoll = Clock::now();
    std::unique_ptr<JackLook> look;
    if (s->api == RtAudio::UNIX_JACK) look = std::make_unique<JackLook>();
    while (true) {
        {
            std::unique_lock lock(s->watchMutex);
            s->watchWake.wait_for(lock, std::chrono::milliseconds(20), [&] { return s->quit || !s->active; });
            if (s->quit) return;  // stop() closes the stream itself
        }
        if (!s->active) {
            s->closeRt();
            return;
        }
        bool closedUnder = false;
        {
            std::lock_guard lock(rtMutex());
            // JACK closes the stream from a thread of its own when its
            // server shuts down: nothing more may be asked of it then.
            if (!s->rt->isStreamOpen()) closedUnder = s->rtClosed = true;
        }
        if (closedUnder) {
            s->fail(fillText(trText("Sound card", "The %1 server stopped: the measurement on %2 ended."),
                             {systemName(s->api), s->name}));
            return;
        }
        const auto now = Clock::now();
        if (const std::uint64_t count = s->callbacks; count != seen) {
            seen = count;
            lastCallback = now;
        } else if (now - lastCallback > silenceLimit) {
            s->fail(fillText(trText("Sound card", "%1 stopped delivering sound: the measurement ended."), {s->name}));
            s->closeRt();
            return;
        }
        if (look && now - lastPoll > jackPoll) {
            lastPoll = now;
            if (!look->present(s->ownName)) {
                s->fail(fillText(trText("Sound card", "%1 went away during the measurement."), {s->name}));
                s->closeRt();
                return;
            }
        }
    }
}

void unregister(RtAudioDevice::Stream* s) {
    std::lock_guard lock(registryMutex());
    auto& streams = registry();
    streams.erase(std::remove(streams.begin(), streams.end(), s), streams.end());
}

// Ends `s` for good: no `process` call after this returns.
void finish(RtAudioDevice::Stream& s) {
    s.stopping = true;
    s.active = false;
    { std::lock_guard wait(s.callLock); }
    {
        std::lock_guard lock(s.watchMutex);
        s.quit = true;
        s.watchWake.notify_all();
    }
    if (s.watch.joinable()) s.watch.join();
    unregister(&s);
    if (s.rt) s.closeRt();
}

}  // namespace

RtAudioDevice::RtAudioDevice() = default;

RtAudioDevice::~RtAudioDevice() {
    stop();
}

std::vector<Device> RtAudioDevice::devices() {
    std::vector<Found> found;
    {
        std::lock_guard lock(rtMutex());
        found = enumerate();
    }
    std::vector<Device> list;
    for (Found& f : found) list.push_back(std::move(f.device));
    return list;
}

std::string RtAudioDevice::start(const StreamSetup& setup, Process process) {
    std::lock_guard life(lifeMutex_);
    if (stream_ && stream_->active)
        return fillText(trText("Sound card", "A measurement is already running on %1."), {stream_->name});
    if (stream_) finish(*stream_);
    stream_.reset();
    if (setup.rate <= 0 || setup.block <= 0 || setup.outputs < 0 || setup.inputs < 0 ||
        setup.outputs + setup.inputs == 0 || !process)
        return fillText(trText("Sound card", "The stream was asked for nothing it can do (rate %1 Hz, block %2 "
                                             "frames, %3 out, %4 in)."),
                        {std::to_string(setup.rate), std::to_string(setup.block), channels(setup.outputs),
                         channels(setup.inputs)});

    auto s = std::make_shared<Stream>();
    s->process = std::move(process);
    // A busy JACK server now and then turns away one of the clients RtAudio
    // opens to find the device again: the stream is opened once more then.
    for (int attempt = 0;; ++attempt) {
        std::lock_guard lock(rtMutex());
        const std::vector<Found> found = enumerate();
        if (found.empty())
            return fillText(trText("Sound card", "No sound system is running: no %1 device can play and record."),
                            {soundSystemList()});
        const Found* chosen = nullptr;
        for (const Found& f : found)
            if (setup.device.empty() ? f.device.isDefault : f.device.name == setup.device) chosen = &f;
        if (chosen == nullptr && setup.device.empty()) chosen = &found.front();
        if (chosen == nullptr) {
            std::string names;
            for (const Found& f : found) names += (names.empty() ? "" : ", ") + f.device.name;
            return fillText(trText("Sound card", "No sound device \"%1\". The devices now: %2."), {setup.device, names});
        }
        const Device& d = chosen->device;
        if (d.outputs < setup.outputs)
            return fillText(trText("Sound card", "%1 plays %2; the measurement needs %3."),
                            {d.name, channels(d.outputs), channels(setup.outputs)});
        if (d.inputs < setup.inputs)
            return fillText(trText("Sound card", "%1 records %2; the measurement needs %3 (the microphone and the "
                                                 "loopback reference)."),
                            {d.name, channels(d.inputs), channels(setup.inputs)});
        if (std::find(d.rates.begin(), d.rates.end(), setup.rate) == d.rates.end())
            return fillText(trText("Sound card", "%1 does not run at %2 Hz (it takes %3)."),
                            {d.name, std::to_string(setup.rate), rateList(d.rates)});

        if (chosen->api == RtAudio::WINDOWS_WASAPI && !wasapiResamplerThere())
            return fillText(trText("Sound card", "%1 cannot be used: Windows' audio resampler, which WASAPI needs, is "
                                                 "missing (on an N edition of Windows, install the Media Feature "
                                                 "Pack). Pick a DirectSound device instead."),
                            {d.name});

        s->api = chosen->api;
        s->name = d.name;
        s->ownName = chosen->ownName;
        s->outputs = setup.outputs;
        s->inputs = setup.inputs;
        RtAudio::StreamParameters out, in;
        out.deviceId = chosen->outIndex;
        in.deviceId = chosen->inIndex;
        out.nChannels = static_cast<unsigned>(setup.outputs);
        in.nChannels = static_cast<unsigned>(setup.inputs);
        RtAudio::StreamOptions options;
        options.streamName = kClientName;
        // PulseAudio buffers two seconds unless told: a few blocks are enough.
        if (s->api == RtAudio::LINUX_PULSE) options.numberOfBuffers = 4;
        unsigned frames = static_cast<unsigned>(setup.block);
        std::string captured;
        tCaptured = &captured;
        try {
            s->rt = std::make_unique<RtAudio>(s->api);
            s->rt->showWarnings(false);
            s->rt->openStream(setup.outputs > 0 ? &out : nullptr, setup.inputs > 0 ? &in : nullptr, RTAUDIO_FLOAT32,
                              static_cast<unsigned>(setup.rate), &frames, &onAudio, s.get(), &options, &onRtError);
        } catch (const std::exception& e) {
            captured = e.what();
        }
        if (captured.empty() && s->rt && !s->rt->isStreamOpen()) captured = "the stream did not open";
        if (!captured.empty()) {
            tCaptured = nullptr;
            s->rt.reset();
            if (s->api == RtAudio::UNIX_JACK && attempt == 0) continue;
            s->rtClosed = true;
            return openFailure(d.name, captured);
        }
        s->block = static_cast<int>(frames);
        {
            std::lock_guard reg(registryMutex());
            registry().push_back(s.get());
        }
        try {
            s->rt->startStream();
        } catch (const std::exception& e) {
            captured = e.what();
        }
        if (captured.empty() && !s->rt->isStreamRunning()) captured = "the stream did not start";
        tCaptured = nullptr;
        if (!captured.empty()) {
            unregister(s.get());
            std::string ignored;
            tCaptured = &ignored;
            try {
                if (s->rt->isStreamOpen()) s->rt->closeStream();
            } catch (const std::exception&) {
            }
            tCaptured = nullptr;
            s->rtClosed = true;
            return openFailure(d.name, captured);
        }
        break;
    }
    s->watch = std::thread(watch, s.get());
    stream_ = std::move(s);
    return {};
}

void RtAudioDevice::stop() {
    if (tInCallback) {
        // On the audio thread: the watch thread closes the stream.
        std::shared_ptr<Stream> s;
        if (std::unique_lock life(lifeMutex_, std::try_to_lock); life.owns_lock()) s = stream_;
        if (s) {
            s->stopping = true;
            s->active = false;
            s->wake();
        }
        return;
    }
    std::lock_guard life(lifeMutex_);
    if (stream_) finish(*stream_);
}

bool RtAudioDevice::running() const {
    std::lock_guard life(lifeMutex_);
    return stream_ && stream_->active;
}

std::string RtAudioDevice::ended() const {
    std::lock_guard life(lifeMutex_);
    if (!stream_ || stream_->active) return {};
    std::lock_guard lock(stream_->messageMutex);
    return stream_->failure;
}

int RtAudioDevice::block() const {
    std::lock_guard life(lifeMutex_);
    return stream_ ? stream_->block : 0;
}

}  // namespace velkaron::audio
