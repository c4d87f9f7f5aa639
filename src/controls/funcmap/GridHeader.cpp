/*
 * Derives a list's header font from its current font, with a floor of six points: a 7-point list
 * gets 6.
 */
#include "controls/funcmap/GridHeader.h"

#include <QHeaderView>

#include "platform/ListBox.h"

namespace funcmap {
void FitHeadingFont(ListBox& list)
{
    QFont f = list.font();
    f.setPointSizeF(qMax(6.0, f.pointSizeF() - 2));
    list.header()->setFont(f);
}
}
