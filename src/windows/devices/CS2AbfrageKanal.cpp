/*
 * Decodes the description of a measurement channel and draws its gauge from it.
 * ParseKonfigurationsString has to run first, since it fills the scale, colours, texts and range
 * widths that the drawing reads. SetMesswert then stores the raw reading, and CreatePicture turns
 * both into an image left in GrafischeDarstellung. The static functions do the arithmetic without
 * touching the object, so the bar and the number beside it are computed separately from the same
 * reading.
 */
#include "windows/devices/CS2AbfrageKanal.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "base/Captions.h"
#include "can/CANText.h"
#include "common/Settings.h"
#include "pictures/PictureHelpers.h"
#include "pictures/PictureStore.h"

namespace {
const QString kChannelTable = QStringLiteral("devices_channels");
// These keys serve both to recognise a channel name and to look up its caption. The match ignores
// case, but the lookup uses the spelling given here.
const char* const kChannelKeys[] = {"HGL", "PGL", "TRACK", "VOLT", "ACHSEN", "TEMP", "TEMPO"};

bool sameKey(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}
}

void CS2AbfrageKanal::ParseKonfigurationsString(const QByteArray& s)
{
    KonfigurationsString = s;
    // Descriptions cut short on the bus still make a record: what did not arrive counts as 0.
    auto at = [&s](int i) -> qint64 { return i < s.size() ? quint8(s[i]) : 0; };
    // Words arrive with the high byte first: the bytes 1 and 144 give 1 * 256 + 144 = 400.
    auto word = [&at](int i) -> qint64 { return at(i) * 256 + at(i + 1); };
    dChannel = at(0);
    // The power of ten is a signed byte, so 253 means 253 - 256 = -3.
    dPotenz = at(1) >= 128 ? at(1) - 256 : at(1);
    for (int k = 0; k < 4; ++k) {
        dColor[size_t(k)] = at(2 + k);
        dFarbeBereich[size_t(k)] = DecodeColor(dColor[size_t(k)]);
    }
    dNullPunkt = word(6);
    for (int j = 0; j < 4; ++j)
        dEndeBereich[size_t(j)] = word(8 + 2 * j);
    // The numbers take up the first 16 bytes; the texts follow, separated by zero bytes. Without
    // any text bytes the text members keep what they held before.
    const QByteArray texts = s.size() > 16 ? s.mid(16) : QByteArray();
    if (!texts.isEmpty()) {
        const QList<QByteArray> fields = texts.split('\0');
        auto field = [&fields](int i) { return i < fields.size() ? can::decodeStationText(fields[i]) : QString(); };
        dBezeichnung = field(0);
        dBezStart = field(1);
        dBezEnde = field(2);
        dEinheit = field(3);
        // The untranslated name stays in dBezeichnung, because the unit test below and Decimals
        // compare it with the fixed keys.
        dBezTranslated = TranslateBezeichnung(dBezeichnung);
        if (sameKey(dEinheit, "C") && sameKey(dBezeichnung, "TEMP"))
            dEinheit = QChar(0x00B0) + dEinheit;
    }
    // Comes after the zero point and the range ends have been read, as the widths derive from
    // them.
    dWidthBereich = RangeWidths(dNullPunkt, dEndeBereich);
}

void CS2AbfrageKanal::SetMesswert(qint64 value)
{
    Messwert = value;
}

QString CS2AbfrageKanal::TranslateBezeichnung(const QString& name) const
{
    for (const char* key : kChannelKeys)
        if (sameKey(name, key))
            return captions::text(kChannelTable, QLatin1String(key), settings().gLanguage);
    return name;
}

QColor CS2AbfrageKanal::DecodeColor(qint64 v)
{
    v &= 0xFF;
    // Values 0 to 3 are greys, from black up to 210 in each component. Higher values carry two
    // bits each for red, green and blue from the top down, and the lowest two bits are ignored:
    // 192 gives (240, 0, 0).
    if (v <= 3)
        return QColor(int(70 * v), int(70 * v), int(70 * v));
    return QColor(int(80 * ((v >> 6) & 3)), int(80 * ((v >> 4) & 3)), int(80 * ((v >> 2) & 3)));
}

std::array<qint64, 4> CS2AbfrageKanal::RangeWidths(qint64 n, const std::array<qint64, 4>& e)
{
    const qint64 d = e[3] - n;
    std::array<qint64, 4> w{};
    if (d != 0) {
        w[0] = (e[0] - n) * kBarWidth / d;
        w[1] = (e[1] - e[0]) * kBarWidth / d;
        w[2] = (e[2] - e[1]) * kBarWidth / d;
    }
    // The last range takes what the rounded divisions leave over. With zero point 0 and ends 10,
    // 20, 30 and 70 the widths are 22, 22, 22 and 94. An empty scale gives the whole bar to this
    // range.
    w[3] = kBarWidth - w[2] - w[1] - w[0];
    return w;
}

qint64 CS2AbfrageKanal::ValuePosition(qint64 messwert, qint64 nullPunkt, qint64 endeBereich)
{
    const qint64 d = endeBereich - nullPunkt;
    if (d == 0)
        return 0;
    // On a scale from 0 to 400 a reading of 100 stands at 100 * 160 / 400 = 40.
    return (messwert - nullPunkt) * kBarWidth / d;
}

double CS2AbfrageKanal::ShownValue(double start, double end, qint64 messwert, qint64 nullPunkt,
                                   qint64 endeBereich)
{
    const qint64 d = endeBereich - nullPunkt;
    if (d == 0)
        return start;
    return start + (end - start) * double(messwert) / double(d);
}

qint64 CS2AbfrageKanal::Decimals(const QString& bezEnde, qint64 potenz, const QString& bezeichnung)
{
    qint64 n = 0;
    const QByteArray bytes = bezEnde.toUtf8();
    const int first = bytes.indexOf('.');
    if (first >= 0) {
        const int second = bytes.indexOf('.', first + 1);
        // Counts the characters after the first point, up to a second point or the end: "4.00"
        // gives 4 - 1 - 1 = 2.
        n = (second < 0 ? bytes.size() : second) - first - 1;
    }
    // A negative power can only raise the count: with -3, one decimal becomes three. As n is at
    // least 0, a positive power changes nothing.
    if (n < -potenz)
        n = potenz < 0 ? -potenz : potenz;
    if (sameKey(bezeichnung, "TEMP"))
        n = 1;
    else if (sameKey(bezeichnung, "VOLT") && n >= 3)
        n = 2;
    return n;
}

QString CS2AbfrageKanal::NumberPattern(qint64 decimals)
{
    if (decimals <= 0)
        return QStringLiteral("#");
    return QStringLiteral("#.") + QString(int(decimals), QLatin1Char('0'));
}

QString CS2AbfrageKanal::FormatValue(double value, qint64 decimals)
{
    if (!std::isfinite(value))
        return QString();
    const int n = int(qBound(qint64(0), decimals, qint64(127)));
    QString digits = QString::number(std::fabs(value), 'f', n);
    // The sign is decided from the rounded digits, so -0.04 with one decimal reads ".0" and not
    // "-.0".
    const bool negative = value < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (n > 0 && digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return negative ? QLatin1Char('-') + digits : digits;
}

double CS2AbfrageKanal::LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        ++i;
    int digits = 0;
    // QChar::isDigit also accepts digits of other scripts, hence the limit to ASCII.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    return t.left(i).toDouble();
}

QString CS2AbfrageKanal::ValueText() const
{
    const qint64 n = Decimals(dBezEnde, dPotenz, dBezeichnung);
    // With texts "0.00" and "4.00", a scale from 0 to 400 and a reading of 123, the value is 4 *
    // 123 / 400 = 1.23.
    const double v = ShownValue(LeadingNumber(dBezStart), LeadingNumber(dBezEnde), Messwert, dNullPunkt, dEndeBereich[3]);
    return FormatValue(v, n) + QLatin1Char(' ') + dEinheit;
}

void CS2AbfrageKanal::CreatePicture(bool selected, const QColor& background)
{
    const QColor text = selected ? QColor(243, 240, 243) : QColor(0, 0, 0);
    QFont f = QGuiApplication::font();
    f.setPointSize(9);
    // The gauge keeps its width whatever the channel's name: the column it stands in is laid out
    // for it, and a wider picture would push the value out of sight. A long name runs under the
    // bar instead.
    QImage picture = picturehelpers::gmNewPicture(kGaugeWidth, kGaugeHeight, settings().gColorDepthInternalGBSPicts,
                                                  false);
    if (picture.isNull())
        return;
    const int w = picture.width();
    const int h = picture.height();
    QPainter g(&picture);
    g.fillRect(picture.rect(), background);
    g.setFont(f);
    g.setPen(text);
    const QFontMetrics fm(f, &picture);
    const int t = fm.height();
    const int baseline = (h - t) / 2 + t - fm.descent();

    g.drawText(4, baseline, dBezTranslated);

    qint64 x = kBarLeft;
    for (size_t i = 0; i < 4; ++i) {
        // A range whose end lies before its start has a negative width: it is drawn as nothing.
        if (dWidthBereich[i] > 0)
            g.fillRect(QRect(int(x), 2, int(dWidthBereich[i]), h - 4), dFarbeBereich[i]);
        // The position moves even for a negative width, so the next range starts at its true
        // place. Widths of 80, -40, 40 and 80 start at 60, 140, 100 and 140.
        x += dWidthBereich[i];
    }

    // The grey covers the bar from just right of the value to the bar's end, never beyond it.
    const qint64 pos = ValuePosition(Messwert, dNullPunkt, dEndeBereich[3]);
    // For a reading at position 40, left is 41 and the grey covers the remaining 119 pixels. A
    // reading below the zero point is treated like position 0.
    const qint64 left = qMax<qint64>(pos, 0) + 1;
    const qint64 width = kBarWidth - left;
    if (width > 0) {
        const QRect target(int(kBarLeft + left), 2, int(width), h - 4);
        const QImage grey = PictureStore::image(QStringLiteral("greyedout500x50"));
        if (grey.isNull())
            g.fillRect(target, QColor(190, 190, 190));
        else
            g.drawImage(target.topLeft(), grey, QRect(int(left), 2, int(width), h - 4));
    }

    const QString value = ValueText();
    g.drawText(w - 4 - fm.horizontalAdvance(value), baseline, value);
    // The painter ends before the image is stored, because copying a QImage that is still being
    // painted on makes a deep copy.
    g.end();
    GrafischeDarstellung = picture;
}
