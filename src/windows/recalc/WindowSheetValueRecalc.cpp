#include "windows/recalc/WindowSheetValueRecalc.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

#include "base/Captions.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/ControlFactory.h"
#include "controls/StaticTextExt.h"
#include "platform/GuardedWait.h"
#include "platform/ListBox.h"
#include "platform/SingleWindow.h"
#include "stationfiles/MetaInfosHandOff.h"
#include "stationfiles/WindowMetaInfos.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

using controls::place;

namespace {
const QString kTable = QStringLiteral("recalc");
constexpr int kTitleWidth = 365;
// The gap the caption fitting keeps between a control and the window's right edge.
constexpr int kColumnsMargin = 6;

QComboBox* popup(QWidget* parent, const char* name, int x, int y, int w, int h, const QStringList& rows)
{
    auto* p = place(new QComboBox(parent), name, x, y, w, h, 12);
    p->addItems(rows);
    return p;
}
}

WindowSheetValueRecalc* WindowSheetValueRecalc::ShowOver(QWidget* window)
{
    WindowSheetValueRecalc* w = SingleWindow<WindowSheetValueRecalc>::instance(
        [window] { return new WindowSheetValueRecalc(window); }, [](WindowSheetValueRecalc* d) { d->Event_Open(); });
    w->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    showInFront(w);
    return w;
}

WindowSheetValueRecalc* WindowSheetValueRecalc::Existing()
{
    return SingleWindow<WindowSheetValueRecalc>::existing();
}

WindowSheetValueRecalc::WindowSheetValueRecalc(QWidget* parent)
    : QDialog(parent, Qt::Sheet | Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WindowSheetValueRecalc"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Value recalc"));
    setFixedSize(kWidth, kHeight);
    buildControls();
}

void WindowSheetValueRecalc::buildControls()
{
    StaticTextTitle = place(new StaticTextExt(this), "StaticTextTitle", 20, 8, kTitleWidth, 32, 12);
    StaticTextTitle->setWordWrap(true);
    StaticTextTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The title was drawn for two lines of a smaller font; the gap above the first row holds two
    // of ours.
    StaticTextTitle->resize(StaticTextTitle->width(),
                            std::max(StaticTextTitle->height(), 2 * StaticTextTitle->fontMetrics().lineSpacing()));
    PopupMenuAddressTyp = popup(this, "PopupMenuAddressTyp", 20, 49, 185, 20, {});
    PopupMenuOperatorStartingPoint = popup(this, "PopupMenuOperatorStartingPoint", 215, 49, 65, 20, {">="});
    EditFieldStartingPoint = place(new QLineEdit(this), "EditFieldStartingPoint", 290, 50, 60, 20, 10);
    CheckBoxLogicalConnection = place(new QCheckBox(this), "CheckBoxLogicalConnection", 110, 76, 26, 20);
    PopupMenuLogicalConnection = popup(this, "PopupMenuLogicalConnection", 140, 75, 65, 20, {"AND"});
    PopupMenuLogicalConnection->setEnabled(false);
    PopupMenuOperatorEndingPoint = popup(this, "PopupMenuOperatorEndingPoint", 215, 75, 65, 20, {"<="});
    PopupMenuOperatorEndingPoint->setEnabled(false);
    EditFieldEndingPoint = place(new QLineEdit(this), "EditFieldEndingPoint", 290, 76, 60, 20, 10);
    EditFieldEndingPoint->setEnabled(false);
    CheckBoxUseOnlySelectedLines = place(new QCheckBox(QStringLiteral("recalculate only selected (highlighted) lines"), this),
                                         "CheckBoxUseOnlySelectedLines", 110, 102, 287, 20, 12);
    CheckBoxTakeFromOtherColumn = place(new QCheckBox(this), "CheckBoxTakeFromOtherColumn", 110, 130, 26, 20);
    CheckBoxTakeFromOtherColumn->hide();
    PopupMenuMathDefinition = popup(this, "PopupMenuMathDefinition", 215, 130, 65, 20, {":="});
    PopupMenuMathDefinition->hide();
    PopupMenuMathDefinition->setEnabled(false);
    PopupMenuTakeFromColumn = popup(this, "PopupMenuTakeFromColumn", 290, 130, 95, 20, {});
    PopupMenuTakeFromColumn->hide();
    PopupMenuTakeFromColumn->setEnabled(false);
    CheckBoxMathOperation = place(new QCheckBox(this), "CheckBoxMathOperation", 110, 157, 26, 20);
    CheckBoxMathOperation->setChecked(true);
    PopupMenuMathOperator = popup(this, "PopupMenuMathOperator", 215, 157, 65, 20, {" +", " -"});
    EditFieldValueToBeAdded = place(new QLineEdit(this), "EditFieldValueToBeAdded", 290, 158, 60, 20, 10);
    ProgressBar1 = place(new QProgressBar(this), "ProgressBar1", 34, 189, 337, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    PushButtonCancel = place(new QPushButton(QStringLiteral("Cancel"), this), "PushButtonCancel", 59, 226, 80, 20);
    PushButtonDoRecalc = place(new QPushButton(QStringLiteral("Recalc"), this), "PushButtonDoRecalc", 215, 226, 140, 20);
    // Neither button answers Return or Escape: a run is only ever started or left by a click.
    for (QPushButton* b : {PushButtonCancel, PushButtonDoRecalc}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow())
            mLaidOut.append({w, w->geometry()});

    connect(PushButtonDoRecalc, &QPushButton::clicked, this, [this] { ActionRecalc(); });
    connect(PushButtonCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(PopupMenuAddressTyp, &QComboBox::currentIndexChanged, this, [this] { PopupMenuAddressTyp_Change(); });
    connect(CheckBoxLogicalConnection, &QCheckBox::toggled, this, [this] { CheckBoxLogicalConnection_Action(); });
    connect(CheckBoxMathOperation, &QCheckBox::toggled, this, [this] { CheckBoxMathOperation_Action(); });
    connect(CheckBoxTakeFromOtherColumn, &QCheckBox::toggled, this, [this] { CheckBoxTakeFromOtherColumn_Action(); });
}

void WindowSheetValueRecalc::Event_Open()
{
    pMotherWindow = nullptr;
    pMotherDataTable = nullptr;
    pMotherColKeyword = -1;
    pMotherColValue = -1;
    mKeywordKey.clear();
    mValueKey.clear();
}

namespace {
// The key a column's heading names (the heading without its translation); empty for no column.
QString keyOfColumn(const ListBox* list, qint64 column)
{
    return list && column >= 0 && column < list->ColumnCount() ? stationtext::HeadingKey(list->Heading(column))
                                                                : QString();
}
}

qint64 WindowSheetValueRecalc::columnNow(const QString& key) const
{
    const ListBox* list = pMotherDataTable;
    for (qint64 c = 0; list && !key.isEmpty() && c < list->ColumnCount(); ++c)
        if (stationtext::SameText(keyOfColumn(list, c), key))
            return c;
    return -1;
}

void WindowSheetValueRecalc::InitMe(QWidget* window, ListBox* list, qint64 colKeyword, qint64 colValue)
{
    pMotherWindow = window;
    pMotherDataTable = list;
    pMotherColKeyword = colKeyword;
    pMotherColValue = colValue;
    // The columns are bound by their keys: a file received into the table while the sheet is
    // open can bring them in another order.
    mKeywordKey = keyOfColumn(list, colKeyword);
    mValueKey = keyOfColumn(list, colValue);
    AdjustToLanguage();
}

void WindowSheetValueRecalc::AdjustToLanguage()
{
    const qint64 language = settings().gLanguage;
    auto t = [language](const char* key) { return captions::text(kTable, QLatin1String(key), language); };
    {
        // Refilling the rows must not run the change handler with half of them in place.
        const QSignalBlocker block(PopupMenuAddressTyp);
        PopupMenuAddressTyp->clear();
        if (pMotherDataTable) {
            pTitleSensors = t("TitleSensors");
            pTitleAccessories = t("TitleAccessories");
        }
        PushButtonDoRecalc->setText(t("PushButtonDoRecalc"));
        PopupMenuAddressTyp->addItem(t("AddressTyp0"));
        PopupMenuAddressTyp->addItem(t("AddressTyp1"));
        PopupMenuAddressTyp->setCurrentIndex(-1);
    }
    PopupMenuAddressTyp->setToolTip(t("HelpAddressTyp"));
    EditFieldStartingPoint->setToolTip(t("HelpStartingPoint"));
    EditFieldEndingPoint->setToolTip(t("HelpEndingPoint"));
    EditFieldValueToBeAdded->setToolTip(t("HelpValueToBeAdded"));
    CheckBoxUseOnlySelectedLines->setText(t("CheckBoxUseOnlySelectedLines"));
    CheckBoxLogicalConnection->setToolTip(t("HelpLogicalConnection"));
    // French and German explain the check box in words of their own; the others repeat it.
    CheckBoxUseOnlySelectedLines->setToolTip(language == 1 || language == 2 ? t("HelpUseOnlySelectedLines")
                                                                            : CheckBoxUseOnlySelectedLines->text());
    CheckBoxTakeFromOtherColumn->setToolTip(t("HelpTakeFromOtherColumn"));
    CheckBoxMathOperation->setToolTip(t("HelpMathOperation"));

    setWindowTitle(pTitleSensors);
    CheckBoxTakeFromOtherColumn->hide();
    CheckBoxTakeFromOtherColumn->setChecked(false);
    PopupMenuMathDefinition->hide();
    PopupMenuTakeFromColumn->hide();
    StaticTextTitle->setText(windowTitle());
    PushButtonCancel->setText(phrases().LanguageStringCancel());
    PopupMenuAddressTyp->setCurrentIndex(0);
    fitControls();
}

void WindowSheetValueRecalc::fitControls()
{
    // Each language starts from the places as laid out, so shorter texts give the room back.
    for (const auto& [w, laidOut] : mLaidOut)
        w->setGeometry(laidOut);
    // The kinds of address are the longest rows of any popup here: the popup grows to show them
    // whole, and every column right of it moves along so that the rows stay lined up.
    QStyleOptionComboBox option;
    option.initFrom(PopupMenuAddressTyp);
    int rowWidth = 0;
    for (int i = 0; i < PopupMenuAddressTyp->count(); ++i)
        rowWidth = std::max(rowWidth, PopupMenuAddressTyp->fontMetrics().horizontalAdvance(PopupMenuAddressTyp->itemText(i)));
    const int need = style()
                         ->sizeFromContents(QStyle::CT_ComboBox, &option,
                                            QSize(rowWidth, PopupMenuAddressTyp->height()), PopupMenuAddressTyp)
                         .width();
    const int grow = need - PopupMenuAddressTyp->width();
    if (grow > 0) {
        const int columns = PopupMenuAddressTyp->geometry().right() + 1;
        for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (!w->isWindow() && w->x() >= columns)
                w->move(w->x() + grow, w->y());
        PopupMenuAddressTyp->resize(need, PopupMenuAddressTyp->height());
    }
    // The columns moved along above are this sheet's own arrangement, which the caption fitting
    // does not undo: the sheet stays wide enough to hold them.
    int columnsRight = 0;
    const int columns = PopupMenuAddressTyp->geometry().right() + 1;
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && w->isVisibleTo(this) && w->x() >= columns)
            columnsRight = std::max(columnsRight, w->geometry().right() + 1 + kColumnsMargin);
    // A title longer than its two lines widens only as far as two lines need; each title starts
    // again from the drawn width, so a short one does not keep what a long one took.
    StaticTextTitle->resize(kTitleWidth, StaticTextTitle->height());
    const int oneLine = StaticTextTitle->fontMetrics().horizontalAdvance(StaticTextTitle->text()) + 2;
    while (StaticTextTitle->width() < oneLine
           && StaticTextTitle->heightForWidth(StaticTextTitle->width()) > StaticTextTitle->height())
        StaticTextTitle->resize(std::min(oneLine, StaticTextTitle->width() + 8), StaticTextTitle->height());
    fittext::fitToText(this, columnsRight);
}

void WindowSheetValueRecalc::PopupMenuAddressTyp_Change()
{
    PushButtonDoRecalc->setEnabled(PopupMenuAddressTyp->currentIndex() >= 0);
    setWindowTitle(PopupMenuAddressTyp->currentIndex() == 1 ? pTitleAccessories : pTitleSensors);
    CheckBoxTakeFromOtherColumn->setChecked(false);
    CheckBoxTakeFromOtherColumn->hide();
    PopupMenuMathDefinition->hide();
    PopupMenuTakeFromColumn->hide();
    StaticTextTitle->setText(windowTitle());
    // The accessory title is longer than the sensor one in most languages.
    fitControls();
}

void WindowSheetValueRecalc::CheckBoxLogicalConnection_Action()
{
    const bool on = CheckBoxLogicalConnection->isChecked();
    PopupMenuLogicalConnection->setEnabled(on);
    PopupMenuOperatorEndingPoint->setEnabled(on);
    EditFieldEndingPoint->setEnabled(on);
}

void WindowSheetValueRecalc::CheckBoxMathOperation_Action()
{
    const bool on = CheckBoxMathOperation->isChecked();
    EditFieldValueToBeAdded->setEnabled(on);
    PopupMenuMathOperator->setEnabled(on);
}

void WindowSheetValueRecalc::CheckBoxTakeFromOtherColumn_Action()
{
    const bool on = CheckBoxTakeFromOtherColumn->isChecked();
    PopupMenuTakeFromColumn->setEnabled(on);
    PopupMenuMathDefinition->setEnabled(on);
}

void WindowSheetValueRecalc::ActionRecalc()
{
    auto& a = helpers();
    recalc::Settings s;
    const QString amountText = EditFieldValueToBeAdded->text();
    if (CheckBoxMathOperation->isChecked() && !amountText.isEmpty()) {
        s.amount = AppHelpers::StringToAddress(amountText);
        // An amount typed without any digit would shift every address by one.
        if (s.amount < 0) {
            a.Beep();
            return;
        }
    }
    if (PopupMenuMathOperator->currentIndex() == 1)
        s.amount = -s.amount;
    s.start = AppHelpers::StringToAddress(EditFieldStartingPoint->text());
    if (CheckBoxLogicalConnection->isChecked()) {
        s.end = AppHelpers::StringToAddress(EditFieldEndingPoint->text());
        if (s.end <= 0)
            s.end = -1;
    }
    EditFieldValueToBeAdded->setText(QString::number(s.amount));
    EditFieldStartingPoint->setText(s.start >= 0 ? QString::number(s.start) : QString());
    EditFieldEndingPoint->setText(s.end >= 0 ? QString::number(s.end) : QString());
    repaint();

    if (!pMotherDataTable) {
        a.Beep();
        return;
    }
    ListBox* list = pMotherDataTable;
    ProgressBar1->setMaximum(int(qMax<qint64>(0, list->ListCount() - 1)));
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    const qint64 typeColumn = columnNow(mKeywordKey);
    const qint64 addressColumn = columnNow(mValueKey);
    if (typeColumn < 0 || addressColumn < 0) {
        a.Beep();
        return;
    }
    const int kind = PopupMenuAddressTyp->currentIndex();
    s.sensors = kind == 0;
    s.onlySelected = CheckBoxUseOnlySelectedLines->isChecked();
    // Cancel or the table's own closing may end either of them while events run below.
    const QPointer<WindowSheetValueRecalc> self(this);
    const QPointer<ListBox> table(list);
    // A file received while the run lets events through replaces the rows under it: the run
    // stops there, so that none of the new file's rows is shifted by the old file's indexes.
    const quint64 file = tableFile ? tableFile() : 0;
    bool changed = false;
    if (kind == 0 || kind == 1) {
        for (qint64 r = 0; table && r < table->ListCount(); ++r) {
            ProgressBar1->setValue(int(r));
            ProgressBar1->repaint();
            if (!waitTicksFor(this, 0) || mClosed)
                return;
            if (afterRowForTest) {
                // The hook may close the table window and with it this sheet and the hook itself.
                const std::function<void(qint64)> hook = afterRowForTest;
                hook(r);
            }
            if (!self || mClosed || !table)
                return;
            if (tableFile && tableFile() != file) {
                ProgressBar1->hide();
                a.ShowMessage(captions::text(kTable, QStringLiteral("TableReplaced"), settings().gLanguage));
                return;
            }
            if (r >= table->ListCount())
                break;
            const std::optional<QString> shifted = recalc::ShiftedAddress(
                table->Cell(r, typeColumn), table->Cell(r, addressColumn), table->Selected(r), s);
            if (!shifted || *shifted == table->Cell(r, addressColumn))
                continue;
            if (!changed && beforeChange)
                beforeChange();
            changed = true;
            table->SetCell(r, addressColumn, *shifted);
        }
    }
    if (!self || mClosed)
        return;
    ProgressBar1->hide();
    if (table) {
        if (changed && afterChange)
            afterChange();
        table->viewport()->update();
    }
    close();
}

void WindowSheetValueRecalc::closeEvent(QCloseEvent* event)
{
    QDialog::closeEvent(event);
    if (event->isAccepted())
        mClosed = true;
}

void WindowSheetValueRecalc::keyPressEvent(QKeyEvent* event)
{
    // Escape would close the sheet; only the Cancel button and the frame do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

namespace recalc {

void InstallRecalcSheet()
{
    metainfos::registry().showRecalcSheet = [](QWidget* window, ListBox* list, qint64 typColumn, qint64 artikelColumn) {
        WindowSheetValueRecalc* sheet = WindowSheetValueRecalc::ShowOver(window);
        if (!list)
            return;
        sheet->InitMe(window, list, typColumn, artikelColumn);
        const QPointer<WindowMetaInfos> editor(qobject_cast<WindowMetaInfos*>(window));
        const QPointer<ListBox> target(list);
        // The run is one step of the table's undo, and the table takes the new cell texts.
        sheet->beforeChange = [editor, target] {
            if (editor && target)
                editor->StoreAllLinesToUndoElement(target);
        };
        // Every run that changed a cell marks the table changed: a file received since the sheet
        // was opened may have cleared the mark the opening set.
        sheet->afterChange = [editor, target] {
            if (editor && target) {
                editor->AfterListEdited(target);
                editor->MarkChanged(true);
            }
        };
        sheet->tableFile = [editor] { return editor ? editor->Table().fileGeneration : 0; };
    };
}
}
