/*
 * Builds a page of groups that hold either a single field or a whole list of a module's CVs, and
 * keeps them in step with `v`. Fields report each keystroke to `v`. Lists report finished edits,
 * but commands can also change them silently, so pullCells() copies their texts into `v` before it
 * is used or drawn. render() goes the other way and writes `v` into the controls. The order of the
 * two decides which side wins, so keep it when changing a method.
 */
#include "mfx/areas/SusiPanel.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ContextualMenus.h"
#include "controls/funcmap/SUSIListBox.h"
#include "mfx/areas/SmallAreaControls.h"
#include "mfx/core/MfxPhrase.h"
#include "mfx/core/MfxStructureRead.h"

using namespace mfxareas;
using mfx::SusiValues;

namespace {
constexpr int kFieldBoxHeight = 54;
constexpr int kListBoxHeight = 330;
}

SusiPanel::SusiPanel(MfxAreaHost& host, QWidget* parent) : MfxValuesPanel(host, parent, host.core().model)
{
    const char* const captions[kGroups] = {"Susi Teilnehmer Nr.", "SUSI: CV #1020", "SUSI: CV #1021",
                                           "SUSI: Slave #1", "SUSI: Slave #2", "SUSI: Slave #3"};
    int y = 5;
    for (int k = 0; k < kGroups; ++k) {
        // The groups up to kFields have a field and no list; the rest have a list and no field.
        // The unused array entries stay unset, so loops over one kind must keep to its range.
        const bool module = k >= SusiValues::kFields;
        const int boxHeight = module ? kListBoxHeight : kFieldBoxHeight;
        QGroupBox* box = groupBox(this, "GroupBoxSUSI", k, QString::fromLatin1(captions[k]), QRect(5, y, 650, boxHeight));
        GroupBoxSUSI[size_t(k)] = box;
        y += boxHeight + 6;
        CVReadPushButton* rb = readButton(box, "PushButtonSusiReadCV", k, QRect(443, 19, 98, 26));
        PushButtonSusiReadCV[size_t(k)] = rb;
        connect(rb, &QPushButton::clicked, this, [this, k] {
            if (!readMayGo())
                return;
            // Brings in list changes that came without a CellAction, so `v` works with what the
            // user sees.
            pullCells();
            act(v.readPressed(k));
        });
        CVWritePushButton* wb = writeButton(box, "PushButtonSusiWriteCV", k, QRect(546, 19, 98, 26));
        PushButtonSusiWriteCV[size_t(k)] = wb;
        connect(wb, &QPushButton::clicked, this, [this, k] {
            pullCells();
            act(v.writePressed(k));
        });
        // Hidden but still created, because render() passes the write button of every group to
        // showArm().
        if (k == 0)
            wb->setVisible(false);
        if (!module) {
            QLineEdit* f = field(box, "EditFieldSusiCV", k, QRect(10, 20, 90, 24));
            EditFieldSusiCV[size_t(k)] = f;
            connect(f, &QLineEdit::textEdited, this, [this, k](const QString& text) {
                v.fieldEdited(k, text);
                render();
            });
            continue;
        }
        // Each module has a block of 40 numbers: group 3 starts at 900 and is labelled "(CV #902 -
        // #939)", group 5 starts at 980 and is labelled "(CV #982 - #1019)".
        const int first = 900 + 40 * (k - 3);
        StaticTextHintSusiCV[size_t(k)] = label(box, elementName("StaticTextHintSusiCV", k),
                                                QStringLiteral("(CV #%1 - #%2)").arg(first + 2).arg(first + 39), QRect(10, 22, 200, 22));
        auto* list = new SUSIListBox(box);
        list->setObjectName(elementName("ListboxSusiCV", k));
        list->setGeometry(10, 50, 630, kListBoxHeight - 58);
        list->SetHasHeading(false);
        list->SetColumnWidths(QStringLiteral("110,90,400"));
        list->SetMultipleSelection(true);
        // The rows must exist before the relabel() and render() calls at the end fill their cells.
        list->AddSUSIRows(first);
        list->setEnabled(false);
        ListboxSusiCV[size_t(k)] = list;
        connect(list, &ListBox::CellAction, this, [this, k, list](qint64 row, qint64 column) {
            // Column 1 holds the values. The cell already shows the text, so nothing is redrawn.
            if (column == 1)
                v.cellEdited(k, int(row), list->Cell(row, 1));
        });
        // Written with `this->` because the constructor's parameter hides the member of the same
        // name and is not captured.
        connect(list, &ListBoxExt::GotFocus, this, [this, list] { this->host.setFocussedList(list); });
        connect(list, &ListBox::ConstructContextualMenu, this,
                [this, k](QMenu* base, int, int) { ListboxSusiCV_ConstructContextualMenu(k, base); });
        connect(list, &ListBox::ContextualMenuAction, this, [this, k](QAction* item) { ListboxSusiCV_ContextualMenuAction(k, item); });
    }
    relabel(settings().gLanguage);
    render();
}

QRect SusiPanel::pageGeometry() const
{
    // The same sum as the constructor's running y: 5 + 3 * 60 + 3 * 336 = 1193. Change both
    // together.
    return QRect(0, 0, 660, 5 + 3 * (kFieldBoxHeight + 6) + 3 * (kListBoxHeight + 6));
}

// Only the first two rows have a description that depends on the language. It is in column 2,
// which render() never writes, so it has to be set here.
void SusiPanel::relabel(qint64)
{
    for (int k = SusiValues::kFields; k < kGroups; ++k) {
        SUSIListBox* list = ListboxSusiCV[size_t(k)];
        list->SetCell(0, 2, mfx::phrase("LanguageTextHersteller"));
        list->SetCell(1, 2, phrases().LanguageStringVersion());
    }
}

void SusiPanel::pullCells()
{
    for (int k = SusiValues::kFields; k < kGroups; ++k) {
        SUSIListBox* list = ListboxSusiCV[size_t(k)];
        // Stops at the shorter of the module's rows and the list's rows.
        for (int row = 0; row < SusiValues::kModuleRows && row < list->ListCount(); ++row)
            v.cellEdited(k, row, list->Cell(row, 1));
    }
}

void SusiPanel::render()
{
    for (int k = 0; k < kGroups; ++k) {
        const size_t i = size_t(k);
        GroupBoxSUSI[i]->setEnabled(v.button[i].enabled);
        showArm(PushButtonSusiReadCV[i], PushButtonSusiWriteCV[i], v.button[i]);
        if (k < SusiValues::kFields) {
            showValue(EditFieldSusiCV[i], v.field[i]);
            continue;
        }
        SUSIListBox* list = ListboxSusiCV[i];
        list->setEnabled(v.button[i].enabled);
        // `v.cells` holds only the module groups, so its index starts at 0 for group kFields,
        // while the other arrays count all groups.
        const auto& column = v.cells[size_t(k - SusiValues::kFields)];
        for (int row = 0; row < SusiValues::kModuleRows && row < list->ListCount(); ++row)
            if (list->Cell(row, 1) != column[size_t(row)])
                list->SetCell(row, 1, column[size_t(row)]);
    }
}

bool SusiPanel::take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::Susi)
        return false;
    // Must come before byteRead(): afterwards, the list's old text would replace the byte that has
    // just arrived.
    pullCells();
    v.byteRead(cv, index, value);
    return true;
}

bool SusiPanel::arm(const mfx::PanelCall& call)
{
    if (!v.arm(call))
        return false;
    // Pulled after arm(), so the cells in `v` come from the lists as they stand and render() does
    // not replace what the user has entered there.
    pullCells();
    render();
    return true;
}

// Covers the enabled field groups only; the module lists are given out through lists().
QStringList SusiPanel::copyLines() const
{
    QStringList lines;
    for (int k = 0; k < SusiValues::kFields; ++k)
        if (v.button[size_t(k)].enabled)
            lines << GroupBoxSUSI[size_t(k)]->title() + QStringLiteral(" = ") + EditFieldSusiCV[size_t(k)]->text();
    return lines;
}

QList<ListBoxExt*> SusiPanel::lists() const
{
    QList<ListBoxExt*> out;
    for (int k = SusiValues::kFields; k < kGroups; ++k)
        out << ListboxSusiCV[size_t(k)];
    return out;
}

bool SusiPanel::ListboxSusiCV_ConstructContextualMenu(int group, QMenu* base)
{
    // The group is checked before it is used as an index; a field group has no list and gets no
    // menu.
    SUSIListBox* list = group >= SusiValues::kFields && group < kGroups ? ListboxSusiCV[size_t(group)] : nullptr;
    if (!list || !base)
        return false;
    bool added = false;
    // Copy and clear need a selection, select all needs only rows. For a filled list with nothing
    // selected the menu gets "select all" and the separator.
    if (list->SelCount() > 0) {
        ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(QStringLiteral("EditCopy")));
        ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(QStringLiteral("EditClear")));
        added = true;
    }
    if (list->ListCount() > 0) {
        ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(QStringLiteral("EditSelectAll")));
        if (list->SelCount() > 0)
            ContextualMenus::AppendItem(base, ContextualMenus::ApplicationMenuCaption(QStringLiteral("EditDeselectAll")));
        added = true;
    }
    if (added)
        ContextualMenus::AppendItem(base, QStringLiteral("-"));
    ContextualMenus::SetupContextualMenuView(base);
    return true;
}

bool SusiPanel::ListboxSusiCV_ContextualMenuAction(int group, QAction* item)
{
    if (!item || group < SusiValues::kFields || group >= kGroups)
        return false;
    host.setFocussedList(ListboxSusiCV[size_t(group)]);
    const bool handled = host.UnifiedCMMAction(item->text());
    // The command may have changed the list without telling `v`. Without this, render() would
    // write the old cells back and undo a clear.
    pullCells();
    render();
    return handled;
}
