#pragma once
#include "controls/ListBoxExt.h"
#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/values/OutputsValues.h"

class QPushButton;

// The outputs list with the popup marks of its mode and sound-type cells.
class OutputsListBox : public ListBoxExt {
    Q_OBJECT
public:
    explicit OutputsListBox(QWidget* parent = nullptr) : ListBoxExt(parent) {}
    std::function<bool(qint64 row, qint64 column)> isMenuCell;
    std::function<bool(qint64 row, qint64 column, int x, int y)> cellClick;
    std::function<void(QMenu* base)> constructMenu;
    std::function<void(QAction* item)> menuAction;

protected:
    bool Event_CellBackgroundPaint(QPainter* g, qint64 row, qint64 column, const QRect& r) override;
    bool Event_CellClick(qint64 row, qint64 column, int x, int y) override;
    void Event_ConstructContextualMenu(QMenu* base, int x, int y) override;
    void Event_ContextualMenuAction(QAction* item) override;
};

// The outputs page: one row per output group of the decoder, read and written as a whole.
class OutputsPanel : public MfxAreaPanel {
    Q_OBJECT
public:
    explicit OutputsPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Outputs; }
    QRect pageGeometry() const override;
    bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    bool arm(const mfx::PanelCall& call) override;
    void clear() override;
    QList<ListBoxExt*> lists() const override { return {ListboxOutputs}; }

    mfx::OutputsValues values;

    QPushButton* PushButtonOutputsReadAllCVs = nullptr;
    QPushButton* PushButtonOutputsWriteSelectedCVs = nullptr;
    OutputsListBox* ListboxOutputs = nullptr;

    void PushButtonOutputsReadAllCVs_Action();
    void PushButtonOutputsWriteSelectedCVs_Action();
    void ListboxOutputs_CellAction(qint64 row, qint64 column);
    bool ListboxOutputs_CellClick(qint64 row, qint64 column, int x);
    // The list's text size for the window's base size (bounded).
    void SetListTextSize(qint64 baseSize);
    // Shows the rows as the values hold them.
    void render();
    // New captions need other button widths.
    void relabel(qint64 language) override;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The two buttons on the first line, each as wide as the longer caption needs; the list below.
    void arrange();
    // `row` -1: every row's mark and the selection the press made.
    void takeWriteMarks(int row);
    void putRowNow(int list, int row);
    void showButtons();
    bool pRendering = false;
};
