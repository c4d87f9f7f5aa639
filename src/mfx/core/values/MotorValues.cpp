/*
 * Keeps the controls of a motor group in step with the number in its edit field, for user edits
 * and received bytes alike. setField passes a new text through fieldChanged to the controls;
 * setSlider passes a new position through sliderChanged back to the field. Both setters store
 * first and normally stop on an equal value, which ends the round trip. While filling is set the
 * field is the source, so a clamped slider can't overwrite it. Writes take the field's number,
 * except that PWM uses its caption and gear its two byte boxes.
 */
#include "mfx/core/values/MotorValues.h"

#include "mfx/core/MfxTransfer.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

namespace {
using M = MfxBlockModel;

// The position in this table is the group number used throughout, so the constants below, the
// slider ranges and the offsets in byteRead all depend on the order. The CV is a member pointer
// because its number is known only from the model at run time. Index and byte count must fit
// together within a CV: EMK-Max starts at byte 2 and takes two bytes, so PWM Offset starts at 4.
const MotorGroup kGroups[kMotorGroups] = {
    {"Vmin", &M::pMotorSpeedTableCV, 1, 1},
    {"Vmax", &M::pMotorSpeedTableCV, 2, 1},
    {"Acc", &M::pMotorXcelCV, 1, 1},
    {"Dec", &M::pMotorXcelCV, 2, 1},
    {"Trim forward", &M::pMotorTrimCV, 1, 1},
    {"Trim backward", &M::pMotorTrimCV, 2, 1},
    {"Influence", &M::pMotorControlCV, 1, 1},
    {"Reference", &M::pMotorControlCV, 2, 1},
    {"Param K", &M::pMotorControlCV, 3, 1},
    {"Param I", &M::pMotorControlCV, 4, 1},
    {"Param D", &M::pMotorControlCV, 5, 1},
    {"Langsamgrenze", &M::pMotorControlCV, 6, 1},
    {"Langsam K", &M::pMotorControlCV, 7, 1},
    {"Langsam I", &M::pMotorControlCV, 8, 1},
    {"Langsam D", &M::pMotorControlCV, 9, 1},
    {"PWM Start", &M::pMotorExtendedCV, 1, 1},
    {"EMK-Max", &M::pMotorExtendedCV, 2, 2},
    {"PWM Offset", &M::pMotorExtendedCV, 4, 1},
    {"Regler analog", &M::pMotorReglerAnalogCV, 1, 1},
    {"Regler-Typ", &M::pMotorReglerTypCV, 1, 1},
    {"PWM", &M::pMotorPWMCV, 1, 2},
    {"Direction", &M::pMotorDirectionCV, 1, 1},
    {"Bremsstrecke", &M::pMotorBrakeCV, 1, 1},
    {"Type", &M::pMotorTypeCV, 1, 1},
    {"Gear", &M::pMotorGearCV, 1, 2},
    {"Drehzahl-Offset", &M::pMotorDistanceCV, 1, 1},
    {"Drehzahl-Steigung", &M::pMotorDistanceCV, 2, 1},
    {"Getriebe-\u00dcbersetzung", &M::pMotorDistanceCV, 3, 1},
    {"Radumfang (mm)", &M::pMotorDistanceCV, 4, 2},
    {"Bremsweg Konfiguration", &M::pMotorBrakeDistanceCV, 1, 1},
    {"Bremsweg vorw\u00e4rts", &M::pMotorBrakeDistanceCV, 2, 1},
    {"Bremsweg r\u00fcckw\u00e4rts", &M::pMotorBrakeDistanceCV, 3, 1},
    {"Unknown 1Eh - 1", &M::pMotor1ECV, 1, 1},
    {"Unknown 1Eh - 2", &M::pMotor1ECV, 2, 1},
    {"ABC-Bremsstrecke", &M::pMotorBrakeABCCV, 1, 1},
    {"SX-Bremsfahrstufe", &M::pMotorBrakeSXCV, 1, 1},
    {"Regeleinfluss (ControlInfoMT)", &M::pMotorControlInfoMTCV, 1, 1},
    {"Regelreferenz (ControlInfoMT)", &M::pMotorControlInfoMTCV, 2, 1},
    {"Regler K (ControlInfoMT)", &M::pMotorControlInfoMTCV, 3, 1},
    {"Regler I (ControlInfoMT)", &M::pMotorControlInfoMTCV, 4, 1},
    {"Regler D (ControlInfoMT)", &M::pMotorControlInfoMTCV, 5, 1},
};

// Positions in kGroups of groups shown by something other than a slider. Moving a table row means
// changing these too, along with the literal 16, 18, 19 and 28 used further down.
constexpr int kPwmGroup = 20;
constexpr int kDirectionGroup = 21;
constexpr int kBrakeGroup = 22;
constexpr int kTypeGroup = 23;
constexpr int kGearGroup = 24;
constexpr int kBrakeWayGroup = 29;

// Tells the 20/40 kHz codes from the 15/30 kHz ones. Any other caption, an empty one included,
// falls into the 15/30 kHz family. The match is case-sensitive and relies on twoHexDigits giving
// capitals.
bool lowerFamily(const QString& caption)
{
    return caption == QLatin1String("07A1h") || caption == QLatin1String("0F42h");
}

QString twoHexDigits(qint64 byte)
{
    // The mask keeps the result at two digits even for a number outside a byte: 10 gives "0A", 256
    // gives "00".
    return QString::number(byte & 0xFF, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

bool isHexDigits(const QString& s)
{
    // Plain ASCII ranges, since QChar's own digit test also accepts digits of other scripts.
    for (QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    return !s.isEmpty();
}

Effects refuse(qint64 language, qint64 value, qint64 maximum)
{
    // The status is the only effect returned, so a refused number leads to no write.
    return {Effect::showStatus(ValueOutOfRangeStatus(language, value, maximum))};
}
}

const MotorGroup& MotorGroupAt(int group)
{
    // Clamped, so the reference stays valid for a bad number: -1 gives Vmin and 99 the last group.
    return kGroups[qBound(0, group, kMotorGroups - 1)];
}

bool MotorHasSlider(int g)
{
    // The gaps are 18 to 24 and 29, the groups shown by popups, radio buttons, check boxes or byte
    // fields. setSlider does nothing for them, which lets readPressed and clear call it without
    // asking.
    return (g >= 0 && g <= 17) || (g >= 25 && g <= 28) || (g >= 30 && g <= 40);
}

int MotorSliderMaximum(int g)
{
    // The two word groups that have a slider. PWM and gear also take two bytes but have none, so
    // they never reach this limit.
    return g == 16 || g == 28 ? 65535 : 255;
}

// The row order is tied to MotorTypeCodeOfRow and MotorTypeRowOfCode: separators must stay at rows
// 9, 15 and 21, with five motors in each block after them.
QStringList MotorTypeRows()
{
    static const QStringList motors = {QStringLiteral("HLA C90"), QStringLiteral("Glockenanker"), QStringLiteral("DC soft"),
                                       QStringLiteral("DC hard"), QStringLiteral("DC gauge 1")};
    QStringList rows = {
        QStringLiteral("mLD/mSD: AUX5+AUX6"),
        QStringLiteral("mLD/mSD: Sinus"),
        QStringLiteral("mLD/mSD: non regulated motor / LoPi3: motor"),
        QStringLiteral("mLD/mSD: HLA C90"),
        QStringLiteral("mLD/mSD: Glockenanker"),
        QStringLiteral("mLD/mSD: DC soft"),
        QStringLiteral("mLD/mSD: DC hard"),
        QStringLiteral("mLD/mSD: DC gauge 1"),
        QStringLiteral("mLD/mSD: small DC (e.g. Robel, FW 3.2.0.0 (2017))"),
        QStringLiteral("-"),
    };
    for (const QString& m : motors)
        rows << QStringLiteral("mLD/mSD: %1, dynamisch reduziert").arg(m);
    rows << QStringLiteral("-");
    rows << QStringLiteral("mLD/mSD: HLA C90, ohne Analogregelung") << QStringLiteral("mLD/mSD: Glockenanker, ohne Analogreg.")
         << QStringLiteral("mLD/mSD: DC soft, ohne Analogreg.") << QStringLiteral("mLD/mSD: DC hard, ohne Analogreg.")
         << QStringLiteral("mLD/mSD: DC gauge 1, ohne Analogregelung");
    rows << QStringLiteral("-");
    for (const QString& m : motors)
        rows << QStringLiteral("mLD/mSD: %1, dynamisch reduziert, ohne Analogreg.").arg(m);
    return rows;
}

QStringList MotorReglerAnalogRows()
{
    // The row number is the value written, so the order counts, and fieldChanged and popupChosen
    // both rely on there being four rows.
    return {QStringLiteral("analog ungeregelt"), QStringLiteral("analog geregelt"), QStringLiteral("reserved 1"),
            QStringLiteral("reserved 2")};
}

QStringList MotorReglerTypRows()
{
    // Here too the row is the value; the six rows match the limits in fieldChanged and
    // popupChosen.
    return {QStringLiteral("2-Pkt"), QStringLiteral("Auto-PI"), QStringLiteral("PID"), QStringLiteral("Zustand"),
            QStringLiteral("reserved 1"), QStringLiteral("reserved 2")};
}

qint64 MotorTypeCodeOfRow(int row)
{
    // The codes of a motor's variants lie 16 apart while its later rows lie 6 apart, so the offset
    // grows by 10 per block. HLA C90 is row 3 with code 3, then row 10 with 19, row 16 with 35 and
    // row 22 with 51.
    if (row >= 0 && row <= 8)
        return row;
    if (row >= 10 && row <= 14)
        return row + 9;
    if (row >= 16 && row <= 20)
        return row + 19;
    if (row >= 22 && row <= 26)
        return row + 29;
    return -1;
}

int MotorTypeRowOfCode(qint64 n)
{
    // Inverse of MotorTypeCodeOfRow. A code in a gap, such as 9 or 24, gives -1: the popup then
    // shows no row while the field keeps the number.
    if (n >= 0 && n <= 8)
        return int(n);
    if (n >= 19 && n <= 23)
        return int(n - 9);
    if (n >= 35 && n <= 39)
        return int(n - 19);
    if (n >= 51 && n <= 55)
        return int(n - 29);
    return -1;
}

QString QuarterSecondsText(qint64 value)
{
    // Whole quarters, so the hundredths are exact: no rounding of a double is involved.
    const qint64 hundredths = value * 25;
    const qint64 whole = hundredths / 100;
    // The remainder takes the sign of the dividend in C++, so it is made positive before it is
    // printed: -5 gives -125 hundredths, a whole part of -1 and a rest of 25.
    const qint64 rest = qAbs(hundredths % 100);
    // A whole part of 0 can't carry a minus sign, so it is added by hand: -3 gives "-.75 sec.".
    const QString sign = hundredths < 0 && whole == 0 ? QStringLiteral("-") : QString();
    const QString integral = whole == 0 ? QString() : QString::number(whole);
    return sign + integral + QLatin1Char('.') + QString::number(rest).rightJustified(2, QLatin1Char('0')) +
           QStringLiteral(" sec.");
}

QString PwmCaptionAfterByte(const QString& caption, qint64 index, qint64 byte)
{
    // The low digits and the "h" are kept, so the two bytes may arrive in either order. From an
    // empty caption, 1Ah as low byte gives "1Ah", and 06h as high byte then completes it to
    // "061Ah".
    if (index == 1)
        return twoHexDigits(byte) + caption.right(3);
    if (index == 2)
        return caption.left(2) + twoHexDigits(byte) + QLatin1Char('h');
    return caption;
}

QString PwmCaptionForRadio(const QString& caption, int button)
{
    // An empty or unknown caption takes the 15/30 kHz codes: button 0 turns it into "061Ah", while
    // "0F42h" becomes "07A1h".
    if (button == 0)
        return lowerFamily(caption) ? QStringLiteral("07A1h") : QStringLiteral("061Ah");
    return lowerFamily(caption) ? QStringLiteral("0F42h") : QStringLiteral("0C35h");
}

// --- the values class ---------------------------------------------------------------------------------

MotorValues::MotorValues()
{
    // The captions for the family an empty PWM code counts in; byteRead replaces them when a code
    // of the other family arrives.
    pwmRadioCaption = {QStringLiteral("15 kHz"), QStringLiteral("30 kHz")};
}

void MotorValues::setField(int g, const QString& text)
{
    // Ends the loop between field and slider. It also means that setting the same text again does
    // not refresh the controls, so callers that need this set them directly.
    if (field[size_t(g)] == text)
        return;
    // Stored before fieldChanged, which reads the number from the field.
    field[size_t(g)] = text;
    fieldChanged(g);
}

void MotorValues::setSlider(int g, qint64 value, bool always)
{
    if (!MotorHasSlider(g))
        return;
    // Typing 300 in a one-byte group moves the slider to 255, but the field keeps "300", so
    // writePressed can still refuse it.
    const int v = int(qBound(qint64(0), value, qint64(MotorSliderMaximum(g))));
    // The flag always is for received bytes: after clear the slider stands at 0 and the field is
    // empty, and a received 0 would otherwise leave the field empty.
    if (slider[size_t(g)] == v && !always)
        return;
    slider[size_t(g)] = v;
    sliderChanged(g);
}

void MotorValues::sliderChanged(int g)
{
    // When the field started the change its text must stay as typed; only a moved slider or a
    // received byte writes the number back.
    if (!filling)
        setField(g, QString::number(slider[size_t(g)]));
    // Taken after setField, so the tag shows the new text. With a field out of range it shows that
    // text, not the clamped position.
    sliderTag[size_t(g)] = field[size_t(g)];
    if (g == 2)
        explainAcc = QuarterSecondsText(slider[2]);
    else if (g == 3)
        explainDec = QuarterSecondsText(slider[3]);
}

// Spreads a field's number to the controls of its group. The old value of filling is put back at
// the end because this also runs inside gearByteEdited, which has set the flag itself.
void MotorValues::fieldChanged(int g)
{
    const bool was = filling;
    filling = true;
    const QString& text = field[size_t(g)];
    const qint64 v = LeadingNumber(text);
    // An empty field selects no row, while "0" selects row 0; a number past the last row selects
    // none either.
    auto row = [&](qint64 last) { return text.isEmpty() || v < 0 || v > last ? -1 : int(v); };
    switch (g) {
    case 18: reglerAnalogRow = row(3); break;
    case 19: reglerTypRow = row(5); break;
    // The PWM controls follow pwmCaption, not this field.
    case kPwmGroup: break;
    // Any positive number ticks the box, while the field keeps the full number for the write.
    case kDirectionGroup: direction = v > 0; break;
    case kBrakeGroup: setBrakeBoxes(v); break;
    case kTypeGroup: typeRow = text.isEmpty() ? -1 : MotorTypeRowOfCode(v); break;
    case kGearGroup: {
        // Narrowed to 32 bits before the split. 258 gives high 1 and low 2, shown as 1, 2, or as
        // 2, 1 when little endian is on.
        const qint64 v32 = qint64(qint32(v));
        const QString high = QString::number(v32 / 256);
        const QString low = QString::number(v32 % 256);
        gearByte = gearLittleEndian ? std::array<QString, 2>{low, high} : std::array<QString, 2>{high, low};
        break;
    }
    case kBrakeWayGroup: setBrakeWayBoxes(v); break;
    default: setSlider(g, v); break;
    }
    filling = was;
}

void MotorValues::setBrakeBoxes(qint64 v)
{
    // The box numbers are bit numbers. The other bits have no box and stay in the field alone: 33
    // ticks boxes 0 and 5.
    for (int b : {0, 4, 5})
        brake[size_t(b)] = (v >> b) & 1;
}

void MotorValues::setBrakeWayBoxes(qint64 v)
{
    for (int b : {0, 1})
        brakeWay[size_t(b)] = (v >> b) & 1;
}

void MotorValues::adjustGear()
{
    // Goes through setField, so when the number changes, fieldChanged splits it again and rewrites
    // both byte boxes as plain numbers.
    setField(kGearGroup, QString::number(GearValue(LeadingNumber(gearByte[0]), LeadingNumber(gearByte[1]), gearLittleEndian)));
}

void MotorValues::fieldEdited(int g, const QString& text)
{
    // The setters index the arrays unchecked, so the public entries have to test the group.
    if (g < 0 || g >= kMotorGroups)
        return;
    setField(g, text);
}

void MotorValues::sliderMoved(int g, int value)
{
    if (g >= 0 && g < kMotorGroups)
        setSlider(g, value);
}

void MotorValues::pwmRadioChosen(int button)
{
    if (button != 0 && button != 1)
        return;
    // Only the caption changes, not the group's field, because writePressed takes the PWM code
    // from the caption.
    pwmCaption = PwmCaptionForRadio(pwmCaption, button);
    pwmRadio = {button == 0, button == 1};
}

void MotorValues::popupChosen(Popup popup, int row)
{
    if (filling)
        return;
    switch (popup) {
    case Popup::ReglerAnalog:
        if (row >= 0 && row < 4)
            setField(18, QString::number(row));
        break;
    case Popup::ReglerTyp:
        if (row >= 0 && row < 6)
            setField(19, QString::number(row));
        break;
    case Popup::Type: {
        // A separator has code -1 and leaves the field as it was.
        const qint64 code = MotorTypeCodeOfRow(row);
        if (code >= 0)
            setField(kTypeGroup, QString::number(code));
        break;
    }
    }
}

void MotorValues::directionClicked(bool checked)
{
    direction = checked;
    // A click replaces the whole number by 1 or 0, unlike the brake boxes, which go through
    // flipBit.
    if (!filling)
        setField(kDirectionGroup, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void MotorValues::flipBit(int g, int bit, bool checked)
{
    // Only the clicked bit is handed over as owned: for box 4 the mask is 16, with 16 as its new
    // value when ticked and 0 when cleared.
    const qint64 owned = qint64(1) << bit;
    setField(g, QString::number(MergeBits(LeadingNumber(field[size_t(g)]), owned, checked ? owned : 0)));
}

void MotorValues::brakeClicked(int box, bool checked)
{
    // Slots 1 to 3 of the array have no box, so they are turned away here along with numbers
    // outside it.
    if (box != 0 && box != 4 && box != 5)
        return;
    brake[size_t(box)] = checked;
    if (!filling)
        flipBit(kBrakeGroup, box, checked);
}

void MotorValues::brakeWayClicked(int box, bool checked)
{
    if (box != 0 && box != 1)
        return;
    brakeWay[size_t(box)] = checked;
    if (!filling)
        flipBit(kBrakeWayGroup, box, checked);
}

void MotorValues::gearByteEdited(int box, const QString& text)
{
    if (box != 0 && box != 1)
        return;
    gearByte[size_t(box)] = text;
    if (filling)
        return;
    // Marks the byte boxes as the source during the recombination. Plain false is right
    // afterwards, because the return above leaves only the case where the flag was off.
    filling = true;
    adjustGear();
    filling = false;
}

void MotorValues::littleEndianClicked(bool checked)
{
    // Must change before adjustGear, which uses the flag both to combine the bytes and to split
    // the result.
    gearLittleEndian = checked;
    adjustGear();
}

// Zeroes what the group shows, then asks for its bytes. A group the decoder lacks has a negative
// CV and only beeps.
Effects MotorValues::readPressed(int g, const MfxBlockModel& model)
{
    if (g < 0 || g >= kMotorGroups)
        return {Effect::beep()};
    const MotorGroup& group = kGroups[g];
    const qint64 cv = model.*group.cv;
    if (cv < 0)
        return {Effect::beep()};
    if (g == kGearGroup) {
        setField(kGearGroup, QStringLiteral("0"));
        // Set directly, since setField skips the split when the field already holds "0".
        gearByte = {QStringLiteral("0"), QStringLiteral("0")};
    } else {
        // Moving the slider writes "0" into the field only if it wasn't at 0 already; the setField
        // after it covers that case and the groups without a slider.
        setSlider(g, 0);
        setField(g, QStringLiteral("0"));
    }
    return {Effect::read(cv, group.index, group.bytes)};
}

Effects MotorValues::writePressed(int g, const MfxBlockModel& model, qint64 language) const
{
    if (g < 0 || g >= kMotorGroups)
        return {Effect::beep()};
    const MotorGroup& group = kGroups[g];
    const qint64 cv = model.*group.cv;
    if (cv < 0)
        return {Effect::beep()};
    if (g == kPwmGroup) {
        // Nothing read and nothing chosen yet: there is no code to write.
        const QString code = pwmCaption.left(4);
        // Also catches a caption of which only one byte has arrived, such as "06" or "1Ah".
        if (code.size() < 4 || !isHexDigits(code))
            return {Effect::showStatus(NothingChosenStatus(language))};
        return {Effect::writeMulti(cv, group.index, 2, code.toUpper().toLatin1())};
    }
    if (g == kGearGroup) {
        QByteArray hex;
        // The bytes go out in the order of the boxes, so the little endian flag plays no part
        // here. Each is tested alone, and the first that doesn't fit refuses the whole write.
        for (const QString& b : gearByte) {
            const qint64 n = LeadingNumber(b);
            if (!ByteValue(n))
                return refuse(language, n, LargestNumber(1));
            hex += BigEndianHex(quint64(n), 1);
        }
        return {Effect::writeMulti(cv, group.index, 2, hex)};
    }
    // Words (groups 16 and 28) go by the rule of every page: 70000 is no word and is refused.
    const qint64 n = LeadingNumber(field[size_t(g)]);
    if (!NumberFits(n, group.bytes))
        return refuse(language, n, LargestNumber(group.bytes));
    // Only groups 16 and 28 get here with two bytes; PWM and gear have returned above.
    if (group.bytes == 2)
        return {Effect::writeMulti(cv, group.index, 2, BigEndianHex(quint64(n), 2))};
    return {Effect::writeSingle(cv, group.index, n)};
}

// Sorts one received byte into its group by CV and by its 1-based position there. A known CV
// returns true even when the position belongs to no group.
bool MotorValues::byteRead(const MfxBlockModel& model, qint64 cv, qint64 index, qint64 value)
{
    // A group the decoder lacks has a negative CV, and a negative argument must not match it.
    if (cv < 0)
        return false;
    const QString text = QString::number(value);
    // The first property equal to the CV decides, in the order the read cycle's setter tests.
    if (cv == model.pMotorSpeedTableCV) {
        if (index == 1 || index == 2)
            setSlider(int(index - 1), value, true);
    } else if (cv == model.pMotorControlCV) {
        // Positions 1 to 9 are groups 6 to 14; the offsets in the other branches follow kGroups in
        // the same way.
        if (index >= 1 && index <= 9)
            setSlider(int(index + 5), value, true);
    } else if (cv == model.pMotorPWMCV) {
        if (index == 1 || index == 2) {
            pwmCaption = PwmCaptionAfterByte(pwmCaption, index, value);
            const QString& c = pwmCaption;
            // Between the two bytes the caption can be a mix that lights neither button: "061Ah"
            // becomes "0C1Ah" after 0Ch, and only 35h makes it "0C35h".
            pwmRadio = {c == QLatin1String("061Ah") || c == QLatin1String("07A1h"),
                        c == QLatin1String("0C35h") || c == QLatin1String("0F42h")};
            pwmRadioCaption = lowerFamily(c) ? std::array<QString, 2>{QStringLiteral("20 kHz"), QStringLiteral("40 kHz")}
                                             : std::array<QString, 2>{QStringLiteral("15 kHz"), QStringLiteral("30 kHz")};
        }
    } else if (cv == model.pMotorXcelCV) {
        if (index == 1 || index == 2)
            setSlider(int(index + 1), value, true);
    } else if (cv == model.pMotorTrimCV) {
        if (index == 1 || index == 2)
            setSlider(int(index + 3), value, true);
    } else if (cv == model.pMotorDirectionCV) {
        // The byte as read, so that bits no box shows survive a write of the group.
        setField(kDirectionGroup, text);
    } else if (cv == model.pMotorBrakeCV) {
        setField(kBrakeGroup, text);
    } else if (cv == model.pMotorTypeCV) {
        setField(kTypeGroup, text);
    } else if (cv == model.pMotorGearCV) {
        if (index == 1 || index == 2) {
            gearByte[size_t(index - 1)] = text;
            // The second byte decides the order: 0 there means the first byte is the low one. It
            // is set before adjustGear so that the number already uses it.
            if (index == 2)
                gearLittleEndian = value == 0;
            adjustGear();
        }
    } else if (cv == model.pMotorReglerAnalogCV) {
        setField(18, text);
    } else if (cv == model.pMotorReglerTypCV) {
        setField(19, text);
    } else if (cv == model.pMotorExtendedCV) {
        // The word arrives one byte at a time, and each byte must keep the other half. From 0, a
        // high byte of 1 gives 256, then a low byte of 2 gives 258.
        const qint64 s = slider[16];
        if (index == 1)
            setSlider(15, value, true);
        else if (index == 2)
            setSlider(16, (value & 0xFF) * 256 + s % 256, true);
        else if (index == 3)
            setSlider(16, (s / 256) * 256 + (value & 0xFF), true);
        else if (index == 4)
            setSlider(17, value, true);
    } else if (cv == model.pMotorDistanceCV) {
        const qint64 s = slider[28];
        if (index >= 1 && index <= 3)
            setSlider(int(24 + index), value, true);
        else if (index == 4)
            setSlider(28, (value & 0xFF) * 256 + (s & 0xFF), true);
        else if (index == 5)
            setSlider(28, (s & 0xFF00) + (value & 0xFF), true);
    } else if (cv == model.pMotorBrakeDistanceCV) {
        // The first byte holds the check boxes of group 29; the next two are the sliders of groups
        // 30 and 31.
        if (index == 1)
            setField(kBrakeWayGroup, text);
        else if (index == 2 || index == 3)
            setSlider(int(28 + index), value, true);
    } else if (cv == model.pMotor1ECV) {
        if (index == 1 || index == 2)
            setSlider(int(31 + index), value, true);
    } else if (cv == model.pMotorBrakeABCCV) {
        setSlider(34, value, true);
    } else if (cv == model.pMotorBrakeSXCV) {
        setSlider(35, value, true);
    } else if (cv == model.pMotorControlInfoMTCV) {
        if (index >= 1 && index <= 5)
            setSlider(int(35 + index), value, true);
    } else {
        return false;
    }
    return true;
}

bool MotorValues::arm(const PanelCall& call, const MfxBlockModel& model)
{
    if (call.op != PanelOp::Motor || call.args.size() < 5)
        return false;
    const qint64 cv = call.args[0], first = call.args[1], last = call.args[2], start = call.args[3],
                 count = call.args[4];
    // The speed-table buttons belong to the speed-table page.
    if (first == 999)
        return false;
    // A call covers a run of groups, each one byte further on: first 2 and start 1 give group 2
    // byte 1 and group 3 byte 2. Disabling puts back the default arming with CV -1.
    for (qint64 i = qMax<qint64>(first, 0); i <= last && i < kMotorGroups; ++i) {
        groupEnabled[size_t(i)] = call.enable;
        buttons[size_t(i)] = call.enable ? ButtonArming{cv, start + i - first, count, true} : ButtonArming{};
    }
    if (cv == model.pMotorBrakeCV) {
        // Block versions below 2 use brake box 0, later ones boxes 4 and 5, so the two sets are
        // never enabled together.
        const bool v1 = model.GetBlockVersion(0) < 2;
        brakeEnabled[0] = call.enable && v1;
        brakeEnabled[4] = call.enable && !v1;
        brakeEnabled[5] = call.enable && !v1;
    }
    return true;
}

void MotorValues::clear(const MfxBlockModel& model)
{
    // Slider 30 follows its field below, as the page has always done.
    for (int g = 0; g < kMotorGroups; ++g)
        if (g != 30)
            setSlider(g, 0);
    pwmRadio = {false, false};
    direction = false;
    brake = {};
    brakeWay = {};
    // Comes after the sliders, because a slider that moves writes "0" into its field. Empty fields
    // also take the popups back to no row.
    for (int g = 0; g < kMotorGroups; ++g)
        setField(g, QString());
    pwmCaption.clear();
    // Comes after the fields, because emptying the gear field refills the byte boxes with numbers.
    gearByte = {};
    // Disarms the whole page; the 40 is the last group and must follow kMotorGroups.
    arm(PanelCall{PanelOp::Motor, {-1, 0, 40, 1, 0}, false}, model);
}

}
