#pragma once
#include <QVector>

#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxWritePlans.h"
#include "mfx/core/values/FuncMappingValues.h"

class FuncMapIconBasic;
class FuncMapListBox;
class FuncMapMSD3ListBox;
class QComboBox;
class QLabel;
class QPushButton;

// The function-mapping page: the function list beside the 16-line or the 64-line mapping grid,
// the decoder-type popup that decides how mapping bytes are drawn, and the read, write and
// unmark buttons. The read side finds the lines; this page keeps the grids in step with them,
// puts the bytes read into the grids and hands the changed rows to the writer.
class FuncMappingPanel : public MfxAreaPanel {
    Q_OBJECT
public:
    explicit FuncMappingPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::FuncMapping; }
    QRect pageGeometry() const override;
    bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    bool arm(const mfx::PanelCall&) override { return false; }
    void clear() override {}
    void relabel(qint64 language) override;
    QList<ListBoxExt*> lists() const override;

    QComboBox* PopupMenuM4FuncMapping = nullptr;
    QLabel* StaticTextMappingDecoderName = nullptr;
    QPushButton* PushButtonMappingReadAllCVs = nullptr;
    QPushButton* PushButtonMappingReadIconCVs = nullptr;
    QPushButton* PushButtonMappingWriteSelectedCVs = nullptr;
    QPushButton* PushButtonMappingClearAllMarkings = nullptr;
    FuncMapIconBasic* ListboxFuncBasic = nullptr;
    FuncMapListBox* ListboxFuncMapping16 = nullptr;
    FuncMapMSD3ListBox* ListboxFuncMapping64 = nullptr;

    void AdjustFuncMappingListboxAccordingToDecoderType();
    void AdjustSelectDecoderTypePopupToLanguage();
    void SetMFXFuncMapValue(qint64 cv, qint64 index, qint64 value);
    // The mapping lists' text size for the window's base size (bounded).
    void SetListTextSize(qint64 baseSize);

    void PopupMenuM4FuncMapping_Change();
    void PushButtonMappingReadAllCVs_Action();
    void PushButtonMappingReadIconCVs_Action();
    void PushButtonMappingWriteSelectedCVs_Action();
    void PushButtonMappingClearAllMarkings_Action();

    // Brings the grids' rows in line with the lines the read side holds.
    void syncLines();
    // Places the function list and the grid on show for the page's size, as a resize does. The
    // window's layout pass puts them at their design places, which know nothing of the grid the
    // decoder has; the window calls this after it.
    void placeLists();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void addLine(const mfx::MfxMappingLine& line);
    void addLine64(const mfx::MfxMapping64Line& line);
    void armButtons();
    // The buttons' own state, shown disabled while a write waits for the decoder.
    void setButtons(bool readAll, bool write, bool icons);
    void showButtons();
    void placeGrids(bool grid64);
    void clearValues();
    void fillWriteRows();
    mfx::BasicEntry basicEntryAt(qint64 firstRow) const;
    mfx::MappingRow mapping16At(qint64 row, qint64 familyCode) const;
    mfx::Mapping64Row mapping64At(qint64 row) const;
    // The row of `list` as the grid shows it now, into the writer's rows.
    void putRowNow(int list, int row);
    // `row` -1: the selection of every row, as the press sets it.
    void takeWriteMarks(int list, int row);

    bool pReadAllOn = false;
    bool pWriteOn = false;
    bool pIconsOn = false;
    QVector<mfx::MfxMappingLine> pLines;
    QVector<mfx::MfxMapping64Line> pLines64;
};
