/*
 * Computes list, splitter and bar positions from plain numbers, keeping no state between calls.
 * Compute fixes the main list's width first and passes it to SubListsBesideMain, then derives the
 * expand positions from the spans it gets back.
 */
#include "stationfiles/MetaInfosLayout.h"

#include <QStringList>

namespace metainfoslayout {

QVector<Span> SubListsBesideMain(int w, int mainWidth, int n)
{
    QVector<Span> out;
    if (n <= 0)
        return out;
    // With w 1000, mainWidth 250 and n 3, s is 750 / 3 - 10 = 240, and the lists start at 260, 510
    // and 760.
    const int s = (w - mainWidth) / n - kSplitterWidth;
    for (int j = 0; j < n; ++j)
        out.append({mainWidth + kSplitterWidth + j * (s + kSplitterWidth), s});
    return out;
}

QVector<Span> SubListsRightOf(int w, int left, int width, int count)
{
    QVector<Span> out;
    if (count <= 0)
        return out;
    const int g = (w - left - width) / count;
    for (int i = 0; i < count; ++i)
        out.append({left + width + kSplitterWidth + i * g, g - kSplitterWidth});
    return out;
}

Layout Compute(int w, int h, int n)
{
    Layout l;
    // The clamp also keeps the divisor n + 1 at 1 or more.
    n = qBound(0, n, 7);
    l.mainWidth = w / (n + 1);
    l.mainHeight = h - kBarHeight;
    l.expandMainLeft = l.mainWidth;
    l.expandMainTop = l.mainHeight - kSplitterHeight;
    l.subs = SubListsBesideMain(w, l.mainWidth, n);
    l.subHeight = h - kBarHeight - kSubTop;
    for (int j = 0; j + 1 < n; ++j)
        l.expandSubLeft.append(l.subs.at(j).left + l.subs.at(j).width);
    l.barTop = l.mainHeight + 1;
    l.buttonTop = l.barTop + (kBarHeight - kButtonHeight) / 2;
    l.switchTop = l.barTop + (kBarHeight - kSwitchHeight) / 2;
    return l;
}

int ButtonLeft(int task)
{
    static const int lefts[10] = {12, 47, 82, 117, 267, 302, 337, 192, 227, 157};
    return task >= 0 && task < 10 ? lefts[task] : 0;
}

QString ColumnWidthsFor(qint64 listWidth, const QVector<qint64>& current, qint64 minimum, qint64 reserve)
{
    const qint64 c = current.size();
    qint64 hidden = 0;
    for (qint64 v : current)
        hidden += v <= 0 ? 1 : 0;
    // The guard avoids dividing by zero when all columns are hidden or there are none. For width
    // 500, reserve 20 and current widths 80, 0, 90, the share is 480 / 2 = 240, giving
    // "240,0,240".
    const qint64 share = c == hidden ? 0 : (listWidth - reserve) / (c - hidden);
    const qint64 width = qMax(share, minimum);
    QStringList parts;
    for (qint64 v : current)
        parts << (v <= 0 ? QStringLiteral("0") : QString::number(width));
    return parts.join(QLatin1Char(','));
}
}
