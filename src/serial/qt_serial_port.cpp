#include "serial/qt_serial_port.h"

#include <sys/file.h>

#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "model/translation.h"
#include "serial/port_lock.h"
#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>

#include <QSocketNotifier>
#endif

namespace velkaron::serial {

QtSerialPort::QtSerialPort() {
    QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        // Only errors of an open port mean the device went away; opening
        // reports its own failure.
        if (error == QSerialPort::NoError || !port_.isOpen()) return;
        if (error == QSerialPort::TimeoutError) return;
        failure_ = port_.errorString().toStdString();
        if (waiting_) waiting_->quit();
    });
#ifdef __linux__
    wakeTimer_ = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (wakeTimer_ >= 0) {
        wakeNotifier_ = std::make_unique<QSocketNotifier>(wakeTimer_, QSocketNotifier::Read);
        wakeNotifier_->setEnabled(false);
    }
#endif
}

QtSerialPort::~QtSerialPort() {
    interrupt();
    port_.close();
    wakeNotifier_.reset();
#ifdef __linux__
    if (wakeTimer_ >= 0) ::close(wakeTimer_);
#endif
}

namespace {

// A port held by another program: named where the system tells, with the
// cure for the usual ones.
void describeHolder(const std::string& device, OpenFailure& failure) {
    failure.kind = OpenFailure::Kind::Busy;
    if (const std::optional<PortHolder> holder = findPortHolder(device)) {
        failure.holder = holderText(*holder);
        failure.cure = holderCure(holder->name);
    }
}

}  // namespace

bool QtSerialPort::open(const std::string& name, OpenFailure& failure) {
    failure_.clear();
    if (port_.isOpen()) port_.close();
    // One device, one lock, whatever name it was chosen by; and a lock left
    // by a program that has ended locks nobody out.
    const std::string device = resolvedPortPath(name);
    const std::string lock = lockFilePath(device);
    // Nothing at the lock path but a lock file: the serial port's own lock
    // would open whatever lies there and could wait on it for good.
    if (std::string problem = clearLockPath(lock); !problem.empty()) {
        failure.kind = OpenFailure::Kind::Other;
        failure.reason = std::move(problem);
        return false;
    }
    removeStaleLock(lock);
    // A lock of another living program holds, whatever its form: Qt would
    // take one that does not name its program as its own does for stale.
    if (const std::optional<PortHolder> owner = lockOwner(lock)) {
        failure.kind = OpenFailure::Kind::Busy;
        failure.reason = trText("Serial", "it is locked");
        failure.holder = holderText(*owner);
        failure.cure = holderCure(owner->name);
        return false;
    }
    port_.setPortName(QString::fromStdString(device));
    port_.setBaudRate(QSerialPort::Baud19200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (port_.open(QIODevice::ReadWrite)) {
        // The lock on the device itself, which no lock folder can split:
        // two of these programs never talk over one port at once.
        if (::flock(static_cast<int>(port_.handle()), LOCK_EX | LOCK_NB) != 0) {
            port_.close();
            failure.reason = trText("Serial", "Device or resource busy");
            describeHolder(device, failure);
            return false;
        }
        port_.clear();  // nothing left over from before counts as an answer
        return true;
    }
    switch (port_.error()) {
        case QSerialPort::DeviceNotFoundError:
            failure.kind = OpenFailure::Kind::NotFound;
            break;
        case QSerialPort::PermissionError:
            // Qt reports a port held by another program as a permission error
            // too; the system's words tell them apart.
            if (port_.errorString().contains(QLatin1String("busy"), Qt::CaseInsensitive) ||
                port_.errorString().contains(QLatin1String("lock"), Qt::CaseInsensitive))
                describeHolder(device, failure);
            else
                failure.kind = OpenFailure::Kind::PermissionDenied;
            break;
        default:
            failure.kind = OpenFailure::Kind::Other;
            break;
    }
    failure.reason = port_.errorString().toStdString();
    return false;
}

void QtSerialPort::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialPort::isOpen() const {
    return port_.isOpen();
}

bool QtSerialPort::write(std::string_view bytes) {
    if (!port_.isOpen()) return false;
    const qint64 n = port_.write(bytes.data(), static_cast<qint64>(bytes.size()));
    port_.flush();
    return n == static_cast<qint64>(bytes.size());
}

std::string QtSerialPort::read() {
    if (!port_.isOpen()) return {};
    const QByteArray bytes = port_.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

namespace {

// One character on the line: a start bit, 8 data bits and a stop bit at 19200 baud.
constexpr std::chrono::microseconds kCharacterTime{10'000'000 / 19200};

}  // namespace

void QtSerialPort::wait(Clock::time_point deadline, std::size_t expected) {
    if (!port_.isOpen() || !failure_.empty()) return;
    // Wake on the first byte that comes.
    if (port_.bytesAvailable() == 0) runLoop(deadline, true);
    // Once bytes flow, the rest come no faster than the line carries them:
    // while more are expected, sleep until they can all have come rather
    // than waking for each one (the window's own events are still handled
    // meanwhile), then take what the system has kept for the port.
    const auto available = [this] { return static_cast<std::size_t>(std::max<qint64>(port_.bytesAvailable(), 0)); };
    const std::size_t have = available();
    if (have == 0 || expected <= have || !failure_.empty()) return;
    const Clock::time_point due = Clock::now() + kCharacterTime * static_cast<long>(expected - have);
    if (due >= deadline) return;
    // The sleep ends a character early: the first byte may have come late
    // and the rest caught up with it (a device's own buffer, a USB adapter,
    // this program's wake-up), and the last ones are better taken as they
    // come than slept past.
    runLoop(due - kCharacterTime, false);
    port_.waitForReadyRead(0);
    // What has not come yet (the last characters on their way, or the
    // fraction of a millisecond a timer of whole milliseconds cannot count):
    // a look at the port itself, no longer than it takes to come and a
    // character more, a moment the window does not notice. A device that
    // pauses is left to the next wait.
    while (port_.isOpen() && failure_.empty() && available() < expected) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due + kCharacterTime - Clock::now());
        if (left.count() <= 0 || !port_.waitForReadyRead(static_cast<int>(left.count()))) break;
    }
}

void QtSerialPort::runLoop(Clock::time_point until, bool wakeOnData) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
    if (left <= 0) return;
    // A sleep counted by the system's fine timer ends when the bytes can
    // have come; the event loop's timer counts whole milliseconds, and is set
    // to wake no later than that.
    const bool fine = !wakeOnData && armWakeTimer(until);
    if (!wakeOnData && !fine && left < 1000) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&port_, &QSerialPort::aboutToClose, &loop, &QEventLoop::quit);
    if (wakeOnData) QObject::connect(&port_, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
    if (fine)
        QObject::connect(wakeNotifier_.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
    else
        timer.start(
            static_cast<int>(std::min<long long>(wakeOnData ? (left + 999) / 1000 : left / 1000, 24LL * 3600 * 1000)));
    // Without data to wake for, the port stops reading: a read buffer held
    // full makes it leave the bytes in the system's buffer, so they do not
    // wake this loop one by one (the window's own events still run).
    if (!wakeOnData) port_.setReadBufferSize(std::max<qint64>(port_.bytesAvailable(), 1));
    QEventLoop* outer = waiting_;
    waiting_ = &loop;
    loop.exec();
    waiting_ = outer;
    if (fine) disarmWakeTimer();
    if (!wakeOnData && port_.isOpen()) port_.setReadBufferSize(0);  // reads what has come meanwhile
}

bool QtSerialPort::armWakeTimer(Clock::time_point until) {
#ifdef __linux__
    // The steady clock is the system's monotonic clock, which the timer counts.
    if (wakeTimer_ < 0) return false;
    const long long ns = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch()).count();
    itimerspec at{};
    at.it_value.tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    at.it_value.tv_nsec = static_cast<long>(ns % 1'000'000'000);
    if (::timerfd_settime(wakeTimer_, TFD_TIMER_ABSTIME, &at, nullptr) != 0) return false;
    wakeNotifier_->setEnabled(true);
    return true;
#else
    (void)until;
    return false;
#endif
}

void QtSerialPort::disarmWakeTimer() {
#ifdef __linux__
    wakeNotifier_->setEnabled(false);
    const itimerspec off{};
    ::timerfd_settime(wakeTimer_, 0, &off, nullptr);
    std::uint64_t expirations = 0;
    [[maybe_unused]] const ssize_t n = ::read(wakeTimer_, &expirations, sizeof expirations);
#endif
}

std::string QtSerialPort::failure() const {
    return failure_;
}

void QtSerialPort::interrupt() {
    if (waiting_) waiting_->quit();
}

}  // namespace velkaron::serial
