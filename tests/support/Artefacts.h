#pragma once

#include <QDir>
#include <QString>

// Where tests leave pictures for people to look at (screenshots of windows).
// ZD740_ARTEFACTS overrides the build's folder, so the run under a real X
// server (Xvfb) keeps its pictures apart from the offscreen run's.
inline QString ArtefactPath(const QString& name)
{
    QString folder = qEnvironmentVariable("ZD740_ARTEFACTS");
    if (folder.isEmpty())
        folder = QStringLiteral(ZD740_ARTEFACT_DIR);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}
