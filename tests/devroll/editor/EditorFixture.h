/*
 * Test base that builds the catalogue editor window over a temporary folder and replaces its
 * question and message prompts with lambdas. The lambdas record each prompt as caption|text, and
 * questions get the value of answer. Tests find controls by object name, on the page shown or on
 * the whole form, and read saved files back as JSON through the external dump tool. A test can
 * call Open again to drop the window and catalogue and start over on the same folder, as a user
 * reopening the editor would.
 */
#pragma once

#include "Catalogue.h"
#include "EditorPrompts.h"
#include "TCtrlTree.h"
#include "TEditorPage.h"
#include "TFormdevrollsetplcfile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// The editor on a scratch catalogue folder, with its questions answered and
// its messages recorded instead of shown.
class EditorFixture : public ::testing::Test
{
protected:
    void SetUp() override { Open(); }

    // A fresh window (and list) on the same folder, as reopening the editor.
    void Open()
    {
        // The old form is released before the catalogue it was built on is replaced, so it never
        // outlives that catalogue.
        form.reset();
        catalogue = std::make_unique<Catalogue>();
        form = std::make_unique<TFormdevrollsetplcfile>(*catalogue, dir.path());
        EditorPrompts prompts;
        // The lambdas capture this, so a later change to answer, or clearing asked or told, takes
        // effect without reopening.
        prompts.ask = [this](const QString& caption, const QString& text) {
            asked << caption + u'|' + text;
            return answer;
        };
        prompts.tell = [this](const QString& caption, const QString& text) {
            told << caption + u'|' + text;
        };
        form->SetPrompts(prompts);
        form->resize(1180, 780);
        form->show();
        // A fatal failure here returns only from Open: inside SetUp it stops the test body from
        // running, but a test that reopens carries on with its own steps.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void Select(const QString& path) { ASSERT_TRUE(form->SelectPath(path)) << path.toStdString(); }

    template <typename T = QWidget> T* Control(const QString& name) const
    {
        // Only the page currently shown is searched, so a name used on several pages resolves to
        // this page's control; a missing control records a failure and returns null.
        T* control = form->CurrentPage()->findChild<T*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }

    void Click(const QString& name) const
    {
        // Buttons are looked up across the whole form, not just the current page, so toolbar
        // buttons outside the pages are found too.
        auto* button = form->findChild<QAbstractButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        button->click();
    }

    // "更改" of the page shown.
    void Change() const { Control<QAbstractButton>(QStringLiteral("ButtonChange"))->click(); }

    QString Output() const;
    QString FilePath(const QString& driveFile) const
    {
        // A catalogue file is the driver file name plus .das, stored in the scratch folder.
        return dir.filePath(driveFile + QStringLiteral(".das"));
    }

    // devroll-tool dump of a catalogue file.
    static QJsonObject Dump(const QString& path)
    {
        QProcess tool;
        tool.start(QStringLiteral(DEVROLL_TOOL), {QStringLiteral("dump"), path});
        // Waits up to 60 seconds; a nonzero exit prints the tool's stderr, and output that is not
        // valid JSON yields an empty object.
        EXPECT_TRUE(tool.waitForFinished(60000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(tool.readAllStandardOutput()).object();
    }

    QTemporaryDir dir;
    std::unique_ptr<Catalogue> catalogue;
    std::unique_ptr<TFormdevrollsetplcfile> form;
    // Every ask prompt returns this value; true approves saves and deletions until a test sets it
    // otherwise.
    bool answer = true;
    QStringList asked;
    QStringList told;
};
