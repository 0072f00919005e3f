/*
 * Scans 1..255 upward for the first number the project reports free.
 */
#include "TFormScreenNumbers.h"

#include "TProgramObj.h"

std::optional<int> TFormScreenNumbers::firstFree(const TProgramObj& project)
{
    for (int n = First; n <= Last; ++n)
        if (project.IsScreenNoFree(n))
            return n;
    return std::nullopt;
}
