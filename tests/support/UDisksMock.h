#pragma once
// A private D-Bus bus for one test program, and on it a mock of the desktop's disk service
// (UDisks2) made of python-dbusmock's generic objects. Both processes start with the object and
// end with it; every wait has a time limit, so a missing tool fails the test instead of
// hanging it.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when the bus runs; otherwise why it does not.
    const QString& error() const { return m_error; }
    const QString& address() const { return m_address; }
    QDBusConnection connection() const;

private:
    QProcess m_daemon;
    QString m_address;
    QString m_connectionName;
    QString m_error;
};

// A USB stick or another drive, with one file system on it.
struct MockDrive {
    QString name{};  // the object's last path component: "sdb1" names the block
    QByteArray device{};
    QString mountPoint{};  // empty: not mounted
    QString label{};
    QString fileSystem = QStringLiteral("vfat");
    bool removable = true;
    bool ejectable = false;
    bool canPowerOff = true;
    QString vendor = QStringLiteral("Acme");
    QString model = QStringLiteral("Stick");
    QString connectionBus = QStringLiteral("usb");  // the service powers off only USB drives
    bool busy = false;  // a program holds a file on it: the unmount is refused as "target is busy"
    // The D-Bus error the call answers with instead of the service's own answer; empty for none.
    QString unmountError{};
    QString powerOffError{};
};

class UDisksMock {
public:
    explicit UDisksMock(PrivateBus& bus);
    ~UDisksMock();

    // Empty when the mock runs; otherwise why it does not.
    const QString& error() const { return m_error; }
    // Removes every drive.
    void reset();
    // Plugs the drive in, announced as the service announces a new object.
    void add(const MockDrive& drive);
    // Pulls the drive out: its objects go, announced.
    void pull(const MockDrive& drive);
    // Unmounts the drive's file system as another program would, through the service.
    bool unmount(const MockDrive& drive);
    // How often the method was called on the drive's block (Unmount) or drive (PowerOff).
    int calls(const MockDrive& drive, const QString& method) const;
    // The block's mount points now: an unmount empties them.
    QStringList mountPoints(const MockDrive& drive) const;

    static QString blockPath(const MockDrive& drive);
    static QString drivePath(const MockDrive& drive);

private:
    bool mockCall(const QString& path, const QString& method, const QVariantList& arguments) const;
    void announce(const QString& signal, const QString& path, const QStringList& interfaces) const;

    PrivateBus& m_bus;
    QProcess m_mock;
    QString m_error;
};
