#pragma once

#include "Devroll.h"
#include "MarkerFiles.h"
#include "ShellTestFolder.h"

#include <gtest/gtest.h>

// A program folder with the build's fonts, pictures, catalogue models and
// the chosen language files, made before devroll looks for its models.
class DialogsTest : public ::testing::Test
{
protected:
    explicit DialogsTest(const QStringList& langFiles = {}) : folder(langFiles)
    {
        qputenv("ZD740_PROGRAM_FOLDER", folder.path().toLocal8Bit());
        Devroll::Getokplccount();
        saved = MarkerFiles::flags();
    }
    ~DialogsTest() override
    {
        MarkerFiles::setFlags(saved);
        qunsetenv("ZD740_PROGRAM_FOLDER");
        Devroll::Getokplccount();
    }

    ShellTestFolder folder;
    MarkerFiles::Flags saved;
};

// The same in language 1 (Chinese), whose texts the panel draws in its own
// characters of 8 x 16 dots a byte: text widths are exact.
class ChineseDialogsTest : public DialogsTest
{
protected:
    ChineseDialogsTest() : DialogsTest({QStringLiteral("Lang001.dat")})
    {
        folder.setLanguage(1);
        TLanguage::Load();
    }
};
