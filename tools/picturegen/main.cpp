// Draws every fixed picture of the program into a folder as PNG files:
//   picturegen <folder>
// The output under resources/pictures is committed; run this again after changing a drawing.
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cstdio>
#include <functional>

#include "tables/FunctionIcons.h"
#include "tables/OptionTables.h"
#include "tables/PictureStore.h"

namespace {
const QColor kInk(0x20, 0x20, 0x20);

// Every drawing starts here. A new QImage holds undefined pixels, so the fill is needed even for a
// transparent picture. The premultiplied format suits QPainter's blending; main converts it before
// writing.
QImage canvas(int w, int h, const QColor& fill = Qt::transparent)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The size is in pixels, not points, so it does not depend on the screen resolution. If the named
// font is not installed, Qt takes a substitute, and the letters in the pictures change with it.
QFont pixelFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// Text squeezed into a box: the font is condensed until the text fits.
void fitText(QPainter& g, const QRect& box, const QString& text, int pixels, bool bold = false,
             const QColor& colour = kInk)
{
    QFont f = pixelFont(pixels, bold);
    // Tries widths from 100 down to 50 percent in steps of 5 and keeps the first that fits. Text
    // too wide even at 50 percent is drawn at 50. Only the width is measured, so the caller must
    // choose a pixel size that suits the height of the box.
    for (int stretch = 100; stretch >= 50; stretch -= 5) {
        f.setStretch(stretch);
        if (QFontMetrics(f).horizontalAdvance(text) <= box.width())
            break;
    }
    // Font and pen stay set on the painter afterwards, so a caller that goes on drawing lines must
    // set its own pen again.
    g.setFont(f);
    g.setPen(colour);
    g.drawText(box, Qt::AlignCenter, text);
}

// Leaves the painter without a pen and with this colour as its brush. Code that draws outlines
// after it has to set both again.
void triangle(QPainter& g, QPointF a, QPointF b, QPointF c, const QColor& colour)
{
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawPolygon(QPolygonF({a, b, c}));
}

// ---- function icons ------------------------------------------------------------------------------------

void lamp(QPainter& g, QPointF at, const QColor& colour)
{
    g.setPen(QPen(kInk, 1));
    g.setBrush(colour);
    g.drawEllipse(at, 4, 4);
    g.drawLine(at + QPointF(-2, 5), at + QPointF(2, 5));
}

// The point is the middle of the speaker's left edge. The box, cone and sound wave together reach
// about 11 units to the right and 6 up and down.
void speaker(QPainter& g, QPointF at)
{
    g.setPen(Qt::NoPen);
    g.setBrush(kInk);
    g.drawRect(QRectF(at.x(), at.y() - 2, 3, 4));
    g.drawPolygon(QPolygonF({at + QPointF(3, -2), at + QPointF(7, -6), at + QPointF(7, 6), at + QPointF(3, 2)}));
    g.setPen(QPen(kInk, 1));
    g.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, from three o'clock counterclockwise.
    // Starting at -60 and spanning 120 degrees, the wave opens evenly to the right.
    g.drawArc(QRectF(at.x() + 5, at.y() - 4, 6, 8), -60 * 16, 120 * 16);
}

// The rectangle gives only the centre: the arrow is 13 units long whatever its size. Angle 0
// points right, and since y grows downwards 90 points down, 180 left and -90 up. The saved state
// keeps the shift and rotation away from later drawing.
void arrow(QPainter& g, const QRectF& r, int angle)
{
    g.save();
    g.translate(r.center());
    g.rotate(angle);
    g.setPen(QPen(kInk, 2));
    g.drawLine(QPointF(-6, 0), QPointF(4, 0));
    triangle(g, QPointF(7, 0), QPointF(2, -4), QPointF(2, 4), kInk);
    g.restore();
}

// A label for a function name that fits the 34 x 16 band.
QString shortLabel(const QString& name)
{
    // Looked up before the general rules, which would give some of these names the same label:
    // EVENTZEIT and EVENTSICHERHEIT would both become "EvenT". A new name that collides with
    // another one needs an entry here.
    static const QHash<QString, QString> fixed = {
        {"#NONE", "-"},        {"#SNDTASTERNOT", "S!"},   {"#SNDTASTERSCHALT", "S/"},
        {"#SNDTASTERKIPP", "S~"}, {"#SNDTASTERDREH", "S@"}, {"#SCHIEBERKASTEN", "SKst"},
        {"#DYNAMICBRAKE", "DynBr"}, {"#GENERATORLICHT", "GenL"}, {"#GENERATORLI1", "GenL1"},
        {"#GENERATORLI2", "GenL2"}, {"#ZAHNRADANTRIEB", "Zahn"}, {"#SNDZAHNANTRIEB", "SZahn"},
        {"#TACHOKLACKERN", "Tacho"}, {"#RAUCHKAMMERT", "RKam"}, {"#SNDNOTBREMSE", "SNotB"},
        {"#EVENTVERZWEIGEN", "E-Vz"}, {"#EVENTSICHERHEIT", "E-Si"}, {"#EVENTSNDABLAUF", "E-SA"},
        {"#EVENTEREIGNIS", "E-Er"}, {"#EVENTPENDEL", "E-Pd"}, {"#EVENTABLAUF", "E-Ab"},
        {"#EVENTRANDOM", "E-Rd"}, {"#EVENTZEIT", "E-Zt"}, {"#ANSAGEZIEL", "AnsZ"},
        {"#ANSAGESTD", "AnsS"}, {"#ANSAGEZUG", "AnsZg"}, {"#DEPARTSEQU1", "Dep1"},
        {"#DEPARTSEQU2", "Dep2"}, {"#ABSCHLAMMEN", "Abschl"}, {"#PULVERIZED", "Pulv"},
        {"#REQUESTLOCO", "ReqL"}, {"#ZUGGATTUNG", "Gatt"}, {"#SCHIEBETOR", "STor"},
        {"#AMBIANSAGE", "AmAns"}, {"#AMBIBELADEN", "AmBel"}, {"#AMBITUNNEL", "AmTun"},
        {"#AMBISTAHL", "AmSt"}, {"#AMBIBETON", "AmBet"}, {"#AMBISTADT", "AmSdt"},
        {"#RRCROSSING", "BÜ"},  {"#RRCROSSBELL", "BÜ♪"},  {"#SNDLUEFTENL", "Lüft-"},
        {"#SNDLUEFTENH", "Lüft+"}, {"#CONTROL", "Ctl"},
    };
    if (fixed.contains(name))
        return fixed.value(name);
    // Drops the leading '#'; the rules below count their positions from the letter after it.
    QString word = name.mid(1);
    // Has to stand before the general SND rule, which would also match. The prefix is nine letters
    // long, and what follows it is kept as the variant.
    if (word.startsWith(QLatin1String("SNDTANKEN")))
        return QStringLiteral("Tk") + word.mid(9);
    if (word.startsWith(QLatin1String("LANG")))
        return word.mid(4);
    // Keeps up to four letters after the prefix, so SNDBREMSE would read "♪brem". The size check
    // leaves a bare SND to the rule for short words.
    if (word.startsWith(QLatin1String("SND")) && word.size() > 3)
        return QStringLiteral("♪") + word.mid(3, 4).toLower();
    // Words of up to five letters are kept whole. A longer one keeps its first four letters and
    // its last, so LIGHTA becomes "LighA" and LIGHTB becomes "LighB".
    if (word.size() <= 5)
        return word.left(1) + word.mid(1).toLower();
    // The last letter tells the variants apart (LIGHTA, LIGHTB, LIGHT1 ...).
    return word.left(1) + word.mid(1, 3).toLower() + word.right(1);
}

// Draws one function's picture into its band of the sheet. Names with a drawing of their own are
// tested first, and the rest get a text label from shortLabel. Nothing clips to the band, so a
// drawing that leaves it would paint over the neighbouring icon.
void functionIcon(QPainter& g, const QRect& band, const QString& name)
{
    const QString word = name.mid(1);
    const QRectF r(band);
    // One painter serves the whole sheet, so pen, brush and render hints are restored at the end
    // and do not reach the next icon.
    g.save();
    g.setRenderHint(QPainter::Antialiasing);
    if (name == QLatin1String("#EMPTY")) {
        // The blank key: the lettered keys F0 to F31 are drawn over it.
        g.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        g.setBrush(QColor(0xF4, 0xF4, 0xF4));
        // The half-pixel inset puts the middle of the one-pixel outline on pixel centres, which
        // keeps the straight edges sharp under antialiasing.
        g.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    } else if (word == QLatin1String("ARROWS")) {
        // Both ways: one shaft with a head at each end, so it cannot pass for ARROWR.
        g.setPen(QPen(kInk, 2));
        g.drawLine(QPointF(r.center().x() - 8, r.center().y()), QPointF(r.center().x() + 8, r.center().y()));
        // In a band 34 wide the centre is at 17: the shaft runs from 9 to 25 and the tips stand at
        // 5 and 29.
        triangle(g, QPointF(r.center().x() - 12, r.center().y()), QPointF(r.center().x() - 7, r.center().y() - 4),
                 QPointF(r.center().x() - 7, r.center().y() + 4), kInk);
        triangle(g, QPointF(r.center().x() + 12, r.center().y()), QPointF(r.center().x() + 7, r.center().y() - 4),
                 QPointF(r.center().x() + 7, r.center().y() + 4), kInk);
    } else if (word == QLatin1String("ARROWU") || word == QLatin1String("ARROWD") || word == QLatin1String("ARROWL")
               || word == QLatin1String("ARROWR")) {
        // The last letter gives the direction; R is what remains after U, D and L.
        const int angle = word.endsWith('U') ? -90 : word.endsWith('D') ? 90 : word.endsWith('L') ? 180 : 0;
        arrow(g, r, angle);
    } else if (word == QLatin1String("PLUS") || word == QLatin1String("MINUS")) {
        g.setPen(QPen(kInk, 2));
        g.drawLine(QPointF(r.center().x() - 5, r.center().y()), QPointF(r.center().x() + 5, r.center().y()));
        if (word == QLatin1String("PLUS"))
            g.drawLine(QPointF(r.center().x(), r.center().y() - 5), QPointF(r.center().x(), r.center().y() + 5));
    } else if (word == QLatin1String("LIGHT") || word == QLatin1String("HBEAM") || word == QLatin1String("RED")
               || word == QLatin1String("BLUE") || word == QLatin1String("ORANGE")) {
        // LIGHT and HBEAM have no colour of their own and take the yellow at the end of the chain.
        const QColor c = word == QLatin1String("RED") ? Qt::red
                         : word == QLatin1String("BLUE") ? QColor(0x30, 0x60, 0xF0)
                         : word == QLatin1String("ORANGE") ? QColor(0xFF, 0x90, 0x20)
                                                           : QColor(0xFF, 0xE0, 0x40);
        lamp(g, QPointF(r.left() + 9, r.top() + 6), c);
        if (word == QLatin1String("HBEAM")) {
            g.setPen(QPen(kInk, 1));
            // The rays start 3 units apart and end 5 apart, so they fan out: starting at heights
            // 3, 6 and 9, they end at 1, 6 and 11.
            for (int i = -1; i <= 1; ++i)
                g.drawLine(QPointF(r.left() + 15, r.top() + 6 + 3 * i), QPointF(r.left() + 27, r.top() + 6 + 5 * i));
        }
    } else if (word == QLatin1String("SND") || word == QLatin1String("HORN") || word == QLatin1String("BELL")
               || word == QLatin1String("MUSIC")) {
        // The speaker ends about 15 units from the left edge, and the text box takes the remaining
        // 18 units from 16 on.
        speaker(g, QPointF(r.left() + 4, r.center().y()));
        fitText(g, QRect(band.left() + 16, band.top(), 18, 16),
                word == QLatin1String("SND") ? QStringLiteral("♪") : word.left(1) + word.mid(1).toLower(), 8);
    } else if (word.startsWith(QLatin1String("INTERN"))) {
        // Interior lights: a lit coach; the variant's letter beside it keeps the family apart.
        g.setPen(QPen(kInk, 1));
        g.setBrush(Qt::NoBrush);
        g.drawRoundedRect(QRectF(r.left() + 1.5, r.top() + 0.5, 21, 14), 2, 2);
        g.drawLine(QPointF(r.left() + 1.5, r.top() + 12.5), QPointF(r.left() + 22.5, r.top() + 12.5));
        lamp(g, QPointF(r.left() + 12, r.top() + 6), QColor(0xFF, 0xE0, 0x40));
        // INTERN has six letters, so anything after them is the variant. The plain name gets the
        // coach without a letter.
        if (word.size() > 6)
            fitText(g, QRect(band.left() + 23, band.top(), 10, 16), word.mid(6), 9, true);
    } else if (word == QLatin1String("NONE")) {
        g.setPen(QPen(kInk, 1.5));
        g.drawEllipse(r.center(), 5, 5);
        g.drawLine(r.center() + QPointF(-4, 4), r.center() + QPointF(4, -4));
    } else if (word == QLatin1String("ENTERF")) {
        // The bent arrow of an Enter key: down on the right, along to the left, with the head's
        // tip 6 units from the left edge.
        g.setPen(QPen(kInk, 1.5));
        g.drawLine(QPointF(r.left() + 26, r.top() + 3), QPointF(r.left() + 26, r.top() + 10));
        g.drawLine(QPointF(r.left() + 26, r.top() + 10), QPointF(r.left() + 10, r.top() + 10));
        triangle(g, QPointF(r.left() + 6, r.top() + 10), QPointF(r.left() + 11, r.top() + 6),
                 QPointF(r.left() + 11, r.top() + 14), kInk);
    } else {
        // The fallback for names without a drawing. One pixel stays free at each side, so long
        // labels are condensed to 32 units in a band of 34.
        fitText(g, band.adjusted(1, 0, -1, 0), shortLabel(name), 10, true);
    }
    g.restore();
}

// Stacks the icons in one column in the order of Names(), so icon i starts at kIconHeight * i.
// Adding or moving a name shifts the icons after it, and the sheet has to be generated again.
QImage iconSheet()
{
    const QStringList& names = functionicons::Names();
    QImage sheet = canvas(functionicons::kIconWidth, functionicons::kIconHeight * int(names.size()));
    QPainter g(&sheet);
    for (int i = 0; i < names.size(); ++i)
        functionIcon(g, QRect(0, functionicons::kIconHeight * i, functionicons::kIconWidth, functionicons::kIconHeight),
                     names.at(i));
    return sheet;
}

// ---- flags --------------------------------------------------------------------------------------------------

QImage stripes(const QVector<QColor>& colours, bool vertical, int w = 20, int h = 14)
{
    QImage image = canvas(w, h);
    QPainter g(&image);
    const int n = int(colours.size());
    for (int i = 0; i < n; ++i) {
        if (vertical)
            g.fillRect(QRect(i * w / n, 0, (i + 1) * w / n - i * w / n, h), colours.at(i));
        else
            g.fillRect(QRect(0, i * h / n, w, (i + 1) * h / n - i * h / n), colours.at(i));
    }
    return image;
}

// The upright bar stands left of the middle, from x 5 to 8, and the level bar runs from y 5 to 8.
// A default QColor is invalid and means that there is no inner cross.
QImage nordicCross(const QColor& field, const QColor& cross, const QColor& inner = QColor())
{
    QImage image = canvas(20, 14, field);
    QPainter g(&image);
    g.fillRect(5, 0, 4, 14, cross);
    g.fillRect(0, 5, 20, 4, cross);
    // The inner bars are 2 wide inside bars of 4, which leaves a rim of one pixel. They are drawn
    // after both outer bars, so the crossing stays unbroken.
    if (inner.isValid()) {
        g.fillRect(6, 0, 2, 14, inner);
        g.fillRect(0, 6, 20, 2, inner);
    }
    return image;
}

// Picks the flag by name. A name that matches no test gets the British flag at the end, so a new
// flag needs its own branch before that.
QImage flag(const QString& name)
{
    const QColor red(0xD0, 0x10, 0x20), white(Qt::white), blue(0x10, 0x30, 0x90);
    if (name == QLatin1String("FRGFlag"))
        return stripes({Qt::black, QColor(0xDD, 0x00, 0x00), QColor(0xFF, 0xCE, 0x00)}, false);
    if (name == QLatin1String("FrenchFlag"))
        return stripes({QColor(0x00, 0x23, 0x95), white, QColor(0xED, 0x29, 0x39)}, true);
    if (name == QLatin1String("ItalianFlag"))
        return stripes({QColor(0x00, 0x92, 0x46), white, QColor(0xCE, 0x2B, 0x37)}, true);
    if (name == QLatin1String("DutchFlag"))
        return stripes({QColor(0xAE, 0x1C, 0x28), white, QColor(0x21, 0x46, 0x8B)}, false);
    // Yellow is listed twice to make its stripe about double. With 14 rows the edges are 0, 3, 7,
    // 10 and 14, so red has 3 rows, yellow 7 and red 4.
    if (name == QLatin1String("SpanishFlag"))
        return stripes({QColor(0xAA, 0x15, 0x1B), QColor(0xF1, 0xBF, 0x00), QColor(0xF1, 0xBF, 0x00),
                        QColor(0xAA, 0x15, 0x1B)},
                       false);
    if (name == QLatin1String("SwedishFlag"))
        return nordicCross(QColor(0x00, 0x6A, 0xA7), QColor(0xFE, 0xCC, 0x00));
    if (name == QLatin1String("DanishFlag"))
        return nordicCross(QColor(0xC8, 0x10, 0x2E), white);
    if (name == QLatin1String("NorwayFlag"))
        return nordicCross(QColor(0xBA, 0x0C, 0x2F), white, QColor(0x00, 0x20, 0x5B));
    if (name == QLatin1String("PortugalFlag")) {
        // Red is listed twice, so green takes the first 6 of 20 pixels. The ring, centred at x 7,
        // lies across the border of the two colours.
        QImage image = stripes({QColor(0x04, 0x6A, 0x38), QColor(0xDA, 0x29, 0x1C), QColor(0xDA, 0x29, 0x1C)}, true);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0xFF, 0xE9, 0x00), 1.5));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QPointF(7, 7), 3.5, 3.5);
        return image;
    }
    if (name == QLatin1String("JapanFlag")) {
        QImage image = canvas(20, 14, white);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        // The grey frame keeps the edge of the white field visible on a white ground.
        g.setPen(QColor(0xC0, 0xC0, 0xC0));
        g.drawRect(QRectF(0.5, 0.5, 19, 13));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xBC, 0x00, 0x2D));
        g.drawEllipse(QPointF(10, 7), 4, 4);
        return image;
    }
    // British: blue field, white and red saltire, white and red cross.
    QImage image = canvas(20, 14, blue);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The order makes the layers: each red stroke is narrower than the white one below it and
    // leaves a white rim, and the upright cross comes last so that it covers the middle of the
    // saltire.
    g.setPen(QPen(white, 3));
    g.drawLine(0, 0, 20, 14);
    g.drawLine(0, 14, 20, 0);
    g.setPen(QPen(red, 1));
    g.drawLine(0, 0, 20, 14);
    g.drawLine(0, 14, 20, 0);
    g.fillRect(8, 0, 4, 14, white);
    g.fillRect(0, 5, 20, 4, white);
    g.fillRect(9, 0, 2, 14, red);
    g.fillRect(0, 6, 20, 2, red);
    return image;
}

// ---- accessory icons --------------------------------------------------------------------------------------

void track(QPainter& g, QPointF a, QPointF b)
{
    // Round caps reach 1.5 units past the end points, so tracks that meet in a point join without
    // a notch.
    g.setPen(QPen(QColor(0x40, 0x40, 0x40), 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(a, b);
}

void signalMast(QPainter& g, bool light, const QVector<QColor>& lamps, bool shunt)
{
    g.setPen(QPen(kInk, 2));
    g.drawLine(QPointF(14, 26), QPointF(14, 8));
    if (light) {
        g.setPen(QPen(kInk, 1));
        g.setBrush(QColor(0x30, 0x30, 0x30));
        // The housing grows by 6 for each lamp and the lamps stand 6 apart. One lamp gives a
        // height of 10 with the lamp at 6; three give 22 with lamps at 6, 12 and 18.
        g.drawRoundedRect(QRectF(9, 1, 10, 4 + 6 * lamps.size()), 2, 2);
        for (int i = 0; i < lamps.size(); ++i) {
            g.setPen(Qt::NoPen);
            g.setBrush(lamps.at(i));
            g.drawEllipse(QPointF(14, 6 + 6 * i), 2.2, 2.2);
        }
    } else {
        // One arm per aspect, each with its night lamp beside the mast in the aspect's colour:
        // the arm count alone cannot tell a stop/proceed signal from a stop/slow one.
        for (int i = 0; i < lamps.size(); ++i) {
            g.setPen(QPen(QColor(0xD0, 0x10, 0x20), 3));
            // The arm starts at the mast and rises by 3 units to the right; the next arm follows 6
            // units lower.
            g.drawLine(QPointF(14, 4 + 6 * i), QPointF(25, 1 + 6 * i));
            g.setPen(QPen(kInk, 0.8));
            g.setBrush(lamps.at(i));
            g.drawEllipse(QPointF(9.5, 4 + 6 * i), 1.8, 1.8);
        }
    }
    // The shunting board comes last because it overlaps the left edge of a housing with three
    // lamps.
    if (shunt) {
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::white);
        g.drawRect(QRectF(3, 18, 7, 6));
        g.setBrush(kInk);
        g.drawEllipse(QPointF(5, 21), 1.2, 1.2);
        g.drawEllipse(QPointF(8, 21), 1.2, 1.2);
    }
}

// Draws one accessory on a 28 x 28 field in the painter's current coordinates, so a caller may
// scale it. The tests run from top to bottom, mostly on prefixes, and an unknown kind draws
// nothing. Pen, brush and antialiasing stay changed afterwards.
void accessory(QPainter& g, const QString& kind)
{
    const QColor red(0xD0, 0x20, 0x20), green(0x20, 0xA0, 0x30), yellow(0xF0, 0xC0, 0x20), white(Qt::white);
    g.setRenderHint(QPainter::Antialiasing);
    if (kind.startsWith(QLatin1String("std_"))) {
        // Both words may occur: std_rot_gruen lights both buttons, std_rot only the left one and
        // std_gruen only the right one. An unlit button is grey.
        const bool r = kind.contains(QLatin1String("rot")), gr = kind.contains(QLatin1String("gruen"));
        g.setPen(QPen(kInk, 1));
        g.setBrush(r ? red : QColor(0xE0, 0xE0, 0xE0));
        g.drawRoundedRect(QRectF(3, 6, 10, 14), 2, 2);
        g.setBrush(gr ? green : QColor(0xE0, 0xE0, 0xE0));
        g.drawRoundedRect(QRectF(15, 6, 10, 14), 2, 2);
    } else if (kind.startsWith(QLatin1String("entkupplungsgleis"))) {
        track(g, QPointF(2, 14), QPointF(26, 14));
        g.setPen(Qt::NoPen);
        g.setBrush(yellow);
        g.drawRect(QRectF(10, 10, 8, 8));
        if (kind.endsWith(QLatin1String("_1")))
            fitText(g, QRect(0, 18, 28, 9), QStringLiteral("1"), 8, true);
    } else if (kind == QLatin1String("rechtsweiche") || kind == QLatin1String("linksweiche")) {
        const bool right = kind.startsWith('r');
        track(g, QPointF(2, 20), QPointF(26, 20));
        // Height grows downwards, so seen from the left the branch to 26 goes right and the branch
        // to 6 goes left.
        track(g, QPointF(8, 20), QPointF(24, right ? 26 : 6));
    } else if (kind == QLatin1String("y_weiche")) {
        track(g, QPointF(2, 14), QPointF(12, 14));
        track(g, QPointF(12, 14), QPointF(26, 4));
        track(g, QPointF(12, 14), QPointF(26, 24));
    } else if (kind == QLatin1String("dreiwegweiche")) {
        track(g, QPointF(2, 14), QPointF(26, 14));
        track(g, QPointF(9, 14), QPointF(25, 3));
        track(g, QPointF(9, 14), QPointF(25, 25));
    } else if (kind.startsWith(QLatin1String("dkw"))) {
        track(g, QPointF(2, 8), QPointF(26, 20));
        track(g, QPointF(2, 20), QPointF(26, 8));
        fitText(g, QRect(0, 19, 28, 9), kind.contains('2') ? QStringLiteral("2") : QStringLiteral("1"), 8, true);
    } else if (kind.startsWith(QLatin1String("k84"))) {
        g.setPen(QPen(kInk, 1));
        g.setBrush(QColor(0xE8, 0xE8, 0xE8));
        g.drawRect(QRectF(2, 5, 24, 18));
        fitText(g, QRect(2, 5, 24, 10), QStringLiteral("K84"), 8, true);
        fitText(g, QRect(2, 14, 24, 9), kind.contains(QLatin1String("doppel")) ? QStringLiteral("2×") : QStringLiteral("1×"), 8);
    } else if (kind.startsWith(QLatin1String("lichtsignal")) || kind.startsWith(QLatin1String("formsignal"))
               || kind.startsWith(QLatin1String("urc_lichtsignal"))) {
        const bool light = !kind.startsWith(QLatin1String("form"));
        // Lamps are collected from top to bottom by parts of the name. HP012 also contains HP0 and
        // HP01, so it gives red, green and yellow; HP02 gives red and yellow. SH01 contains none
        // of these, so a name with SH01 alone falls through to white.
        QVector<QColor> lamps;
        if (kind.contains(QLatin1String("HP0")))
            lamps << red;
        if (kind.contains(QLatin1String("HP01")) || kind.contains(QLatin1String("HP012")))
            lamps << green;
        if (kind.contains(QLatin1String("HP02")) || kind.contains(QLatin1String("HP012")))
            lamps << yellow;
        if (lamps.isEmpty())
            lamps << white;   // shunting signal only
        signalMast(g, light, lamps, kind.contains(QLatin1String("SH01")));
        if (kind.startsWith(QLatin1String("urc")))
            fitText(g, QRect(15, 20, 13, 8), QStringLiteral("u"), 8, true, QColor(0x10, 0x30, 0x90));
    } else if (kind == QLatin1String("schiebebuehne")) {
        g.setPen(QPen(kInk, 1));
        g.setBrush(QColor(0xD8, 0xD8, 0xD8));
        g.drawRect(QRectF(6, 2, 16, 24));
        track(g, QPointF(2, 14), QPointF(26, 14));
        arrow(g, QRectF(20, 2, 8, 10), -90);
    } else if (kind == QLatin1String("drehscheibe_alt") || kind == QLatin1String("digitaldrehscheibe")) {
        g.setPen(QPen(kInk, 1));
        g.setBrush(QColor(0xD8, 0xD8, 0xD8));
        g.drawEllipse(QPointF(14, 14), 12, 12);
        track(g, QPointF(5, 20), QPointF(23, 8));
        // The two turntables share one drawing; the letter is what tells them apart.
        if (kind.startsWith('d') && kind.startsWith(QLatin1String("digital")))
            fitText(g, QRect(16, 16, 12, 10), QStringLiteral("d"), 8, true, QColor(0x10, 0x30, 0x90));
    } else if (kind.startsWith(QLatin1String("licht"))) {
        // This prefix also fits the lichtsignal names, so the branch has to stay below the signal
        // branch.
        const bool neon = kind.contains(QLatin1String("neon"));
        const bool street = kind.contains(QLatin1String("_str_")) || kind == QLatin1String("licht_mast");
        g.setPen(QPen(kInk, 2));
        if (street) {
            g.drawLine(QPointF(10, 27), QPointF(10, 5));
            g.drawLine(QPointF(10, 5), QPointF(18, 5));
        }
        g.setPen(QPen(kInk, 1));
        g.setBrush(QColor(0xFF, 0xE0, 0x40));
        // A tube is drawn as a bar and a bulb as a circle. With a pole the light hangs at the end
        // of the arm; without one it sits in the middle of the field.
        if (neon)
            g.drawRect(QRectF(street ? 14 : 4, street ? 7 : 12, street ? 12 : 20, 3));
        else
            g.drawEllipse(QPointF(street ? 18 : 14, street ? 9 : 12), 4, 4);
        // The foot is what sets this mast apart from licht_str_lampe, which has the same pole and
        // bulb.
        if (kind == QLatin1String("licht_mast")) {
            g.setPen(QPen(kInk, 1));
            g.drawLine(QPointF(6, 27), QPointF(14, 27));
        }
    } else if (kind == QLatin1String("andreas")) {
        // Both red strokes come before both white ones. Drawing one finished arm after the other
        // would leave a red edge across the crossing.
        g.setPen(QPen(red, 4));
        g.drawLine(QPointF(5, 5), QPointF(23, 23));
        g.drawLine(QPointF(5, 23), QPointF(23, 5));
        g.setPen(QPen(white, 2));
        g.drawLine(QPointF(5, 5), QPointF(23, 23));
        g.drawLine(QPointF(5, 23), QPointF(23, 5));
    } else if (kind == QLatin1String("schranke")) {
        g.setPen(QPen(kInk, 3));
        g.drawLine(QPointF(5, 27), QPointF(5, 10));
        g.setPen(QPen(kInk, 1));
        g.setBrush(white);
        g.drawRect(QRectF(3.5, 8.5, 24, 5));
        g.setPen(Qt::NoPen);
        g.setBrush(red);
        // Four red blocks, 3 wide and 6 apart, starting at 4, 10, 16 and 22, leave white gaps of
        // equal width on the bar.
        for (int i = 0; i < 4; ++i)
            g.drawRect(QRectF(4 + 6 * i, 9, 3, 4));
        track(g, QPointF(2, 22), QPointF(26, 22));
    }
}

// The list must keep the order of optiontables::AccessoryPictureNames(), because draw passes a
// name's index there as the position here. QStringList::value gives an empty string for a position
// outside the list, including -1, and the picture then stays blank but valid.
QImage accessoryIcon(int position)
{
    static const QStringList kinds = QStringLiteral(
        "std_rot_gruen;std_rot;std_gruen;entkupplungsgleis;entkupplungsgleis_1;rechtsweiche;linksweiche;y_weiche;"
        "k84_ausgang;k84_doppelausgang;dreiwegweiche;dkw_2antriebe;dkw_1antrieb;lichtsignal_HP01;lichtsignal_HP02;"
        "lichtsignal_HP012;lichtsignal_HP012_SH01;lichtsignal_SH01;formsignal_HP01;formsignal_HP02;formsignal_HP012;"
        "formsignal_HP012_SH01;formsignal_SH01;urc_lichtsignal_HP01;urc_lichtsignal_HP012;urc_lichtsignal_HP012_SH01;"
        "urc_lichtsignal_SH01;schiebebuehne;drehscheibe_alt;digitaldrehscheibe;licht_str_lampe;licht_str_neon;"
        "licht_mast;licht_lampe;licht_neon;andreas;schranke")
                                         .split(QLatin1Char(';'));
    QImage image = canvas(28, 28);
    QPainter g(&image);
    accessory(g, kinds.value(position));
    return image;
}

// ---- speed-curve graphs --------------------------------------------------------------------------------------

QImage speedGraph(int n, const QColor& back, const QColor& line)
{
    QImage image = canvas(60, 40, back);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The axes are a weaker shade of the curve's colour. A factor below 100 makes lighter()
    // darken, so on a dark ground a white line gets grey axes, while 250 gives paler axes on a
    // light ground.
    g.setPen(QPen(line.lighter(back.lightness() < 100 ? 60 : 250), 1));
    g.drawLine(QPointF(3.5, 2), QPointF(3.5, 36.5));
    g.drawLine(QPointF(3.5, 36.5), QPointF(58, 36.5));
    // The template is a comma-separated list of numbers. It must have at least two entries, as the
    // spacing below divides by the count minus one.
    const QStringList values = optiontables::gmGetSpeedTableTemplate(n).split(QLatin1Char(','));
    QPolygonF curve;
    // Spreads the points evenly from x 4 to 58 and maps 0 to 255 onto heights 36 to 3, because y
    // grows downwards. The value 128 lands at 36 - 128 * 33 / 255, about 19.4.
    for (int k = 0; k < values.size(); ++k)
        curve << QPointF(4 + k * 54.0 / (values.size() - 1), 36 - values.at(k).toDouble() * 33.0 / 255.0);
    g.setPen(QPen(line, 1.6));
    g.drawPolyline(curve);
    return image;
}

// ---- buttons and small pictures ------------------------------------------------------------------------------

QImage greyButton(const std::function<void(QPainter&, const QRectF&)>& face, int w = 33, int h = 27)
{
    QImage image = canvas(w, h);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, QColor(0xF6, 0xF6, 0xF6));
    shade.setColorAt(1, QColor(0xC8, 0xC8, 0xC8));
    g.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    g.setBrush(shade);
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    face(g, QRectF(0, 0, w, h));
    return image;
}

QImage labelButton(const QString& text, int pixels = 12)
{
    return greyButton([&](QPainter& g, const QRectF& r) { fitText(g, r.toRect().adjusted(2, 0, -2, 0), text, pixels, true); });
}

// Gives the coloured body without a caption, shaded from a lighter tone at the top to a darker one
// at the bottom. Anything on it has to be painted afterwards, as the booster button does.
QImage litButton(const QColor& colour, int w = 38, int h = 20)
{
    QImage image = canvas(w, h);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, colour.lighter(150));
    shade.setColorAt(1, colour.darker(120));
    g.setPen(QPen(colour.darker(160), 1));
    g.setBrush(shade);
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), 4, 4);
    return image;
}

QImage lampPicture(const QColor& colour)
{
    QImage image = canvas(12, 12);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The bright spot is centred at 4.5 while the circle's centre is at 6, so the light seems to
    // come from the upper left.
    QRadialGradient glow(QPointF(4.5, 4.5), 6);
    glow.setColorAt(0, colour.lighter(160));
    glow.setColorAt(1, colour);
    g.setPen(QPen(colour.darker(180), 1));
    g.setBrush(glow);
    g.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    return image;
}

// The kind is the end of the picture's name. An unknown kind is not refused: it gets the plain
// rounded body in dark grey, without the parts of the steam or electric engine.
QImage locoSymbol(const QString& kind)
{
    QImage image = canvas(40, 20);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    // The placeholder returns early, so it gets neither a body nor wheels.
    if (kind == QLatin1String("missing")) {
        g.setPen(QPen(QColor(0x90, 0x90, 0x90), 1, Qt::DashLine));
        g.drawRoundedRect(QRectF(2.5, 3.5, 35, 13), 2, 2);
        fitText(g, QRect(2, 3, 36, 14), QStringLiteral("?"), 11, true, QColor(0x90, 0x90, 0x90));
        return image;
    }
    const QColor body = kind == QLatin1String("electric") ? QColor(0x20, 0x60, 0xC0)
                        : kind == QLatin1String("diesel") ? QColor(0xD0, 0x30, 0x20)
                                                           : QColor(0x30, 0x30, 0x30);
    g.setPen(Qt::NoPen);
    g.setBrush(body);
    if (kind == QLatin1String("steam")) {
        g.drawRect(QRectF(4, 7, 22, 7));    // boiler
        g.drawRect(QRectF(26, 3, 10, 11));  // cab
        g.drawRect(QRectF(7, 2, 4, 5));     // chimney
    } else {
        g.drawRoundedRect(QRectF(3, 5, 34, 9), 3, 3);
    }
    if (kind == QLatin1String("electric")) {
        // The current collector rises from the roof at y 5 to a peak at y 1, inside the picture's
        // top edge.
        g.setPen(QPen(kInk, 1));
        g.drawLine(QPointF(14, 5), QPointF(20, 1));
        g.drawLine(QPointF(20, 1), QPointF(26, 5));
    }
    g.setPen(Qt::NoPen);
    g.setBrush(kInk);
    // The wheels come last and reach up to 13.5, over the lower edge of the body at 14.
    for (int x : {9, 17, 25, 33})
        g.drawEllipse(QPointF(x, 16), 2.5, 2.5);
    return image;
}

// Without forward the picture is the backward triangle, even if both flags are false. The
// coordinates are fixed for 16 x 12; w and h change only the canvas, not the triangles.
QImage marker(bool forward, bool backward, int w = 16, int h = 12)
{
    QImage image = canvas(w, h);
    QPainter g(&image);
    g.setRenderHint(QPainter::Antialiasing);
    if (forward && backward) {
        triangle(g, QPointF(1, 6), QPointF(7, 1), QPointF(7, 11), kInk);
        triangle(g, QPointF(15, 6), QPointF(9, 1), QPointF(9, 11), kInk);
    } else if (forward) {
        triangle(g, QPointF(14, 6), QPointF(3, 1), QPointF(3, 11), kInk);
    } else {
        triangle(g, QPointF(2, 6), QPointF(13, 1), QPointF(13, 11), kInk);
    }
    return image;
}

// With edge 0 it draws a flat line, high and green for on, low and red for off. With any other
// edge the on flag has no effect: the line is green and steps up for a positive edge and down for
// a negative one.
QImage level(bool on, int edge)
{
    QImage image = canvas(16, 12);
    QPainter g(&image);
    g.setPen(QPen(on || edge ? QColor(0x10, 0x80, 0x20) : QColor(0xB0, 0x20, 0x20), 2));
    if (edge == 0) {
        const int y = on ? 2 : 10;
        g.drawLine(1, y, 15, y);
    } else {
        // Small y is high in the picture, so a rising edge runs from 10 to 2.
        const int from = edge > 0 ? 10 : 2, to = edge > 0 ? 2 : 10;
        g.drawLine(1, from, 8, from);
        g.drawLine(8, from, 8, to);
        g.drawLine(8, to, 15, to);
    }
    return image;
}

// Maps a picture name to its drawing. The tests run in order, and several match only a prefix or
// an ending, so a new name must not be caught by an earlier test. A name without a drawing gives a
// null image, which main reports as a failure.
QImage draw(const QString& name)
{
    const QColor blue(0x30, 0x60, 0xD0);
    if (name == QLatin1String("AlleIcons"))
        return iconSheet();
    if (name.endsWith(QLatin1String("Flag")))
        return flag(name);
    if (name.startsWith(QLatin1String("AccIcon_")))
        return accessoryIcon(int(optiontables::AccessoryPictureNames().indexOf(name)));
    if (name.startsWith(QLatin1String("speedtemplategraph"))) {
        // The last two characters are the template number, so single digits need a leading zero:
        // "07" gives 7. An ending that is not a number gives 0.
        const int n = name.right(2).toInt();
        // Must be tested before "blue", which "darkblue" also contains.
        if (name.contains(QLatin1String("darkblue")))
            return speedGraph(n, QColor(0x18, 0x30, 0x78), Qt::white);
        if (name.contains(QLatin1String("blue")))
            return speedGraph(n, QColor(0xB8, 0xD0, 0xF8), QColor(0x10, 0x30, 0x90));
        return speedGraph(n, QColor(0xF0, 0xF0, 0xF0), kInk);
    }
    // The prefix has 15 letters, so colorminisymbolsteam passes "steam" on.
    if (name.startsWith(QLatin1String("colorminisymbol")))
        return locoSymbol(name.mid(15));
    static const QHash<QString, QString> labels = {
        {"greybuttonASmall", "a"}, {"greybuttonABig", "A"}, {"greybuttonQuestion", "?"},
        {"greybuttonLocoLoad", "Lok↓"}, {"greybuttonLocoM4CV", "mfx"},
    };
    if (labels.contains(name))
        return labelButton(labels.value(name), name == QLatin1String("greybuttonABig") ? 16 : 12);
    if (name == QLatin1String("greybuttonPlusAbove") || name == QLatin1String("greybuttonPlusBelow")) {
        // Above and Below share the plus sign; the arrow points up in the upper half for one and
        // down in the lower half for the other.
        const bool above = name.endsWith(QLatin1String("Above"));
        return greyButton([&](QPainter& g, const QRectF& r) {
            g.setPen(QPen(kInk, 2));
            g.drawLine(QPointF(8, r.center().y()), QPointF(18, r.center().y()));
            g.drawLine(QPointF(13, r.center().y() - 5), QPointF(13, r.center().y() + 5));
            arrow(g, QRectF(19, above ? 3 : 14, 12, 10), above ? -90 : 90);
        });
    }
    if (name == QLatin1String("greybuttonDuplicate"))
        return greyButton([](QPainter& g, const QRectF&) {
            g.setPen(QPen(kInk, 1.5));
            g.setBrush(Qt::white);
            g.drawRect(QRectF(9, 6, 11, 9));
            // The second sheet is filled white and drawn later, so it covers a corner of the first
            // and the two read as a stack.
            g.drawRect(QRectF(13, 11, 11, 9));
        });
    if (name == QLatin1String("greybuttonMinus"))
        return greyButton([](QPainter& g, const QRectF& r) {
            g.setPen(QPen(kInk, 2));
            g.drawLine(QPointF(10, r.center().y()), QPointF(23, r.center().y()));
        });
    if (name == QLatin1String("greybuttonUpload"))
        return greyButton([](QPainter& g, const QRectF& r) { arrow(g, r.adjusted(6, 4, -6, -4), -90); });
    if (name == QLatin1String("greybuttonReLoadData"))
        return greyButton([](QPainter& g, const QRectF& r) {
            g.setPen(QPen(kInk, 2));
            // The arc starts at 60 degrees and runs 280 counterclockwise, which leaves a gap of 80
            // degrees on the right. The triangle at its upper end is the arrow head.
            g.drawArc(r.adjusted(9, 6, -9, -6), 60 * 16, 280 * 16);
            triangle(g, QPointF(22, 5), QPointF(22, 12), QPointF(16, 8), kInk);
        });
    if (name == QLatin1String("greybuttonZahnMenu"))
        return greyButton([](QPainter& g, const QRectF& r) {
            g.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::FlatCap));
            // Four bars through the centre, turned by 0, 45, 90 and 135 degrees, give eight teeth.
            // They reach 8 units out, and the disc of radius 6 drawn over them leaves the last 2
            // visible.
            for (int a = 0; a < 180; a += 45) {
                g.save();
                g.translate(r.center());
                g.rotate(a);
                g.drawLine(QPointF(-8, 0), QPointF(8, 0));
                g.restore();
            }
            g.setPen(Qt::NoPen);
            g.setBrush(kInk);
            g.drawEllipse(r.center(), 6, 6);
            g.setBrush(QColor(0xE0, 0xE0, 0xE0));
            g.drawEllipse(r.center(), 2.5, 2.5);
        });
    if (name == QLatin1String("greybuttonDragReorderON") || name == QLatin1String("greybuttonDragReorderOFF")) {
        const bool on = name.endsWith(QLatin1String("ON"));
        return greyButton(
            [&](QPainter& g, const QRectF& r) {
                // This face is laid out for the wider 125 x 26 button passed below: a dot on the
                // left and up to 100 units of text from x 20.
                g.setPen(Qt::NoPen);
                g.setBrush(on ? QColor(0x30, 0xB0, 0x40) : QColor(0x90, 0x90, 0x90));
                g.drawEllipse(QPointF(13, r.center().y()), 5, 5);
                fitText(g, QRect(20, 0, 100, int(r.height())), on ? QStringLiteral("⇅ Drag ON") : QStringLiteral("⇅ Drag OFF"), 11, true);
            },
            125, 26);
    }
    if (name == QLatin1String("greybuttonExampleListboxresizer"))
        return greyButton([](QPainter& g, const QRectF& r) {
            g.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
            for (int x : {14, 17, 20})
                g.drawLine(QPointF(x + 0.5, 6), QPointF(x + 0.5, r.height() - 6));
        });
    if (name == QLatin1String("funcbuttonactivegreen"))
        return litButton(QColor(0x30, 0xC0, 0x40));
    if (name == QLatin1String("funcbuttonactivered"))
        return litButton(QColor(0xE0, 0x30, 0x30));
    if (name == QLatin1String("funcbuttonactiveboosterred")) {
        QImage image = litButton(QColor(0xB0, 0x10, 0x10));
        QPainter g(&image);
        // The lit button comes without a caption, so the sign is painted on the finished image.
        fitText(g, image.rect(), QStringLiteral("⚡"), 12, true, Qt::yellow);
        return image;
    }
    if (name == QLatin1String("funcbuttonactiveorange"))
        return litButton(QColor(0xFF, 0x90, 0x20));
    if (name == QLatin1String("funcbuttonSearchLupe")) {
        QImage image = canvas(20, 20);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(kInk, 2));
        g.setBrush(QColor(0xD0, 0xE8, 0xFF));
        g.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        g.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(12.5, 12.5), QPointF(18, 18));
        return image;
    }
    if (name.startsWith(QLatin1String("tankanzeige"))) {
        // "inactive" itself ends in "active", so the test has to look for the longer word.
        const bool active = name.endsWith(QLatin1String("inactive")) == false;
        QImage image = canvas(30, 22);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(kInk, 1));
        g.setBrush(QColor(0xF0, 0xF0, 0xF0));
        g.drawRoundedRect(QRectF(1.5, 2.5, 24, 17), 2, 2);
        g.drawRect(QRectF(25.5, 7.5, 3, 7));
        g.setPen(Qt::NoPen);
        g.setBrush(active ? QColor(0x30, 0xB0, 0x40) : QColor(0xB0, 0xB0, 0xB0));
        g.drawRect(QRectF(4, 5, 12, 12));
        return image;
    }
    if (name.startsWith(QLatin1String("aquabutton"))) {
        // A name without "Left" points right, and one that does not end in "Blue" gets the pale
        // body with a dark triangle.
        const bool left = name.contains(QLatin1String("Left"));
        const bool lit = name.endsWith(QLatin1String("Blue"));
        QImage image = canvas(32, 24);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, 0, 24);
        shade.setColorAt(0, lit ? QColor(0x90, 0xC0, 0xFF) : Qt::white);
        shade.setColorAt(1, lit ? QColor(0x20, 0x60, 0xD0) : QColor(0xD8, 0xD8, 0xD8));
        g.setPen(QPen(QColor(0x70, 0x70, 0x70), 1));
        g.setBrush(shade);
        g.drawRoundedRect(QRectF(0.5, 0.5, 31, 23), 10, 10);
        const QColor ink = lit ? Qt::white : kInk;
        if (left)
            triangle(g, QPointF(9, 12), QPointF(21, 5), QPointF(21, 19), ink);
        else
            triangle(g, QPointF(23, 12), QPointF(11, 5), QPointF(11, 19), ink);
        return image;
    }
    static const QHash<QString, QColor> lamps = {
        {"RadioButtonLightRed", QColor(0xFF, 0x30, 0x30)},   {"RadioButtonDarkRed", QColor(0x70, 0x10, 0x10)},
        {"RadioButtonLightGreen", QColor(0x30, 0xE0, 0x40)}, {"RadioButtonDarkGreen", QColor(0x10, 0x60, 0x18)},
        {"RadioButtonLightYellow", QColor(0xFF, 0xE0, 0x30)}, {"RadioButtonLightBlue", QColor(0x40, 0x90, 0xFF)},
        {"RadioButtonBlack", QColor(0x10, 0x10, 0x10)},
    };
    if (lamps.contains(name))
        return lampPicture(lamps.value(name));
    if (name == QLatin1String("menu20loco") || name == QLatin1String("menu20signaltracks")) {
        QImage image = canvas(64, 20);
        QPainter g(&image);
        if (name == QLatin1String("menu20loco")) {
            // The engine symbol is 40 wide and the text box takes the other 24 of the 64 pixels.
            g.drawImage(0, 0, locoSymbol(QStringLiteral("electric")));
            fitText(g, QRect(40, 0, 24, 20), QStringLiteral("Lok"), 10, true);
        } else {
            QPainter* p = &g;
            p->save();
            // Shrinks the 28 x 28 accessory field to the 20 pixels of the strip. The state is
            // restored before the text is drawn, or the text would be scaled as well.
            p->scale(20.0 / 28, 20.0 / 28);
            accessory(*p, QStringLiteral("lichtsignal_HP01"));
            p->restore();
            fitText(g, QRect(20, 0, 44, 20), QStringLiteral("Signal"), 10, true);
        }
        return image;
    }
    if (name == QLatin1String("blacktriangledirforward"))
        return marker(true, false);
    if (name == QLatin1String("blacktriangledirbackward"))
        return marker(false, true);
    if (name == QLatin1String("blacktriangledirboth"))
        return marker(true, true);
    if (name == QLatin1String("pegelistan"))
        return level(true, 0);
    if (name == QLatin1String("pegelistaus"))
        return level(false, 0);
    // For an edge the first argument has no effect; the sign of the second gives the direction.
    if (name == QLatin1String("pegelflankesteigend"))
        return level(true, 1);
    if (name == QLatin1String("pegelflankefallend"))
        return level(true, -1);
    if (name == QLatin1String("blacktriangleformenu") || name == QLatin1String("blacktriangleforiconmenu")) {
        // Both 8 pixels wide: the click zone of one is the drawing of the other.
        QImage image = canvas(8, 5);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        triangle(g, QPointF(0, 0), QPointF(8, 0), QPointF(4, 5), kInk);
        return image;
    }
    if (name == QLatin1String("greenpencil")) {
        QImage image = canvas(14, 14);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        // The flat cap ends the thick stroke squarely, so the dark triangle at the lower left can
        // follow on as the pencil's point.
        g.setPen(QPen(QColor(0x20, 0xB0, 0x30), 5, Qt::SolidLine, Qt::FlatCap));
        g.drawLine(QPointF(4, 10), QPointF(12, 2));
        triangle(g, QPointF(0.5, 13.5), QPointF(1.5, 9), QPointF(5, 12.5), kInk);
        return image;
    }
    if (name == QLatin1String("reddotarrowup")) {
        QImage image = canvas(14, 14);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(0xE0, 0x20, 0x20));
        g.drawEllipse(QPointF(7, 7), 6.5, 6.5);
        // The arrow stays in the upper half so that the mark reads as a red dot.
        triangle(g, QPointF(7, 1.5), QPointF(10.5, 5.5), QPointF(3.5, 5.5), Qt::white);
        return image;
    }
    if (name == QLatin1String("bluebarleopard")) {
        QImage image = canvas(100, 20);
        QPainter g(&image);
        // The gradient ends at the height of the canvas. If one is changed the other must follow,
        // or the shade stops early or is cut off.
        QLinearGradient shade(0, 0, 0, 20);
        shade.setColorAt(0, QColor(0x6C, 0x8C, 0xF8));
        shade.setColorAt(1, QColor(0x2C, 0x4C, 0xD0));
        g.fillRect(image.rect(), shade);
        return image;
    }
    if (name == QLatin1String("listbottombackground100")) {
        QImage image = canvas(100, 24);
        QPainter g(&image);
        QLinearGradient shade(0, 0, 0, 24);
        shade.setColorAt(0, QColor(0xF0, 0xF0, 0xF0));
        shade.setColorAt(1, QColor(0xC8, 0xC8, 0xC8));
        g.fillRect(image.rect(), shade);
        g.setPen(QColor(0x90, 0x90, 0x90));
        // The last column is 99 in a picture 100 wide, so the line covers the full width.
        g.drawLine(0, 0, 99, 0);
        return image;
    }
    if (name == QLatin1String("greyborder800")) {
        QImage image = canvas(800, 35);
        QPainter g(&image);
        QLinearGradient shade(0, 0, 0, 35);
        shade.setColorAt(0, QColor(0xE8, 0xE8, 0xE8));
        shade.setColorAt(1, QColor(0xC4, 0xC4, 0xC4));
        g.fillRect(image.rect(), shade);
        g.setPen(QColor(0x88, 0x88, 0x88));
        g.drawLine(0, 0, 799, 0);
        return image;
    }
    if (name == QLatin1String("horizontalresizerLight")) {
        QImage image = canvas(10, 22, QColor(0xDC, 0xDC, 0xDC));
        QPainter g(&image);
        g.setPen(QColor(0x70, 0x70, 0x70));
        g.drawLine(3, 4, 3, 17);
        g.drawLine(6, 4, 6, 17);
        return image;
    }
    if (name == QLatin1String("blackbarslistboxesslider")) {
        QImage image = canvas(12, 100, QColor(0xE0, 0xE0, 0xE0));
        QPainter g(&image);
        // Bars of 2 with gaps of 2, from y 2 on. The last starts at 98 and fills the bottom two
        // rows.
        for (int y = 2; y < 100; y += 4)
            g.fillRect(2, y, 8, 2, kInk);
        return image;
    }
    // The alpha value 0xB0 is 176 of 255, about 69 percent, so what lies below this grey still
    // shows through.
    if (name == QLatin1String("greyedout500x50"))
        return canvas(500, 50, QColor(0x80, 0x80, 0x80, 0xB0));
    if (name.startsWith(QLatin1String("redbuttoncoverstage"))) {
        // Names ending in 2 show the brighter button with its text; the others show the darker
        // cover with an upward mark.
        const bool open = name.endsWith('2');
        QImage image = canvas(60, 30);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0x60, 0x10, 0x10), 1));
        g.setBrush(open ? QColor(0xFF, 0x50, 0x50) : QColor(0xB0, 0x20, 0x20));
        g.drawRoundedRect(QRectF(0.5, 0.5, 59, 29), 6, 6);
        fitText(g, image.rect(), open ? QStringLiteral("RESET") : QStringLiteral("▲"), 11, true, Qt::white);
        return image;
    }
    if (name == QLatin1String("smalldeletefield")) {
        QImage image = canvas(16, 16);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        g.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
        g.setBrush(Qt::white);
        g.drawRect(QRectF(1.5, 1.5, 13, 13));
        g.setPen(QPen(QColor(0xD0, 0x20, 0x20), 2));
        g.drawLine(QPointF(4, 4), QPointF(12, 12));
        g.drawLine(QPointF(4, 12), QPointF(12, 4));
        return image;
    }
    if (name == QLatin1String("CVLoadButton24whitePlain")) {
        QImage image = canvas(24, 24, Qt::white);
        QPainter g(&image);
        g.setPen(QColor(0xC0, 0xC0, 0xC0));
        // A one-pixel outline of a 23 x 23 rectangle covers pixels 0 to 23, which is exactly the
        // edge of the 24 x 24 picture.
        g.drawRect(0, 0, 23, 23);
        fitText(g, image.rect(), QStringLiteral("CV"), 9, true, QColor(0xA0, 0xA0, 0xA0));
        return image;
    }
    if (name == QLatin1String("tavreljapanese")) {
        QImage image = canvas(200, 40);
        QPainter g(&image);
        // The text is katakana, which DejaVu Sans does not contain. Qt takes the glyphs from
        // another installed font, so the result depends on the machine having one.
        fitText(g, image.rect(), QStringLiteral("タヴレル"), 26, true, QColor(0x20, 0x40, 0x90));
        return image;
    }
    if (name == QLatin1String("BlueBallText03small")) {
        QImage image = canvas(64, 64);
        QPainter g(&image);
        g.setRenderHint(QPainter::Antialiasing);
        // The centre of the light lies up and left of the ball's centre at 32, 32, which makes the
        // disc look round.
        QRadialGradient ball(QPointF(24, 22), 36);
        ball.setColorAt(0, QColor(0xA0, 0xC8, 0xFF));
        ball.setColorAt(1, QColor(0x10, 0x30, 0xA0));
        g.setPen(Qt::NoPen);
        g.setBrush(ball);
        g.drawEllipse(QRectF(2, 2, 60, 60));
        fitText(g, image.rect(), QStringLiteral("T"), 34, true, Qt::white);
        return image;
    }
    // A null image, unlike a blank one, tells main that there is no drawing for the name.
    return QImage();
}
}

// Returns 0 when all pictures were written, 1 when the folder or a picture failed and 2 for wrong
// usage, so a script can tell these apart.
int main(int argc, char** argv)
{
    // Must exist before the first font is used. It also removes the options meant for Qt from argc
    // and argv, so "-platform offscreen" can be given beside the folder without upsetting the
    // count below.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: picturegen <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // mkpath also makes missing parent folders. If the path names an ordinary file, both calls
    // fail and the program stops here.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    // A failure is counted and the loop goes on, so one run lists all pictures that could not be
    // made. Files of names no longer in the list are not removed from the folder.
    for (const QString& name : PictureStore::Names()) {
        const QImage image = draw(name);
        const QString path = folder.filePath(PictureStore::FileName(name));
        QImageWriter writer(path, "png");
        writer.setQuality(0);   // for PNG: the strongest compression
        // The null test comes first, so an undrawn name never reaches the writer. The conversion
        // turns premultiplied colours back into plain ones and keeps the alpha.
        if (image.isNull() || !writer.write(image.convertToFormat(QImage::Format_ARGB32))) {
            std::fprintf(stderr, "%s: not written\n", qPrintable(name));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
