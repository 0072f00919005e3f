#pragma once

#include "DialogsTestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>

// The build's catalogue models and two made for the word panels, written by
// devroll-tool as a user's catalogue editor would:
// - code 26, a function-block model whose word types are the block kinds;
//   only the first kind (TOND) takes the operator's input;
// - code 40, whose first word type "A" (8 bits, registers only) is missing
//   from the graphs' list, and whose type "B" (32 bits) shows all three
//   address parts.
class WordModelsTest : public DialogsTest
{
protected:
    static constexpr int BlockModel = 26;
    static constexpr int WideModel = 40;

    WordModelsTest()
    {
        const QString drives = folder.path(QStringLiteral("plcdrives"));
        QFile::remove(drives); // the build's folder, linked in
        QDir().mkpath(drives);
        const QDir built(ShellTestFolder::binDir(QStringLiteral("plcdrives")));
        // The tests bring block models 26 and 27 of their own (27: one devroll
        // does not know), so the build's samples of those stay out; a link
        // would also let make() write through it into the build's file.
        for (const QString& name : built.entryList({QStringLiteral("*.das")}, QDir::Files))
            if (name != u"fb26.das" && name != u"fb27.das")
                QFile::link(built.filePath(name), drives + u'/' + name);
        make(QStringLiteral("fb26"), blockModel());
        make(QStringLiteral("wide40"), wideModel());
        Devroll::Getokplccount();
    }

private:
    void make(const QString& name, const QByteArray& json)
    {
        const QString source = folder.path(name + QStringLiteral(".json"));
        folder.write(name + QStringLiteral(".json"), json);
        const int result = QProcess::execute(ShellTestFolder::binDir(QStringLiteral("devroll-tool")),
                                             {QStringLiteral("make"), source, QStringLiteral("-o"),
                                              folder.path(QStringLiteral("plcdrives/")) + name + ".das"});
        EXPECT_EQ(result, 0) << name.toStdString();
    }

    static QByteArray blockModel()
    {
        QByteArray types;
        for (int kind = 0; kind < 8; ++kind) {
            types += (kind ? ",\n" : "") + QByteArrayLiteral("{\"Name\": \"K") + QByteArray::number(kind) +
                     "\", \"Code\": " + QByteArray::number(kind) +
                     ", \"ValueEditable\": " + (kind == 0 ? "1" : "0") + ", \"Parts\": [{\"MaxValue\": 99}]}";
        }
        return "{\"Captions\": [\"FB\", \"FB\", \"FB\"], \"PlcID\": 26, \"PlcIndex\": 60,\n"
               "\"BitTypes\": [{\"Name\": \"M\", \"Code\": 0, \"Parts\": [{\"MaxValue\": 99}]}],\n"
               "\"WordTypes\": [" +
               types + "]}";
    }

    static QByteArray wideModel()
    {
        return R"({"Captions": ["W", "W", "W"], "PlcID": 40, "PlcIndex": 61,
"BitTypes": [{"Name": "M", "Code": 0, "Parts": [{"MaxValue": 99}]}],
"WordTypes": [
 {"Name": "A", "Code": 0, "CountEditable": 0, "CountMax": 1, "DataBits": 8, "ForGraph": 0,
  "Parts": [{"MaxValue": 99}]},
 {"Name": "B", "Code": 1, "CountEditable": 0, "CountMin": 2, "CountMax": 2, "CountDefault": 2,
  "DataBits": 32,
  "Parts": [{"MaxValue": 999}, {"Editable": 1, "Visible": 1, "MaxValue": 15},
            {"Editable": 1, "Visible": 1, "MaxValue": 7}]}
]})";
    }
};
