/*
 * Finds the folder holding this library, loads the editor library from it with dlopen, resolves
 * its run function, and calls it only while a widget-based Qt application is running. A run result
 * of exactly 1 means the editor was shown.
 */
#include "EditorLoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <dlfcn.h>

namespace {

using RunEditor = int (*)(std::int32_t, intptr_t, const char*);

// The folder of the library this code is part of (libdevroll.so).
QString OwnFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&OwnFolder), &info) || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

RunEditor LoadEditor()
{
    // The lambda runs once per process, so a failed load is reported once and every later call
    // reuses the null result without retrying.
    static RunEditor run = [] {
        const QString path = OwnFolder() + QStringLiteral("/libdevroll_editor.so");
        void* library = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            std::fprintf(stderr, "devroll: the catalogue editor cannot be loaded: %s\n", dlerror());
            return RunEditor(nullptr);
        }
        return reinterpret_cast<RunEditor>(dlsym(library, "devroll_editor_run"));
    }();
    return run;
}

} // namespace

bool EditorLoader::Run(std::int32_t lang, intptr_t owner, const QString& folder)
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (!app || !app->inherits("QApplication"))
        return false;
    const RunEditor run = LoadEditor();
    return run && run(lang, owner, folder.toUtf8().constData()) == 1;
}
