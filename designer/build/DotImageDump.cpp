#include "DotImageDump.h"

#include "AppPaths.h"
#include "MarkerFiles.h"

#include <QImage>
#include <atomic>

void DumpPackedBitmap(const QImage& source, const QImage& packed)
{
    if (!MarkerFiles::flags().maintenance)
        return;
    static std::atomic<int> counter{0};
    const int n = counter++;
    const QString folder = AppPaths::scratchFolder();
    // A dump that cannot be written costs the user nothing: the image is built anyway.
    source.save(folder + QStringLiteral("tempbmp%1.bmp").arg(n), "BMP");
    packed.save(folder + QStringLiteral("bmp%1.bmp").arg(n), "BMP");
}
