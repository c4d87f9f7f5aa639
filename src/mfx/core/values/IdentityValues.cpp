/*
 * Passes edits of the decoder's names and target data on to the structure-read core and builds the
 * write effects from what the core then holds. The edit handlers store text as typed; numbers are
 * checked only in writePressed, when the bytes are put together. The analog command values are
 * kept here instead: cmdAnalogValue fills them, and a new read or clear empties them.
 */
#include "mfx/core/values/IdentityValues.h"

#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxTransfer.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

namespace {
// In the same order as TargetManufacturerRows, since a row number indexes both; the bound in
// TargetManufacturerOfRow is the length of this table.
const qint64 kManufacturers[] = {85, 131, 145, 151, 162};
}

QByteArray Utf8Hexed(const QString& text, int n)
{
    QByteArray bytes;
    // Whole code points only: a surrogate pair is one character of four bytes.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QByteArray one = text.mid(i, len).toUtf8();
        // Stops at the first character that does not fit, so the text is cut and never has a gap.
        // With n = 16 and 15 bytes used, a two-byte "ü" is left out along with everything after
        // it.
        if (bytes.size() + one.size() > n)
            break;
        bytes += one;
        i += len;
    }
    // Zeros fill up to n bytes, so a short name also overwrites the end of a longer old one.
    bytes.append(QByteArray(qMax(0, n - int(bytes.size())), '\0'));
    return bytes.toHex().toUpper();
}

QStringList TargetManufacturerRows()
{
    return {QStringLiteral("Uhlbr. - 85"), QStringLiteral("Mrkl. - 131"), QStringLiteral("Zimo - 145"),
            QStringLiteral("ESU - 151"), QStringLiteral("Piko - 162")};
}

qint64 TargetManufacturerOfRow(int row)
{
    return row >= 0 && row < 5 ? kManufacturers[row] : -1;
}

QStringList TargetMs1TypeRows()
{
    return {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")};
}

void IdentityValues::nameEdited(int box, const QString& text)
{
    if (box == 0)
        core.rootInfoName = text;
    else if (box == 1)
        core.rootInfoUser = text;
}

void IdentityValues::ms1Clicked(bool checked)
{
    core.target.ms1 = checked;
}

void IdentityValues::ms1SymbolEdited(const QString& text)
{
    core.target.ms1Symbol = text;
}

void IdentityValues::ms1TypeChosen(int row)
{
    const QStringList rows = TargetMs1TypeRows();
    // A row outside the list empties the symbol.
    core.target.ms1Symbol = row >= 0 && row < rows.size() ? rows[row] : QString();
}

void IdentityValues::esuChosen(int button)
{
    if (button >= 0 && button <= 2)
        core.target.esuKind = button;
}

void IdentityValues::esuFieldEdited(int field, const QString& text)
{
    if (field == 0)
        core.target.esuIdx3 = text;
    else if (field == 1)
        core.target.esuSymbol = text;
}

void IdentityValues::cs2Edited(int field, const QString& text)
{
    if (field < 0 || field > 3)
        return;
    MfxStructureRead::Target& t = core.target;
    t.cs2[size_t(field)] = text;
    // Field 0 is the manufacturer's number, which the core has to know as well; the other three
    // together make up the article number text.
    if (field == 0)
        core.SetActualDecoderManufacturer(LeadingNumber(text));
    else
        t.article = ArticleNumberText(t.cs2[1], t.cs2[2], t.cs2[3]);
}

void IdentityValues::manufacturerChosen(int row)
{
    const qint64 id = TargetManufacturerOfRow(row);
    // The number looked up decides, not the row: for a row outside the table the popup row, the
    // field text and the core's manufacturer are all reset together.
    core.target.manufacturerRow = id < 0 ? -1 : row;
    core.target.cs2[0] = id < 0 ? QString() : QString::number(id);
    core.SetActualDecoderManufacturer(id);
}

void IdentityValues::readPressed(int box)
{
    // No read starts unless the address could be taken first.
    if (!core.TakeAddressForRead())
        return;
    core.PushButtonRootInfoReadCV_Action(box);
}

Effects IdentityValues::writePressed(int box, qint64 language) const
{
    const MfxBlockModel& m = core.model;
    if (box == 0 || box == 1) {
        const qint64 cv = box == 0 ? m.pRootNameCV : m.pRootUserCV;
        if (cv < 0)
            return {Effect::beep()};
        // Names are cut or padded to 16 bytes, so the whole field is replaced on each write.
        return {Effect::writeMulti(cv, 1, 16, Utf8Hexed(box == 0 ? core.rootInfoName : core.rootInfoUser, 16))};
    }
    if (box != 2 || m.pRootTargetCV < 0)
        return {Effect::beep()};
    const MfxStructureRead::Target& t = core.target;
    // Collects eight bytes whose order is their place in the CV: the ms1 flag, its symbol, the esu
    // byte, the esu symbol, then the four cs2 fields. The first text that is no byte ends the
    // press with a status line and no write.
    QByteArray hex;
    // A number that is no byte is refused as a whole: a symbol half written would be worse than
    // the old one.
    auto byte = [&](const QString& text) {
        const qint64 n = LeadingNumber(text);
        if (!ByteValue(n))
            return false;
        hex += BigEndianHex(quint64(n), 1);
        return true;
    };
    auto refused = [&](const QString& text) {
        return Effects{Effect::showStatus(ValueOutOfRangeStatus(language, LeadingNumber(text)))};
    };
    hex += t.ms1 ? "01" : "00";
    if (!byte(t.ms1Symbol))
        return refused(t.ms1Symbol);
    // Kinds 0 and 1 have fixed bytes; only kind 2 uses the typed esuIdx3, so a bad number there
    // does not stop a write of the other two.
    if (t.esuKind == 0)
        hex += "00";
    else if (t.esuKind == 1)
        hex += "20";
    else if (!byte(t.esuIdx3))
        return refused(t.esuIdx3);
    if (!byte(t.esuSymbol))
        return refused(t.esuSymbol);
    for (const QString& f : t.cs2)
        if (!byte(f))
            return refused(f);
    return {Effect::writeMulti(m.pRootTargetCV, 1, 8, hex)};
}

void IdentityValues::cmdAnalogReadPressed()
{
    if (!core.TakeAddressForRead())
        return;
    // Emptied before the core is called, so that a value stored by cmdAnalogValue afterwards is
    // not wiped. Without a CV for these values the old texts stay.
    if (core.model.pOffsetFuncCmdAnalogCV >= 0)
        cmdAnalog = {};
    core.CheckM4ValidCmdAnalogInfoGroupEntries();
}

bool IdentityValues::cmdAnalogValue(qint64 index, qint64 value)
{
    // Indexes count from 1, the array from 0; false tells the caller that nothing was stored.
    if (index < 1 || index > 3)
        return false;
    cmdAnalog[size_t(index - 1)] = QString::number(value);
    return true;
}

bool IdentityValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::CmdAnalog || call.args.size() < 3)
        return false;
    // Switched off, the button forgets its address, whatever the call passed.
    cmdAnalogButton = call.enable ? ButtonArming{call.args[0], call.args[1], call.args[2], true} : ButtonArming{};
    return true;
}

void IdentityValues::clear()
{
    // The button's arming and the texts held in the core are left as they are.
    cmdAnalog = {};
}

}
