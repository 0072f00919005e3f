/*
 * Sets up and takes down the editor's drawing: the picture library, the canvas painter and the
 * panel text measurer. The painter and the measurer are function-local statics that live until the
 * program exits. UninstallRenderer only clears the model's slots that still point at these two.
 */
#include "RendererSetup.h"

#include "LanguageText.h"
#include "ObjectPainter.h"
#include "TCanvasPainter.h"
#include "TPanelTextMeasurer.h"

namespace {

TPanelTextMeasurer& panelMeasurer()
{
    static TPanelTextMeasurer measurer;
    return measurer;
}

} // namespace

TPictureLibrary::LoadResult InstallRenderer(const QString& libFolder)
{
    // The result is returned as loaded; painter and measurer are installed even when picture packs
    // are missing.
    const TPictureLibrary::LoadResult result = TPictureLibrary::instance().load(libFolder);
    ObjectPainter::setCurrent(&CanvasPainter());
    TextMeasurer::setCurrent(&panelMeasurer());
    return result;
}

QStringList PictureLoadMessages(const TPictureLibrary::LoadResult& result, int language)
{
    QStringList messages;
    for (const QString& path : result.missing)
        messages << LanguageText(language, 295, QStringLiteral("File not found:")) + u' ' + path;
    for (const QString& path : result.unloadable)
        messages << LanguageText(language, 293, QStringLiteral("Cannot load the resource library")) +
                        QStringLiteral("  ") + path + QStringLiteral("  ") +
                        LanguageText(language, 294, QStringLiteral("key pictures will not be shown"));
    return messages;
}

void UninstallRenderer()
{
    // Cleared only if it is still this painter, so a painter installed by other code is left in
    // place.
    if (ObjectPainter::current() == &CanvasPainter())
        ObjectPainter::setCurrent(nullptr);
    if (&TextMeasurer::current() == &panelMeasurer())
        TextMeasurer::setCurrent(nullptr);
    // Live values are dropped along with the pictures.
    CanvasPainter().ClearLiveState();
    TPictureLibrary::instance().unload();
}

TCanvasPainter& CanvasPainter()
{
    static TCanvasPainter painter;
    return painter;
}
