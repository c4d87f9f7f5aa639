/*
 * Holds one store pointer it does not own; register before calling settings().
 */
#include "common/Settings.h"

#include <QtGlobal>

namespace {
AppSettings* gStore = nullptr;
}

AppSettings& settings()
{
    Q_ASSERT(gStore);
    return *gStore;
}

void setSettingsStore(AppSettings* store)
{
    gStore = store;
    setBaseSettingsStore(store);
}
