// The file names of the built-in menu text sets.

#include "TextSetFiles.h"

#include "TempProgramFolder.h"

#include <gtest/gtest.h>

TEST(TextSetFiles, ALanguageNumberNamesItsSetAndEveryOtherNumberTheUserSet)
{
    const std::pair<int, const char*> cases[] = {
        {1, "Imm_menu1.dat"},    {3, "Imm_menu3.dat"},   {99, "Imm_menu99.dat"},   {0, "defaultimm.dat"},
        {100, "defaultimm.dat"}, {-1, "defaultimm.dat"}, {1000, "defaultimm.dat"},
    };
    for (const auto& [n, name] : cases)
        EXPECT_EQ(TextSetFiles::FileName(n), QLatin1String(name)) << n;
}

TEST(TextSetFiles, TheUserSetLiesInTheDataFoldersLib)
{
    TempProgramFolder folder;
    EXPECT_EQ(TextSetFiles::UserSetPath(), folder.path("lib/defaultimm.dat"));
    // An existing file keeps its own spelling of the name.
    folder.touch("LIB/Imm_Menu3.DAT");
    EXPECT_EQ(TextSetFiles::Path(folder.path("LIB"), 3), folder.path("LIB/Imm_Menu3.DAT"));
}
