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

namespace {

// One character on the line: a start bit, 8 data bits and a stop bit at 19200 baud.
constexpr std::chrono::microseconds kCharacterTime{10'000'000 / 19200};

}  // namespace

void QtSerialPort::wait(Clock::time_point deadline, std::size_t needed) {
    if (!port_.isOpen() || !failure_.empty()) return;
    // Wake on the first byte that comes.
    if (port_.bytesAvailable() == 0) runLoop(deadline, true);
    // Once bytes flow, the rest come no faster than the line carries them:
    // while more are missing, sleep until they can all have come rather
    // than waking for each one (the window's own events are still handled
    // meanwhile), then take what the system has kept for the port. The timer
    // counts whole milliseconds, set to wake no later than the bytes can
    // have come; a shorter sleep is not worth taking.
    const auto have = static_cast<std::size_t>(std::max<qint64>(port_.bytesAvailable(), 0));
    if (have == 0 || needed <= have + 1 || !failure_.empty()) return;
    const auto sleep = std::chrono::floor<std::chrono::milliseconds>(kCharacterTime * static_cast<long>(needed - have));
    const Clock::time_point until = Clock::now() + sleep;
    if (sleep.count() < 1 || until >= deadline) return;
    runLoop(until, false);
    port_.waitForReadyRead(0);
}

void QtSerialPort::runLoop(Clock::time_point until, bool wakeOnData) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(until - Clock::now()).count();
    if (left <= 0) return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&port_, &QSerialPort::aboutToClose, &loop, &QEventLoop::quit);
    if (wakeOnData) QObject::connect(&port_, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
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
    if (!wakeOnData && port_.isOpen()) port_.setReadBufferSize(0);  // reads what has come meanwhile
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
