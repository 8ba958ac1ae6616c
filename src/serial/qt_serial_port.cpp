#include "serial/qt_serial_port.h"

#include <QEventLoop>
#include <QSerialPortInfo>
#include <QTimer>
#include <algorithm>

#ifndef _WIN32
#include <termios.h>
#endif

namespace velkaron::serial {

namespace {

// While a wait wants several bytes, the terminal is told not to report input
// before that many have arrived (VMIN; the reads stay non-blocking): at 19200
// baud the process then sleeps through the characters of an echo instead of
// waking for each. Where the system ignores it, waits behave as before.
#ifndef _WIN32
class WakeThreshold {
public:
    explicit WakeThreshold(QSerialPort& port) : port_(port), fd_(static_cast<int>(port.handle())) {
        if (fd_ >= 0 && tcgetattr(fd_, &saved_) != 0) fd_ = -1;
        current_ = saved_;
    }
    ~WakeThreshold() {
        if (changed_ && stillOpen()) tcsetattr(fd_, TCSANOW, &saved_);
    }
    WakeThreshold(const WakeThreshold&) = delete;
    WakeThreshold& operator=(const WakeThreshold&) = delete;

    // Input is reported once `bytes` more are unread (at least one).
    void set(qint64 bytes) {
        // One byte is what the port reports anyway.
        if ((bytes <= 1 && !changed_) || !stillOpen()) return;
        const cc_t wanted = static_cast<cc_t>(std::clamp<qint64>(bytes, 1, 255));
        if (current_.c_cc[VMIN] == wanted && current_.c_cc[VTIME] == 0) return;
        current_.c_cc[VMIN] = wanted;
        current_.c_cc[VTIME] = 0;
        changed_ = true;
        if (tcsetattr(fd_, TCSANOW, &current_) != 0) fd_ = -1;
    }

private:
    // The descriptor is still the port's: it was not closed meanwhile.
    bool stillOpen() const { return fd_ >= 0 && port_.isOpen() && static_cast<int>(port_.handle()) == fd_; }

    QSerialPort& port_;
    int fd_;
    bool changed_ = false;
    termios saved_{}, current_{};
};
#else
class WakeThreshold {
public:
    explicit WakeThreshold(QSerialPort&) {}
    void set(qint64) {}
};
#endif

}  // namespace

QString systemPortName(const std::string& shown) {
    QString name = QString::fromStdString(shown);
#ifdef _WIN32
    if (name.startsWith(QLatin1String("COM "))) name.remove(3, 1);
#endif
    return name;
}

QtSerialPort::QtSerialPort() {
    QObject::connect(&port_, &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError error) {
        // Only errors of an open port mean the device went away; opening
        // reports its own failure.
        if (error == QSerialPort::NoError || !port_.isOpen()) return;
        if (error == QSerialPort::TimeoutError) return;
        failure_ = port_.errorString().toStdString();
        if (waiting_) waiting_->quit();
    });
}

QtSerialPort::~QtSerialPort() {
    interrupt();
    port_.close();
}

bool QtSerialPort::open(const std::string& name, OpenFailure& failure) {
    failure_.clear();
    if (port_.isOpen()) port_.close();
    port_.setPortName(systemPortName(name));
    port_.setBaudRate(QSerialPort::Baud19200);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (port_.open(QIODevice::ReadWrite)) {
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
            failure.kind = port_.errorString().contains(QLatin1String("busy"), Qt::CaseInsensitive) ||
                                   port_.errorString().contains(QLatin1String("lock"), Qt::CaseInsensitive)
                               ? OpenFailure::Kind::Busy
                               : OpenFailure::Kind::PermissionDenied;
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

void QtSerialPort::wait(Clock::time_point deadline) {
    waitFor(deadline, 1);
}

void QtSerialPort::waitFor(Clock::time_point deadline, std::size_t bytes) {
    const qint64 wanted = static_cast<qint64>(std::max<std::size_t>(bytes, 1));
    if (!port_.isOpen() || port_.bytesAvailable() >= wanted || !failure_.empty()) return;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Arrivals short of what is wanted leave the loop running, and the
    // terminal is asked to report only the rest: a wake-up per character
    // would cost more than the exchange itself.
    WakeThreshold threshold(port_);
    QObject::connect(&port_, &QSerialPort::readyRead, &loop, [this, &loop, &threshold, wanted] {
        const qint64 have = port_.bytesAvailable();
        if (have >= wanted)
            loop.quit();
        else
            threshold.set(wanted - have);
    });
    QObject::connect(&port_, &QSerialPort::aboutToClose, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::min<long long>(left + 1, 24LL * 3600 * 1000)));
    threshold.set(wanted - port_.bytesAvailable());
    QEventLoop* outer = waiting_;
    waiting_ = &loop;
    loop.exec();
    waiting_ = outer;
}

std::string QtSerialPort::failure() const {
    return failure_;
}

void QtSerialPort::interrupt() {
    if (waiting_) waiting_->quit();
}

bool COMCheckPort(const std::string& shown) {
    QSerialPort port;
    port.setPortName(systemPortName(shown));
    if (!port.open(QIODevice::ReadWrite)) return false;
    port.close();
    return true;
}

std::vector<std::string> findPorts(const std::string& confirmed) {
    std::vector<std::string> candidates;
#ifdef _WIN32
    for (int n = 1; n <= 16; ++n) candidates.push_back("COM " + std::to_string(n));
#else
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        candidates.push_back(info.systemLocation().toStdString());
    std::sort(candidates.begin(), candidates.end());
#endif
    if (!confirmed.empty() && confirmed != "Offline" &&
        std::find(candidates.begin(), candidates.end(), confirmed) == candidates.end())
        candidates.push_back(confirmed);
    std::vector<std::string> found;
    for (const std::string& name : candidates)
        if (COMCheckPort(name)) found.push_back(name);
    return found;
}

}  // namespace velkaron::serial
