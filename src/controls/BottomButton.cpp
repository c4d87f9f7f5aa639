/*
 * Paints one current picture, the backdrop, and swaps it for one of three state pictures as the
 * mouse enters, leaves, presses and releases. Event_Open() takes the backdrop as the icon and has
 * SetIcon() derive those pictures, so the backdrop must be set and the button sized before it
 * runs. The Qt event handlers only translate positions and call the Event_ methods, which swap the
 * picture first and then pass the event on to the window.
 */
#include "controls/BottomButton.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"

namespace {
const QString kTable = QStringLiteral("controls_bottombutton");

int clampComponent(qint64 value)
{
    // The tint sums can leave the range of a colour component, for example 100 * 3 = 300, which is
    // cut to 255.
    return int(std::clamp<qint64>(value, 0, 255));
}

double clampFraction(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

QColor rgb(qint64 r, qint64 g, qint64 b)
{
    return QColor(clampComponent(r), clampComponent(g), clampComponent(b));
}

QColor hsv(double h, double s, double v)
{
    // Hue -1 stands for grey, which QColor takes as it is.
    return QColor::fromHsvF(float(h), float(clampFraction(s)), float(clampFraction(v))).toRgb();
}
}   // namespace

BottomButton::BottomButton(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
}

void BottomButton::SetBackdrop(const QImage& picture)
{
    m_backdrop = picture;
    update();
}

void BottomButton::Event_Open()
{
    if (!m_backdrop.isNull())
        SetIcon(m_backdrop);
    // Reset before Open is emitted, so that a handler can set the type with SetHelpTag() and have
    // it last.
    HelpTagType = -1;
    emit Open();
}

void BottomButton::Event_MouseEnter()
{
    SetBackdrop(IconOver);
    emit MouseEnter();
}

void BottomButton::Event_MouseExit()
{
    SetBackdrop(IconDefault);
    emit MouseExit();
}

void BottomButton::Event_MouseUp(qint64 x, qint64 y)
{
    SetBackdrop(IconDefault);
    emit MouseUp(x, y);
}

bool BottomButton::Event_MouseDown(qint64 x, qint64 y)
{
    SetBackdrop(IconPressed);
    // The pressed picture appears whether or not the window takes the press; the result only
    // decides about the release.
    return MouseDownHandler ? MouseDownHandler(x, y) : false;
}

QImage BottomButton::newPicture() const
{
    const qint64 depth = settings().gColorDepthToolbarButtons;
    // A button without width or height gives a null image, which SetIcon() must check before
    // painting on it.
    QImage picture(width(), height(), depth < 1 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (!picture.isNull())
        picture.fill(depth < 1 ? Qt::transparent : Qt::white);
    return picture;
}

void BottomButton::SetIcon(const QImage& icon)
{
    if (icon.isNull()) {
        IconDefault = IconOver = IconPressed = QImage();
        return;
    }
    // Centres the icon; one larger than the button gets a negative offset and is cropped evenly.
    // An icon of 16 in a button of 30 starts at 7.
    const int x = (width() - icon.width()) / 2;
    const int y = (height() - icon.height()) / 2;

    QImage normal = newPicture();
    if (normal.isNull()) {
        // Without a canvas of the button's size the icon itself serves for all three states. The
        // later fallbacks likewise reuse the last picture that could be made.
        IconDefault = IconOver = IconPressed = icon;
        return;
    }
    {
        QPainter p(&normal);
        p.drawImage(x, y, icon);
    }
    IconDefault = normal;

    QImage over = newPicture();
    if (over.isNull()) {
        IconOver = IconPressed = IconDefault;
        return;
    }
    {
        QPainter p(&over);
        p.drawImage(x, y, icon);
    }
    for (int py = 0; py < over.height(); ++py) {
        for (int px = 0; px < over.width(); ++px) {
            const QColor c = over.pixelColor(px, py);
            // Near-white pixels, with all three components at 200 or more, keep their colour, so a
            // white background is not tinted along with the icon.
            if (c.red() >= 200 && c.green() >= 200 && c.blue() >= 200)
                continue;
            over.setPixelColor(px, py, HighlightPixel(c, 5, false));
        }
    }
    IconOver = over;

    QImage pressed = newPicture();
    if (pressed.isNull()) {
        IconPressed = IconOver;
        return;
    }
    {
        QPainter p(&pressed);
        // The shift by one pixel and the grey top and left edges make the button look pushed in.
        p.drawImage(x + 1, y + 1, icon);
        p.setPen(QPen(QColor(100, 100, 100), 1));
        p.drawLine(0, 0, pressed.width() - 1, 0);
        p.drawLine(0, 0, 0, pressed.height() - 1);
    }
    // Unlike the hover picture, this covers every pixel, background and edges included, so the
    // whole face darkens.
    for (int py = 0; py < pressed.height(); ++py)
        for (int px = 0; px < pressed.width(); ++px)
            pressed.setPixelColor(px, py, HighlightPixel(pressed.pixelColor(px, py), 0, false));
    IconPressed = pressed;
}

QColor BottomButton::HighlightPixel(const QColor& colour, qint64 mode, bool invert) const
{
    const qint64 r = colour.red(), g = colour.green(), b = colour.blue();
    float hf = 0, sf = 0, vf = 0;
    colour.toHsv().getHsvF(&hf, &sf, &vf);
    const double h = hf, s = sf, v = vf;

    if (mode >= 1 && mode <= 5) {
        // The tints start from a colour of half the brightness, which leaves room to raise single
        // components. In mode 5 a grey of 100 becomes 50 and then 70, 116, 150, a bluish tone.
        const QColor t = hsv(h, s * 1.3, v * 0.5);
        const qint64 tr = t.red(), tg = t.green(), tb = t.blue();
        switch (mode) {
        case 1: return rgb(tr * 3, (tg * 3) / 2, tb);
        case 2: return rgb(tr, tg * 3, (tb * 3) / 2);
        case 3: return rgb((tr * 7) / 5, (tg * 5) / 3, tb * 3);
        case 4: return rgb((tr * 5) / 2, (tg * 5) / 2, tb);
        default: return rgb((tr * 7) / 5, (tg * 7) / 3, tb * 3);
        }
    }
    if (mode == 6) {
        const QColor d = settings().gControlFensterColorButtonDefault;
        const QColor a = settings().gControlFensterColorButtonActive;
        if (invert)
            return rgb(d.red() - r / 2 + a.red() / 3, d.green() - g / 2 + a.green() / 3,
                       d.blue() - b / 2 + a.blue() / 3);
        // The more saturated and bright the active colour, the stronger and darker the pixel gets
        // before the two are averaged.
        const QColor u = hsv(h, s + 1.5 * a.hsvSaturationF(), v - 0.3 * a.valueF());
        return rgb(u.red() / 2 + a.red() / 2, u.green() / 2 + a.green() / 2,
                   u.blue() / 2 + a.blue() / 2);
    }
    return hsv(h, s * 1.2, v * 0.9);
}

void BottomButton::SetHelpTag(qint64 type)
{
    HelpTagType = type;
    AdjustHelpTagToLanguage();
}

void BottomButton::AdjustHelpTagToLanguage()
{
    // Works from the stored type alone, so it can be called again to fetch the texts anew without
    // knowing which type was set.
    if (HelpTagType < 0) {
        setToolTip(QString());
        return;
    }
    auto own = [](const char* key) { return captions::text(kTable, QString::fromLatin1(key)); };
    switch (HelpTagType) {
    case 0: setToolTip(own("AddRow")); break;
    case 2: setToolTip(phrases().LanguageStringDeleteRow()); break;
    case 3: setToolTip(phrases().LanguageStringZoomIn()); break;
    case 4: setToolTip(phrases().LanguageStringZoomOut()); break;
    case 5: setToolTip(own("TaskMenu")); break;
    case 6: setToolTip(own("ColumnWidth")); break;
    case 7: setToolTip(own("LoadSound")); break;
    case 8: setToolTip(phrases().LanguageStringPlaySound()); break;
    case 9: setToolTip(phrases().LanguageStringActualize()); break;
    case 10: setToolTip(phrases().LanguageStringShowHelpText()); break;
    case 20: setToolTip(phrases().LanguageStringGoToFirstAccAddr(QString())); break;
    case 21: setToolTip(phrases().LanguageStringGoToFirstAccAddr(QStringLiteral("MM"))); break;
    case 22: setToolTip(phrases().LanguageStringGoToFirstAccAddr(QStringLiteral("DCC"))); break;
    case 30: setToolTip(own("FirstRoute")); break;
    default: break;   // no text for this type: the help tag stays as it was
    }
}

void BottomButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_backdrop.isNull()) {
        p.drawImage(0, 0, m_backdrop);
        return;
    }
    // Without a picture the button is still a visible, plain button.
    p.fillRect(rect(), QColor(0xDE, 0xDE, 0xDE));
    p.setPen(QColor(0xA0, 0xA0, 0xA0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void BottomButton::enterEvent(QEnterEvent*)
{
    Event_MouseEnter();
}

void BottomButton::leaveEvent(QEvent*)
{
    Event_MouseExit();
}

void BottomButton::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Remembered until the release, because Qt delivers that as a separate event.
    m_releaseTaken = Event_MouseDown(pos.x(), pos.y());
    event->accept();
}

void BottomButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_releaseTaken)
        return;
    // Cleared before the window hears of the release, so one press yields at most one MouseUp.
    m_releaseTaken = false;
    const QPoint pos = event->position().toPoint();
    Event_MouseUp(pos.x(), pos.y());
}
