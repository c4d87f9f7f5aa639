#include "mfx/core/values/SignalValues.h"

#include "base/BaseSettings.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxValueText.h"
#include "mfx/core/values/AreaWrites.h"

#include <algorithm>

namespace mfx {

namespace {
constexpr qint64 kFlagBoxes = 0x87;   // bits 0, 1, 2 and 7
}

SignalValues::SignalValues(const MfxBlockModel& model) : m(model) { popupRow.fill(-1); }

int SignalValues::popupOfField(int f)
{
    if (f == 5 || f == 6)
        return f - 5;
    if (f >= 7 && f <= 14)
        return f - 5;
    if (f == 15)
        return 10;
    if (f == 20)
        return 11;
    return -1;
}

int SignalValues::fieldOfPopup(int p)
{
    if (p >= 0 && p <= 9)
        return p + 5;
    if (p == 10)
        return 15;
    if (p == 11)
        return 20;
    return -1;
}

int SignalValues::popupRowCount(int p)
{
    static const int counts[kPopups] = {5, 5, 8, 4, 2, 4, 8, 4, 2, 4, 7, 7};
    return p >= 0 && p < kPopups ? counts[p] : 0;
}

SignalValues::Address SignalValues::address(int k) const
{
    if (k == 0)
        return {m.pSemaphoreKonfigAddrCV, 1, 2};
    if (k == 1)
        return {m.pSemaphoreKonfigVorsignalAddrCV, 1, 2};
    if (k == 2)
        return {m.pSemaphoreKonfigSubAddrCV, 1, 1};
    if (k == 3)
        return {m.pSemaphoreKonfigFlagsCV, 1, 1};
    if (k == 4)
        return {m.pSemaphoreKonfigLEDPWMCV, 1, 1};
    if (k == 5 || k == 6)
        return {m.pSemaphoreKonfigMastTypCV, k - 4, 1};
    if (k >= 7 && k <= 14)
        return {m.pSemaphoreKonfigKonfigurationCV, k - 6, 1};
    if (k == 15)
        return {m.pSemaphoreKonfigBewegungCV, 1, 1};
    if (k == 16 || k == 17)
        return {m.pSemaphoreKonfigFluegelOffsetCV, k - 15, 1};
    if (k == 18 || k == 19)
        return {m.pSemaphoreKonfigFluegelKalibrCV, k - 17, 1};
    if (k == 20)
        return {m.pSemaphoreKonfigModusPresetM83CV, 1, 1};
    if (k == 21)
        return {m.pSemaphoreKonfigDrehscheibePositionCV, 1, 2};
    if (k == 22)
        return {m.pSemaphoreKonfigDrehscheibeAnschluesseCV, 1, kSidings};
    return {};
}

bool SignalValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::SemaphoreKonfig || call.args.size() < 5)
        return false;
    const auto& a = call.args;
    EnableGroupBoxSemaphoreKonfig(a[0], a[1], a[2], a[3], a[4], call.enable);
    return true;
}

void SignalValues::EnableGroupBoxSemaphoreKonfig(qint64 cv, qint64 first, qint64 last, qint64 start, qint64 count,
                                                 bool enable)
{
    for (qint64 i = std::max<qint64>(first, 0); i <= std::min<qint64>(last, kGroups - 1); ++i) {
        boxEnabled[size_t(i)] = enable;
        arms[size_t(i)] = enable ? ButtonArm{cv, start + i - first, count, true} : ButtonArm{};
    }
}

void SignalValues::clear()
{
    flag.fill(false);
    slider = 0;
    for (int k = 0; k < kFields; ++k)
        setField(k, QString());
    popupRow.fill(-1);
    EnableGroupBoxSemaphoreKonfig(-1, 0, kGroups - 1, 1, 0, false);
}

void SignalValues::SetMFXSemaphoreKonfigValue(qint64 cv, qint64 index, qint64 value)
{
    auto put = [&](qint64 f) { setField(int(f), QString::number(value)); };
    auto inRange = [&](qint64 last) { return index >= 1 && index <= last; };
    if (cv == m.pSemaphoreKonfigAddrCV || cv == m.pSemaphoreKonfigVorsignalAddrCV) {
        // A two-byte address arrives a byte at a time: high byte at index 1, low at index 2.
        const int f = cv == m.pSemaphoreKonfigAddrCV ? 0 : 1;
        const qint64 present = LeadingNumber(field[size_t(f)]);
        if (index == 1)
            setField(f, QString::number(value * 256 + (present & 255)));
        else if (index == 2)
            setField(f, QString::number((present & 0xFF00) + value));
        return;
    }
    if (cv == m.pSemaphoreKonfigSubAddrCV) {
        if (inRange(1))
            put(2);
    } else if (cv == m.pSemaphoreKonfigFlagsCV) {
        if (inRange(1))
            put(3);
    } else if (cv == m.pSemaphoreKonfigLEDPWMCV) {
        if (inRange(1))
            put(4);
    } else if (cv == m.pSemaphoreKonfigMastTypCV) {
        if (inRange(2))
            put(index + 4);
    } else if (cv == m.pSemaphoreKonfigBewegungCV) {
        if (inRange(1))
            put(15);
    } else if (cv == m.pSemaphoreKonfigFluegelOffsetCV) {
        if (inRange(2))
            put(index + 15);
    } else if (cv == m.pSemaphoreKonfigFluegelKalibrCV) {
        if (inRange(2))
            put(index + 17);
    } else if (cv == m.pSemaphoreKonfigKonfigurationCV) {
        if (inRange(8))
            put(index + 6);
    } else if (cv == m.pSemaphoreKonfigModusPresetM83CV) {
        if (inRange(1))
            put(20);
    } else if (cv == m.pSemaphoreKonfigDrehscheibePositionCV) {
        if (inRange(2))
            put(index + 20);
    } else if (cv == m.pSemaphoreKonfigDrehscheibeAnschluesseCV) {
        SetListBoxSemaphoreKonfigSidingsValue(int(index - 1), value);
    }
}

void SignalValues::SetListBoxSemaphoreKonfigSidingsValue(int row, qint64 value)
{
    if (row < 0 || row >= kSidings)
        return;
    Siding& s = sidings[size_t(row)];
    s.value = QString::number(value);
    s.track = quint64(value) & 1;
    s.polarity = (quint64(value) >> 1) & 1;
}

void SignalValues::ReInitListBoxSemaphoreKonfigSidings(bool all, const std::array<bool, kSidings>& selected)
{
    for (int r = 0; r < kSidings; ++r)
        if (all || selected[size_t(r)])
            sidings[size_t(r)] = Siding{};
}

void SignalValues::fieldEdited(int f, const QString& text) { setField(f, text); }

void SignalValues::setField(int f, const QString& text)
{
    if (f < 0 || f >= kFields || field[size_t(f)] == text)
        return;
    field[size_t(f)] = text;
    decode(f);
}

void SignalValues::decode(int f)
{
    const qint64 v = LeadingNumber(field[size_t(f)]);
    if (f == 3) {
        for (int i = 0; i < 8; ++i)
            if (flagBoxExists(i))
                flag[size_t(i)] = (quint64(v) >> i) & 1;
    } else if (f == 4) {
        slider = int(qBound(qint64(0), v, qint64(15)));
    } else {
        const int p = popupOfField(f);
        if (p >= 0)
            popupRow[size_t(p)] = v >= 0 && v < popupRowCount(p) ? int(v) : -1;
    }
}

void SignalValues::flagClicked(int bit)
{
    if (bit < 0 || bit > 7 || !flagBoxExists(bit))
        return;
    flag[size_t(bit)] = !flag[size_t(bit)];
    qint64 boxes = 0;
    for (int i = 0; i < 8; ++i)
        if (flagBoxExists(i) && flag[size_t(i)])
            boxes |= qint64(1) << i;
    // Bits 3 to 6 have no box; they keep what the decoder sent.
    setField(3, QString::number(MergeBits(LeadingNumber(field[3]), kFlagBoxes, boxes)));
}

void SignalValues::sliderMoved(int value) { setField(4, QString::number(value)); }

void SignalValues::popupChosen(int p, int row)
{
    if (row < 0 || row >= popupRowCount(p))
        return;
    setField(fieldOfPopup(p), QString::number(row));
}

void SignalValues::sidingValueEdited(int row, const QString& text)
{
    if (row < 0 || row >= kSidings)
        return;
    SetListBoxSemaphoreKonfigSidingsValue(row, LeadingNumber(text));
}

void SignalValues::sidingBoxClicked(int row, int column)
{
    if (row < 0 || row >= kSidings || (column != 1 && column != 2))
        return;
    Siding& s = sidings[size_t(row)];
    if (column == 1)
        s.track = !s.track;
    else
        s.polarity = !s.polarity;
    const qint64 boxes = (s.polarity ? 2 : 0) + (s.track ? 1 : 0);
    // The higher bits of a typed value are not the boxes' to drop.
    s.value = QString::number(MergeBits(LeadingNumber(s.value), 3, boxes));
}

Effects SignalValues::readPressed(int k)
{
    const Address a = address(k);
    if (a.cv < 0)
        return {Effect::beep()};
    if (k <= 20) {
        setField(k, QStringLiteral("0"));
    } else if (k == 21) {
        setField(21, QStringLiteral("0"));
        setField(22, QStringLiteral("0"));
    } else {
        ReInitListBoxSemaphoreKonfigSidings(true);
    }
    return {Effect::read(a.cv, a.index, a.count)};
}

Effects SignalValues::writePressed(int k) const
{
    const Address a = address(k);
    if (a.cv < 0)
        return {Effect::beep()};
    if (k == 0 || k == 1)
        return WriteNumberField(a.cv, 1, 2, field[size_t(k)]);
    if (k == 21 || k == 22) {
        QByteArray hex;
        const int count = k == 21 ? 2 : kSidings;
        for (int i = 0; i < count; ++i) {
            const QString& text = k == 21 ? field[size_t(21 + i)] : sidings[size_t(i)].value;
            // Writing an unread sidings row as 0 would wipe the decoder's value: the block goes
            // only when every cell holds a value.
            if (k == 22 && !HasLeadingNumber(text)) {
                const qint64 language = baseSettings().gLanguage;
                return {Effect::showStatus(RefusalStatus(language, phrase("LanguageTextSidingsIncomplete", language)))};
            }
            const qint64 number = LeadingNumber(text);
            if (!ByteValue(number))
                return {RefuseValue(number)};
            hex += BigEndianHex(quint64(number), 1);
        }
        return {Effect::writeMulti(a.cv, 1, count, hex)};
    }
    return WriteByteField(a.cv, a.index, field[size_t(k)]);
}

QStringList SignalCopyLines(const SignalValues& v, const QStringList& boxCaptions, const QStringList& popupTexts)
{
    QStringList lines;
    const QString eq = QStringLiteral(" = ");
    for (int g = 0; g < SignalValues::kGroups; ++g) {
        if (!v.boxEnabled[size_t(g)])
            continue;
        const QString head = boxCaptions.value(g) + eq;
        const int p = SignalValues::popupOfField(g);
        if (g == 21) {
            lines << head + QStringLiteral("Byte #1 = ") + v.field[21] + QStringLiteral("; Byte #2 = ") + v.field[22]
                         + QLatin1Char(';');
        } else if (g == 22) {
            lines << head;
            for (int r = 0; r < SignalValues::kSidings; ++r)
                lines << QStringLiteral("#%1").arg(r + 1) + eq + v.sidings[size_t(r)].value;
        } else if (p >= 0) {
            lines << head + v.field[size_t(g)] + QStringLiteral(" (") + popupTexts.value(p) + QLatin1Char(')');
        } else {
            lines << head + v.field[size_t(g)];
        }
    }
    return lines;
}

}

namespace mfx {

QStringList BewegungsmusterRows(qint64 language)
{
    QStringList rows;
    for (int i = 0; i < 7; ++i)
        rows << phrase(QStringLiteral("LanguageTextBewegungsmuster%1").arg(i).toLatin1().constData(), language);
    return rows;
}

QStringList UeberblendenRows(qint64 language)
{
    QStringList rows;
    for (int i = 0; i < 4; ++i)
        rows << phrase(QStringLiteral("LanguageTextUeberblenden%1").arg(i).toLatin1().constData(), language);
    return rows;
}

}
