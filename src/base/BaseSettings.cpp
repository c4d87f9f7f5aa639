/*
 * Keeps one unowned pointer, which must be set before baseSettings() runs.
 */
#include "base/BaseSettings.h"

namespace {
BaseSettings* gStore = nullptr;
}

BaseSettings& baseSettings()
{
    Q_ASSERT(gStore);
    return *gStore;
}

void setBaseSettingsStore(BaseSettings* store)
{
    gStore = store;
}
