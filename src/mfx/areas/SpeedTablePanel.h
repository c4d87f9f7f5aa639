#pragma once
#include <QPointer>
#include <array>
#include <functional>

#include "controls/CVCanvas.h"
#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/SpeedTableValues.h"

class CVReadPushButton;
class ListBoxExt;
class QLineEdit;
class QMenu;
class CVWritePushButton;

// A value graph of the mfx pages: tells its page when a drag set a value, and offers "Copy
// graphic" and the zoom items in its contextual menu.
class MfxValueGraph : public CVCanvas {
    Q_OBJECT
public:
    explicit MfxValueGraph(QWidget* parent = nullptr);
    // The row whose value a drag just set.
    std::function<void(qint64 row)> valueSet;
    // The chosen item of the contextual menu.
    std::function<void(const QString& item)> menuAction;
    void SetListIndexToValue(qint64 y) override;
    // "Copy graphic", a separator and the zoom items, with the current captions.
    static QStringList MenuItems();
    // The curve shows a value of the graph's column while it is being typed, keystroke by
    // keystroke, and the cell's own value again once the edit ends or is abandoned.
    void FollowEditsOf(ListBoxExt* list);
    QString PointText(qint64 row) const override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editEnded();
    QPointer<QLineEdit> pEditor;
    qint64 pEditedRow = -1;
    QString pEditedText;
};

// The narrow bar between a graph and its list: dragging it shares their width.
class MfxSplitter : public QWidget {
    Q_OBJECT
public:
    explicit MfxSplitter(QWidget* parent = nullptr);
    // The pointer moved by dx from where it was pressed, relative to the bar.
    std::function<void(int dx)> dragged;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
};

// One of the seven curve templates: its picture, lit by the page's state; a press copies it.
class MfxTemplateCanvas : public QWidget {
    Q_OBJECT
public:
    MfxTemplateCanvas(int n, QWidget* parent = nullptr);
    void showPicture(const QString& name);
    QString pictureName() const { return pPicture; }
    std::function<void(int n)> pressed, released;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int pNumber;
    QString pPicture;
};

// The speed-table page: the 28 speed steps as a list and as a graph, the seven templates, and
// the buttons that read the whole table and write the selected steps.
class SpeedTablePanel : public MfxValuesPanel<mfx::SpeedTableValues> {
    Q_OBJECT
public:
    explicit SpeedTablePanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::SpeedTable; }
    QRect pageGeometry() const override;
    bool arm(const mfx::PanelCall& call) override;
    QList<ListBoxExt*> lists() const override;

    // The list's Clear command: empties the chosen rows among steps 2 to 27.
    void ReInitListBoxSpeed(bool all);
    // Splitter drag by dx pixels; false when graph or list would keep 80 pixels or fewer.
    bool moveSplitter(int dx);

    CVReadPushButton* PushButtonSpeedReadAllSpeedCVs = nullptr;
    CVWritePushButton* PushButtonSpeedWriteSelectedSpeedCVs = nullptr;
    ListBoxExt* ListboxCVSpeed = nullptr;
    MfxValueGraph* CanvasCVSpeed = nullptr;
    MfxSplitter* CanvasHorizontalSliderCVSpeed = nullptr;
    std::array<MfxTemplateCanvas*, mfx::kSpeedTemplates> CanvasSpeedTableTemplate{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void readAll();
    void writeSelected();
    void listMenu(QMenu* base);
    void listMenuAction(const QString& item);
    // Lists can be changed behind the page's back (graph drags, the window's list commands):
    // the values take the list's texts before they decide anything.
    void takeListTexts();
    QVector<bool> selection() const;
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;
    void renderTemplates();
    void layoutControls();

    static constexpr int kListWidth = 200;
    QPointer<QWidget> pWatched;
    QPointer<QLineEdit> pEditor;
};
