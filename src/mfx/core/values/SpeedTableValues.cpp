/*
 * Holds the texts of the speed list and keeps one template light in step with them. A typed cell
 * or the last byte of a table read runs the template comparison, while pressing a template lights
 * it first and then copies its values in. The light is switched through
 * SetSpeedTableTemplateCanvasActive, which updates looks and activeTemplate together. The menu and
 * splitter functions stand apart and use none of this state.
 */
#include "mfx/core/values/SpeedTableValues.h"

#include "base/OptionTables.h"

namespace mfx {

int MatchingSpeedTemplate(const QStringList& cells)
{
    // An empty curve text ends the search, so the option table decides how many templates are
    // tried. Only rows that both lists have are compared, and the first match wins.
    for (int n = 0;; ++n) {
        const QString curve = optiontables::gmGetSpeedTableTemplate(n);
        if (curve.isEmpty())
            return -1;
        const QStringList fields = curve.split(QLatin1Char(','));
        const int count = std::min<int>(int(fields.size()), int(cells.size()));
        bool equal = true;
        for (int j = 0; j < count && equal; ++j)
            equal = cells[j] == fields[j];
        if (equal)
            return n;
    }
}

QStringList ValueListMenuItems(bool hasRows, bool hasSelection, const std::function<QString(const char*)>& caption)
{
    QStringList items;
    if (hasSelection)
        items << caption("EditCopy") << caption("EditCopySpecial") << caption("EditClear");
    if (hasRows) {
        items << caption("EditSelectAll");
        if (hasSelection)
            items << caption("EditDeselectAll");
        items << caption("LanguageTextCopyAsEnumeration");
    }
    if (!items.isEmpty())
        items << QStringLiteral("-");
    items << caption("ViewZoomIn") << caption("ViewZoomOut") << caption("ViewZoomDefault");
    return items;
}

bool SplitterMove(int& graphWidth, int& listWidth, int dx)
{
    // With widths 200 and 100, a dx of 19 gives 219 and 81; a dx of 20 would leave the list
    // exactly 80 and is refused, both widths unchanged.
    if (graphWidth + dx <= 80 || listWidth - dx <= 80)
        return false;
    graphWidth += dx;
    listWidth -= dx;
    return true;
}

SpeedTableValues::SpeedTableValues()
{
    for (int r = 0; r < kSpeedRows; ++r)
        cells << QString();
    cells[0] = QStringLiteral("1");
    cells[kSpeedRows - 1] = QStringLiteral("255");
    looks.fill(Look::Plain);
}

bool SpeedTableValues::SetMFXSpeedtableValue(qint64 row, qint64 value)
{
    if (row < 0 || row >= cells.size())
        return false;
    cells[int(row)] = QString::number(value);
    // The table read asks for 26 bytes; the check waits for the last so it runs once.
    if (row != cells.size() - 2)
        return false;
    // Reached only for row 26 of the 28. It goes by row number, not by a count of bytes received,
    // so it relies on that byte coming last.
    CheckListBoxCVSpeedForTemplate();
    return true;
}

void SpeedTableValues::cellEdited(qint64 row, const QString& text)
{
    if (row < 0 || row >= cells.size())
        return;
    cells[int(row)] = text;
    CheckListBoxCVSpeedForTemplate();
}

void SpeedTableValues::cellSet(qint64 row, const QString& text)
{
    // Without the comparison the light stays as it was; a caller that wants it to follow must call
    // CheckListBoxCVSpeedForTemplate.
    if (row >= 0 && row < cells.size())
        cells[int(row)] = text;
}

void SpeedTableValues::templatePressed(int n)
{
    if (n < 0 || n >= kSpeedTemplates)
        return;
    SetSpeedTableTemplateCanvasActive(n, true, true);
    const QStringList fields = optiontables::gmGetSpeedTableTemplate(n).split(QLatin1Char(','));
    const int count = std::min<int>(int(fields.size()), int(cells.size()));
    // The values are copied without a new comparison, as the light is already on n. Rows past the
    // template's length keep their text.
    for (int i = 0; i < count; ++i)
        cells[i] = fields[i];
}

void SpeedTableValues::templateReleased(int n)
{
    if (n >= 0 && n < kSpeedTemplates)
        SetSpeedTableTemplateCanvasActive(n, true, false);
}

Effects SpeedTableValues::readAllPressed()
{
    if (activeTemplate >= 0)
        SetSpeedTableTemplateCanvasActive(activeTemplate, false, false);
    ReInitListBoxSpeed(true);
    return {Effect::readSpeedTable()};
}

void SpeedTableValues::ReInitListBoxSpeed(bool all, const QVector<bool>& selected)
{
    // Only the rows that exist: the selection may come from a list of another length.
    for (int r = 1; r < cells.size() - 1; ++r)
        if (all || (r < selected.size() && selected[r]))
            cells[r].clear();
    // The two ends are put back on each call, even when the user had typed over them.
    if (cells.size() >= 2) {
        cells[0] = QStringLiteral("1");
        cells[cells.size() - 1] = QStringLiteral("255");
    }
}

QVector<ValueRow> SpeedTableValues::writeRows(const QVector<bool>& selected) const
{
    QVector<ValueRow> rows;
    for (int r = 0; r < cells.size(); ++r)
        rows.append(ValueRow{cells[r], r < selected.size() && selected[r]});
    return rows;
}

bool SpeedTableValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::Motor || call.args.size() < 5 || call.args[1] != 999)
        return false;
    readAll = ButtonBinding::armed(call.args[0], call.args[3], call.args[4], call.enable);
    writeSelected = readAll;
    return true;
}

void SpeedTableValues::clear()
{
    readAll = ButtonBinding{};
    writeSelected = ButtonBinding{};
    ReInitListBoxSpeed(true);
    // A lit template would claim values the list no longer holds.
    if (activeTemplate >= 0)
        SetSpeedTableTemplateCanvasActive(activeTemplate, false, false);
}

void SpeedTableValues::SetSpeedTableTemplateCanvasActive(int n, bool active, bool pressed)
{
    const int was = activeTemplate;
    // A press on the template that is already lit changes nothing, not even its look.
    if (n == was && active && pressed)
        return;
    if (was >= 0 && was < kSpeedTemplates)
        looks[size_t(was)] = Look::Plain;
    // Switching off the lit template ends here: its look was made plain just above, and -1 records
    // that none is lit.
    if (n == was && !active) {
        activeTemplate = -1;
        return;
    }
    if (n < 0 || n >= kSpeedTemplates)
        return;
    if (!active) {
        looks[size_t(n)] = Look::Plain;
        return;
    }
    // With template 2 lit, a press on 4 makes 2 plain and 4 dark blue; the release then turns 4
    // blue.
    looks[size_t(n)] = pressed ? Look::DarkBlue : Look::Blue;
    activeTemplate = n;
}

void SpeedTableValues::CheckListBoxCVSpeedForTemplate()
{
    // An edit that breaks the match puts the light out; one that completes another template moves
    // it there.
    const int n = MatchingSpeedTemplate(cells);
    if (n >= 0)
        SetSpeedTableTemplateCanvasActive(n, true, false);
    else if (activeTemplate >= 0)
        SetSpeedTableTemplateCanvasActive(activeTemplate, false, false);
}

QString SpeedTableValues::pictureName(int n, Look look)
{
    const char* kind = look == Look::Blue ? "blue" : look == Look::DarkBlue ? "darkblue" : "plain";
    // The number is padded to two digits: Look::Blue with n = 3 gives "speedtemplategraphblue03".
    return QStringLiteral("speedtemplategraph%1%2").arg(QLatin1String(kind)).arg(n, 2, 10, QLatin1Char('0'));
}

}
