/*
 * Connects three Help menu commands to the calculator windows; each handler shows its window,
 * creating it if none is open, and returns true to the menu registry.
 */
#include "windows/calculators/Calculators.h"

#include "menus/MenuRegistry.h"
#include "windows/calculators/WindowCV29.h"
#include "windows/calculators/WindowCVlongCalc.h"
#include "windows/calculators/WindowHexer.h"

namespace calculators {
void InstallMenuHandlers()
{
    menus::bindApp(QStringLiteral("HelpMenuLongAdr"), [] { WindowCVlongCalc::ShowWindow(); return true; });
    menus::bindApp(QStringLiteral("HelpMenuCV29"), [] { WindowCV29::ShowWindow(); return true; });
    menus::bindApp(QStringLiteral("HelpMenuHexToDec"), [] { WindowHexer::ShowWindow(); return true; });
}
}
