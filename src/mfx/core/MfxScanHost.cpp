/*
 * Pairs block indexes with read selections and keeps no state. MfxStructureRead::ReadBoxTicked
 * repeats the same grouping, such as 4 to 6 under function mapping, so a change to one grouping
 * must be made in both.
 */
#include "mfx/core/MfxScanHost.h"

namespace mfx {

ReadSelection ReadSelectionForBlock(qint64 k)
{
    switch (k) {
    case 0: return ReadSelection::ReadMotorElements;
    case 1: return ReadSelection::ReadLegacyElements;
    case 2: return ReadSelection::ReadMiscElements;
    case 3: return ReadSelection::ReadSoundElements;
    case 4:
    case 5:
    case 6: return ReadSelection::ReadFuncMapElements;
    case 7: return ReadSelection::ReadOutputConfigElements;
    case 8: return ReadSelection::ReadSpieleweltSim;
    case 9:
    case 10: return ReadSelection::ReadSemaphoreKonfig;
    case 11:
    case 12:
    case 13: return ReadSelection::ReadTelemetrieInfos;
    default: return ReadSelection::ReadBasicM4LocoValues;
    }
}

}
