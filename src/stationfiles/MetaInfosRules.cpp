/*
 * Turns cell texts, tags and flags into the values, titles and menu entries of the table editor.
 * TitleFor builds on TranslatedHeading, TrackDiagramEdit on the two lenient number readers, and
 * CompareCells on a stricter reader that can refuse a text. Results are handed back to the caller;
 * nothing but constant tables and a compiled pattern stays behind between calls.
 */
#include "stationfiles/MetaInfosRules.h"

#include <QRegularExpression>

#include "base/Captions.h"
#include "common/AppHelpers.h"
#include "stationformat/StationText.h"

namespace metainfosrules {

QList<QStringList> SplitSubTag(const QString& tag)
{
    QList<QStringList> out;
    // Without this, splitting an empty tag would yield one row holding one empty field instead of
    // no rows.
    if (tag.isEmpty())
        return out;
    for (const QString& block : tag.split(QLatin1Char('|')))
        out << block.split(QLatin1Char(';'));
    return out;
}

// Fields are joined unescaped, so a field must not contain ";" or "|" if SplitSubTag is to give
// the same rows back.
QString BuildSubTag(const QList<QStringList>& rows)
{
    QStringList blocks;
    for (const QStringList& r : rows)
        blocks << r.join(QLatin1Char(';'));
    return blocks.join(QLatin1Char('|'));
}

QString FirstWord(const QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    return blank < 0 ? text : text.left(blank);
}

QString TranslatedHeading(const QString& heading, const Translate& translate)
{
    const QString key = stationtext::HeadingKey(heading);
    // An empty function object must not be called, so a missing dictionary is treated like a
    // missing translation and the key stands alone.
    const QString translation = translate ? translate(key) : QString();
    return translation.isEmpty() ? key : key + QStringLiteral(" (") + translation + QLatin1Char(')');
}

QString TitleFor(const QString& kindTitle, const QString& fileName, const Translate& translate,
                 const QString& cvExtension, const QString& pageKindId)
{
    // Built from the kind id alone, so that a file name holding " (" or the modified marker
    // never leaks into the next rebuild.
    QString title = TranslatedHeading(kindTitle, translate);
    // Only the last three characters are compared, so cvExtension has to be three characters long
    // to match. A title that already ends with it does not count as a CV file here.
    const bool cvFile = fileName.right(3).toUpper() == cvExtension.toUpper()
                        && title.right(3).toUpper() != cvExtension.toUpper();
    if (cvFile || title.toUpper() == pageKindId.toUpper()) {
        const qsizetype slash = fileName.indexOf(QLatin1Char('/'));
        title += QStringLiteral("   ") + (slash >= 0 ? fileName.mid(slash + 1) : fileName);
    }
    return title;
}

// "12.7" gives 12 and " -3 mm" gives -3. Digits too large for 64 bits make the conversion fail and
// give 0, the same as no number.
qint64 LeadingDecimal(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    bool ok = false;
    const qint64 v = m.captured(1).toLongLong(&ok);
    return ok ? v : 0;
}

namespace {
// Hex digits from the start up to the first non-digit; 0 for none.
qint64 hexDigits(const QString& s)
{
    // Each digit shifts the value by one hex place: "1f" gives 1 * 16 + 15 = 31. A "0x" prefix has
    // to be removed beforehand, because reading stops at the "x" and gives 0.
    qint64 v = 0;
    for (QChar ch : s) {
        const char16_t c = ch.unicode();
        int d;
        if (c >= u'0' && c <= u'9')
            d = c - u'0';
        else if (c >= u'a' && c <= u'f')
            d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            d = c - u'A' + 10;
        else
            break;
        v = v * 16 + d;
    }
    return v;
}

QString idText(qint64 id)
{
    return (QStringLiteral("0x") + QString::number(id, 16)).toLower();
}
}

// Keeps the id and its three coordinates in step, with one byte of the id for each. When the
// expanded id is "010203", an id edit yields "0x10203" and the cells 1, 2, 3; editing a coordinate
// goes the other way, 1 * 65536 + 2 * 256 + 3 = 66051, again "0x10203". A coordinate above 255
// would carry into the byte of its neighbour. Short input is padded with empty cells, and an index
// outside 0 to 3 changes nothing else.
QStringList TrackDiagramEdit(const QStringList& idPageYX, int edited)
{
    QStringList cells = idPageYX;
    while (cells.size() < 4)
        cells << QString();
    const QString w = stationtext::ExpandHexToSixDigits(cells.at(0));
    auto part = [&](int i) { return QString::number(hexDigits(w.mid(2 * i, 2))); };
    if (edited == 0) {
        cells[0] = idText(hexDigits(w));
        for (int i = 0; i < 3; ++i)
            cells[i + 1] = part(i);
    } else if (edited >= 1 && edited <= 3) {
        // The id cell still holds the value from before this edit, so the old coordinate can be
        // read back from it. Text without a leading number counts as 0 and goes into the id as
        // such.
        if (LeadingDecimal(cells.at(edited)) < 0)
            cells[edited] = part(edited - 1);
        else
            cells[0] = idText(LeadingDecimal(cells.at(1)) * 65536 + LeadingDecimal(cells.at(2)) * 256
                              + LeadingDecimal(cells.at(3)));
    }
    return cells;
}

namespace {
// The hex test comes first, so a text that passes both tests is read as hex. A decimal too large
// for 64 bits is refused, which sends CompareCells back to text order.
bool sortValue(const QString& text, qint64* value)
{
    if (AppHelpers::gmIsHexCoded(text)) {
        *value = AppHelpers::HexToInt(text);
        return true;
    }
    if (AppHelpers::gmIsNumerical(text)) {
        bool ok = false;
        *value = text.toLongLong(&ok);
        return ok;
    }
    return false;
}
}

// Writes the result only when both cells are numbers, so the caller must check the return value
// before using it.
bool CompareCells(const QString& a, const QString& b, int* result)
{
    qint64 va = 0, vb = 0;
    if (!sortValue(a, &va) || !sortValue(b, &vb))
        return false;
    // Equal values compare as equal: a sort needs a consistent order.
    *result = va > vb ? 1 : (va < vb ? -1 : 0);
    return true;
}

// Separators are added only between groups that are present. Paste joins the Cut group when there
// is a selection, and otherwise needs its own separator after Undo: undo, clipboard and rows give
// Undo, Separator, Paste, Separator, SelectAll, CopyAllWithHeader. With all flags false the list
// is empty.
QVector<ContextItem> ContextMenuItems(bool undo, bool selection, bool clipboard, bool rows, bool page,
                                      bool loco)
{
    QVector<ContextItem> out;
    if (undo)
        out << ContextItem::Undo;
    if (selection && undo)
        out << ContextItem::Separator;
    if (selection)
        out << ContextItem::Cut << ContextItem::Copy << ContextItem::Clear;
    if (clipboard && undo && !selection)
        out << ContextItem::Separator;
    if (clipboard)
        out << ContextItem::Paste;
    if (rows && (undo || selection || clipboard))
        out << ContextItem::Separator;
    if (rows)
        out << ContextItem::SelectAll << ContextItem::CopyAllWithHeader;
    if (rows && page)
        out << ContextItem::Separator << ContextItem::RecalcSensorAddr;
    if (rows && loco && !page)
        out << ContextItem::Separator << ContextItem::LoadLokinfo;
    return out;
}

const QStringList& AccessoryTypes()
{
    // The position is the type number, so inserting or moving a keyword renumbers those after it.
    // Being static, the list is split once and the returned reference stays valid.
    static const QStringList types = QStringLiteral(
        "std_rot_gruen;std_rot;std_gruen;entkupplungsgleis;entkupplungsgleis_1;rechtsweiche;linksweiche;"
        "y_weiche;k84_ausgang;k84_doppelausgang;dreiwegweiche;dkw_2antriebe;dkw_1antrieb;lichtsignal_HP01;"
        "lichtsignal_HP02;lichtsignal_HP012;lichtsignal_HP012_SH01;lichtsignal_SH01;formsignal_HP01;"
        "formsignal_HP02;formsignal_HP012;formsignal_HP012_SH01;formsignal_SH01;urc_lichtsignal_HP01;"
        "urc_lichtsignal_HP012;urc_lichtsignal_HP012_SH01;urc_lichtsignal_SH01;schiebebuehne;drehscheibe_alt;"
        "digitaldrehscheibe;licht_str_lampe;licht_str_neon;licht_mast;licht_lampe;licht_neon;andreas;schranke")
                                        .split(QLatin1Char(';'));
    return types;
}

QString HelpTag(int control, qint64 language)
{
    // Any negative control selects the drag-reorder text; 7 looks up "Task7".
    const QString key = control < 0 ? QStringLiteral("DragReorder") : QStringLiteral("Task%1").arg(control);
    return captions::text(QStringLiteral("metainfos_helptags"), key, language);
}
}
