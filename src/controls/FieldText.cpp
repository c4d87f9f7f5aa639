#include "controls/FieldText.h"

#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <algorithm>

namespace controls {

namespace {

// Shows a cut field's whole text when the pointer rests on it, before a tooltip of its own.
class WholeTextTip : public QObject {
public:
    static WholeTextTip& instance()
    {
        static auto* tip = new WholeTextTip;
        return *tip;
    }
    void watch(QLineEdit* field)
    {
        if (field->property(kWatched).toBool())
            return;
        field->setProperty(kWatched, true);
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (event->type() != QEvent::ToolTip || !field || !fieldCutsText(field))
            return QObject::eventFilter(watched, event);
        QString tip = field->text();
        if (!field->toolTip().isEmpty())
            tip += QLatin1Char('\n') + field->toolTip();
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, field);
        return true;
    }

private:
    static constexpr const char* kWatched = "tavrelWholeTextTip";
};

// QLineEdit keeps this much room between its contents' edge and the text on either side.
constexpr int kHorizontalMargin = 2;

// The room QLineEdit's painting gives the text, measured as it measures it.
int textRoom(const QLineEdit* field)
{
    QStyleOptionFrame frame;
    frame.initFrom(field);
    frame.rect = field->rect();
    frame.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, field) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    const QRect contents =
        field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field).marginsRemoved(field->textMargins());
    return contents.width() - 2 * kHorizontalMargin;
}

// What the text takes of that room: QLineEdit scrolls once the text and its cursor need more.
int textNeed(const QLineEdit* field, const QString& text)
{
    const int cursor = field->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, field);
    return field->fontMetrics().horizontalAdvance(text) + 1 + cursor;
}

}   // namespace

bool fieldCutsText(const QLineEdit* field)
{
    if (!field || field->text().isEmpty())
        return false;
    return textNeed(field, field->displayText()) > textRoom(field);
}

int fieldWidthShowing(const QLineEdit* field, const QString& text)
{
    return field->width() - textRoom(field) + textNeed(field, text);
}

void showFieldText(QLineEdit* field, const QString& text)
{
    if (!field)
        return;
    WholeTextTip::instance().watch(field);
    if (field->text() == text)
        return;
    const bool typing = field->hasFocus();
    const int cursor = field->cursorPosition();
    field->setText(text);
    field->setCursorPosition(typing ? std::min(cursor, int(text.size())) : 0);
}

}   // namespace controls
