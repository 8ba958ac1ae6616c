#include "serial/qt_serial_port.h"

#include <QEventLoop>
#include <QSerialPortInfo>
#include <QTimer>
#include <algorithm>

namespace velkaron::serial {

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
    const auto msLeft = [deadline] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    };
    const long long left = msLeft();
    if (left <= 0) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);

    // The line brings one character (ten bits) at a time, so `missing` more
    // cannot all be here sooner than that many character times from now.
    // While many are missing the port stops reading (its buffer is held
    // full) and the wait sleeps through most of that time instead of waking
    // for every character; the last few are taken as they come. At 19200
    // baud a record's echo then costs a few wake-ups instead of fifty.
    constexpr qint64 kTakenAsTheyCome = 4;
    const double characterMs = 10000.0 / std::max<qint32>(port_.baudRate(), 1);
    QTimer pause;
    pause.setSingleShot(true);
    pause.setTimerType(Qt::PreciseTimer);
    bool held = false;
    const auto sleepThrough = [&] {
        const qint64 missing = wanted - port_.bytesAvailable();
        const long long ms = std::min<long long>(
            static_cast<long long>(static_cast<double>(missing - kTakenAsTheyCome) * characterMs), msLeft() - 2);
        if (ms < 2) return;
        port_.setReadBufferSize(std::max<qint64>(port_.bytesAvailable(), 1));
        held = true;
        pause.start(static_cast<int>(ms));
    };
    QObject::connect(&pause, &QTimer::timeout, &loop, [&] {
        port_.setReadBufferSize(0);  // reads what has come meanwhile
        held = false;
    });
    QObject::connect(&port_, &QSerialPort::readyRead, &loop, [&] {
        if (pause.isActive()) return;
        if (port_.bytesAvailable() >= wanted)
            loop.quit();
        else
            sleepThrough();
    });
    QObject::connect(&port_, &QSerialPort::aboutToClose, &loop, &QEventLoop::quit);
    timer.start(static_cast<int>(std::min<long long>(left + 1, 24LL * 3600 * 1000)));
    sleepThrough();
    QEventLoop* outer = waiting_;
    waiting_ = &loop;
    loop.exec();
    waiting_ = outer;
    if (held && port_.isOpen()) port_.setReadBufferSize(0);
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
