/*
 * Decides what the function-mapping page shows and where a received byte belongs, without keeping
 * any state. The functions are tied together by the popup's row number: DecoderTypePopupRows fixes
 * which family stands in which row, and the switches in MappingLayoutFor and MappingByteTargetFor
 * rely on those numbers. Whoever adds or moves a popup row has to change both switches as well.
 */
#include "mfx/core/values/FuncMappingValues.h"

namespace mfx {

DecoderTypePopup DecoderTypePopupRows(const QString& heading, qint64 version, int remembered, qint64 manufacturer)
{
    DecoderTypePopup p;
    // Heading and separator take rows 0 and 1, so the decoder families start at row 2.
    p.rows << heading << QStringLiteral("-");
    if (version == 2) {
        p.rows << QStringLiteral("Mrkl. mLD3/mSD3 M4 (64 Func.)") << QStringLiteral("LokSnd 5 M4 (32 Func.)")
               << QStringLiteral("Zimo MS450P22 M4 (32 Func.)");
    } else {
        p.rows << QStringLiteral("LoPi 2/3 M4") << QStringLiteral("Mrkl. M4 (2010)") << QStringLiteral("LokSnd 3 M4")
               << QStringLiteral("Mrkl. Snd M4 (2010)") << QStringLiteral("Mrkl. SUSI/TELEX M4 (2012)")
               << QStringLiteral("Mrkl. Spielewelt M4 (2014)") << QStringLiteral("LokSnd 4 M4") << QStringLiteral("-")
               << QStringLiteral("Mrkl. mLD1/mSD1 M4 (16 Func.)");
    }
    // The popup has 5 rows for version 2 and 11 otherwise. A remembered row 10 therefore does not
    // survive a change to version 2, and the manufacturer decides instead. A negative one still
    // counts as remembered and selects nothing.
    if (remembered < p.rows.size()) {
        p.selected = remembered < 0 ? -1 : remembered;
    } else if (version == 2) {
        // In decimal these are 131, 151 and 145.
        switch (manufacturer) {
        case 0x83: p.selected = 2; break;
        case 0x97: p.selected = 3; break;
        case 0x91: p.selected = 4; break;
        default: p.selected = 0; break;
        }
    } else {
        p.selected = 0;
    }
    return p;
}

bool MappingButtonsEnabled(int listIndex, int rowCount)
{
    return listIndex >= 2 && listIndex < rowCount;
}

MappingLayout MappingLayoutFor(qint64 version, int listIndex)
{
    MappingLayout l;
    l.grid64 = version == 2;
    auto lopi = [&l](qint64 code) {
        l.columns = MappingLayout::Columns::LoPi;
        l.code = code;
    };
    switch (listIndex) {
    case 2:
    case 3:
    case 4:
        // The 64-line families share one drawing; only the 16-line grid has column layouts.
        if (version != 2)
            lopi(listIndex == 2 ? 0 : listIndex == 3 ? 11 : 1);
        break;
    case 5:
    case 6: lopi(12); break;
    case 7: lopi(24); break;
    case 8: lopi(2); break;
    default:
        if (version != 2) {
            // Rows without a layout of their own, such as the heading, the second separator (row
            // 9) or no row at all, are moved to row 10. Row 10 itself lands here too and stays
            // put.
            if (listIndex != 10)
                l.moveTo = 10;
            l.columns = MappingLayout::Columns::MSD;
            l.code = 23;
        }
        break;
    }
    return l;
}

MappingGeometry MappingGeometryFor(bool grid64, int basicLeft, int pageWidth)
{
    MappingGeometry g;
    g.basicWidth = grid64 ? 240 : 224;
    g.basicScrollBar = grid64;
    // With basicLeft 10 and a page 600 wide, the 64-line grid starts at 10 + 240 + 9 = 259 and is
    // 600 - 259 - 9 = 332 wide.
    g.gridLeft = basicLeft + g.basicWidth + 9;
    g.gridWidth = qMax(0, pageWidth - g.gridLeft - 9);
    return g;
}

qint64 MappingListTextSize(qint64 baseSize)
{
    // Below 6 points the grids' check marks and digits run together; above 40 a row no longer
    // fits the page.
    return qBound(qint64(6), baseSize - 1, qint64(40));
}

QString MappingLineLabel(const QString& name, const QString& fahrt, const QString& stand)
{
    if (name == QLatin1String("Drive"))
        return fahrt;
    if (name == QLatin1String("Stand"))
        return stand;
    return name;
}

MappingByteTarget MappingByteTargetFor(qint64 version, int listIndex, bool in16, bool in64)
{
    using List = MappingByteTarget::List;
    // Each grid counts only for its own block version; a CV without a line there belongs to the
    // basic function list, whatever decoder type is chosen.
    const bool found = (version == 1 && in16) || (version == 2 && in64);
    if (!found)
        return {List::Basic, 0};
    switch (listIndex) {
    case 2:
    case 3:
    case 4:
        if (version == 2)
            return {List::Grid64, 0};
        // The codes here and below equal those MappingLayoutFor gives for the same rows, so a byte
        // is placed by the column layout on show. Change them together.
        return {List::Grid16, listIndex == 2 ? 0 : listIndex == 3 ? 11 : 1};
    case 5:
    case 6: return {List::Grid16, 12};
    case 7: return {List::Grid16, 24};
    case 8: return {List::Grid16, 2};
    case 10: return {List::Grid16, 23};
    // Without a chosen family the meaning of the byte's bits is open, so it is dropped.
    default: return {List::Drop, 0};
    }
}

}
