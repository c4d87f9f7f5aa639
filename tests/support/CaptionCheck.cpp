#include "CaptionCheck.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace testsupport {
namespace {
// How much of `w`'s width its window shows: its extent cut by every ancestor's.
int shownWidth(const QWidget* w)
{
    const QWidget* window = w->window();
    int left = w->mapTo(window, QPoint(0, 0)).x();
    int right = left + w->width();
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        const int at = p->mapTo(window, QPoint(0, 0)).x();
        left = std::max(left, at);
        right = std::min(right, at + p->width());
    }
    left = std::max(left, 0);
    right = std::min(right, window->width());
    return std::max(0, right - left);
}

QString plain(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
}

int textWidth(const QWidget* w, const QString& text)
{
    return w->fontMetrics().boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft, text).width();
}

}  // namespace

QStringList clippedCaptions(QWidget* window)
{
    QStringList out;
    const int indicator = window->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->isWindow())
            continue;
        QString text;
        int need = 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
            if (text.isEmpty() || Qt::mightBeRichText(text))
                continue;
            if (l->wordWrap()) {
                if (l->heightForWidth(l->width()) > l->height())
                    out << QStringLiteral("%1 %2 \"%3\": its lines need %4 px of height, it has %5")
                               .arg(window->objectName(), w->objectName(), text)
                               .arg(l->heightForWidth(l->width()))
                               .arg(l->height());
                continue;
            }
            need = textWidth(w, text);
        } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
            text = b->text();
            need = textWidth(w, plain(text)) + indicator;
        } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
            text = r->text();
            need = textWidth(w, plain(text)) + indicator;
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            text = p->text();
            need = textWidth(w, plain(text)) + 4;
        } else if (auto* t = qobject_cast<QToolButton*>(w)) {
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            text = t->text();
            need = textWidth(w, plain(text));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            need = textWidth(w, plain(text));
        } else {
            continue;
        }
        if (text.isEmpty())
            continue;
        if (shownWidth(w) < need)
            out << QStringLiteral("%1 %2 \"%3\": needs %4 px, shows %5")
                       .arg(window->objectName(), w->objectName(), text)
                       .arg(need)
                       .arg(shownWidth(w));
    }
    return out;
}
}  // namespace testsupport
