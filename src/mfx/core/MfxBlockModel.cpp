/*
 * Keeps what is known of the decoder's layout: a table of block ranges and a set of named CV
 * properties. The range tests tell which block a CV falls into and where that block ends, and
 * areaProperty() turns a name into the address of the member to read or write.
 * InitPrivateM4CVProperties() puts table and properties back to "absent" and must run before a new
 * layout is recorded, or entries of the last one would remain. The single properties come from one
 * macro list that is expanded here for the reset, the names and the lookup.
 */
#include "mfx/core/MfxBlockModel.h"


namespace mfx {

namespace {

// Guards every table access made through the accessors. The lower bound matters as well, since a
// negative index would become a huge one when cast to size_t.
bool validBlock(qint64 type) { return type >= 0 && type < kBlockKinds; }

// The block table's setters store decoder values unchecked; the range tests must still not
// overflow on whatever they hold.
using Wide = __int128;

// Indexed by block kind, not sorted by number: kind 1 is "01070" and kind 3 is "01080". Reordering
// the entries would assign descriptions to the wrong kinds.
const char* const kIdentifyStrings[kBlockKinds] = {"01050", "01070", "01090", "01080", "01040", "01020", "01030",
                                                   "01060", "010A0", "010B0", "010C0", "010D0", "010E0", "010F0"};

}

qint64 MfxBlockModel::GetBlockStartCV(qint64 type) const { return validBlock(type) ? pM4BlockStartCV[size_t(type)] : -1; }
qint64 MfxBlockModel::GetBlockCount(qint64 type) const { return validBlock(type) ? pM4BlockCount[size_t(type)] : 0; }
qint64 MfxBlockModel::GetBlockGroupSize(qint64 type) const { return validBlock(type) ? pM4BlockGroupSize[size_t(type)] : 0; }
qint64 MfxBlockModel::GetBlockVersion(qint64 type) const { return validBlock(type) ? pM4BlockVersionType[size_t(type)] : 1; }

void MfxBlockModel::SetBlockStartCV(qint64 type, qint64 cv)
{
    if (validBlock(type))
        pM4BlockStartCV[size_t(type)] = cv;
}

void MfxBlockModel::SetBlockCount(qint64 type, qint64 count)
{
    if (validBlock(type))
        pM4BlockCount[size_t(type)] = count;
}

void MfxBlockModel::SetBlockGroupSize(qint64 type, qint64 size)
{
    if (validBlock(type))
        pM4BlockGroupSize[size_t(type)] = size;
}

void MfxBlockModel::SetBlockVersion(qint64 type, qint64 version)
{
    if (validBlock(type))
        pM4BlockVersionType[size_t(type)] = version;
}

// With start 100 and count 5 the range is 101 to 105. An absent block, start -1 and count 0,
// contains no CV.
bool MfxBlockModel::IsInBlockRange(qint64 type, qint64 cv) const
{
    if (!validBlock(type))
        return false;
    const Wide start = pM4BlockStartCV[size_t(type)];
    return start < cv && Wide(cv) <= start + pM4BlockCount[size_t(type)];
}

// With start 100 and count 5 this is false for 104 and true for 105, the last CV, so a scan asking
// after each reply stops exactly there. It is also true for everything higher, and for an index
// outside the table it is false.
bool MfxBlockModel::IsBeyondBlockRange(qint64 type, qint64 cv) const
{
    if (!validBlock(type))
        return false;
    return Wide(cv) >= Wide(pM4BlockStartCV[size_t(type)]) + pM4BlockCount[size_t(type)];
}

QString MfxBlockModel::GetBlockIdentifyString(qint64 type)
{
    return validBlock(type) ? QString::fromLatin1(kIdentifyStrings[type]) : QString();
}

// The strings differ from each other and are equally long, so at most one can match. The
// comparison is case sensitive: "010A0" is found, "010a0" is not.
qint64 MfxBlockModel::BlockIndexOfDescription(const QString& descriptionText)
{
    for (qint64 k = 0; k < kBlockKinds; ++k)
        if (descriptionText.startsWith(QLatin1String(kIdentifyStrings[k])))
            return k;
    return -1;
}

void MfxBlockModel::SetBlockGroupCVInit(qint64 type)
{
    if (type == kBlockLegacy)
        pLegacyGroupStartCV.fill(-1);
}

// Start 1000 with count 50 gives 1023 - 1000 = 23, so the last CV is 1023. A count of 20 is
// returned unchanged.
qint64 MfxBlockModel::ClampedBlockCount(qint64 start, qint64 count)
{
    if (count <= 0 || start >= kMaxCV)
        return 0;
    // Raising the start keeps the subtraction below from overflowing on a very low value. From -1
    // the largest count is 1024, which covers CVs 0 to 1023.
    if (start < -1)
        start = -1;
    // Compares count with the room left instead of adding start and count, as that sum could
    // overflow.
    return count > kMaxCV - start ? kMaxCV - start : count;
}

void MfxBlockModel::InitPrivateM4CVProperties()
{
    for (qint64 t = 0; t < kBlockKinds; ++t) {
        SetBlockVersion(t, 1);
        SetBlockStartCV(t, -1);
        SetBlockCount(t, 0);
        SetBlockGroupSize(t, 0);
        // Does something for the legacy kind only, and is what sets its group array to -1; the
        // arrays are zero by default and 0 would not read as free.
        SetBlockGroupCVInit(t);
    }
#define MFX_RESET_PROPERTY(name) name = -1;
    MFX_AREA_CV_PROPERTIES(MFX_RESET_PROPERTY)
#undef MFX_RESET_PROPERTY
    pOffsetSensorCV.fill(-1);
    pSemaphoreServoServoCV.fill(-1);
    pSusiSlaveCV.fill(-1);
    pOffsetSensorCVCounter = 0;
    pRootBlockStartCV = 0;
    pRootBlockCount = 0;
}

// The list is built on the first call and the same object is returned from then on.
const QStringList& MfxBlockModel::areaPropertyNames()
{
#define MFX_PROPERTY_NAME(name) QStringLiteral(#name),
    static const QStringList names{MFX_AREA_CV_PROPERTIES(MFX_PROPERTY_NAME)};
#undef MFX_PROPERTY_NAME
    return names;
}

// Returns a pointer into this model, so writing through it changes the property itself. Plain
// names are compared first; what is left must have the form of an array element.
qint64* MfxBlockModel::areaProperty(const QString& name)
{
#define MFX_PROPERTY_MATCH(member)            \
    if (name == QLatin1String(#member))       \
        return &member;
    MFX_AREA_CV_PROPERTIES(MFX_PROPERTY_MATCH)
#undef MFX_PROPERTY_MATCH
    // "array(element)"
    const qsizetype open = name.indexOf(u'(');
    if (open < 0 || !name.endsWith(u')'))
        return nullptr;
    bool ok = false;
    // For "pSusiSlaveCV(1)" the bracket is at 12 and the length is 15, so one character is taken
    // from position 13: "1". Empty brackets or other text fail the conversion and give nullptr.
    const qint64 element = name.mid(open + 1, name.size() - open - 2).toLongLong(&ok);
    if (!ok || element < 0)
        return nullptr;
    const QString array = name.left(open);
    // Checks the element against the size of the array in question, as the arrays have 2, 4 or 8
    // elements.
    auto pick = [element](auto& a) -> qint64* { return element < qint64(a.size()) ? &a[size_t(element)] : nullptr; };
    if (array == QLatin1String("pLegacyGroupStartCV"))
        return pick(pLegacyGroupStartCV);
    if (array == QLatin1String("pOffsetSensorCV"))
        return pick(pOffsetSensorCV);
    if (array == QLatin1String("pSemaphoreServoServoCV"))
        return pick(pSemaphoreServoServoCV);
    if (array == QLatin1String("pSusiSlaveCV"))
        return pick(pSusiSlaveCV);
    return nullptr;
}

const qint64* MfxBlockModel::areaProperty(const QString& name) const
{
    // The cast lets both overloads share one lookup, which itself changes nothing; the result is
    // const again.
    return const_cast<MfxBlockModel*>(this)->areaProperty(name);
}

}
