/*
 * Keeps the one shared registry, created on the first call.
 */
#include "stationfiles/MetaInfosHandOff.h"

namespace metainfos {
Registry& registry()
{
    static Registry r;
    return r;
}
}
