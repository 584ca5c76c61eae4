#include "media/DiskService.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QMap>
#include <QVariantMap>

#include "qtfiles/QtFileNames.h"

namespace {

const QString Service = QStringLiteral("org.freedesktop.UDisks2");
const QString Root = QStringLiteral("/org/freedesktop/UDisks2");
const QString BlockInterface = QStringLiteral("org.freedesktop.UDisks2.Block");
const QString FilesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString DriveInterface = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString ObjectManagerInterface = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString NotMounted = QStringLiteral("org.freedesktop.UDisks2.Error.NotMounted");
// A listing that does not come at once is not waited for: the window would freeze.
constexpr int ListingTimeoutMs = 5000;

using Interfaces = QMap<QString, QVariantMap>;
using ManagedObjects = QMap<QString, Interfaces>;

// a{oa{sa{sv}}}, read by hand: QtDBus has no type of its own for it.
ManagedObjects managedObjects(const QDBusArgument& argument) {
    ManagedObjects objects;
    // The argument is read through a moving cursor, so each begin needs its matching end at the
    // same depth. An outer entry is a path followed by a map; an inner entry is an interface name
    // followed by its properties.
    argument.beginMap();
    while (!argument.atEnd()) {
        QDBusObjectPath path;
        argument.beginMapEntry();
        argument >> path;
        // Indexing creates the entry, so an object without interfaces is still listed. The
        // reference holds because nothing else is inserted into objects while the inner map is
        // read.
        Interfaces& interfaces = objects[path.path()];
        argument.beginMap();
        while (!argument.atEnd()) {
            QString name;
            QVariantMap properties;
            argument.beginMapEntry();
            argument >> name >> properties;
            argument.endMapEntry();
            interfaces[name] = properties;
        }
        argument.endMap();
        argument.endMapEntry();
    }
    argument.endMap();
    return objects;
}

// A byte string as the service sends paths: NUL-terminated.
QByteArray withoutNul(QByteArray bytes) {
    while (bytes.endsWith('\0')) bytes.chop(1);
    return bytes;
}

QStringList mountPoints(const QVariant& value) {
    QStringList points;
    const auto argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QByteArray point;
        argument >> point;
        points << qtFileName(withoutNul(point).toStdString());
    }
    argument.endArray();
    return points;
}

// A value of another type, or a missing one, gives an empty path, which eject() checks for before
// it powers off.
QString objectPath(const QVariant& value) {
    return value.value<QDBusObjectPath>().path();
}

void describeDrive(DiskBlock& block, const QVariantMap& drive) {
    // One of the three flags is enough. A property the drive lacks reads as an invalid variant,
    // which counts as false.
    block.removable = drive.value(QStringLiteral("Removable")).toBool() ||
                      drive.value(QStringLiteral("MediaRemovable")).toBool() ||
                      drive.value(QStringLiteral("Ejectable")).toBool();
    block.canPowerOff = drive.value(QStringLiteral("CanPowerOff")).toBool();
    // The outer trim removes the joining space when one part is empty: vendor "" and model "Flash
    // Disk" give "Flash Disk". With both empty the name is empty, and Medium::name() falls back to
    // the label.
    block.driveName = (drive.value(QStringLiteral("Vendor")).toString().trimmed() +
                       QLatin1Char(' ') + drive.value(QStringLiteral("Model")).toString().trimmed())
                          .trimmed();
}

// Works from the error's name, since its message is free text meant for people.
EjectOutcome outcomeOf(const QString& error) {
    if (error == QLatin1String("org.freedesktop.UDisks2.Error.DeviceBusy"))
        return EjectOutcome::Busy;
    // A prefix, because UDisks2 has longer names that start the same way, such as
    // NotAuthorizedCanObtain and NotAuthorizedDismissed.
    if (error.startsWith(QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized")) ||
        error == QLatin1String("org.freedesktop.DBus.Error.AccessDenied"))
        return EjectOutcome::NotAuthorized;
    if (error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
        error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ||
        error == QLatin1String("org.freedesktop.DBus.Error.Disconnected"))
        return EjectOutcome::NoService;
    // Every other name ends here, including the one D-Bus gives for a call that timed out.
    return EjectOutcome::Failed;
}

}  // namespace

// The timeout given here applies to the eject calls only; the listing has its own, shorter by
// default.
DiskService::DiskService(QDBusConnection bus, int timeoutMs)
    : m_bus(std::move(bus)), m_timeoutMs(timeoutMs) {}

std::optional<std::vector<DiskBlock>> DiskService::blocks() const {
    const QDBusMessage call = QDBusMessage::createMethodCall(Service, Root, ObjectManagerInterface,
                                                             QStringLiteral("GetManagedObjects"));
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, ListingTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    const ManagedObjects objects = managedObjects(reply.arguments().at(0).value<QDBusArgument>());
    std::vector<DiskBlock> blocks;
    for (auto object = objects.begin(); object != objects.end(); ++object) {
        const Interfaces& interfaces = object.value();
        if (!interfaces.contains(BlockInterface) || !interfaces.contains(FilesystemInterface))
            continue;
        const QVariantMap block = interfaces.value(BlockInterface);
        DiskBlock found;
        found.objectPath = object.key();
        found.device = withoutNul(block.value(QStringLiteral("Device")).toByteArray());
        found.mountPoints =
            mountPoints(interfaces.value(FilesystemInterface).value(QStringLiteral("MountPoints")));
        found.label = block.value(QStringLiteral("IdLabel")).toString();
        found.fileSystem = block.value(QStringLiteral("IdType")).toString();
        found.drivePath = objectPath(block.value(QStringLiteral("Drive")));
        const auto drive = objects.constFind(found.drivePath);
        if (drive != objects.constEnd()) describeDrive(found, drive.value().value(DriveInterface));
        blocks.push_back(found);
    }
    return blocks;
}

// Unmounting writes what the system still holds of the medium and lets it go; powering the
// drive off is what the desktop's own eject adds, and a drive that cannot be powered off may be
// pulled all the same. A file system unmounted elsewhere meanwhile leaves the power-off to do.
EjectResult DiskService::eject(const DiskBlock& block) const {
    QDBusMessage unmount = QDBusMessage::createMethodCall(
        Service, block.objectPath, FilesystemInterface, QStringLiteral("Unmount"));
    unmount << QVariantMap();
    const QDBusMessage unmounted = m_bus.call(unmount, QDBus::Block, m_timeoutMs);
    if (unmounted.type() != QDBusMessage::ReplyMessage && unmounted.errorName() != NotMounted)
        return {outcomeOf(unmounted.errorName()), unmounted.errorMessage(), {}};
    if (!block.canPowerOff || block.drivePath.isEmpty()) return {EjectOutcome::Unmounted, {}, {}};

    QDBusMessage powerOff = QDBusMessage::createMethodCall(Service, block.drivePath, DriveInterface,
                                                           QStringLiteral("PowerOff"));
    powerOff << QVariantMap();
    const QDBusMessage poweredOff = m_bus.call(powerOff, QDBus::Block, m_timeoutMs);
    if (poweredOff.type() == QDBusMessage::ReplyMessage) return {EjectOutcome::PoweredOff, {}, {}};
    // Busy: another file system of the drive is still in use, so the drive is not safe to pull.
    if (outcomeOf(poweredOff.errorName()) == EjectOutcome::Busy)
        return {EjectOutcome::Busy, poweredOff.errorMessage(), {}};
    // Refused (a drive not on USB, no permission): the file system is unmounted all the same.
    return {EjectOutcome::Unmounted, poweredOff.errorMessage(), {}};
}

void DiskService::watch(QObject* receiver, const char* slot) const {
    QDBusConnection bus = m_bus;
    for (const QString& signal :
         {QStringLiteral("InterfacesAdded"), QStringLiteral("InterfacesRemoved")})
        bus.connect(Service, Root, ObjectManagerInterface, signal, receiver, slot);
    // Only the file systems' changes: a drive's other properties change often and say nothing
    // of what is mounted.
    bus.connect(Service, QString(), QStringLiteral("org.freedesktop.DBus.Properties"),
                QStringLiteral("PropertiesChanged"), {FilesystemInterface}, QString(), receiver,
                slot);
    auto* watcher =
        new QDBusServiceWatcher(Service, bus, QDBusServiceWatcher::WatchForOwnerChange, receiver);
    QObject::connect(watcher, SIGNAL(serviceOwnerChanged(QString, QString, QString)), receiver,
                     slot);
}
