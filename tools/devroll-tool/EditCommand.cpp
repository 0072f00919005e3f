/*
 * Shows the catalogue editor for a folder, maximized for normal use, or only long enough to save a
 * screenshot of it and then close.
 */
#include "EditCommand.h"

#include "Catalogue.h"
#include "TFormdevrollsetplcfile.h"

#include <QTimer>
#include <cstdio>

int EditCommand::Run(const QString& folder, const QString& screenshot)
{
    Catalogue catalogue;
    TFormdevrollsetplcfile form(catalogue, folder);
    int result = 0;
    if (!screenshot.isEmpty()) {
        // The zero-delay timer fires once exec has started the event loop after show; result is
        // captured by reference and stays valid because exec blocks until close.
        QTimer::singleShot(0, &form, [&] {
            if (!form.grab().save(screenshot)) {
                std::fprintf(stderr, "devroll-tool: %s cannot be written\n", screenshot.toUtf8().constData());
                result = 1;
            }
            form.close();
        });
        form.show();
    } else {
        form.setWindowState(Qt::WindowMaximized);
    }
    form.exec();
    return result;
}
