// The root information values: the version chain and the name, user and symbol groups.
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxValueText.h"
#include "platform/PureHelpers.h"

namespace mfx {

namespace {
// The values index both kGroups and the props array in versionGroupOf, so the three must keep the
// same order.
enum Group { kProduct, kProduction, kBootcode, kApplcode, kProtocol, kGroup, kAuth, kHardcode };
struct GroupInfo {
    int row;
    int last;    // the group's last index: the byte that completes it
};
// Rows follow the labels of the version list, not the enum order: kHardcode is row 5 although its
// group is read last. Each last index must equal the byte count requested for that group,
// otherwise its completing byte never comes and the chain stalls.
const GroupInfo kGroups[] = {{0, 8}, {2, 8}, {3, 8}, {4, 8}, {6, 5}, {7, 4}, {8, 8}, {5, 12}};

// The decoder's text up to its first NUL, read as UTF-8; bytes that are not UTF-8 are shown
// as replacement characters instead of being trusted.
QString decoderText(const QByteArray& bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}
}

void MfxStructureRead::SetActualDecoderManufacturer(qint64 id)
{
    // An id of 0 changes nothing, so an empty manufacturer cell, which converts to 0, keeps the id
    // known before.
    if (id >= 1)
        pActualDecoderManID = id;
    else if (id < 0)
        pActualDecoderManID = -1;
}

void MfxStructureRead::ClearAllTargetCVInputFields()
{
    target = Target{};
}

// Takes off whole years, then whole months, and drops the time of day. For 2678400 seconds,
// January's 31 days use up everything, leaving 0 in February: "2000.02.01".
QString MfxStructureRead::SecondsSince2000ToDate(double seconds)
{
    qint64 year = 2000;
    double rest = seconds;
    // A 32-bit count of seconds reaches only to the 22nd century; the bound keeps nonsense
    // input from looping for long.
    while (year < 100000) {
        const double len = PureHelpers::gmIsLeapYear(year) ? 31622400.0 : 31536000.0;
        // The strict comparison sends a rest of exactly one year on to 1 January of the next.
        if (rest < len)
            break;
        rest -= len;
        ++year;
    }
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int month = 1;
    // December needs no test, because the year loop normally leaves less than a year.
    while (month < 12) {
        const int d = month == 2 && PureHelpers::gmIsLeapYear(year) ? 29 : days[month - 1];
        if (rest < d * 86400.0)
            break;
        rest -= d * 86400.0;
        ++month;
    }
    const qint64 day = qint64(rest / 86400.0) + 1;
    return QStringLiteral("%1.%2.%3").arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

// Returns the Group value for a CV, or -1. A group the decoder lacks is stored as a negative CV,
// and the first test keeps it from matching.
int MfxStructureRead::versionGroupOf(qint64 cv) const
{
    const qint64 props[] = {model.pRootProduktCV, model.pRootProductionCV, model.pRootBootcodeCV,
                            model.pRootApplcodeCV, model.pRootProtocolCV,   model.pRootGroupCV,
                            model.pRootAuthCV,     model.pRootGPProductCV};
    for (int g = 0; g < 8; ++g)
        if (props[g] >= 0 && props[g] == cv)
            return g;
    return -1;
}

// Takes one byte of an answer. Version bytes are kept in list cells and name or user bytes in a
// buffer until the group's last index arrives; target bytes are shown as they come.
void MfxStructureRead::SetMFXFirmwareValue(qint64 cv, qint64 index, qint64 value)
{
    if (const int g = versionGroupOf(cv); g >= 0) {
        MfxListRows& list = ListboxM4VersionStrings;
        const GroupInfo gi = kGroups[g];
        // The product group keeps its bytes in row 0 but writes its product number to row 1, so
        // both rows must exist.
        const int highestRow = g == kProduct ? 1 : gi.row;
        if (list.rowCount() <= highestRow || index < 1 || index > gi.last)
            return;
        // Columns 1 and 2 are kept for the composed text, so byte 1 goes to column 3 and byte 8 to
        // column 10.
        list.setCellText(gi.row, int(index) + 2, QString::number(value));
        emit changed();
        // Only the last index is checked, not whether the earlier bytes came. A missing one leaves
        // its cell empty after the clearing at the chain's start, and counts as 0 in the sums.
        if (index == gi.last)
            composeFirmwareGroup(g);
        return;
    }
    if (model.pRootNameCV >= 0 && cv == model.pRootNameCV) {
        if (index < 1)
            return;
        const QByteArray b(1, char(value));
        // Index 1 starts a new buffer, which drops what an unfinished read left behind.
        if (index == 1)
            pRootIncomingStringName = b;
        else
            pRootIncomingStringName = PureHelpers::gmSetMidB(pRootIncomingStringName, qMin<qint64>(index, 63), b);
        // The name is requested as 16 bytes, so the text is decoded once, when the last one is in;
        // decoding earlier could cut a multi-byte character.
        if (index >= 16) {
            rootInfoName = decoderText(pRootIncomingStringName);
            mappingDecoderName = rootInfoName;
            pRootIncomingStringName.clear();
            DisableChasingArrowAndCancelButton();
        }
        emit changed();
        return;
    }
    if (model.pRootUserCV >= 0 && cv == model.pRootUserCV) {
        if (index < 1)
            return;
        // Each byte lands at its own index; appending first would shift every later byte by
        // one whenever a byte was missing.
        const QByteArray b(1, char(value));
        if (index == 1)
            pRootIncomingStringUser = b;
        else
            pRootIncomingStringUser = PureHelpers::gmSetMidB(pRootIncomingStringUser, qMin<qint64>(index, 63), b);
        if (index >= 16) {
            rootInfoUser = decoderText(pRootIncomingStringUser);
            pRootIncomingStringUser.clear();
            DisableChasingArrowAndCancelButton();
        }
        emit changed();
        return;
    }
    if (model.pRootTargetCV >= 0 && cv == model.pRootTargetCV)
        rootTargetValue(index, value);
}

void MfxStructureRead::rootTargetValue(qint64 index, qint64 value)
{
    const QString text = QString::number(value);
    // Rebuilt after each of bytes 6 to 8, so the article number is provisional until byte 8.
    auto article = [this] { target.article = ArticleNumberText(target.cs2[1], target.cs2[2], target.cs2[3]); };
    switch (index) {
    case 1: target.ms1 = value % 2 == 1; break;
    case 2: target.ms1Symbol = text; break;
    case 3:
        // 0 and 32 have fixed choices; another value selects the third and is shown as a number.
        target.esuKind = value == 0 ? 0 : value == 32 ? 1 : 2;
        target.esuIdx3 = target.esuKind == 2 ? text : QString();
        break;
    case 4: target.esuSymbol = text; break;
    case 5: {
        static const qint64 ids[] = {85, 131, 145, 151, 162};
        // Reset first, so that a manufacturer not in ids leaves no row selected.
        target.manufacturerRow = -1;
        for (int r = 0; r < 5; ++r)
            if (ids[r] == value)
                target.manufacturerRow = r;
        target.cs2[0] = text;
        SetActualDecoderManufacturer(value);
        break;
    }
    case 6: case 7: case 8:
        target.cs2[size_t(index - 5)] = text;
        article();
        // The target group is requested as 8 bytes, so this one ends the busy state.
        if (index == 8)
            DisableChasingArrowAndCancelButton();
        break;
    default: return;
    }
    emit changed();
}

// Turns a completed group's cells into display text, then queues the request for the next group.
// The order is product, production, bootcode, applcode, protocol, group, auth if present,
// hardcode; a missing next group ends the chain.
void MfxStructureRead::composeFirmwareGroup(int g)
{
    MfxListRows& list = ListboxM4VersionStrings;
    const int row = kGroups[g].row;
    auto b = [&](int k) { return list.cellText(row, k + 2); };
    auto n = [&](int k) { return b(k).toLongLong(); };
    // Four bytes of 255 in a row count as never written.
    auto unprogrammed = [&](int first) {
        for (int k = first; k < first + 4; ++k)
            if (b(k) != QLatin1String("255"))
                return false;
        return true;
    };
    // Byte 4 of the product group decides the format of later groups too, so that group has to be
    // read first.
    const bool esu = list.cellText(0, 6) == QLatin1String("151");
    // The first byte is the most significant: 1, 2, 3, 4 gives 16909060.
    auto four = [&](int first) { return ((n(first) * 256 + n(first + 1)) * 256 + n(first + 2)) * 256 + n(first + 3); };
    // Values up to 40000000 are taken as a date in decimal digits unless esu is set: 20150312
    // becomes "2015.03.12". Larger ones are seconds since 2000.
    auto date = [&](qint64 v) {
        if (esu || v > 40000000)
            return SecondsSince2000ToDate(double(v));
        const QString s = QString::number(v);
        return s.left(4) + QLatin1Char('.') + s.mid(4, 2) + QLatin1Char('.') + s.mid(6, 2);
    };
    auto joined = [&](int from, int to) {
        QStringList parts;
        for (int k = from; k <= to; ++k)
            parts << b(k);
        return parts.join(QLatin1Char('.'));
    };
    qint64 next = -1;
    qint64 nextCount = 8;
    switch (g) {
    case kProduct:
        list.setCellText(0, 1, QStringLiteral("manID = ") + list.cellText(0, 6));
        SetActualDecoderManufacturer(list.cellText(0, 6).toLongLong());
        if (!unprogrammed(5))
            list.setCellText(1, 1, QStringLiteral("proID = ") + (esu ? joined(5, 8) : QString::number(four(5))));
        next = model.pRootProductionCV;
        break;
    case kProduction:
        list.setCellText(2, 2, unprogrammed(1) ? QString() : date(four(1)));
        if (!unprogrammed(5)) {
            QString info;
            for (int k = 5; k <= 8; ++k)
                info += QString::number(n(k), 16).toUpper();
            list.setCellText(2, 1, QStringLiteral("pInfo = ") + info);
        }
        next = model.pRootBootcodeCV;
        break;
    case kBootcode:
    case kApplcode: {
        const QString prefix = g == kBootcode ? QStringLiteral("bCode = ") : QStringLiteral("aCode = ");
        list.setCellText(row, 1, prefix + b(1) + QLatin1Char('.') + b(2) + QLatin1Char('.') +
                                     (esu ? QString::number(n(3) * 256 + n(4)) : b(3) + QLatin1Char('.') + b(4)));
        if (!unprogrammed(5))
            list.setCellText(row, 2, date(four(5)));
        next = g == kBootcode ? model.pRootApplcodeCV : model.pRootProtocolCV;
        nextCount = g == kBootcode ? 8 : 5;
        break;
    }
    case kProtocol:
        list.setCellText(row, 1, b(1) + QLatin1Char('.') + b(2));
        next = model.pRootGroupCV;
        nextCount = 4;
        break;
    case kGroup:
        list.setCellText(row, 1, joined(1, 4));
        // Auth is optional. Without it the chain goes straight to the hardcode group, whose count
        // is 12 instead of 8.
        next = model.pRootAuthCV >= 0 ? model.pRootAuthCV : model.pRootGPProductCV;
        nextCount = model.pRootAuthCV >= 0 ? 8 : 12;
        break;
    case kAuth:
        list.setCellText(row, 1, joined(1, 8));
        next = model.pRootGPProductCV;
        nextCount = 12;
        break;
    case kHardcode: {
        list.setCellText(row, 1, joined(1, 8));
        QString text = joined(9, 12);
        quint64 number = 0;
        for (int k = 9; k <= 12; ++k)
            number = number * 256 + quint64(n(k) & 0xFF);
        if (number != 0 && number != 4294967295ULL)
            text += QStringLiteral(" = ") + QString::number(number);
        list.setCellText(row, 2, text);
        next = -1;
        break;
    }
    default: break;
    }
    emit changed();
    if (next < 0) {
        DisableChasingArrowAndCancelButton();
        return;
    }
    // The request shows the busy indicator itself when it goes out; showing it regardless would
    // leave it turning for an answer never asked for (after Cancel, or with no channel). It goes
    // out from the event loop, not from inside this answer's handling. A chain cancelled before
    // it asks nothing more, even when a read pressed since the Cancel has cleared the flag.
    postReadStep([this, next, nextCount, chain = pVersionChainStart] {
        if (pStopsAsked == chain)
            MakeMultipleCVMfxRequest(next, 1, nextCount);
    });
}

}
