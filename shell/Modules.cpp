#include "Modules.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <cstring>
#include <dlfcn.h>
#include <map>
#include <string>

namespace korvan {

namespace {

struct Modules {
    std::map<std::string, ModuleEntry> linked;
    std::map<std::string, const ModuleHeader*> loaded;
};

Modules& modules()
{
    static Modules m;
    return m;
}

void say(const QString& text)
{
    if (ModuleMessage& message = moduleMessage())
        message(text);
}

// Why the file cannot be taken, or empty where its table is good.
QString refusal(const QString& file, const char* name, const ModuleHeader** table)
{
    // All of its symbols bound now, none of them offered to what is loaded
    // later: a module that cannot be bound whole is not loaded at all.
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return QObject::tr("%1 cannot be loaded: %2").arg(file, QString::fromLocal8Bit(dlerror()));
    const std::string symbol = std::string(name) + "_module";
    const auto entry = reinterpret_cast<ModuleEntry>(dlsym(handle, symbol.c_str()));
    const ModuleHeader* header = entry ? entry() : nullptr;
    if (!header || !header->build) {
        dlclose(handle);
        return QObject::tr("%1 is not a module of Korvan.").arg(file);
    }
    if (std::strcmp(header->build, moduleBuild()) != 0) {
        const QString other = QString::fromUtf8(header->build);
        dlclose(handle);
        return QObject::tr("%1 is of another build of Korvan (%2) than this program (%3).")
            .arg(file, other, QString::fromUtf8(moduleBuild()));
    }
    // Kept loaded until the program ends: its windows and their classes live
    // as long.
    *table = header;
    return {};
}

} // namespace

const char* moduleBuild() { return KORVAN_MODULE_BUILD; }

ModuleMessage& moduleMessage()
{
    static ModuleMessage message = [](const QString& text) {
        qWarning("%s", qPrintable(text));
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QMessageBox::warning(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(),
                                 text);
    };
    return message;
}

void linkModule(const char* name, ModuleEntry entry) { modules().linked[name] = entry; }

QStringList moduleFiles(const char* name)
{
    // The program's own folder, as the system started it (links resolved),
    // never the working folder.
    const QDir program(QCoreApplication::applicationDirPath());
    const QString file = QStringLiteral("/%1.so").arg(QLatin1String(name));
    return {QDir::cleanPath(program.absoluteFilePath(QStringLiteral(KORVAN_MODULES_FROM_PROGRAM) + file)),
            QDir::cleanPath(program.absoluteFilePath(QStringLiteral("lib/korvan") + file))};
}

const ModuleHeader* loadedModule(const char* name)
{
    const auto found = modules().loaded.find(name);
    return found == modules().loaded.end() ? nullptr : found->second;
}

const ModuleHeader* loadModule(const char* name, const QString& use)
{
    if (const ModuleHeader* table = loadedModule(name))
        return table;
    Modules& m = modules();
    if (const auto linked = m.linked.find(name); linked != m.linked.end())
        return m.loaded[name] = linked->second();
    const QStringList files = moduleFiles(name);
    for (const QString& file : files) {
        // A relative folder would be the working folder's.
        if (!QFileInfo(file).isAbsolute() || !QFileInfo::exists(file))
            continue;
        const ModuleHeader* table = nullptr;
        const QString why = refusal(file, name, &table);
        if (!why.isEmpty()) {
            say(QObject::tr("%1 cannot be opened: %2").arg(use, why));
            return nullptr;
        }
        return m.loaded[name] = table;
    }
    say(QObject::tr("%1 cannot be opened: its module %2 is in neither %3 nor %4. "
                    "Installing Korvan again puts it back.")
            .arg(use, QFileInfo(files[0]).fileName(), QFileInfo(files[0]).path(), QFileInfo(files[1]).path()));
    return nullptr;
}

} // namespace korvan
