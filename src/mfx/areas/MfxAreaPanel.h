#pragma once
#include <QList>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "mfx/core/MfxPage.h"
#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/MfxReplyRouter.h"
#include "mfx/core/values/MfxEffect.h"

class ListBoxExt;
class QComboBox;
class QLineEdit;
class QAbstractButton;
class QAbstractSlider;

namespace mfx {
class MfxStructureRead;
class MfxTransfer;
class MfxWritePlans;
}

// What an area page needs of the mfx window: the decoder's structure and read cycle, the write
// path, the list the Edit commands act on, and a place to carry out what a user's action asks for.
class MfxAreaHost {
public:
    virtual ~MfxAreaHost() = default;
    virtual mfx::MfxStructureRead& core() = 0;
    virtual mfx::MfxTransfer& transfer() = 0;
    virtual mfx::MfxWritePlans& writePlans() = 0;
    // Carries out the effects in order; a write waits for its answer before the next one starts,
    // and a refused or failed write ends the list.
    virtual void run(const mfx::Effects& effects) = 0;
    // thisFocussedListBox: the list the Edit and View commands act on (nullptr: none).
    virtual void setFocussedList(ListBoxExt* list) = 0;
    virtual ListBoxExt* focussedList() const = 0;
    // Places the window's controls for its size again (after an area showed or hid a list that
    // the layout places).
    virtual void AdjustControlsToWindowSize() {}
    // UnifiedCMMAction: carries out the Edit, View or list command captioned `itemText` on the
    // focussed list; false when no command has that caption.
    virtual bool UnifiedCMMAction(const QString& itemText)
    {
        (void)itemText;
        return false;
    }
};

// One decoder area of the mfx window (motor, sound, outputs, ...): its group boxes, fields and
// lists on a page of the window. The area's logic lives in its values class; the panel turns the
// user's own edits into calls of it, shows its state with signals blocked, and passes on what the
// values ask for. The window talks to every area through this base only.
class MfxAreaPanel : public QWidget {
    Q_OBJECT
public:
    MfxAreaPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    // The page of the window's page panel the area lies on, and where on that page's canvas;
    // several areas may share a page.
    virtual mfx::Page page() const = 0;
    virtual QRect pageGeometry() const = 0;

    // A byte the read-reply router gave this area; false when the target is not this area's.
    virtual bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) = 0;
    // The scan found (or, with call.enable false, forgets) a group: arm the area's boxes and
    // buttons. False when the call is not this area's.
    virtual bool arm(const mfx::PanelCall& call) = 0;
    // Empties every field and list value and disarms every group (a new decoder is read).
    virtual void clear() = 0;

    // Captions and help tags in the user's language.
    virtual void relabel(qint64 /*language*/) {}
    // The area's values as captioned text lines for the clipboard (Copy special of the page).
    virtual QStringList copyLines() const { return {}; }
    // The area's lists, for the Edit and View commands and the list text size.
    virtual QList<ListBoxExt*> lists() const { return {}; }

protected:
    MfxAreaHost& host;

    // Writes to a control without raising its handlers: the values class already did what the
    // handlers would do.
    static void showValue(QLineEdit* field, const QString& text);
    static void showValue(QAbstractButton* box, bool checked);
    static void showValue(QAbstractSlider* slider, int value);
    static void showValue(QComboBox* popup, int row);
    // Shows the area's state, lets the window carry out `effects` and shows the state again. A
    // write waits with events flowing, so the window may close meanwhile: the second showing
    // happens only while the area still exists.
    void showAndRun(const mfx::Effects& effects, const std::function<void()>& show);
    // A read press empties its fields for the answer. A read that will be refused (another
    // decoder still at work, no usable address) must leave them as they are, typed values
    // included: it says so in the status line and the press does nothing more.
    bool readMayGo();
};
