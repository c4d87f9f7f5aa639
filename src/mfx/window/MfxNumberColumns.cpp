#include "mfx/window/MfxNumberColumns.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QVariant>
#include <QVector>
#include <algorithm>

#include "controls/ListBoxExt.h"

namespace mfx {

namespace {

const char* const kDesignWidths = "mfxDesignColumnWidths";
const char* const kFittedWidths = "mfxFittedColumnWidths";
const char* const kFitPending = "mfxNumberFitPending";

bool showsNumber(const QString& text)
{
    // Row numbers ("#01"), decimal and hexadecimal values ("0C35h"), with a sign or a point.
    static const QRegularExpression number(QStringLiteral("^#?\\s*[+-]?[0-9][0-9A-Fa-f.,]*\\s*h?$"));
    return number.match(text.trimmed()).hasMatch();
}

}  // namespace

void FitNumberColumns(ListBoxExt* list)
{
    if (!list)
        return;
    // Widths set anew by the list's owner since the last fit are its new design.
    const QString now = list->ColumnWidths();
    if (now != list->property(kFittedWidths).toString())
        list->setProperty(kDesignWidths, now);
    const QString design = list->property(kDesignWidths).toString();
    QStringList parts = design.split(QLatin1Char(','));
    const int columns = int(std::min<qint64>(parts.size(), list->ColumnCount()));
    const QFont font = list->font();
    const QFontMetrics metrics(font);
    // The first cell of a row bears the row's mark before its text when it has one (a changed or
    // an uploading row): the room for it is kept, so that a mark coming does not cut the number.
    const int markRoom = qMin(metrics.height() + 2, 16) + 9;
    QHash<QString, int> measured;
    auto widthOf = [&](const QString& text) {
        auto it = measured.constFind(text);
        if (it == measured.constEnd())
            it = measured.insert(text, int(list->CellWidthFor(text, font)));
        return it.value();
    };
    QVector<int> need(columns, 0);
    const qint64 rows = list->ListCount();
    for (int c = 0; c < columns; ++c)
        for (qint64 r = 0; r < rows; ++r) {
            const QString text = list->Cell(r, c);
            if (!showsNumber(text))
                continue;
            need[c] = qMax(need[c], widthOf(text));
            if (c == 0)
                need[c] = qMax(need[c], metrics.horizontalAdvance(text) + markRoom);
        }

    // Fixed columns grow to their need; a share too narrow for its numbers becomes a column of
    // that width, and the other shares divide what is left.
    const int available = list->isVisible() ? list->viewport()->width() : list->maximumViewportSize().width();
    QVector<double> share(columns, 0.0);
    int fixed = 0;
    for (int c = 0; c < columns; ++c) {
        const QString part = parts[c].trimmed();
        if (part.isEmpty() || part.endsWith(QLatin1Char('*'))) {
            bool ok = false;
            const double weight = part.size() <= 1 ? 1.0 : part.chopped(1).toDouble(&ok);
            share[c] = part.size() <= 1 || !ok || weight <= 0 ? 1.0 : weight;
            continue;
        }
        bool ok = false;
        const int pixels = part.endsWith(QLatin1Char('%')) ? int(available * part.chopped(1).toDouble() / 100.0)
                                                            : part.toInt(&ok);
        if (pixels <= 0)
            continue;
        if (need[c] > pixels)
            parts[c] = QString::number(need[c]);
        fixed += qMax(pixels, need[c]);
    }
    for (bool again = true; again;) {
        again = false;
        double shares = 0;
        for (double s : share)
            shares += s;
        for (int c = 0; c < columns && !again; ++c) {
            if (share[c] <= 0 || need[c] <= int(qMax(0, available - fixed) * share[c] / shares))
                continue;
            parts[c] = QString::number(need[c]);
            fixed += need[c];
            share[c] = 0;
            again = true;
        }
    }
    const QString fitted = parts.join(QLatin1Char(','));
    list->setProperty(kFittedWidths, fitted);
    if (fitted != now)
        list->RefitColumnWidths(fitted);
}

void KeepNumberColumnsWhole(ListBoxExt* list)
{
    if (!list)
        return;
    FitNumberColumns(list);
    const QPointer<ListBoxExt> guarded(list);
    const auto later = [guarded] {
        if (!guarded || guarded->property(kFitPending).toBool())
            return;
        guarded->setProperty(kFitPending, true);
        QTimer::singleShot(0, guarded, [guarded] {
            guarded->setProperty(kFitPending, false);
            FitNumberColumns(guarded);
        });
    };
    QAbstractItemModel* model = list->model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, list, later);
    QObject::connect(model, &QAbstractItemModel::modelReset, list, later);
    QObject::connect(model, &QAbstractItemModel::dataChanged, list, later);
}

}  // namespace mfx
