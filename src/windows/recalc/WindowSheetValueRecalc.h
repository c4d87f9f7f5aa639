#pragma once
#include <QDialog>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <functional>

#include "windows/recalc/AddressRecalc.h"

class ListBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StaticTextExt;

// The sheet over a track-diagram table that shifts the sensor or accessory addresses of its
// rows within a range. One exists at a time; it works on the table's list directly and closes
// when its run is through.
class WindowSheetValueRecalc : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 405;
    static constexpr int kHeight = 270;

    // The sheet over `window`, made when there is none, shown window-modal; returns at once.
    static WindowSheetValueRecalc* ShowOver(QWidget* window);
    static WindowSheetValueRecalc* Existing();

    // --- binding ------------------------------------------------------------------------------------
    QString pTitleSensors;
    QString pTitleAccessories;
    QPointer<ListBox> pMotherDataTable;
    QPointer<QWidget> pMotherWindow;
    // The columns as bound when the sheet opened; each run finds them again by their keys.
    qint64 pMotherColKeyword = -1;
    qint64 pMotherColValue = -1;
    // Run before the first cell changes (the table's undo step) and after a run that changed
    // cells (the table takes the new texts); either may be unset.
    std::function<void()> beforeChange;
    std::function<void()> afterChange;
    // Which file the table holds (it changes when a received file replaces it); may be unset.
    std::function<quint64()> tableFile;

    void InitMe(QWidget* window, ListBox* list, qint64 colKeyword, qint64 colValue);
    void ActionRecalc();
    void AdjustToLanguage();

    // --- controls -------------------------------------------------------------------------------------
    StaticTextExt* StaticTextTitle = nullptr;
    QComboBox* PopupMenuAddressTyp = nullptr;
    QComboBox* PopupMenuOperatorStartingPoint = nullptr;
    QLineEdit* EditFieldStartingPoint = nullptr;
    QCheckBox* CheckBoxLogicalConnection = nullptr;
    QComboBox* PopupMenuLogicalConnection = nullptr;
    QComboBox* PopupMenuOperatorEndingPoint = nullptr;
    QLineEdit* EditFieldEndingPoint = nullptr;
    QCheckBox* CheckBoxUseOnlySelectedLines = nullptr;
    QCheckBox* CheckBoxTakeFromOtherColumn = nullptr;
    QComboBox* PopupMenuMathDefinition = nullptr;
    QComboBox* PopupMenuTakeFromColumn = nullptr;
    QCheckBox* CheckBoxMathOperation = nullptr;
    QComboBox* PopupMenuMathOperator = nullptr;
    QLineEdit* EditFieldValueToBeAdded = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* PushButtonCancel = nullptr;
    QPushButton* PushButtonDoRecalc = nullptr;

    void PopupMenuAddressTyp_Change();
    void CheckBoxLogicalConnection_Action();
    void CheckBoxMathOperation_Action();
    void CheckBoxTakeFromOtherColumn_Action();

    // Called once for every row the run visits, after its pending events were handled; tests
    // press buttons here.
    std::function<void(qint64 row)> afterRowForTest;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    WindowSheetValueRecalc(QWidget* parent);
    void buildControls();
    void Event_Open();
    // Lays out what the language's captions need, then fits the captions.
    void fitControls();
    // Closed by Cancel or the frame; a run in progress stops at its next row.
    bool mClosed = false;
    // The keys of the bound columns, by which each run finds them in the list as it is then.
    QString mKeywordKey;
    QString mValueKey;
    qint64 columnNow(const QString& key) const;
    // The controls' places as laid out, where every language's fitting starts.
    QList<QPair<QWidget*, QRect>> mLaidOut;
};

namespace recalc {
// Lets the table editor open the sheet.
void InstallRecalcSheet();
}
