#pragma once
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

class ListBox;
class WindowMfxProgramming;

// The mfx window's captions, help tags, navigation entries and list headings in the user's
// language. What goes where is data (resources/captions/mfx_relabel.tsv): one row per setting, run
// in file order, so that a row may read back what an earlier row of the same pass has just set.
//
// A row's text is a list of pieces joined by " + ":
//   "literal"                      as it stands (blanks kept)
//   LanguageTextX, LanguageTextX("K")   a window phrase (mfx_phrases.tsv), "%1" in it takes the argument
//   App.LanguageStringX, App.LanguageStringX(false)   a shared phrase (phrases.tsv; "(false)" reads X.false)
//   caption(Name), caption(Name(3)), caption(.)       what a control shows now ("." = the row's own control)
//   help(Name(0))                  a control's help tag now
//   tab(n)                         row n of the navigation list now
//   number(i+7), number(i-2)       the element's index with the offset, in decimal
//   device, CR, decsep             the station's short name, a line break, the decimal separator
// Rows of property "rows" and "call" name an operation instead of a text (a popup's localiser, the
// list headings, ...); operations nobody has registered are skipped. Rows of property "hint" are
// not applied by a pass: they give a text of literals that the control's owner shows while the
// control holds nothing else (see Hint).
namespace mfx {

struct RelabelPiece {
    enum Kind { Literal, Phrase, AppPhrase, Caption, HelpTag, Tab, Number, Device, LineEnd, DecimalSeparator };
    Kind kind = Literal;
    QString text;        // literal, phrase key, control name ("." for the row's own)
    QString argument;    // a phrase's argument
    int number = 0;      // offset of Number, row of Tab
};

struct RelabelRow {
    QString block;       // "*" common pass, else the language whose block the row belongs to
    QString when;        // "", "2", "!2", "1,11", "!1,11": languages a common row runs for
    QString device;      // "", "station", "adapter"
    QString control;     // objectName stem
    QVector<int> elements;   // empty: the control itself, else "Name(i)" for each i in order
    QString property;    // title caption help tab rows heading cell call
    int a = 0, b = 0;    // heading column; cell row and column
    QString operation;   // rows/call: the operation's name
    QVector<RelabelPiece> pieces;
    int line = 0;
};

// Parses the table; rows that cannot be read are left out and described in `problems`.
QVector<RelabelRow> ParseRelabelTable(const QString& tsv, QStringList* problems = nullptr);
// The window's table, read once from the resources.
const QVector<RelabelRow>& RelabelTable();

// The hint row's text for `control` in `language` (English for a language without a block of
// its own); empty when the table has none.
QString Hint(const QVector<RelabelRow>& rows, const QString& control, qint64 language);

// "CS2" (13), "CS3" (14), "CC-Schnitte-2" (9), else "CS".
QString DeviceName(qint64 deviceCode);

// Runs relabel rows over a widget tree whose controls are found by objectName.
class Relabeller {
public:
    using Operation = std::function<void(QWidget* control)>;

    explicit Relabeller(QWidget* root);
    // Controls the tree holds under another objectName (or none).
    void addControl(const QString& name, QWidget* control);
    void setOperation(const QString& name, Operation op);

    // One pass in the current language (App's gLanguage) for the device code: the block of the
    // language, then the common rows.
    void run(const QVector<RelabelRow>& rows, qint64 deviceCode);
    // Names of controls that rows of the last pass named and the tree does not hold.
    QStringList missing() const { return pMissing; }

    QWidget* find(const QString& name) const;
    QString navigationRow(int row) const;
    void setNavigationRow(int row, const QString& text);

private:
    QString evaluate(const RelabelRow& row, int element, const QString& self) const;
    void apply(const RelabelRow& row, int element);

    QPointer<QWidget> pRoot;
    QHash<QString, QPointer<QWidget>> pNames;
    QHash<QString, QWidget*> pIndex;   // objectName -> control, during a pass
    QHash<QString, Operation> pOperations;
    QStringList pMissing;
    qint64 pDevice = 0;
    QString pDecimalSeparator;
};

// Caption and help-tag access for the kinds of control the window uses.
QString ControlCaption(const QWidget* w);
void SetControlCaption(QWidget* w, const QString& text);

// The list headings and the version list's row names in the current language.
struct RelabelLists {
    ListBox* speed = nullptr;
    ListBox* rootBlock = nullptr;
    ListBox* rootElements = nullptr;
    ListBox* rootGroupOffsets = nullptr;
    QVector<ListBox*> directories;
    ListBox* versions = nullptr;
    QWidget* funcMap16 = nullptr;
    QWidget* funcMap64 = nullptr;
    QWidget* funcBasic = nullptr;
    ListBox* outputs = nullptr;
};
void AdjustListBoxHeadingsToLanguage(const RelabelLists& lists);
void AdjustListBoxRowsToLanguage(ListBox* versions);

// The window's whole relabelling for the current language (App's gLanguage) and device code.
// Returns the names of controls the table names that the window does not hold.
QStringList AdjustToLanguage(WindowMfxProgramming& window, qint64 deviceCode);

}
