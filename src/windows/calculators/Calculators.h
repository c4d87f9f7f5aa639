#pragma once

namespace calculators {
// Binds the Help menu's items that open the address, CV #29 and hex calculators.
void InstallMenuHandlers();
}
