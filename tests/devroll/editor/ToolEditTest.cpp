// devroll-tool edit opens the editor's window on its own under the
// offscreen platform.

#include "Artefacts.h"
#include "DasFile.h"
#include "GbkCodec.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ToolEdit, OpensTheWindowOnAFolder)
{
    QTemporaryDir dir;
    TZd740drive record;
    record.PlcID = 25;
    record.Captions = {GbkCodec::fromUnicode("新机型"), "a", "a"};
    ASSERT_TRUE(DasFile::write(record, dir.filePath("m25.das")).ok);
    const QString picture = ArtefactPath("devroll_editor_tool_edit.png");
    // Removed first, so a picture left from an earlier run cannot pass the check below.
    QFile::remove(picture);

    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the window open with no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    tool.setProcessEnvironment(env);
    tool.start(DEVROLL_TOOL, {"edit", dir.path(), "--screenshot", picture});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    EXPECT_FALSE(QImage(picture).isNull());

    tool.start(DEVROLL_TOOL, {"edit", dir.path(), "extra"});
    ASSERT_TRUE(tool.waitForFinished(60000));
    // One argument more than the edit command takes makes the tool end with exit code 2.
    EXPECT_EQ(tool.exitCode(), 2);
}
