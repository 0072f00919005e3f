#include "TProjectSnapshot.h"

#include "TBinaryReader.h"
#include "TBinaryWriter.h"
#include "TProgramObj.h"

QByteArray TakeProjectSnapshot(TProgramObj& project)
{
    // Saving records the current format version; a snapshot must not change
    // what the project says about the file it came from.
    const double formatVersion = project.FormatVersion;
    TBinaryWriter out;
    project.SaveToStream(out);
    project.FormatVersion = formatVersion;
    return out.data();
}

void RestoreProjectSnapshot(TProgramObj& project, const QByteArray& snapshot)
{
    const double formatVersion = project.FormatVersion;
    TBinaryReader in(snapshot, QStringLiteral("undo"));
    project.LoadFromStream(in);
    project.FormatVersion = formatVersion;
    if (project.objectContext().plcCode != project.PlcCode)
        project.setObjectContext(project.objectContext());
    project.Modified = true;
}
