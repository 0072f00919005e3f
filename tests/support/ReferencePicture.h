#pragma once

// Compares a window's picture with a reviewed reference picture kept in the
// source tree, so that a broken layout fails a test:
//
//     EXPECT_TRUE(ReferencePicture::matches(window.grab().toImage(),
//                                           ZD740_SOURCE_DIR "/tests/.../reference/about-en.png"));
//
// The comparison forgives how glyph edges are shaded: a pixel only counts as
// different when one of its colour channels lies more than `channelTolerance`
// outside the range of that channel among the pixels within `reach` of the same
// place in the other picture, checked both ways. Anti-aliased edges drawn
// lighter or darker (another gamma, another smoothing) pass that way. A widget
// that moved, was cut or hidden leaves edges with nothing like them nearby,
// and more than `maxDifferingPixels` such pixels fail. The limit is a count,
// not a share of the picture, because a moved button spoils as many pixels
// in a large window as in a small one. Glyphs of another shape or width
// (another hinting, another font) fail as well, so the references hold for
// the fonts tools/setup-debian.sh installs (DejaVu Sans, WenQuanYi Zen Hei).
//
// On a failure the actual picture and a difference picture (the actual one
// faded, differing pixels red) go to the artefacts folder, and the message
// names them. With ZD740_UPDATE_REFERENCES=1 in the environment the actual
// picture is written over the reference instead, for a layout that changed on
// purpose; look at every rewritten picture before committing it.
//
// The references are the offscreen platform's pictures (the platform ctest
// runs the tests on); under another platform nothing is compared.

#include "Artefacts.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

class ReferencePicture
{
public:
    struct Tolerance
    {
        int channelTolerance = 48;    // of 255, in any of red, green and blue
        int reach = 1;                // pixels a match may sit away
        long maxDifferingPixels = 40; // in the whole picture
    };

    static ::testing::AssertionResult matches(const QImage& actual, const QString& referencePath)
    {
        return matches(actual, referencePath, Tolerance());
    }

    static ::testing::AssertionResult matches(const QImage& actual, const QString& referencePath,
                                              const Tolerance& tolerance)
    {
        if (actual.isNull())
            return ::testing::AssertionFailure()
                   << "no picture to compare with " << qPrintable(referencePath);
        if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
            std::printf("not compared with %s on the %s platform\n", qPrintable(referencePath),
                        qPrintable(QGuiApplication::platformName()));
            return ::testing::AssertionSuccess();
        }
        const QString name = QFileInfo(referencePath).completeBaseName();
        const QString actualPath = ArtefactPath(QStringLiteral("reference-%1-actual.png").arg(name));
        const QString diffPath = ArtefactPath(QStringLiteral("reference-%1-diff.png").arg(name));
        QFile::remove(actualPath);
        QFile::remove(diffPath);

        if (qEnvironmentVariable("ZD740_UPDATE_REFERENCES") == QStringLiteral("1")) {
            QDir().mkpath(QFileInfo(referencePath).absolutePath());
            if (!actual.save(referencePath))
                return ::testing::AssertionFailure() << "cannot write " << qPrintable(referencePath);
            std::printf("reference rewritten: %s\n", qPrintable(referencePath));
            return ::testing::AssertionSuccess();
        }

        const QImage reference(referencePath);
        if (reference.isNull()) {
            actual.save(actualPath);
            return ::testing::AssertionFailure()
                   << "no reference picture " << qPrintable(referencePath) << "; this run's picture is "
                   << qPrintable(actualPath) << ": look at it and copy it there (or run with "
                   << "ZD740_UPDATE_REFERENCES=1)";
        }
        if (reference.size() != actual.size()) {
            actual.save(actualPath);
            return ::testing::AssertionFailure()
                   << "the picture is " << actual.width() << "x" << actual.height() << ", its reference "
                   << qPrintable(referencePath) << " " << reference.width() << "x" << reference.height()
                   << "; this run's picture is " << qPrintable(actualPath);
        }

        QImage diff;
        const long differing = countDifferences(actual, reference, tolerance, diff);
        if (differing <= tolerance.maxDifferingPixels)
            return ::testing::AssertionSuccess();
        actual.save(actualPath);
        diff.save(diffPath);
        const long total = long(actual.width()) * actual.height();
        return ::testing::AssertionFailure()
               << differing << " of " << total << " pixels ("
               << qPrintable(QString::number(100.0 * double(differing) / double(total), 'f', 2))
               << "%) differ from " << qPrintable(referencePath) << ", at most "
               << tolerance.maxDifferingPixels << " may; this run's picture is " << qPrintable(actualPath)
               << ", the differing pixels are red in " << qPrintable(diffPath);
    }

private:
    // The number of differing pixels of two pictures of one size; `diff`
    // becomes the actual picture faded with those pixels red.
    static long countDifferences(const QImage& actual, const QImage& reference, const Tolerance& tolerance,
                                 QImage& diff)
    {
        const QImage a = actual.convertToFormat(QImage::Format_RGB32);
        const QImage r = reference.convertToFormat(QImage::Format_RGB32);
        diff = fadedCopy(a);
        long differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                // Both ways: where a line is missing from the actual picture,
                // its background lies within the reference's line and
                // background, but the reference's line finds only background.
                if (!liesWithinNeighbourhood(a, r, x, y, tolerance) ||
                    !liesWithinNeighbourhood(r, a, x, y, tolerance)) {
                    ++differing;
                    diff.setPixel(x, y, qRgb(255, 0, 0));
                }
        return differing;
    }

    // Whether the pixel of `from` at (x, y) lies, channel by channel, within
    // the colours of the pixels of `in` near the same place (widened by the
    // tolerance): an anti-aliased glyph edge blends the colours around it, so
    // its shades fall inside that range whichever way the edge was drawn.
    static bool liesWithinNeighbourhood(const QImage& from, const QImage& in, int x, int y,
                                        const Tolerance& tolerance)
    {
        const QRgb pixel = reinterpret_cast<const QRgb*>(from.constScanLine(y))[x];
        int low[3] = {255, 255, 255};
        int high[3] = {0, 0, 0};
        for (int ny = std::max(0, y - tolerance.reach); ny <= std::min(in.height() - 1, y + tolerance.reach);
             ++ny) {
            const QRgb* line = reinterpret_cast<const QRgb*>(in.constScanLine(ny));
            for (int nx = std::max(0, x - tolerance.reach);
                 nx <= std::min(in.width() - 1, x + tolerance.reach); ++nx) {
                const int channels[3] = {qRed(line[nx]), qGreen(line[nx]), qBlue(line[nx])};
                for (int c = 0; c < 3; ++c) {
                    low[c] = std::min(low[c], channels[c]);
                    high[c] = std::max(high[c], channels[c]);
                }
            }
        }
        const int own[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
        for (int c = 0; c < 3; ++c)
            if (own[c] < low[c] - tolerance.channelTolerance || own[c] > high[c] + tolerance.channelTolerance)
                return false;
        return true;
    }

    // The actual picture in light grey, so the red differences stand out.
    static QImage fadedCopy(const QImage& picture)
    {
        QImage faded(picture.size(), QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            const QRgb* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            QRgb* out = reinterpret_cast<QRgb*>(faded.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int grey = 160 + qGray(in[x]) * 95 / 255;
                out[x] = qRgb(grey, grey, grey);
            }
        }
        return faded;
    }
};
