#pragma once
#include <QString>
#include <QtGlobal>
#include <vector>

#include "mfx/core/MfxPanelCall.h"

// What a group type byte means in each block: the name and size the directory row shows, the
// area CV property that records where the group lies, and which panel boxes it arms. The meaning
// of a byte depends on the block it was read in and, for a few types, on the block's version.
namespace mfx {

class MfxBlockModel;

// What one group type byte at one CV comes to, with everything resolved for that CV.
struct GroupEntry {
    // False: the block does not know the byte; the row gets "unknown", an empty size and -1.
    bool known = false;
    QString name;
    // The sound block names its volume group in the user's language: `name` then holds the
    // English word, and the caller asks for the localised one.
    bool nameIsVolumePhrase = false;
    QString sizeText;
    qint64 byteCount = -1;
    // The area CV property to set ("pMotorTypeCV", or an array element "pSusiSlaveCV(1)"); empty
    // for none. Set before any panel call, as the panels read it back.
    QString property;
    qint64 propertyValue = -1;
    // The sensor inputs count what they recorded.
    bool advanceSensorCounter = false;
    std::vector<PanelCall> calls;
};

// The entry for type byte `type` read at index 0 of `cv`, a CV of block index `block`, found at
// row `rowIndex` of that block's directory list. Reads the block version, the block's start CV
// and the legacy and sensor bookkeeping from `model`, and changes nothing.
GroupEntry LookupGroup(qint64 block, qint64 type, qint64 cv, qint64 rowIndex, const MfxBlockModel& model);

// "1 Byte", "2 Bytes", ...
QString SizeText(qint64 byteCount);

// The root CVs: the property a group type sets (empty for none, also for "Blocks") and the
// name the root rows get once the root scan is done ("unknown" for a byte outside 16 to 27).
QString RootGroupProperty(qint64 type);
QString RootGroupName(qint64 type);

// "16 (10h)": a type byte in decimal and upper-case hexadecimal.
QString TypeByteText(qint64 value);

}
