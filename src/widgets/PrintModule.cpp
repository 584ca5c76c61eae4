#include "widgets/PrintModule.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QLibrary>
#include <QStringList>

namespace {

// Where the module lives: installed, where the build put it; on Windows beside the program; in
// the build tree, where it was made.
QStringList printModulePlaces() {
    const QString own = QCoreApplication::applicationDirPath();
    return {own + "/" PRINT_MODULE_FOLDER "/" PRINT_MODULE_NAME, own + "/" PRINT_MODULE_NAME,
            PRINT_MODULE_BUILT};
}

QFunctionPointer loadFunction(const char* name) {
    for (const QString& place : printModulePlaces()) {
        QLibrary module(place);
        if (!module.load()) continue;
        if (QFunctionPointer f = module.resolve(name)) return f;
        module.unload();
    }
    return nullptr;
}

}  // namespace

// A loaded module stays for the program's life: the functions it gave out go on being called.
// Each is looked up once; one that was missing is looked for again, as a print is tried again.
QFunctionPointer printModuleFunction(const char* name) {
    static QHash<QByteArray, QFunctionPointer> found;
    const QByteArray key(name);
    if (const auto f = found.constFind(key); f != found.constEnd()) return *f;
    const QFunctionPointer f = loadFunction(name);
    if (f) found.insert(key, f);
    return f;
}

QString printModuleName() {
    return QStringLiteral(PRINT_MODULE_NAME);
}
