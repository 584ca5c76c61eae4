/*
 * Runs a dbus-daemon and python-dbusmock as child processes and shapes the mock into a UDisks2
 * service with drives that can be added, pulled, unmounted and powered off. PrivateBus has to be
 * up first, since UDisksMock starts its service on that bus and sends its calls over the bus's
 * connection. add builds the objects and hands the mock Python code for the methods, so the
 * refusals and property changes happen in the mock process. The constructors report failure
 * through an error text instead of throwing.
 */
#include "UDisksMock.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

namespace {

const QString Service = QStringLiteral("org.freedesktop.UDisks2");
const QString Root = QStringLiteral("/org/freedesktop/UDisks2");
const QString MockInterface = QStringLiteral("org.freedesktop.DBus.Mock");
const QString FilesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
constexpr int StartMs = 15000;
constexpr int CallMs = 5000;

// One method of a mock object: name, in and out signatures, Python code.
struct MockMethod {
    // The four strings travel in this order as the structure (ssss), the form AddObject takes its
    // methods in.
    QString name, in, out, code;
};

}  // namespace

// Stands between two parts of the unnamed namespace because the macro specializes a Qt template
// and has to be at global scope.
Q_DECLARE_METATYPE(MockMethod)

namespace {

QDBusArgument& operator<<(QDBusArgument& a, const MockMethod& m) {
    a.beginStructure();
    a << m.name << m.in << m.out << m.code;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, MockMethod& m) {
    a.beginStructure();
    a >> m.name >> m.in >> m.out >> m.code;
    a.endStructure();
    return a;
}

void registerTypes() {
    // The static makes this run once, however many mocks are made. It must come before any of
    // these types goes into a message, since QtDBus cannot marshal an unregistered type.
    static const bool registered = [] {
        qDBusRegisterMetaType<MockMethod>();
        qDBusRegisterMetaType<QList<MockMethod>>();
        qDBusRegisterMetaType<QList<QByteArray>>();
        qDBusRegisterMetaType<QMap<QString, QVariantMap>>();
        return true;
    }();
    (void)registered;
}

// The Python of a method that fails with the error, or does nothing more than run.
QString answer(const QString& error, const QString& onSuccess = {}) {
    if (error.isEmpty()) return onSuccess;
    return QStringLiteral("raise dbus.exceptions.DBusException('mock refuses', name='%1')")
        .arg(error);
}

QByteArray nulTerminated(QByteArray bytes) {
    // The nul becomes part of the array's length and is sent, as UDisks2 ends its paths;
    // mountPoints takes it off again.
    bytes.append('\0');
    return bytes;
}

// Debian's interpreter, which has the distribution's python3-dbusmock, before any other on the
// path.
QString python() {
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStringLiteral("python3");
}

}  // namespace

PrivateBus::PrivateBus() {
    m_daemon.setProgram(QStringLiteral("dbus-daemon"));
    // With --nofork the daemon stays the child process that the destructor stops, and its address
    // arrives on standard output.
    m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"),
                           QStringLiteral("--print-address=1")});
    m_daemon.start();
    if (!m_daemon.waitForStarted(StartMs)) {
        m_error = QStringLiteral("dbus-daemon did not start: ") + m_daemon.errorString();
        return;
    }
    // Output may arrive in fragments, so the loop waits for a whole line, and one deadline bounds
    // all the waits together.
    QDeadlineTimer deadline(StartMs);
    while (!m_daemon.canReadLine() && !deadline.hasExpired())
        m_daemon.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon gave no address: ") +
                  QString::fromUtf8(m_daemon.readAllStandardError());
        return;
    }
    // Qt keeps connections by name for the whole process, so each bus takes a new name:
    // private-bus-1, then private-bus-2. A reused name would give back the connection to another
    // bus.
    static int connections = 0;
    m_connectionName = QStringLiteral("private-bus-%1").arg(++connections);
    if (!connection().isConnected()) m_error = QStringLiteral("cannot connect to ") + m_address;
}

PrivateBus::~PrivateBus() {
    if (!m_connectionName.isEmpty()) QDBusConnection::disconnectFromBus(m_connectionName);
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(CallMs)) m_daemon.kill();
    m_daemon.waitForFinished(CallMs);
}

QDBusConnection PrivateBus::connection() const {
    // Opens the connection on the first call; after that the known name makes Qt return the same
    // one.
    return QDBusConnection::connectToBus(m_address, m_connectionName);
}

UDisksMock::UDisksMock(PrivateBus& bus) : m_bus(bus) {
    registerTypes();
    if (!bus.error().isEmpty()) {
        m_error = bus.error();
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the mock's --session at the private bus, so it does not register on the user's own.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    m_mock.setProcessEnvironment(environment);
    m_mock.setProgram(python());
    m_mock.setArguments({QStringLiteral("-m"), QStringLiteral("dbusmock"),
                         QStringLiteral("--session"), QStringLiteral("--is-object-manager"),
                         Service, Root, QStringLiteral("org.freedesktop.UDisks2.Manager")});
    m_mock.start();
    QDeadlineTimer deadline(StartMs);
    // A started process is not enough: calls succeed only once the mock owns the service name. The
    // loop also ends when the process has died, without using up the deadline.
    while (!bus.connection().interface()->isServiceRegistered(Service)) {
        if (deadline.hasExpired() || m_mock.state() == QProcess::NotRunning) {
            m_mock.waitForFinished(100);
            m_error = QStringLiteral("python-dbusmock did not start: ") +
                      QString::fromUtf8(m_mock.readAllStandardError());
            return;
        }
        QThread::msleep(20);
    }
}

UDisksMock::~UDisksMock() {
    m_mock.terminate();
    if (!m_mock.waitForFinished(CallMs)) m_mock.kill();
    m_mock.waitForFinished(CallMs);
}

bool UDisksMock::mockCall(const QString& path, const QString& method,
                          const QVariantList& arguments) const {
    QDBusMessage call = QDBusMessage::createMethodCall(Service, path, MockInterface, method);
    call.setArguments(arguments);
    const QDBusMessage reply = m_bus.connection().call(call, QDBus::Block, CallMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

void UDisksMock::reset() {
    mockCall(Root, QStringLiteral("Reset"), {});
}

QString UDisksMock::blockPath(const MockDrive& drive) {
    return Root + QStringLiteral("/block_devices/") + drive.name;
}

QString UDisksMock::drivePath(const MockDrive& drive) {
    // A drive named sda becomes drives/sda_drive here and block_devices/sda in blockPath.
    return Root + QStringLiteral("/drives/") + drive.name + QStringLiteral("_drive");
}

// The service's answers, in its own words: an unmount of a file system that is not mounted, or
// that a program holds, is refused; an unmount empties the mount points and says so; a drive
// whose file system is still mounted, or that is not on USB, is not powered off.
void UDisksMock::add(const MockDrive& drive) {
    const QVariantMap driveProperties = {
        {QStringLiteral("Removable"), drive.removable},
        {QStringLiteral("MediaRemovable"), false},
        {QStringLiteral("Ejectable"), drive.ejectable},
        {QStringLiteral("CanPowerOff"), drive.canPowerOff},
        {QStringLiteral("Vendor"), drive.vendor},
        {QStringLiteral("Model"), drive.model},
        {QStringLiteral("ConnectionBus"), drive.connectionBus},
    };
    const QString device = QString::fromUtf8(drive.device);
    // Runs inside the drive object, while the mount points belong to the block object, so that one
    // is looked up by path in the mock's objects. The check happens at each call and follows an
    // unmount made in between. The three values are put in together, so a percent sign in one is
    // not expanded again.
    const QString powerOffCode =
        QStringLiteral(
            "if objects['%1'].props['%2']['MountPoints']:\n"
            "    raise dbus.exceptions.DBusException('Error checking if drive is in use: "
            "Device %3 is mounted', name='org.freedesktop.UDisks2.Error.DeviceBusy')\n"
            "if self.props['org.freedesktop.UDisks2.Drive']['ConnectionBus'] != 'usb':\n"
            "    raise dbus.exceptions.DBusException('No usb device', "
            "name='org.freedesktop.UDisks2.Error.Failed')\n")
            .arg(blockPath(drive), FilesystemInterface, device);
    // A powerOffError replaces the checks above altogether, so that error comes back whether or
    // not the drive is mounted.
    const QList<MockMethod> powerOff = {{QStringLiteral("PowerOff"),
                                         QStringLiteral("a{sv}"),
                                         {},
                                         answer(drive.powerOffError, powerOffCode)}};
    mockCall(Root, QStringLiteral("AddObject"),
             {drivePath(drive), QStringLiteral("org.freedesktop.UDisks2.Drive"), driveProperties,
              QVariant::fromValue(powerOff)});

    const QVariantMap blockProperties = {
        {QStringLiteral("Device"), nulTerminated(drive.device)},
        {QStringLiteral("Drive"), QVariant::fromValue(QDBusObjectPath(drivePath(drive)))},
        {QStringLiteral("IdLabel"), drive.label},
        {QStringLiteral("IdType"), drive.fileSystem},
        {QStringLiteral("HintSystem"), !drive.removable},
    };
    mockCall(Root, QStringLiteral("AddObject"),
             {blockPath(drive), QStringLiteral("org.freedesktop.UDisks2.Block"), blockProperties,
              QVariant::fromValue(QList<MockMethod>())});
    QList<QByteArray> points;
    // Without a mount point the array stays empty; one empty path would count as mounted in the
    // Python checks.
    if (!drive.mountPoint.isEmpty()) points << nulTerminated(QFile::encodeName(drive.mountPoint));
    mockCall(blockPath(drive), QStringLiteral("AddProperties"),
             {FilesystemInterface,
              QVariantMap{{QStringLiteral("MountPoints"), QVariant::fromValue(points)}}});
    QString unmountCode = QStringLiteral(
                              "fs = self.props['%1']\n"
                              "if not fs['MountPoints']:\n"
                              "    raise dbus.exceptions.DBusException(\"Device `%2' is not "
                              "mounted\", name='org.freedesktop.UDisks2.Error.NotMounted')\n")
                              .arg(FilesystemInterface, device);
    // Comes after the mount check, so a busy drive that is not mounted answers NotMounted. The
    // raise ends the method, and the mount points stay as they were.
    if (drive.busy)
        unmountCode += QStringLiteral(
                           "raise dbus.exceptions.DBusException('Error unmounting %1: target is "
                           "busy', name='org.freedesktop.UDisks2.Error.DeviceBusy')\n")
                           .arg(device);
    // fs is the stored property table, so the assignment changes what a later Get returns. An
    // empty array has no element to take a type from, hence the explicit signature.
    unmountCode += QStringLiteral(
                       "fs['MountPoints'] = dbus.Array([], signature='ay')\n"
                       "self.EmitSignal('org.freedesktop.DBus.Properties', 'PropertiesChanged', "
                       "'sa{sv}as', ['%1', {'MountPoints': fs['MountPoints']}, []])\n")
                       .arg(FilesystemInterface);
    mockCall(blockPath(drive), QStringLiteral("AddMethod"),
             {FilesystemInterface, QStringLiteral("Unmount"), QStringLiteral("a{sv}"), QString(),
              answer(drive.unmountError, unmountCode)});

    // Announced last, so that a listener that asks back at once finds both objects complete.
    announce(QStringLiteral("InterfacesAdded"), drivePath(drive),
             {QStringLiteral("org.freedesktop.UDisks2.Drive")});
    announce(QStringLiteral("InterfacesAdded"), blockPath(drive),
             {QStringLiteral("org.freedesktop.UDisks2.Block"), FilesystemInterface});
}

void UDisksMock::pull(const MockDrive& drive) {
    // The block device goes before the drive it refers to. Nothing is unmounted first, so no
    // PropertiesChanged is sent.
    announce(QStringLiteral("InterfacesRemoved"), blockPath(drive),
             {QStringLiteral("org.freedesktop.UDisks2.Block"), FilesystemInterface});
    mockCall(Root, QStringLiteral("RemoveObject"), {blockPath(drive)});
    announce(QStringLiteral("InterfacesRemoved"), drivePath(drive),
             {QStringLiteral("org.freedesktop.UDisks2.Drive")});
    mockCall(Root, QStringLiteral("RemoveObject"), {drivePath(drive)});
}

bool UDisksMock::unmount(const MockDrive& drive) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        Service, blockPath(drive), FilesystemInterface, QStringLiteral("Unmount"));
    // Unmount takes an options map, which has to be sent even when empty.
    call << QVariantMap();
    return m_bus.connection().call(call, QDBus::Block, CallMs).type() == QDBusMessage::ReplyMessage;
}

// python-dbusmock adds and removes objects without a word; the service announces them.
void UDisksMock::announce(const QString& signal, const QString& path,
                          const QStringList& interfaces) const {
    QVariant second;
    // An added interface comes with its properties, a removed one by name only. The property maps
    // are left empty, so a listener has to read the values from the object.
    if (signal == QLatin1String("InterfacesAdded")) {
        QMap<QString, QVariantMap> added;
        for (const QString& name : interfaces) added[name] = {};
        second = QVariant::fromValue(added);
    } else {
        second = QVariant::fromValue(interfaces);
    }
    const QString signature = signal == QLatin1String("InterfacesAdded")
                                  ? QStringLiteral("oa{sa{sv}}")
                                  : QStringLiteral("oas");
    mockCall(
        Root, QStringLiteral("EmitSignal"),
        {QStringLiteral("org.freedesktop.DBus.ObjectManager"), signal, signature,
         QVariant::fromValue(QVariantList{QVariant::fromValue(QDBusObjectPath(path)), second})});
}

int UDisksMock::calls(const MockDrive& drive, const QString& method) const {
    const QString path = method == QLatin1String("PowerOff") ? drivePath(drive) : blockPath(drive);
    QDBusMessage call = QDBusMessage::createMethodCall(Service, path, MockInterface,
                                                       QStringLiteral("GetMethodCalls"));
    call << method;
    const QDBusMessage reply = m_bus.connection().call(call, QDBus::Block, CallMs);
    // Tells a failed query from a method that was never called, which gives 0.
    if (reply.type() != QDBusMessage::ReplyMessage) return -1;
    const auto argument = reply.arguments().at(0).value<QDBusArgument>();
    int count = 0;
    argument.beginArray();
    while (!argument.atEnd()) {
        // Each entry is a time and an argument list; both have to be read for the cursor to reach
        // the next entry.
        quint64 time = 0;
        QVariantList arguments;
        argument.beginStructure();
        argument >> time >> arguments;
        argument.endStructure();
        ++count;
    }
    argument.endArray();
    return count;
}

QStringList UDisksMock::mountPoints(const MockDrive& drive) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        Service, blockPath(drive), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    call << FilesystemInterface << QStringLiteral("MountPoints");
    const QDBusMessage reply = m_bus.connection().call(call, QDBus::Block, CallMs);
    QStringList points;
    // Keeps a failed query apart from an unmounted drive, which gives an empty list.
    if (reply.type() != QDBusMessage::ReplyMessage) return {QStringLiteral("<no reply>")};
    // Get wraps the value in a variant, and Qt leaves an array of byte arrays inside it undecoded,
    // so it is unwrapped twice and then read by hand.
    const auto argument =
        reply.arguments().at(0).value<QDBusVariant>().variant().value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QByteArray point;
        argument >> point;
        if (point.endsWith('\0')) point.chop(1);
        points << QFile::decodeName(point);
    }
    argument.endArray();
    return points;
}
