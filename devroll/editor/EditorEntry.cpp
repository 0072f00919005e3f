/*
 * Runs the catalogue editor through one C entry point. It checks for a widget application, asks
 * for the access code and finds the owner window, then builds a catalogue and the editor dialog
 * and runs the dialog modally. The editorOpen flag refuses a second call while the first editor's
 * event loop runs.
 */
#include "EditorEntry.h"

#include "Catalogue.h"
#include "TFormdevrollsetplcfile.h"

#include <QApplication>
#include <QInputDialog>

namespace {

// Guards against accidental edits only: anyone can read it here.
const QString AccessCode = QStringLiteral("583");

bool editorOpen = false;

bool AccessGranted(QWidget* owner)
{
    bool ok = false;
    const QString code = QInputDialog::getText(owner, QStringLiteral("输入密码"), QStringLiteral("密码"),
                                               QLineEdit::Password, QStringLiteral("********"), &ok);
    return ok && code == AccessCode;
}

} // namespace

extern "C" __attribute__((visibility("default"))) int devroll_editor_run(int32_t lang, intptr_t owner,
                                                                         const char* folder)
{
    if (editorOpen || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return 0;
    try {
        QWidget* parent = owner ? QWidget::find(WId(owner)) : nullptr;
        if (!AccessGranted(parent))
            return 0;
        editorOpen = true;
        Catalogue catalogue;
        TFormdevrollsetplcfile form(catalogue, QString::fromUtf8(folder), parent);
        form.SetLang(lang);
        form.setWindowState(Qt::WindowMaximized);
        form.exec();
        editorOpen = false;
        return 1;
    } catch (...) {
        editorOpen = false;
        return 0;
    }
}
