#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <functional>

#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/MfxWritePlans.h"
#include "mfx/core/values/MfxEffect.h"

// The speed-table page as values: the 28 value texts of the speed list, which of the seven
// curve templates is lit, and how the page's two buttons are bound. The panel shows this state
// and feeds the user's actions in; nothing here touches a widget.
namespace mfx {

constexpr int kSpeedRows = 28;
constexpr int kSpeedTemplates = 7;

// How a read or write button is bound: SetToM4CV's three values and the enabled flag.
struct ButtonBinding {
    qint64 cv = -1;
    qint64 startIndex = 0;
    qint64 byteCount = 0;
    bool enabled = false;
    bool operator==(const ButtonBinding& o) const
    {
        return cv == o.cv && startIndex == o.startIndex && byteCount == o.byteCount && enabled == o.enabled;
    }
    static ButtonBinding armed(qint64 cv, qint64 startIndex, qint64 byteCount, bool on)
    {
        return on ? ButtonBinding{cv, startIndex, byteCount, true} : ButtonBinding{};
    }
};

// The first template (0..6) whose values equal the list's texts, compared as text ("09" is not
// "9"); -1 when none does.
int MatchingSpeedTemplate(const QStringList& cells);

// The items of a value list's contextual menu (speed list, servo lists), `caption` giving the
// current caption of a named menu item ("EditCopy", ...) or of the phrase
// "LanguageTextCopyAsEnumeration"; "-" is a separator.
QStringList ValueListMenuItems(bool hasRows, bool hasSelection, const std::function<QString(const char*)>& caption);

// A splitter between a graph (left) and its list (right) moved by `dx`: true when both keep
// more than 80 pixels, and only then do they change.
bool SplitterMove(int& graphWidth, int& listWidth, int dx);

class SpeedTableValues {
public:
    enum class Look { Plain, Blue, DarkBlue };

    SpeedTableValues();

    // Column 1 of rows 0..27 (speed steps 1..28).
    QStringList cells;
    // pActiveSpeedTableTemplate: the lit template, -1 for none.
    int activeTemplate = -1;
    std::array<Look, kSpeedTemplates> looks{};
    ButtonBinding readAll, writeSelected;

    // A byte of the table read for `row` (index - 2); true when it was the table's last byte.
    bool SetMFXSpeedtableValue(qint64 row, qint64 value);
    // The user typed into a value cell: the template light follows the list.
    void cellEdited(qint64 row, const QString& text);
    // A value the graph or a list command put into a cell: no template check.
    void cellSet(qint64 row, const QString& text);
    // Mouse down / up on template canvas n.
    void templatePressed(int n);
    void templateReleased(int n);
    // Read all: drop the light, empty the values, then the table read.
    Effects readAllPressed();
    // ReInitListBoxSpeed: empties rows 1..26 (all, or those `selected` marks) and restores 1 and 255.
    void ReInitListBoxSpeed(bool all, const QVector<bool>& selected = {});
    // The rows as the write sees them.
    QVector<ValueRow> writeRows(const QVector<bool>& selected) const;

    // EnableGroupBoxMotor with first group 999; other calls are not the page's.
    bool arm(const PanelCall& call);
    // The motor area's clearing, as far as it reaches this page.
    void clear();

    void SetSpeedTableTemplateCanvasActive(int n, bool active, bool pressed);
    void CheckListBoxCVSpeedForTemplate();

    // The picture a template canvas shows.
    static QString pictureName(int n, Look look);
};

}
