/*
 * Draws one column of a list box as a curve, a square marker for each row joined by lines, and
 * lets the mouse change the values. InitCVCanvas() ties the canvas to list and column; nothing is
 * copied, so each paint reads the cells again and the list must outlive its use here. A press
 * selects the row under the pointer, and dragging writes the height into that selected row. With
 * the picture key held, the same gesture drags the last painted picture out instead.
 */
#include "controls/CVCanvas.h"

#include <QApplication>
#include <QDrag>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <new>

#include "common/AppHelpers.h"
#include "platform/ListBox.h"

namespace {
// The whole-number part of the number a cell starts with; a cell that is no number counts as 0.
qint64 cellValue(const QString& text)
{
    // Reads an optional sign and the digits after it: "12abc" gives 12, "-5.7" gives -5. A lone
    // sign, or a number too large for 64 bits, gives 0.
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    const int digitsFrom = end;
    // isDigit() also accepts digits of other scripts, which toLongLong() would not parse, so only
    // ASCII digits count.
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128)
        ++end;
    if (end == digitsFrom)
        return 0;
    bool ok = false;
    const qint64 value = t.left(end).toLongLong(&ok);
    return ok ? value : 0;
}
}   // namespace

CVCanvas::CVCanvas(QWidget* parent) : QWidget(parent) {}

QString CVCanvas::PictureDragKeyName()
{
#ifdef Q_OS_MACOS
    // The Mac writes the key as a symbol, the same in every language.
    const auto format = QKeySequence::NativeText;
#else
    // Qt's native names come in Qt's translation ("Strg" in German); the help's phrases are the
    // program's own and name the key alike in every language.
    const auto format = QKeySequence::PortableText;
#endif
    QString name = QKeySequence(int(PictureDragKey)).toString(format);
    // A modifier without a further key is written with a trailing plus, which does not belong to
    // its name.
    if (name.endsWith(QLatin1Char('+')))
        name.chop(1);
    return name;
}

qint64 CVCanvas::GetXAsterix(qint64 row) const
{
    if (!myAssociatedListbox)
        return 0;
    // Dividing by one more than the row count keeps a margin on both sides: three rows on a width
    // of 400 lie at 100, 200 and 300.
    return qint64(width()) * (row + 1) / (myAssociatedListbox->ListCount() + 1);
}

qint64 CVCanvas::GetYAsterix(qint64 value) const
{
    // Any cell text can reach here; far-off values stay far off the canvas without overflowing.
    const qint64 h = height();
    // The y axis points down, so the value is taken off the height: 128 on a height of 200 gives
    // 200 - 100 = 100.
    return h - std::clamp<qint64>(value, -(qint64(1) << 31), qint64(1) << 31) * h / 256;
}

void CVCanvas::InitCVCanvas(ListBox* list, qint64 column, qint64 size)
{
    myAssociatedListbox = list;
    // An unusable column becomes -1, which the other methods read as no curve. An empty list
    // counts as unusable too, so fill the list before this call.
    if (!list || list->ListCount() == 0 || column < 0 || column >= list->ColumnCount())
        column = -1;
    myAssociatedListColumn = column;
    myAsterixRadius = size;
    myAsterixDiameter = 2 * size;
    HasGrid = false;
}

void CVCanvas::SetAsterixSize(qint64 size)
{
    if (size == myAsterixRadius)
        return;
    // A size of 0 or less selects the default radius of 6.
    if (size > 0) {
        myAsterixRadius = size;
        myAsterixDiameter = 2 * size;
    } else {
        myAsterixRadius = 6;
        myAsterixDiameter = 12;
    }
    update();
}

qint64 CVCanvas::GetAsterixSize() const
{
    return myAsterixRadius;
}

void CVCanvas::SetGrid(bool on)
{
    if (on == HasGrid)
        return;
    HasGrid = on;
    update();
}

void CVCanvas::SetListIndexToValue(qint64 y)
{
    ListBox* list = myAssociatedListbox;
    if (!list)
        return;
    const qint64 row = list->ListIndex();
    if (row < 0 || row >= list->ListCount())
        return;
    const qint64 h = height();
    // The inverse of GetYAsterix(): on a height of 200, y = 100 gives 128. The top edge would give
    // 256 and is cut to 255; a pointer below the canvas gives 0.
    const qint64 value = h == 0 ? 0 : std::clamp<qint64>(((h - y) * 256) / h, 0, 255);
    const qint64 column = myAssociatedListColumn;
    // The column was checked in InitCVCanvas(), but the list may have lost columns since then.
    if (column != -1 && column < list->ColumnCount()) {
        list->SetCell(row, column, QString::number(value));
        list->SetCellItalic(row, column, true);
        list->viewport()->update();
    }
    update();
}

QString CVCanvas::PointText(qint64 row) const
{
    ListBox* list = myAssociatedListbox;
    return list && myAssociatedListColumn != -1 ? list->Cell(row, myAssociatedListColumn) : QString();
}

void CVCanvas::DrawMyContents(QPainter* g)
{
    const QPaintDevice* device = g->device();
    g->fillRect(QRect(0, 0, device->width(), device->height()), QColor(0xDF, 0xDF, 0xDF));
    const int w = width(), h = height();

    g->setPen(QPen(Qt::black, 1));
    g->drawLine(0, 0, 0, h - 1);
    g->drawLine(0, h - 1, w - 1, h - 1);

    if (HasGrid) {
        const QColor grid(0xB4, 0xB4, 0xB4);
        g->setPen(QPen(grid, 1));
        g->drawLine(0, 0, w - 1, 0);
        g->drawLine(0, h / 2, w - 1, h / 2);
        // The lines at every tenth of the height are left out on a low canvas, where they would
        // lie less than 6 pixels apart.
        if (h >= 61) {
            for (int i = 1; i <= 4; ++i) {
                g->drawLine(0, i * (h / 10), w - 1, i * (h / 10));
                g->drawLine(0, h / 2 + i * (h / 10), w - 1, h / 2 + i * (h / 10));
            }
        }
        QFont font = g->font();
        // A size of 0 or less means the default size, as for every other text of the program.
        if (myAsterixDiameter - 2 > 0)
            font.setPointSize(int(myAsterixDiameter - 2));
        g->setFont(font);
        const int textHeight = QFontMetrics(font).height();
        g->drawText(2, textHeight + 2, QStringLiteral("100%"));
        g->drawText(2, h / 2 + 2 + textHeight, QStringLiteral(" 50%"));
    }

    ListBox* list = myAssociatedListbox;
    const qint64 column = myAssociatedListColumn;
    if (!list || column == -1 || list->ListCount() == 0)
        return;
    const qint64 r = myAsterixRadius, d = myAsterixDiameter;
    const QPen marker(Qt::black, 2);
    const QPen line(QColor(240, 0, 0), 1);
    qint64 lastX = 0, lastY = 0;
    for (qint64 i = 0; i < list->ListCount(); ++i) {
        const qint64 x = GetXAsterix(i);
        const qint64 y = GetYAsterix(cellValue(PointText(i)));
        g->setPen(marker);
        g->setBrush(Qt::NoBrush);
        g->drawRect(QRectF(x - r, y - r, d, d));
        // The first row has no predecessor. Each later one is joined centre to centre, and the
        // line is drawn over the markers.
        if (i >= 1) {
            g->setPen(line);
            g->drawLine(QPointF(lastX, lastY), QPointF(x, y));
        }
        lastX = x;
        lastY = y;
    }
}

void CVCanvas::Event_Paint(QPainter* g)
{
    QImage picture(width(), height(), QImage::Format_RGB32);
    // A canvas without area, or a failed allocation, gives a null image; the contents are then
    // drawn directly and the picture kept for dragging stays as it was.
    if (picture.isNull()) {
        DrawMyContents(g);
        return;
    }
    {
        // The painter must be finished before the image is copied and drawn, hence its own block.
        QPainter p(&picture);
        DrawMyContents(&p);
    }
    m_backdrop = picture;
    g->drawImage(0, 0, picture);
}

bool CVCanvas::Event_MouseDown(qint64 x, qint64)
{
    // Tested before the contextual click, so a press that counts as both still begins a picture
    // drag.
    if (m_modifiers & PictureDragKey)
        return true;
    if (m_contextual)
        return false;
    ListBox* list = myAssociatedListbox;
    if (!list || myAssociatedListColumn == -1)
        return false;
    for (qint64 i = 0; i < list->ListCount(); ++i) {
        const qint64 xi = GetXAsterix(i);
        // Only x is compared, so a press above or below a marker also selects its row. Where
        // markers overlap, the lowest row wins.
        if (xi - myAsterixRadius <= x && x <= xi + myAsterixRadius) {
            list->SetListIndex(i);
            return true;
        }
    }
    return false;
}

void CVCanvas::Event_MouseDrag(qint64, qint64 y)
{
    try {
        if (m_modifiers & PictureDragKey) {
            if (m_backdrop.isNull())
                return;
            // Cleared before the drag starts, because exec() runs its own event loop and further
            // moves must not start a second drag.
            m_tracking = false;   // one picture per press
            StartPictureDrag(m_backdrop, m_pressPos);
            return;
        }
        SetListIndexToValue(y);
    } catch (const std::bad_alloc&) {
        helpers().ErrorMsgBox(QStringLiteral("Error: not enough memory for image dragging."));
    }
}

void CVCanvas::StartPictureDrag(const QImage& picture, QPoint hotSpot)
{
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setImageData(picture);
    // The drag object takes ownership of the data.
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(picture));
    drag->setHotSpot(hotSpot);
    // Override cursors are stacked, so this one needs its matching restore once exec() returns.
    QGuiApplication::setOverrideCursor(Qt::ClosedHandCursor);
    drag->exec(Qt::CopyAction);
    QGuiApplication::restoreOverrideCursor();
}

void CVCanvas::Event_MouseUp(qint64, qint64 y)
{
    // A plain click only selects the row; its value changes only after a real drag.
    if (m_moved)
        SetListIndexToValue(y);
}

void CVCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    Event_Paint(&p);
}

void CVCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    m_pressPos = pos;
    m_moved = false;
    // Keys and click kind are stored before Event_MouseDown() reads them. The keys stay those of
    // the press, so letting go of one midway does not turn one kind of drag into the other.
    m_modifiers = event->modifiers();
    m_contextual = helpers().gmIsContextualClick(event);
    // An untaken press ends here too; a contextual click still brings its menu event.
    m_tracking = Event_MouseDown(pos.x(), pos.y());
    event->accept();
}

void CVCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_tracking)
        return;
    const QPoint pos = event->position().toPoint();
    // The start distance counts only until it is first reached; after that even a move of one
    // pixel adjusts the value.
    if (!m_moved
        && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_moved = true;
    Event_MouseDrag(pos.x(), pos.y());
}

void CVCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_tracking)
        return;
    m_tracking = false;
    // A press with the picture key never writes a value, even if no drag came of it.
    if (m_modifiers & PictureDragKey)
        return;
    const QPoint pos = event->position().toPoint();
    Event_MouseUp(pos.x(), pos.y());
}
