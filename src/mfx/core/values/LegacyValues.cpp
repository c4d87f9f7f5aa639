/*
 * Keeps a decoder's legacy protocol bytes as text fields, derives check boxes and controls from
 * them, and turns edits back into CV writes. EnableGroupBoxLegacy arms a row with its CV and byte
 * count; SetMFXLegacyValue finds the row by that CV, so a byte that comes before its row is armed
 * is dropped. Decoder values, typed text and clicks meet in setField, which calls decodeField, and
 * writePressed takes its bytes from the fields alone. The MM and DCC controls take up a flags byte
 * only under their group's caption, so the info byte that sets it has to come first.
 */
#include "mfx/core/values/LegacyValues.h"

#include "mfx/core/MfxValueText.h"
#include "mfx/core/values/AreaWrites.h"

#include <algorithm>

namespace mfx {

namespace {

// Trinary digit 0, 1, 2 as the bit pair the MM format sends for it.
qint64 trinaryPair(qint64 digit) { return digit == 0 ? 0 : digit == 1 ? 3 : 1; }

// Addresses 193 to 228 come in runs of four, each run with its own low bits.
constexpr qint64 kRunOffsets[9] = {32, 35, 33, 44, 47, 45, 36, 39, 37};

// Indexed by address minus 229, so the 27 entries have to stay in address order.
constexpr quint8 kHighAddresses[27] = {128, 131, 129, 140, 143, 141, 132, 135, 133,   // 229..237
                                       176, 179, 177, 188, 191, 189, 180, 183, 181,   // 238..246
                                       144, 147, 145, 156, 159, 157, 148, 151, 149};  // 247..255

// Built on the first call by running AdresseMM2ToCVmfx over 0 to 255, so the two directions cannot
// drift apart. If two addresses shared a code, the later one would win and some other byte would
// keep -1.
const std::array<qint16, 256>& inverseTable()
{
    static const std::array<qint16, 256> table = [] {
        std::array<qint16, 256> t{};
        t.fill(-1);
        for (qint64 a = 0; a <= 255; ++a)
            t[size_t(AdresseMM2ToCVmfx(a))] = qint16(a);
        return t;
    }();
    return table;
}

}   // namespace

// Each range test relies on the ones before it having returned. 80, 83 and 123 have to be tested
// before a <= 144, which would catch them too and turn 80 into -2.
qint64 AdresseMM2ToCVmfx(qint64 a)
{
    if (a < 0 || a > 255)
        return -1;
    if (a == 0)
        return 85;
    // Four base-3 digits, the highest in bits 6 and 7. Address 5 has the digits 0, 0, 1, 2, so the
    // pairs 0, 0, 3, 1 and the code 3 * 4 + 1 = 13.
    if (a <= 79)
        return trinaryPair(a / 27) << 6 | trinaryPair(a / 9 % 3) << 4 | trinaryPair(a / 3 % 3) << 2 | trinaryPair(a % 3);
    // 80 takes the code that 0 would have; 83 and 123 take the bytes that the formula gives 191
    // and 192, so every byte stays used once.
    if (a == 80)
        return 0;
    if (a == 83)
        return 233;
    if (a == 123)
        return 249;
    if (a <= 144)
        return 4 * a - 322;
    if (a <= 160)
        return 16 * (a - 145) + 8;
    if (a <= 176)
        return 16 * (a - 161) + 11;
    // Stops at 190: the same formula would give 191 and 192 the codes 233 and 249, which 83 and
    // 123 hold.
    if (a <= 190)
        return 16 * (a - 177) + 9;
    if (a == 191)
        return 10;
    if (a == 192)
        return 170;
    // The remainder sets the top two bits, the quotient picks the run: 198 is 5 past 193, so 64 *
    // 1 + 35 = 99.
    if (a <= 228)
        return 64 * ((a - 193) % 4) + kRunOffsets[(a - 193) / 4];
    return kHighAddresses[a - 229];
}

qint64 CVmfxToAdresseMM2(qint64 byte)
{
    if (byte < 0 || byte > 255)
        return -1;
    return inverseTable()[size_t(byte)];
}

// Keeps a reference to the model, which therefore has to outlive this object.
LegacyValues::LegacyValues(const MfxBlockModel& model) : m(model)
{
    for (int g = 0; g < kBoxes; ++g)
        caption[size_t(g)] = QStringLiteral("#%1").arg(g + 1);
}

// Boxes 0 to 3 have 14 fields and 64 function check boxes each. Box 4 has only 8 and 16 but comes
// last, so the plain multiplication holds for it too.
qint64 LegacyValues::GetGroupBoxLegacyFirstEditField(qint64 box) { return box >= 0 && box < kBoxes ? 14 * box : -1; }
qint64 LegacyValues::GetGroupBoxLegacyFirstFuncCheckBox(qint64 box) { return box >= 0 && box < kBoxes ? 64 * box : -1; }
qint64 LegacyValues::GetGroupBoxLegacyFirstReadButton(qint64 box) { return box >= 0 && box < kBoxes ? 4 * box : -1; }

int LegacyValues::boxOfField(int f)
{
    if (f < 0 || f >= kFields)
        return -1;
    return f / 14;
}

// Has to agree with the visibility rules in EnableGroupBoxLegacy, or values would land in hidden
// fields. Button 10 is row 2 of box 2; with 3 bytes its fields start at 28 + 10 - 3 = 35 and end
// at 37.
LegacyValues::Span LegacyValues::rowFields(int button, qint64 count)
{
    if (button < 0 || button >= kButtons)
        return {};
    const int g = button / 4, row = button % 4, G = 14 * g;
    int first = G, room = 1;
    switch (row) {
    case 0:
        break;
    case 1:
        first = G + 1;
        break;
    case 2:
        if (g == 4) {
            first = G + 2, room = 2;
        } else if (count >= 8) {
            first = G + 2, room = 8;
        } else {
            // A short function group fills the last rows, F0 to F7 always in the bottom field.
            const int n = int(std::max<qint64>(count, 0));
            first = G + 10 - n, room = n;
        }
        break;
    case 3:
        first = g == 4 ? G + 4 : G + 10, room = 4;
        break;
    }
    return {first, int(qBound(qint64(0), count, qint64(room)))};
}

QString LegacyValues::formatName(qint64 code)
{
    switch (code) {
    case 1: return QStringLiteral("AC analog");
    case 2: return QStringLiteral("DC analog");
    case 3: return QStringLiteral("MM");
    case 4: return QStringLiteral("DCC");
    case 5: return QStringLiteral("SX");
    default: return QStringLiteral("unknown");
    }
}

// The caption decides: once the info byte names another format, box 2 shows and writes its
// addresses as plain numbers. The starting caption #3 counts as MM, so addresses arriving before
// the info byte are converted as well.
bool LegacyValues::convertsMM2(int box) const
{
    // Only the MM group stores trinary codes; box 2 may hold another protocol on some decoders.
    return translateToMM2 && box == 2 && (caption[2] == QLatin1String("MM") || caption[2] == QLatin1String("#3"));
}

bool LegacyValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::Legacy || call.args.size() < 6)
        return false;
    const auto& a = call.args;
    EnableGroupBoxLegacy(a[0], a[1], a[2], a[3], a[4], a[5], call.enable);
    return true;
}

// Touches only the rows firstRow to lastRow, clipped to 0 to 3, so several calls can set up one
// box. boxEnabled follows the latest call.
void LegacyValues::EnableGroupBoxLegacy(qint64 box, qint64 cv, qint64 firstRow, qint64 lastRow, qint64 n,
                                        qint64 labelKind, bool enable)
{
    if (box < 0 || box >= kBoxes)
        return;
    const int g = int(box), G = 14 * g;
    boxEnabled[size_t(g)] = enable;
    for (qint64 r = std::max<qint64>(firstRow, 0); r <= std::min<qint64>(lastRow, 3); ++r) {
        RowArm& arm = arms[size_t(4 * g + r)];
        arm = enable ? RowArm{cv, n, true} : RowArm{};
        int F = -1, L = -2;
        switch (r) {
        case 0: F = L = G; break;
        case 1: F = L = G + 1; break;
        case 2:
            if (g < 4) {
                L = G + 9;
                // With n = 3 in box 0, F is 7: fields 2 to 6 are hidden and 7 to 9 shown. With n =
                // 0, F passes L and all eight are hidden.
                F = int(std::max<qint64>(G + 10 - n, G + 2));
                for (int i = G + 2; i < F && i <= L; ++i)
                    fieldVisible[size_t(i)] = false;
            } else {
                F = G + 2, L = G + 3;
            }
            break;
        case 3:
            F = g == 4 ? G + 4 : G + 10;
            L = F + 3;
            break;
        }
        for (int i = F; i <= L; ++i)
            fieldVisible[size_t(i)] = enable && i - F < n;
        if (r != 3)
            continue;
        for (int j = 0; j < 4; ++j) {
            QString& text = label[size_t(4 * g + j)];
            switch (labelKind) {
            case 0: text.clear(); break;
            case 1:
            case 2: text = j == 0 ? QStringLiteral("Vmin:") : QStringLiteral("Vmax:"); break;
            case 3: text = addrAbbreviation + QStringLiteral(" %1:").arg(j + 1); break;
            case 4: {
                static const char* const dcc[4] = {"CV 1:", "CV 17:", "CV 18:", "CV19:"};
                text = QString::fromLatin1(dcc[j]);
                break;
            }
            case 5: text = j == 0 ? addrAbbreviation + QLatin1Char(':') : QStringLiteral("??:"); break;
            default: break;
            }
            labelVisible[size_t(4 * g + j)] = enable && j < n;
        }
    }
}

// The fields are emptied while the captions still stand, because decodeField updates the MM and
// DCC controls only under the captions MM and DCC. With the captions reset first, those controls
// would keep the last decoder's state.
void LegacyValues::clear()
{
    // Every field of all five boxes: the fields of the MM/DCC page hold a decoder's values too.
    for (int i = 0; i < kFields; ++i)
        setField(i, QString());
    for (int g = 0; g < kBoxes; ++g) {
        EnableGroupBoxLegacy(g, -1, 0, 3, 0, 0, false);
        caption[size_t(g)] = QStringLiteral("#%1").arg(g + 1);
    }
    // The next decoder may have no MM or DCC group at all.
    mmControlsVisible = dccControlsVisible = false;
}

void LegacyValues::SetMFXLegacyValue(qint64 cv, qint64 index, qint64 value)
{
    const auto& starts = m.pLegacyGroupStartCV;
    if (starts[0] > cv)
        return;
    int g = 0;
    // The start CVs have to ascend, with unused negative entries at the end, since the search
    // stops at the first negative or larger one. With starts 10, 20, 30, -1, -1, CV 25 belongs to
    // group 1.
    for (int i = 1; i <= 4; ++i) {
        if (starts[size_t(i)] < 0 || starts[size_t(i)] > cv)
            break;
        g = i;
    }
    int p = -1;
    for (int r = 0; r < 4 && p < 0; ++r)
        if (arms[size_t(4 * g + r)].cv == cv)
            p = r;
    const int G = 14 * g;
    switch (p) {
    case 0:
        if (index != 1)
            return;
        setField(G, QString::number(value));
        // Set here and not in setField, so an info number typed by the user leaves the caption and
        // the address conversion as they are.
        caption[size_t(g)] = formatName(value);
        if (value == 3)
            mmControlsVisible = true;
        else if (value == 4)
            dccControlsVisible = true;
        return;
    case 1:
        if (index == 1)
            setField(G + 1, QString::number(value));
        return;
    case 2: {
        // The same placement as the read and write buttons use: by the group's byte count.
        const Span s = rowFields(4 * g + 2, arms[size_t(4 * g + 2)].count);
        if (index >= 1 && index <= s.count)
            setField(s.first + int(index) - 1, QString::number(value));
        return;
    }
    case 3: {
        if (index < 1 || index > 4)
            return;
        // The index counts from 1, hence the base one below the row's first field: index 1 in box
        // 2 is field 28 + 9 + 1 = 38. Converted, byte 13 shows as 5.
        const int f = (g == 4 ? G + 3 : G + 9) + int(index);
        setField(f, QString::number(convertsMM2(g) ? CVmfxToAdresseMM2(value) : value));
        return;
    }
    default:
        return;
    }
}

void LegacyValues::fieldEdited(int f, const QString& text) { setField(f, text); }

void LegacyValues::setField(int f, const QString& text)
{
    if (f < 0 || f >= kFields || field[size_t(f)] == text)
        return;
    field[size_t(f)] = text;
    decodeField(f);
}

void LegacyValues::setFuncRow(int firstBox, qint64 value)
{
    if (firstBox < 0 || firstBox + 7 >= kFuncBoxes)
        return;
    for (int n = 0; n < 8; ++n)
        func[size_t(firstBox + n)] = (quint64(value) >> n) & 1;
}

// Info and address fields derive nothing. Field 31 is box 2 with d = 3, so its bits go to the
// check boxes 136 to 143.
void LegacyValues::decodeField(int f)
{
    const int g = boxOfField(f);
    if (g < 0)
        return;
    const int d = f - 14 * g;
    const qint64 v = LeadingNumber(field[size_t(f)]);
    const quint64 u = quint64(v);
    if (d == 1) {
        active[size_t(g)] = qint32(v) % 2 == 1;
        // The MM and DCC controls live in boxes 2 and 3; another protocol in those boxes has
        // other bits, so they follow only the group that is theirs.
        if (g == 2 && caption[2] == QLatin1String("MM")) {
            mmV27 = (u >> 1) & 1;
            mmAddressesRow = int((u >> 2) & 3);
            mmFolgeAdr = (u >> 4) & 1;
        } else if (g == 3 && caption[3] == QLatin1String("DCC")) {
            dcc28Steps = (u >> 1) & 1;
            dccPower = (u >> 2) & 1;
            dccLongAddr = (u >> 5) & 1;
        }
    } else if (d >= 2 && d <= 9 && (g < 4 || d <= 3)) {
        setFuncRow(64 * g + 8 * (d - 2), v);
    }
}

// Changes one bit of the flags byte and keeps the others: with 3 in field 43, ticking DCCLongAddr
// gives 35. The box argument counts only for Flag::Active.
void LegacyValues::flagClicked(Flag flag, int box)
{
    int g = box, bit = 0;
    bool* control = nullptr;
    switch (flag) {
    case Flag::Active:
        if (box < 0 || box >= kBoxes)
            return;
        control = &active[size_t(box)];
        break;
    case Flag::MMV27: g = 2, bit = 1, control = &mmV27; break;
    case Flag::MMFolgeAdr: g = 2, bit = 4, control = &mmFolgeAdr; break;
    case Flag::DCC28Steps: g = 3, bit = 1, control = &dcc28Steps; break;
    case Flag::DCCPower: g = 3, bit = 2, control = &dccPower; break;
    case Flag::DCCLongAddr: g = 3, bit = 5, control = &dccLongAddr; break;
    }
    const int f = 14 * g + 1;
    *control = !*control;
    const qint64 mask = qint64(1) << bit;
    qint64 v = LeadingNumber(field[size_t(f)]);
    if (*control && !(v & mask))
        v += mask;
    else if (!*control && (v & mask))
        v -= mask;
    setField(f, QString::number(v));
}

// Rebuilds the whole byte from its eight boxes, the lowest box as bit 0, as setFuncRow spreads it.
// Box 137 gives b = 136 and g = 2, so field 28 + 1 + 2 = 31.
void LegacyValues::funcClicked(int i)
{
    if (i < 0 || i >= kFuncBoxes)
        return;
    func[size_t(i)] = !func[size_t(i)];
    const int b = i / 8 * 8, g = i / 64;
    qint64 byte = 0;
    for (int j = 7; j >= 0; --j)
        byte = byte * 2 + (func[size_t(b + j)] ? 1 : 0);
    setField(14 * g + (b - 64 * g) / 8 + 2, QString::number(byte));
}

void LegacyValues::mmAddressesChosen(int row)
{
    if (row < 0 || row > 3)
        return;
    const int f = 14 * 2 + 1;
    // 243 clears bits 2 and 3, then row * 4 fills them: 31 with row 1 becomes 19 + 4 = 23.
    setField(f, QString::number((LeadingNumber(field[size_t(f)]) & 243) + row * 4));
}

// Zeroes the row's fields before the read, and with them the boxes they drive, so an old value
// cannot pass for the answer.
Effects LegacyValues::readPressed(int button)
{
    if (button < 0 || button >= kButtons || arms[size_t(button)].cv < 0)
        return {Effect::beep()};
    const RowArm arm = arms[size_t(button)];
    const Span s = rowFields(button, arm.count);
    for (int i = 0; i < s.count; ++i)
        setField(s.first + i, QStringLiteral("0"));
    return {Effect::read(arm.cv, 1, arm.count)};
}

Effects LegacyValues::writePressed(int button) const
{
    if (button < 0 || button >= kButtons || arms[size_t(button)].cv < 0)
        return {Effect::beep()};
    const RowArm arm = arms[size_t(button)];
    const Span s = rowFields(button, arm.count);
    if (s.count <= 0)
        return {Effect::beep()};
    // Converts only an address row of exactly four bytes: 5, 0, 80, 81 go out as 13, 85, 0, 2.
    const bool mm2 = convertsMM2(button / 4) && button % 4 == 3 && arm.count == 4;
    QByteArray hex;
    qint64 single = 0;
    for (int i = 0; i < s.count; ++i) {
        const qint64 number = LeadingNumber(field[size_t(s.first + i)]);
        // A number that does not fit the byte is refused: wrapping would write another value.
        const std::optional<qint64> byte = mm2 ? ByteValue(AdresseMM2ToCVmfx(number)) : ByteValue(number);
        // The first number refused ends the whole write, so no part of the row is sent.
        // RefuseValue gets the number as typed, not its code.
        if (!byte)
            return {RefuseValue(number)};
        single = *byte;
        hex += BigEndianHex(quint64(*byte), 1);
    }
    if (arm.count < 2)
        return {Effect::writeSingle(arm.cv, 1, single)};
    // Uses s.count, not arm.count, so the count matches the bytes in hex even if the group has
    // more bytes than the row has fields.
    return {Effect::writeMulti(arm.cv, 1, s.count, hex)};
}

}
