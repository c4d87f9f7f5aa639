#pragma once
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QVector>

#include "can/CANReceivers.h"
#include "controls/ListBoxExt.h"
#include "windows/keyboard/KeyboardCore.h"

class MenuBarView;
class QLineEdit;
class QToolButton;
class StaticTextExt;
class WindowKeyboard;

namespace keyboard {
// The key list: rows of 16 numbered buttons with their lamps, painted straight from the window's
// state store, so that a state change repaints one row and scrolling 4,096 rows stays cheap.
class KeyList : public ListBoxExt {
    Q_OBJECT
public:
    KeyList(WindowKeyboard* owner, QWidget* parent);
    // Asks for the row to be drawn again; rows out of view cost nothing.
    void RepaintRow(qint64 row);
    int RowHeight() const { return kRowHeight; }

protected:
    bool Event_CellClick(qint64 row, qint64 column, int x, int y) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    WindowKeyboard* mOwner;
    bool mContextual = false;
};

// The magnifier: the address under the pointer, large, over its button.
class Magnifier : public QWidget {
    Q_OBJECT
public:
    explicit Magnifier(WindowKeyboard* owner, QWidget* parent);
    QSize SizeFor(qint64 address) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    WindowKeyboard* mOwner;
};
}

// One keyboard: the MM2 or DCC accessories, the memory routes, or the contacts of one feedback
// device. Closing only hides it; it keeps following the station's reports until the program ends.
class WindowKeyboard : public QMainWindow, public can::KeyboardReceiver {
    Q_OBJECT
public:
    static constexpr int kWidth = 470;
    static constexpr int kHeight = 530;
    static constexpr int kListTop = 37;
    static constexpr int kBottomHeight = 23;

    WindowKeyboard();
    ~WindowKeyboard() override;

    // --- kind ---------------------------------------------------------------------------------------
    void SetKeyboardWindowActualSyntax(qint64 number, const QString& kindName);
    void AdjustSyntaxDependencies();
    void RemoveAllDurations();
    void AdjustMenusToLanguage();
    void AdjustControlsToWindowSize();

    // --- states -------------------------------------------------------------------------------------
    void SetWeichenstellungOfButtons(qint64 address, qint64 code) override;
    // Switches the article and then stores the state it switched to.
    void SetWeichenstellungOfArtikel(qint64 address, qint64 position, bool send);
    qint64 StateOf(qint64 address) const { return mStates.At(address, thisFirstArtikelNr); }

    // --- sensor-list identity -------------------------------------------------------------------------
    void SetGeraeteKenner(qint64 id) override;
    qint64 GetGeraeteKenner() const { return thisGeraeteKenner; }
    void SetLinkS88UID(const QString& uidText);
    qint64 GetLinkS88UIDInteger() override;
    void RequestRealGeraetekenner();
    void MakeEditFieldGeraetekennerVisible(bool show);
    bool IsSensorList() const { return keyboard::IsSensorList(thisActualSyntax); }

    // --- handlers, reachable for tests as the user's input reaches them -----------------------------------
    bool ListboxModule_CellClick(qint64 row, qint64 column, qint64 x, qint64 y, bool contextual);
    void ListboxModule_MouseMove(qint64 x, qint64 y);
    void ListboxModule_MouseExit();
    void PaintRow(QPainter* g, qint64 row, const QRect& cell);
    void BevelButtonEditGeraetekenner_Action();
    bool _FileClose_Action();
    // The close at quitting: the magnifier flag goes back into the application's setting.
    void Event_Close();

    // --- state, read by the application shell and by tests -------------------------------------------------
    qint64 thisActualSyntax = 0;
    qint64 thisWeichenMaxCount = 0;
    qint64 thisFirstArtikelNr = 0;
    qint64 thisMouseOverAddr = -1;
    bool thisUseCaptionMagnifier = false;
    qint64 thisGeraeteKenner = 0;
    QString thisLinkS88UID;
    QVector<qint64> WeichenDuration;
    const QVector<keyboard::Row>& Rows() const { return mRows; }

    // --- controls -------------------------------------------------------------------------------------------
    keyboard::KeyList* ListboxModule = nullptr;
    keyboard::Magnifier* CanvasWhereIAm = nullptr;
    QWidget* ListBottomBack = nullptr;
    StaticTextExt* StaticTextLinkS88UID = nullptr;
    StaticTextExt* StaticTextGeraetekenner = nullptr;
    QLineEdit* EditFieldGeraetekenner = nullptr;
    QToolButton* BevelButtonEditGeraetekenner = nullptr;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Event_Open();
    void Event_EnableMenuItems();

    keyboard::StateStore mStates;
    // Per address: a number that grows at every press and every stored state, so that a press
    // whose on-time ran past a later press or the station's answer leaves their state standing.
    QHash<qint64, quint64> mChanges;
    // Per address: the state a sensor toggle still under way asked for; the next toggle goes on
    // from there instead of sending the same toggle again.
    QHash<qint64, qint64> mToggled;
    QVector<keyboard::Row> mRows;
    QWidget* mClient = nullptr;
    MenuBarView* mMenuBarView = nullptr;
    bool mClosed = false;
};
