/*
 * Writes the texts of the window's controls for the current language and device, driven by a
 * tab-separated table. The table is parsed once into rows whose values are lists of pieces; a run
 * picks the rows that fit the language and device, joins the pieces of each and writes the result
 * to the control found by name. Rows take effect in table order, and a piece may read back a
 * caption, a help text or a navigation row, so a row sees what earlier ones wrote. Some rows run a
 * registered operation instead, which covers list headings, version rows and popups.
 */
#include "mfx/window/MfxRelabel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/BottomButton.h"
#include "controls/ListBoxExt.h"
#include "controls/SignalmastPopup.h"
#include "controls/funcmap/FuncMapIconBasic.h"
#include "controls/funcmap/FuncMapListBox.h"
#include "controls/funcmap/FuncMapMSD3ListBox.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/window/MfxPhrases.h"
#include "mfx/window/WindowMfxProgramming.h"
#include "platform/ListBox.h"

namespace mfx {

namespace {

// Cuts a value at each " + " that stands outside quotes and parentheses: "A + B" + caption(X),
// with the quotes as shown, gives two pieces, not three. An empty value still gives one empty
// piece, which parsePiece refuses, so a text meant to be empty must be written as a pair of
// quotes.
QStringList splitPieces(const QString& text)
{
    QStringList out;
    QString cur;
    bool quoted = false;
    int depth = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (!quoted && (c == QLatin1Char('(') || c == QLatin1Char(')'))) {
            depth += c == QLatin1Char('(') ? 1 : -1;
        } else if (!quoted && depth == 0 && QStringView(text).mid(i, 3) == QLatin1String(" + ")) {
            out << cur.trimmed();
            cur.clear();
            // The loop's own step adds the third character of the separator.
            i += 2;
            continue;
        }
        // Quotes and parentheses stay in the piece, because parsePiece tells the kinds apart by
        // them.
        cur += c;
    }
    out << cur.trimmed();
    return out;
}

// Recognises one piece and fills `piece` from it. The patterns are anchored at both ends, so a
// piece with anything left over is refused instead of being half read; on false `piece` is
// untouched.
bool parsePiece(const QString& p, RelabelPiece& piece)
{
    static const QRegularExpression literal(QStringLiteral("^\"([^\"]*)\"$"));
    static const QRegularExpression phrase(QStringLiteral("^(LanguageText\\w+)(?:\\(\"([^\"]*)\"\\))?$"));
    // App.LanguageStringSize becomes the key "Size"; with (false) behind it the key is
    // "Size.false".
    static const QRegularExpression appPhrase(QStringLiteral("^App\\.LanguageString(\\w+)(\\(false\\))?$"));
    // The name may carry an element, as in caption(Name(3)), or be a single ".", which evaluate()
    // takes as the row's own control.
    static const QRegularExpression readBack(QStringLiteral("^(caption|help)\\(([\\w.]+(?:\\(\\d+\\))?)\\)$"));
    static const QRegularExpression tab(QStringLiteral("^tab\\((\\d+)\\)$"));
    // The sign is required: number(i+1) and number(i-1) are read, while the plain element number
    // has to be written number(i+0).
    static const QRegularExpression number(QStringLiteral("^number\\(i([+-]\\d+)\\)$"));
    QRegularExpressionMatch m;
    if ((m = literal.match(p)).hasMatch()) {
        piece.kind = RelabelPiece::Literal;
        piece.text = m.captured(1);
    } else if ((m = phrase.match(p)).hasMatch()) {
        piece.kind = RelabelPiece::Phrase;
        piece.text = m.captured(1);
        piece.argument = m.captured(2);
    } else if ((m = appPhrase.match(p)).hasMatch()) {
        piece.kind = RelabelPiece::AppPhrase;
        piece.text = m.captured(1) + (m.captured(2).isEmpty() ? QString() : QStringLiteral(".false"));
    } else if ((m = readBack.match(p)).hasMatch()) {
        piece.kind = m.captured(1) == QLatin1String("caption") ? RelabelPiece::Caption : RelabelPiece::HelpTag;
        piece.text = m.captured(2);
    } else if ((m = tab.match(p)).hasMatch()) {
        piece.kind = RelabelPiece::Tab;
        piece.number = m.captured(1).toInt();
    } else if ((m = number.match(p)).hasMatch()) {
        piece.kind = RelabelPiece::Number;
        piece.number = m.captured(1).toInt();
    } else if (p == QLatin1String("device")) {
        piece.kind = RelabelPiece::Device;
    } else if (p == QLatin1String("CR")) {
        piece.kind = RelabelPiece::LineEnd;
    } else if (p == QLatin1String("decsep")) {
        piece.kind = RelabelPiece::DecimalSeparator;
    } else {
        return false;
    }
    return true;
}

// "3", "1-35", "1,2", "8-11" -> the indices in order.
bool parseElements(const QString& s, QVector<int>& out)
{
    // An empty field is valid and leaves `out` empty; run() then applies the row once, to the
    // control without an index.
    if (s.isEmpty())
        return true;
    for (const QString& part : s.split(QLatin1Char(','))) {
        // "8-11" splits into 8 and 11 and yields 8, 9, 10, 11. A leading minus leaves the first
        // part empty, so negative numbers are refused, as are reversed ranges.
        const QStringList range = part.split(QLatin1Char('-'));
        bool ok1 = false, ok2 = true;
        const int first = range.value(0).toInt(&ok1);
        const int last = range.size() > 1 ? range.value(1).toInt(&ok2) : first;
        if (!ok1 || !ok2 || range.size() > 2 || last < first)
            return false;
        for (int i = first; i <= last; ++i)
            out << i;
    }
    return true;
}

// Tests the language condition of a "*" row. "1,2" holds for languages 1 and 2, "!1,2" for every
// other one: the mark negates the whole list, not just the first number. An empty condition holds
// for every language.
bool languageMatches(const QString& when, qint64 language)
{
    if (when.isEmpty())
        return true;
    const bool negate = when.startsWith(QLatin1Char('!'));
    bool listed = false;
    for (const QString& id : when.mid(negate ? 1 : 0).split(QLatin1Char(',')))
        listed = listed || id.toLongLong() == language;
    return listed != negate;
}

// The language block a language takes: its own, or the English one.
QString languageBlock(qint64 language)
{
    // Language 11 gives "11", while 10 has no block of its own and gives "0".
    const bool hasBlock = (language >= 1 && language <= 9) || language == 11;
    return QString::number(hasBlock ? language : 0);
}

// A negative element means the control is no array element, so the name stays bare; ("X", 3) gives
// "X(3)".
QString elementName(const QString& control, int element)
{
    return element < 0 ? control : QStringLiteral("%1(%2)").arg(control).arg(element);
}

// Refills the popup in the current language. The choice is kept by position, so the entries must
// keep their order and number, or the selection would move to another meaning.
void rebuildPrefixBytePopup(QComboBox* popup)
{
    const int selected = popup->currentIndex();
    const QString send = phrases().LanguageStringSendByte();
    // Clearing and refilling changes the current index; with signals blocked, listeners don't take
    // that for a choice by the user.
    const QSignalBlocker block(popup);
    popup->clear();
    popup->addItem(QStringLiteral("F15 - ") + send + QStringLiteral(" 01h"));
    popup->addItem(QStringLiteral("F31 - ") + send + QStringLiteral(" 02h"));
    popup->addItem(QStringLiteral("SUSI - ") + send + QStringLiteral(" 03h"));
    popup->addItem(QStringLiteral("Automatic - ") + send + QStringLiteral(" 04h"));
    popup->addItem(phrases().LanguageStringNoChanges());
    popup->setCurrentIndex(selected);
}

}   // namespace

// Reads seven fields per line: block, language condition, device, control, elements, property and
// value. A line that can't be read is reported to `problems`, which may be null, and skipped, so
// one mistake doesn't cost the rest of the table.
QVector<RelabelRow> ParseRelabelTable(const QString& tsv, QStringList* problems)
{
    QVector<RelabelRow> rows;
    const QStringList lines = tsv.split(QLatin1Char('\n'));
    auto problem = [&](int line, const QString& what) {
        if (problems)
            *problems << QStringLiteral("line %1: %2").arg(line).arg(what);
    };
    for (int n = 1; n < lines.size(); ++n) {   // the first line is the header
        QString line = lines.at(n);
        // The text is split at LF, so with CRLF line ends a CR would otherwise stick to the value
        // and spoil its last piece.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        // Empty fields count too: a line needs exactly six tabs, even where the condition, device
        // or elements are blank.
        if (f.size() != 7) {
            problem(n + 1, QStringLiteral("%1 columns instead of 7").arg(f.size()));
            continue;
        }
        RelabelRow row;
        row.line = n + 1;
        row.block = f[0];
        row.when = f[1];
        row.device = f[2];
        row.control = f[3];
        row.property = f[5];
        if (!parseElements(f[4], row.elements)) {
            problem(row.line, QStringLiteral("elements \"%1\"").arg(f[4]));
            continue;
        }
        // The numbers move out of the property into `a` and `b`, leaving a bare word for apply()
        // to compare: "heading:2" becomes column 2 of "heading", "cell:1:0" becomes row 1, column
        // 0 of "cell".
        if (row.property.startsWith(QLatin1String("heading:"))) {
            row.a = row.property.mid(8).toInt();
            row.property = QStringLiteral("heading");
        } else if (row.property.startsWith(QLatin1String("cell:"))) {
            const QStringList rc = row.property.split(QLatin1Char(':'));
            row.a = rc.value(1).toInt();
            row.b = rc.value(2).toInt();
            row.property = QStringLiteral("cell");
        }
        // Here the value is the name of an operation, not a text, so it is kept whole and not cut
        // into pieces.
        if (row.property == QLatin1String("rows") || row.property == QLatin1String("call")) {
            row.operation = f[6];
        } else {
            bool ok = true;
            // The first unreadable piece drops the whole row, so a control keeps its old text
            // instead of showing part of a new one.
            for (const QString& p : splitPieces(f[6])) {
                RelabelPiece piece;
                if (!parsePiece(p, piece)) {
                    problem(row.line, QStringLiteral("piece \"%1\"").arg(p));
                    ok = false;
                    break;
                }
                row.pieces << piece;
            }
            if (!ok)
                continue;
        }
        // Checked after the numbers were split off, which is why "heading" and "cell" stand here
        // without them.
        static const QStringList known = {QStringLiteral("title"), QStringLiteral("caption"), QStringLiteral("help"),
                                          QStringLiteral("tab"), QStringLiteral("rows"), QStringLiteral("heading"),
                                          QStringLiteral("cell"), QStringLiteral("call"), QStringLiteral("hint")};
        if (!known.contains(row.property)) {
            problem(row.line, QStringLiteral("property \"%1\"").arg(row.property));
            continue;
        }
        rows << row;
    }
    return rows;
}

// Parsed at the first call and kept for the rest of the program, so the returned reference stays
// valid.
const QVector<RelabelRow>& RelabelTable()
{
    static const QVector<RelabelRow> rows = [] {
        QFile file(QStringLiteral(":/captions/mfx_relabel.tsv"));
        // The empty result is kept like a good one: the table isn't tried again, and later runs
        // apply no rows.
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning("mfx relabel table missing");
            return QVector<RelabelRow>();
        }
        QStringList problems;
        QVector<RelabelRow> parsed = ParseRelabelTable(QString::fromUtf8(file.readAll()), &problems);
        for (const QString& p : problems)
            qWarning("mfx_relabel.tsv %s", qPrintable(p));
        return parsed;
    }();
    return rows;
}

// Joins the literal pieces of the first hint row for this control and language block; other kinds
// of piece add nothing. Rows of the "*" block don't match, and the condition and device columns
// aren't looked at. No match gives a null string.
QString Hint(const QVector<RelabelRow>& rows, const QString& control, qint64 language)
{
    const QString block = languageBlock(language);
    for (const RelabelRow& row : rows) {
        if (row.property != QLatin1String("hint") || row.control != control || row.block != block)
            continue;
        QString text;
        for (const RelabelPiece& piece : row.pieces)
            if (piece.kind == RelabelPiece::Literal)
                text += piece.text;
        return text;
    }
    return QString();
}

QString DeviceName(qint64 deviceCode)
{
    switch (deviceCode) {
    case 13: return QStringLiteral("CS2");
    case 14: return QStringLiteral("CS3");
    case 9: return QStringLiteral("CC-Schnitte-2");
    default: return QStringLiteral("CS");
    }
}

// Reads the text the way SetControlCaption writes it, by the same order of types, so that a
// caption piece gets back what an earlier row set. A widget with no "text" property gives an empty
// string.
QString ControlCaption(const QWidget* w)
{
    if (!w)
        return QString();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return w->property("text").toString();
}

// A widget of another type takes the text through its "text" property. If its class declares none,
// Qt stores a dynamic property of that name: nothing changes on screen by itself, but
// ControlCaption still reads it back.
void SetControlCaption(QWidget* w, const QString& text)
{
    if (auto* g = qobject_cast<QGroupBox*>(w))
        g->setTitle(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(text);
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(text);
    else
        w->setProperty("text", text);
}

// ---- Relabeller ----------------------------------------------------------------------------------

Relabeller::Relabeller(QWidget* root) : pRoot(root)
{
    // These operations need nothing but the widget they are given. Those that need the window's
    // lists are added by AdjustToLanguage before the run. Each casts first, so a row that names a
    // control of another type has no effect.
    setOperation(QStringLiteral("PrefixBytePopup"), [](QWidget* w) {
        if (auto* popup = qobject_cast<QComboBox*>(w))
            rebuildPrefixBytePopup(popup);
    });
    setOperation(QStringLiteral("SignalmastPopup.AdjustToLanguage"), [](QWidget* w) {
        if (auto* popup = qobject_cast<SignalmastPopup*>(w))
            popup->AdjustToLanguage();
    });
    setOperation(QStringLiteral("AdjustHelpTagToLanguage"), [](QWidget* w) {
        if (auto* button = qobject_cast<BottomButton*>(w))
            button->AdjustHelpTagToLanguage();
    });
}

// Registers a control for lookup by a name other than its objectName. find() asks these names
// last, so a widget in the tree with the same objectName wins.
void Relabeller::addControl(const QString& name, QWidget* control)
{
    pNames.insert(name, control);
}

// The name must equal the value column of the rows that use it; setting it again replaces the
// earlier operation.
void Relabeller::setOperation(const QString& name, Operation op)
{
    pOperations.insert(name, std::move(op));
}

QWidget* Relabeller::find(const QString& name) const
{
    // Without a root nothing is found, not even the controls added by name.
    if (!pRoot)
        return nullptr;
    if (name == QLatin1String("window"))
        return pRoot;
    if (QWidget* w = pIndex.value(name))
        return w;
    // While run() has its index filled, a name absent from it skips the slow tree search and goes
    // straight to the added names. Outside a run the index is empty and the tree is searched
    // afresh.
    if (pIndex.isEmpty())
        if (QWidget* w = pRoot->findChild<QWidget*>(name))
            return w;
    return pNames.value(name);
}

// Gives the text of a navigation entry from either kind of list. A row out of range, or no list at
// all, gives an empty string, so a tab piece then adds nothing.
QString Relabeller::navigationRow(int row) const
{
    QWidget* nav = find(QStringLiteral("ListBoxMainLeft"));
    if (auto* list = qobject_cast<ListBox*>(nav))
        return row >= 0 && row < list->ListCount() ? list->Cell(row, 0) : QString();
    if (auto* list = qobject_cast<QListWidget*>(nav))
        return row >= 0 && row < list->count() ? list->item(row)->text() : QString();
    return QString();
}

// Changes the text of existing entries and adds none: a row out of range is ignored, including the
// -1 that a table row without elements passes.
void Relabeller::setNavigationRow(int row, const QString& text)
{
    QWidget* nav = find(QStringLiteral("ListBoxMainLeft"));
    if (!nav)
        pMissing << QStringLiteral("ListBoxMainLeft");
    if (auto* list = qobject_cast<ListBox*>(nav)) {
        if (row >= 0 && row < list->ListCount())
            list->SetCell(row, 0, text);
    } else if (auto* list = qobject_cast<QListWidget*>(nav)) {
        if (row >= 0 && row < list->count())
            list->item(row)->setText(text);
    }
}

// Joins the row's pieces in order. `element` feeds the number pieces: the literal "CV " followed
// by number(i+1) gives "CV 3" for element 2. `self` is the full name of the control being set,
// with its index, and stands in for ".".
QString Relabeller::evaluate(const RelabelRow& row, int element, const QString& self) const
{
    QString out;
    for (const RelabelPiece& p : row.pieces) {
        switch (p.kind) {
        case RelabelPiece::Literal: out += p.text; break;
        case RelabelPiece::Phrase: out += phraseText(p.text, p.argument); break;
        case RelabelPiece::AppPhrase: out += captions::text(QStringLiteral("phrases"), p.text); break;
        case RelabelPiece::Caption:
            // This is the caption as it stands before the row writes. A row that adds to its own
            // caption therefore needs an earlier row in the same run to set it afresh, or the
            // addition would pile up from run to run.
            out += ControlCaption(find(p.text == QLatin1String(".") ? self : p.text));
            break;
        case RelabelPiece::HelpTag: {
            QWidget* w = find(p.text == QLatin1String(".") ? self : p.text);
            // A control that isn't found adds nothing here and isn't noted as missing; apply()
            // notes the controls it is to change.
            out += w ? w->toolTip() : QString();
            break;
        }
        case RelabelPiece::Tab: out += navigationRow(p.number); break;
        case RelabelPiece::Number: out += QString::number(element + p.number); break;
        case RelabelPiece::Device: out += DeviceName(pDevice); break;
        // Qt breaks a label's lines at LF only.
        case RelabelPiece::LineEnd: out += QLatin1Char('\n'); break;
        case RelabelPiece::DecimalSeparator: out += pDecimalSeparator; break;
        }
    }
    return out;
}

void Relabeller::apply(const RelabelRow& row, int element)
{
    // A hint is shown by its control's owner, and only while the control has nothing else to say.
    if (row.property == QLatin1String("hint"))
        return;
    const QString name = elementName(row.control, element);
    // For a tab row the element is the entry's position in the navigation list, not an index of
    // the named control, so this comes before the lookup.
    if (row.property == QLatin1String("tab")) {
        setNavigationRow(element, evaluate(row, element, name));
        return;
    }
    QWidget* w = find(name);
    if (!w) {
        // A control may have several rows, for caption and help say; its name is noted once.
        if (!pMissing.contains(name))
            pMissing << name;
        return;
    }
    // The control was looked up above, so a row that calls an operation must name an existing
    // control even if the operation ignores it. An unregistered operation name does nothing.
    if (row.property == QLatin1String("rows") || row.property == QLatin1String("call")) {
        const auto op = pOperations.constFind(row.operation);
        if (op != pOperations.constEnd() && *op)
            (*op)(w);
        return;
    }
    // The text is complete before the control is touched, so pieces that read the control back see
    // its old state.
    const QString text = evaluate(row, element, name);
    if (row.property == QLatin1String("title")) {
        w->setWindowTitle(text);
    } else if (row.property == QLatin1String("caption")) {
        SetControlCaption(w, text);
    } else if (row.property == QLatin1String("help")) {
        w->setToolTip(text);
    } else if (row.property == QLatin1String("heading")) {
        if (auto* list = qobject_cast<ListBox*>(w))
            list->SetHeading(row.a, text);
    } else if (row.property == QLatin1String("cell")) {
        // A cell beyond the list's present rows or columns is skipped, so the relabelling doesn't
        // depend on the list being filled.
        if (auto* list = qobject_cast<ListBox*>(w))
            if (row.a < list->ListCount() && row.b < list->ColumnCount())
                list->SetCell(row.a, row.b, text);
    }
}

// Applies the rows that fit the current language and the device. The missing names, device, index
// and decimal separator are set up first, because find() and evaluate() read them for each row.
void Relabeller::run(const QVector<RelabelRow>& rows, qint64 deviceCode)
{
    pMissing.clear();
    pDevice = deviceCode;
    // One walk over the tree instead of one search per row: the window holds thousands of controls.
    pIndex.clear();
    // Where several widgets share an objectName, the first one in findChildren's order is kept.
    if (pRoot)
        for (QWidget* w : pRoot->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && !pIndex.contains(w->objectName()))
                pIndex.insert(w->objectName(), w);
    const qint64 language = settings().gLanguage;
    pDecimalSeparator = phrases().LanguageDecimalSeparator();
    const QString block = languageBlock(language);
    // Codes 13 and 14 take the "station" rows and 9 the "adapter" rows. Any other code gets
    // neither, just the rows whose device field is something else, such as blank.
    const bool station = deviceCode == 13 || deviceCode == 14;
    const bool adapter = !station && deviceCode == 9;
    for (const RelabelRow& row : rows) {
        // A "*" row is tested against the language itself, other rows against its block. Language
        // 10 thus takes the rows of block "0", but only those "*" rows whose condition holds for
        // 10. In numbered blocks the condition isn't read.
        if (row.block == QLatin1String("*")) {
            if (!languageMatches(row.when, language))
                continue;
        } else if (row.block != block) {
            continue;
        }
        if ((row.device == QLatin1String("station") && !station) || (row.device == QLatin1String("adapter") && !adapter))
            continue;
        if (row.elements.isEmpty())
            apply(row, -1);
        else
            for (int e : row.elements)
                apply(row, e);
    }
    // The index is valid for this run only. Widgets may come and go afterwards, and an empty index
    // makes find() search the tree again.
    pIndex.clear();
}

// ---- list headings and version rows ---------------------------------------------------------------

void AdjustListBoxHeadingsToLanguage(const RelabelLists& l)
{
    // Each list may be null and is then skipped; a heading that would have been copied from it
    // comes from the phrase or literal directly.
    auto& a = phrases();
    // Later headings copy earlier ones, so the order matters.
    if (l.speed) {
        l.speed->SetHeading(0, phrase("LanguageTextSpeedstep"));
        l.speed->SetHeading(1, a.LanguageStringValue());
    }
    if (l.rootElements)
        l.rootElements->SetHeading(2, phrase("LanguageTextMeaning"));
    if (l.rootGroupOffsets)
        l.rootGroupOffsets->SetHeading(2, phrase("LanguageTextContents"));
    if (l.versions) {
        l.versions->SetHeading(0, QStringLiteral(" "));
        l.versions->SetHeading(1, a.LanguageStringVersion());
        l.versions->SetHeading(2, phrase("LanguageTextDatum"));
    }
    // Taken from the speed list, whose heading was set just above, so the lists below carry the
    // same word.
    const QString valueHeading = l.speed ? l.speed->Heading(1) : a.LanguageStringValue();
    if (l.rootBlock) {
        l.rootBlock->SetHeading(0, QStringLiteral("Idx"));
        l.rootBlock->SetHeading(1, valueHeading);
    }
    const QString idx = l.rootBlock ? l.rootBlock->Heading(0) : QStringLiteral("Idx");
    for (ListBox* list : {l.rootElements, l.rootGroupOffsets}) {
        if (list) {
            list->SetHeading(0, idx);
            list->SetHeading(1, valueHeading);
        }
    }
    const QString size = a.LanguageStringSize();
    // The root elements got this heading near the top; their first two columns were filled from
    // `idx` and `valueHeading`.
    const QString meaning = l.rootElements ? l.rootElements->Heading(2) : phrase("LanguageTextMeaning");
    for (ListBox* dir : l.directories) {
        if (!dir)
            continue;
        dir->SetHeading(0, idx);
        dir->SetHeading(1, valueHeading);
        dir->SetHeading(2, meaning);
        dir->SetHeading(3, size);
    }
    if (auto* m64 = qobject_cast<FuncMapMSD3ListBox*>(l.funcMap64))
        m64->AdjustToLanguage();
    if (auto* m16 = qobject_cast<FuncMapListBox*>(l.funcMap16)) {
        m16->AdjustToLanguage();
        // The heading is set only where the list shows one, as with the outputs below.
        if (m16->HasHeading())
            m16->SetHeading(1, phrase("LanguageTextRichtung"));
    }
    if (auto* basic = qobject_cast<FuncMapIconBasic*>(l.funcBasic))
        basic->AdjustToLanguage();
    // Columns 0 and 3 are not touched here and keep the headings they have.
    if (l.outputs && l.outputs->HasHeading()) {
        l.outputs->SetHeading(1, a.LanguageStringName());
        l.outputs->SetHeading(2, LanguageTextType());
        l.outputs->SetHeading(4, phrase("LanguageTextMode"));
        l.outputs->SetHeading(5, phrase("LanguageTextDimmer"));
        l.outputs->SetHeading(6, phrase("LanguageTextBlinkingStyle"));
        l.outputs->SetHeading(7, phrase("LanguageTextParameter"));
        l.outputs->SetHeading(8, phrase("LanguageTextSndType"));
        l.outputs->SetHeading(9, a.LanguageStringVolume());
    }
}

// Sets the first column of rows 0 to 6 and leaves the other columns alone. The positions are
// fixed, so a list with fewer than seven rows is left as it is rather than labelled in part.
void AdjustListBoxRowsToLanguage(ListBox* versions)
{
    if (!versions || versions->ListCount() < 7)
        return;
    versions->SetCell(0, 0, phrase("LanguageTextHersteller"));
    versions->SetCell(3, 0, QStringLiteral("Bootloader"));
    versions->SetCell(4, 0, QStringLiteral("Firmware"));
    versions->SetCell(5, 0, QStringLiteral("Hardcode"));
    versions->SetCell(6, 0, phrases().LanguageStringProtocol());
    versions->SetCell(1, 0, phrase("VersionRowProduct"));
    versions->SetCell(2, 0, phrase("VersionRowProductionDate"));
}

// ---- the window ------------------------------------------------------------------------------

QStringList AdjustToLanguage(WindowMfxProgramming& w, qint64 deviceCode)
{
    // The relabeller lives for this call only, so every call registers its names and operations
    // anew, and all of them must be in place before run().
    Relabeller r(&w);
    // Controls the window holds by member that may carry no objectName of their own.
    r.addControl(QStringLiteral("LabelMainAddr"), w.LabelMainAddr);
    r.addControl(QStringLiteral("HinweisTextSchreibErfolg"), w.HinweisTextSchreibErfolg);
    r.addControl(QStringLiteral("PushButtonM4Cancel"), w.PushButtonM4Cancel);
    r.addControl(QStringLiteral("BevelButtonRepeatGetCV"), w.BevelButtonRepeatGetCV);
    r.addControl(QStringLiteral("StaticTextPrefixByte"), w.StaticTextPrefixByte);
    r.addControl(QStringLiteral("PopupMenuPrefixByte"), w.PopupMenuPrefixByte);
    r.addControl(QStringLiteral("PushButtonM4RootBlockbeschreibung"), w.PushButtonM4RootBlockbeschreibung);
    for (int i = 0; i < 2; ++i)
        r.addControl(QStringLiteral("RadioButtonM4RootReadLocoOrSignal(%1)").arg(i), w.RadioButtonM4RootReadLocoOrSignal[size_t(i)]);
    r.addControl(QStringLiteral("GroupBoxM4RootExpertMode"), w.GroupBoxM4RootExpertMode);
    r.addControl(QStringLiteral("PushButtonM4ShortWayMotor"), w.PushButtonM4ShortWayMotor);
    r.addControl(QStringLiteral("HinweisTextDelayBetweenTwoCVReads"), w.HinweisTextDelayBetweenTwoCVReads);
    r.addControl(QStringLiteral("HinweisTextTimeOutWriteCV"), w.HinweisTextTimeOutWriteCV);
    r.addControl(QStringLiteral("ListboxM4VersionStrings"), w.ListboxM4VersionStrings);
    r.addControl(QStringLiteral("PushButtonM4ScanVersion"), w.PushButtonM4ScanVersion);

    // Gives null when the name isn't found or belongs to another type; the heading code skips such
    // lists.
    auto list = [&r](const QString& name) { return qobject_cast<ListBox*>(r.find(name)); };
    // The captures are references to locals and to the window. That holds because the operation is
    // stored in `r` and called from r.run() below, while all of them still exist. The widget
    // passed in is ignored, since one call covers many lists.
    r.setOperation(QStringLiteral("AdjustListBoxHeadingsToLanguage"), [&](QWidget*) {
        RelabelLists lists;
        lists.speed = list(QStringLiteral("ListboxCVSpeed"));
        lists.rootBlock = w.ListboxM4RootBlockbeschreibung;
        lists.rootElements = w.ListboxM4RootElements;
        lists.rootGroupOffsets = w.ListboxM4RootGroupOffsets;
        for (ListBoxExt* d : w.ListboxM4Directory)
            lists.directories << d;
        lists.versions = w.ListboxM4VersionStrings;
        lists.funcMap16 = r.find(QStringLiteral("ListboxFuncMapping16"));
        lists.funcMap64 = r.find(QStringLiteral("ListboxFuncMapping64"));
        lists.funcBasic = r.find(QStringLiteral("ListboxFuncBasic"));
        lists.outputs = list(QStringLiteral("ListboxOutputs"));
        AdjustListBoxHeadingsToLanguage(lists);
    });
    r.setOperation(QStringLiteral("AdjustListBoxRowsToLanguage"), [&](QWidget* versions) {
        AdjustListBoxRowsToLanguage(qobject_cast<ListBox*>(versions));
    });
    // The popups whose rows an area computes are relabelled by that area.
    r.run(RelabelTable(), deviceCode);
    // The areas follow the table, so where both set the same text the area's stands.
    for (MfxAreaPanel* panel : w.areaPanels())
        panel->relabel(settings().gLanguage);
    w.RenderStatusLine();
    // The names that rows of this run wanted to change but that matched no control, for the caller
    // to report or check.
    return r.missing();
}

}
