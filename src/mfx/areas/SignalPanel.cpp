/*
 * Builds the signal configuration page and keeps its widgets in step with a SignalValues object.
 * User input takes one path: a field, flag, slider, popup or siding cell hands over its new
 * content, and render() then redraws the whole page from SignalValues. Routed values enter through
 * take(), and the Read and Write buttons pass on to act() what SignalValues answers to the press.
 * build() must run before render(), which dereferences the widgets created there. Groups, fields,
 * flag bits and popups are numbered separately, so the same number can mean different places:
 * field 22 sits in group 21, while group 22 holds the sidings list.
 */
#include "mfx/areas/SignalPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include "common/Settings.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ListBoxExt.h"
#include "controls/SignalmastPopup.h"
#include "mfx/core/MfxStructureRead.h"

using mfx::SignalValues;

namespace {

// The layout's group captions.
const char* const kCaptions[SignalValues::kGroups] = {
    "Address", "Vorsignal-Address", "Amount of subaddress", "Flags", "LED PWM", "Typ Signal Mast",
    "Typ Vorsignal Mast", "Per. HS-Strang", "LED-Zeit HS.-Strang", "Puls/Pause HS.-Strang", "Blenden HS.-Strang",
    "Per. VS-Strang", "LED-Zeit VS.-Strang", "Puls/Pause VS.-Strang", "Blenden VS.-Strang", "Bewegungsmuster",
    "Flügeloffset 1", "Flügeloffset 2", "Flügelkalibrierung 1", "Flügelkalibrierung 2", "Modus Preset (m83)",
    "Drehscheibe: Position", "Drehscheibe: Anschlüsse"};

// Indexed by bit number. The null entries belong to bits without a box, which build() skips after
// asking flagBoxExists(); a bit enabled there needs a caption here too.
const char* const kFlagCaptions[8] = {"Licht", "Motorrichtung", "Adressierung", nullptr, nullptr, nullptr, nullptr,
                                      "Protokoll"};

// Members 0 to 3 belong to groups 7 to 10 and members 4 to 7 to groups 11 to 14, so both strands
// share four row sets. Member 6, for instance, gives 6 % 4 = 2 and thus "1/1" and "1/2". The order
// of rows matters, because popupChosen() receives the row number and not the text.
QStringList fixedRows(int member)
{
    switch (member % 4) {
    case 0:
        return {QStringLiteral("0,42s"), QStringLiteral("0,63s"), QStringLiteral("0,84s"), QStringLiteral("1,05s"),
                QStringLiteral("1,47s"), QStringLiteral("1,89s"), QStringLiteral("3,57s"), QStringLiteral("12,6s")};
    case 1:
        return {QStringLiteral("0s"), QStringLiteral("0,175s"), QStringLiteral("0,35s"), QStringLiteral("0,5s")};
    case 2:
        return {QStringLiteral("1/1"), QStringLiteral("1/2")};
    default:
        return mfx::UeberblendenRows(2);
    }
}

// Forms the object names of numbered widgets: "GroupBoxSemaphoreKonfig" with 3 becomes
// "GroupBoxSemaphoreKonfig(3)".
QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

// Returns the pointer with its own type, so that a widget can be created, named, placed and stored
// in one expression. Ownership stays with the parent given to the widget's constructor.
template <class W>
W* named(W* w, const QString& name, int x, int y, int width, int height)
{
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
    return w;
}

void refill(QComboBox* popup, const QStringList& rows)
{
    if (!popup)
        return;
    // Restoring the row is no choice of the user's: nothing is written back.
    const QSignalBlocker quiet(popup);
    // Taken before clear(), which resets the current index. An index of -1 passes the size test
    // below and is restored as -1; row 5 of a list that now has only 4 rows ends at -1 as well.
    const int selected = popup->currentIndex();
    popup->clear();
    popup->addItems(rows);
    popup->setCurrentIndex(selected < rows.size() ? selected : -1);
}

// Box tops and heights down the page; the flags take a line each, the sidings list the rest.
constexpr int kRowY = 22;
constexpr int kFlagLines = 4;
constexpr int kFlagPitch = 26;
// Group 3 comes to 22 + 4 * 26 + 4 = 130 pixels, the others to 50. The value for group 22 is not
// used, since build() stretches that box to the end of the page.
int boxHeight(int k) { return k == 3 ? kRowY + kFlagLines * kFlagPitch + 4 : 50; }
// A row reads from the left: its value control, then the field and the buttons, as the window's
// resize layout places them.
constexpr int kValueX = 8;
constexpr int kValueWidth = 240;
constexpr int kFieldX = 280;
constexpr int kReadX = kFieldX + 64 + 20;
// Adds up the boxes above k with a gap of 2 pixels after each: boxTop(4) is 10 + 3 * 52 + 132 =
// 298.
int boxTop(int k)
{
    int y = 10;
    for (int i = 0; i < k; ++i)
        y += boxHeight(i) + 2;
    return y;
}

}   // namespace

void AdjustBewegungsmusterPopupToLanguage(QComboBox* popup) { refill(popup, mfx::BewegungsmusterRows(settings().gLanguage)); }
void AdjustUeberblendenPopupToLanguage(QComboBox* popup) { refill(popup, mfx::UeberblendenRows(settings().gLanguage)); }

SignalPanel::SignalPanel(MfxAreaHost& host, QWidget* parent) : MfxValuesPanel(host, parent, host.core().model)
{
    setObjectName(QStringLiteral("SignalPanel"));
    build();
    render();
}

void SignalPanel::build()
{
    for (int k = 0; k < SignalValues::kGroups; ++k) {
        // The sidings box takes what is left of the page less a margin of 10 pixels: boxTop(22) is
        // 1234, which leaves 243. The 1487 has to agree with the height in pageGeometry().
        const int height = k == 22 ? 1487 - 10 - boxTop(22) : boxHeight(k);
        auto* box = named(new QGroupBox(QString::fromUtf8(kCaptions[k]), this), indexed("GroupBoxSemaphoreKonfig", k), 10,
                          boxTop(k), 640, height);
        GroupBoxSemaphoreKonfig[size_t(k)] = box;
        auto* read = named(new CVReadPushButton(box), indexed("PushButtonSemaphoreKonfigReadCV", k), kReadX, kRowY, 62, 24);
        read->setText(QStringLiteral("Read"));
        auto* write = named(new CVWritePushButton(box), indexed("PushButtonSemaphoreKonfigWriteCV", k), kReadX + 72, kRowY, 62, 24);
        write->setText(QStringLiteral("Write"));
        PushButtonSemaphoreKonfigReadCV[size_t(k)] = read;
        PushButtonSemaphoreKonfigWriteCV[size_t(k)] = write;
        // readMayGo() is asked at the moment of the click, and a refusal leaves SignalValues
        // untouched. The write button below has no such condition.
        connect(read, &QPushButton::clicked, this, [this, k] {
            if (readMayGo())
                act(v.readPressed(k));
        });
        connect(write, &QPushButton::clicked, this, [this, k] { act(v.writePressed(k)); });
        // The amount of subaddresses is the decoder's to say; the page only shows it.
        if (k == 2)
            write->hide();
        // Group 22 keeps its two buttons but gets no field of its own; field number 22 is used
        // after the loop for the second position byte.
        if (k == 22)
            continue;
        auto* field = named(new QLineEdit(box), indexed("EditFieldSemaphoreKonfigCV", k), kFieldX, kRowY, 64, 24);
        EditFieldSemaphoreKonfigCV[size_t(k)] = field;
        // textEdited is emitted for typing only, not for text set by the program, so a redraw of
        // the field does not come back as an edit.
        connect(field, &QLineEdit::textEdited, this, [this, k](const QString& text) {
            v.fieldEdited(k, text);
            render();
        });
    }
    // The turntable's two position bytes share group 21 in index order, as a user reads and types
    // them: index 1 first, then index 2 in the column of the other rows' fields.
    EditFieldSemaphoreKonfigCV[21]->move(kFieldX - 74, kRowY);
    auto* position2 = named(new QLineEdit(GroupBoxSemaphoreKonfig[21]), indexed("EditFieldSemaphoreKonfigCV", 22),
                            kFieldX, kRowY, 64, 24);
    EditFieldSemaphoreKonfigCV[22] = position2;
    connect(position2, &QLineEdit::textEdited, this, [this](const QString& text) {
        v.fieldEdited(22, text);
        render();
    });

    QGroupBox* flags = GroupBoxSemaphoreKonfig[3];
    // Counts the boxes made, not the bits: bit 7 is the fourth box and lands at 22 + 26 * 3 = 100.
    // More than kFlagLines boxes would run out of the group's height.
    int place = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (!SignalValues::flagBoxExists(bit))
            continue;
        // One a line: in some languages two captions side by side are wider than the value column.
        auto* box = named(new QCheckBox(QString::fromUtf8(kFlagCaptions[bit]), flags), indexed("CheckBoxSemaphoreFlagsBit", bit),
                          kValueX, kRowY + kFlagPitch * place, kValueWidth, 24);
        ++place;
        CheckBoxSemaphoreFlagsBit[size_t(bit)] = box;
        connect(box, &QCheckBox::clicked, this, [this, bit] {
            v.flagClicked(bit);
            render();
        });
    }

    SliderSemaphoreKonfigCV4 = named(new QSlider(Qt::Horizontal, GroupBoxSemaphoreKonfig[4]), indexed("SliderSemaphoreKonfigCV", 4),
                                     kValueX, kRowY, kValueWidth, 24);
    SliderSemaphoreKonfigCV4->setRange(0, 15);
    SliderSemaphoreKonfigCV4->setSingleStep(1);
    SliderSemaphoreKonfigCV4->setPageStep(1);
    auto sliderToField = [this](int value) {
        v.sliderMoved(value);
        render();
    };
    // Dragging reports through sliderMoved, while keys and clicks beside the handle arrive as
    // actionTriggered. The latter is emitted before value() changes, which is why its handler
    // reads sliderPosition().
    connect(SliderSemaphoreKonfigCV4, &QSlider::sliderMoved, this, sliderToField);
    connect(SliderSemaphoreKonfigCV4, &QSlider::actionTriggered, this,
            [this, sliderToField](int) { sliderToField(SliderSemaphoreKonfigCV4->sliderPosition()); });

    PopupMenuSemaphoreMastTypMain = named(new SignalmastPopup(GroupBoxSemaphoreKonfig[5]),
                                          QStringLiteral("PopupMenuSemaphoreMastTypMain"), kValueX, kRowY, kValueWidth, 24);
    PopupMenuSemaphoreMastTypVorsignal = named(new SignalmastPopup(GroupBoxSemaphoreKonfig[6]),
                                               QStringLiteral("PopupMenuSemaphoreMastTypVorsignal"), kValueX, kRowY, kValueWidth, 24);
    PopupMenuSemaphoreMastTypMain->SignalType = 0;
    PopupMenuSemaphoreMastTypVorsignal->SignalType = 1;
    PopupMenuSemaphoreMastTypVorsignal->Event_Open();
    PopupMenuSemaphoreMastTypVorsignal->setCurrentIndex(-1);
    for (int member = 0; member < 8; ++member) {
        auto* popup = named(new QComboBox(GroupBoxSemaphoreKonfig[size_t(member + 7)]),
                            indexed("PopupMenuSemaphoreKonfigurationsListe", member), kValueX, kRowY, kValueWidth, 24);
        popup->addItems(fixedRows(member));
        // Adding rows to an empty combo box selects the first one; -1 takes that back, so that the
        // popup does not show a value nobody has read or chosen.
        popup->setCurrentIndex(-1);
        PopupMenuSemaphoreKonfigurationsListe[size_t(member)] = popup;
    }
    PopupMenuSemaphoreBewegungsmuster = named(new QComboBox(GroupBoxSemaphoreKonfig[15]),
                                              QStringLiteral("PopupMenuSemaphoreBewegungsmuster"), kValueX, kRowY, kValueWidth, 24);
    // These rows serve until the first relabel(), which replaces them with those of the language
    // in the settings.
    PopupMenuSemaphoreBewegungsmuster->addItems(mfx::BewegungsmusterRows(2));
    PopupMenuSemaphoreBewegungsmuster->setCurrentIndex(-1);
    PopupMenuSemaphoreModusPresetM83 = named(new QComboBox(GroupBoxSemaphoreKonfig[20]),
                                             QStringLiteral("PopupMenuSemaphoreModusPresetM83"), kValueX, kRowY, kValueWidth, 24);
    PopupMenuSemaphoreModusPresetM83->addItems(
        {QStringLiteral("Default"), QStringLiteral("8 Eltako, 4 Adressen"), QStringLiteral("8 Schalter, 8 Adressen"),
         QStringLiteral("Blinken und Zufall, 8 Adressen"), QStringLiteral("Beleuchtung, 8 Adressen"),
         QStringLiteral("Energiesparbel.(m83), 8 Adressen"), QStringLiteral("Modus 6")});
    PopupMenuSemaphoreModusPresetM83->setCurrentIndex(-1);
    // activated reports a user's choice, even of the row already shown, and stays silent on
    // setCurrentIndex(). Refilling or redrawing a popup is therefore not taken for a choice.
    for (int p = 0; p < SignalValues::kPopups; ++p)
        connect(popup(p), QOverload<int>::of(&QComboBox::activated), this, [this, p](int row) {
            v.popupChosen(p, row);
            render();
        });

    auto* list = new ListBoxExt(GroupBoxSemaphoreKonfig[22]);
    ListBoxSemaphoreKonfigSidings = named(list, QStringLiteral("ListBoxSemaphoreKonfigSidings"), 8, 52, 400,
                                          GroupBoxSemaphoreKonfig[22]->height() - 60);
    list->SetColumnCount(4);
    list->SetHasHeading(true);
    const char* const headings[4] = {"Siding", "Track", "Polarity", "Value"};
    for (int c = 0; c < 4; ++c)
        list->SetHeading(c, QLatin1String(headings[c]));
    list->SetColumnType(0, ListBox::TypeNormal);
    list->SetColumnType(1, ListBox::TypeCheckbox);
    list->SetColumnType(2, ListBox::TypeCheckbox);
    list->SetColumnType(3, ListBox::TypeEditable);
    list->SetColumnWidths(QStringLiteral("100,80,80,120"));
    list->SetMultipleSelection(true);
    // The rows are created once, and render() and the Clear command address them as 0 to kSidings
    // - 1, so none may be removed or moved. The captions count from 1: row 0 reads "#1".
    for (int r = 0; r < SignalValues::kSidings; ++r)
        list->AddRow(QStringLiteral("#%1").arg(r + 1));
    // The edited text is fetched from the cell, but for a check box only its position is passed
    // on. Its new state is decided in SignalValues and comes back through render().
    connect(list, &ListBox::CellAction, this, [this](qint64 row, qint64 column) {
        if (column == 3)
            v.sidingValueEdited(int(row), ListBoxSemaphoreKonfigSidings->Cell(row, 3));
        else
            v.sidingBoxClicked(int(row), int(column));
        render();
    });
    connect(list, &ListBoxExt::GotFocus, this, [this] { this->host.setFocussedList(ListBoxSemaphoreKonfigSidings); });
}

// Numbers 2 to 9 are the strand popups, member p - 2, in groups 7 to 14. copyLines() uses the
// result without a null test, so raising kPopups above 12 requires a new branch here.
QComboBox* SignalPanel::popup(int p) const
{
    if (p == 0)
        return PopupMenuSemaphoreMastTypMain;
    if (p == 1)
        return PopupMenuSemaphoreMastTypVorsignal;
    if (p >= 2 && p <= 9)
        return PopupMenuSemaphoreKonfigurationsListe[size_t(p - 2)];
    if (p == 10)
        return PopupMenuSemaphoreBewegungsmuster;
    if (p == 11)
        return PopupMenuSemaphoreModusPresetM83;
    return nullptr;
}

void SignalPanel::render()
{
    for (int k = 0; k < SignalValues::kGroups; ++k) {
        GroupBoxSemaphoreKonfig[size_t(k)]->setEnabled(v.boxEnabled[size_t(k)]);
        // Both buttons of a group get the same arm, so Read and Write address the same cv, start
        // and count. The hidden Write button of group 2 is armed along with the rest.
        const SignalValues::ButtonArm& a = v.arms[size_t(k)];
        PushButtonSemaphoreKonfigReadCV[size_t(k)]->SetToM4CV(a.cv, a.start, a.count, a.on);
        PushButtonSemaphoreKonfigWriteCV[size_t(k)]->SetToM4CV(a.cv, a.start, a.count, a.on);
    }
    for (int f = 0; f < SignalValues::kFields; ++f)
        showValue(EditFieldSemaphoreKonfigCV[size_t(f)], v.field[size_t(f)]);
    // Bits without a box have a null pointer in the array, and showValue() is called with it for
    // them.
    for (int bit = 0; bit < 8; ++bit)
        showValue(CheckBoxSemaphoreFlagsBit[size_t(bit)], v.flag[size_t(bit)]);
    showValue(SliderSemaphoreKonfigCV4, v.slider);
    SliderSemaphoreKonfigCV4->setToolTip(v.field[4]);
    for (int p = 0; p < SignalValues::kPopups; ++p)
        showValue(popup(p), v.popupRow[size_t(p)]);
    // Holds until the end of the function, so that filling cells cannot reach the CellAction
    // handler, which would call render() again. Cells that already show the right content are left
    // alone.
    const QSignalBlocker quiet(ListBoxSemaphoreKonfigSidings);
    for (int r = 0; r < SignalValues::kSidings; ++r) {
        const SignalValues::Siding& s = v.sidings[size_t(r)];
        if (ListBoxSemaphoreKonfigSidings->Cell(r, 3) != s.value)
            ListBoxSemaphoreKonfigSidings->SetCell(r, 3, s.value);
        if (ListBoxSemaphoreKonfigSidings->CellCheck(r, 1) != s.track)
            ListBoxSemaphoreKonfigSidings->SetCellCheck(r, 1, s.track);
        if (ListBoxSemaphoreKonfigSidings->CellCheck(r, 2) != s.polarity)
            ListBoxSemaphoreKonfigSidings->SetCellCheck(r, 2, s.polarity);
    }
}

// Returns false for a target that is not this page's, and true once the value is stored. It only
// stores: the widgets are not redrawn here, and the step is ignored.
bool SignalPanel::take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (target != mfx::RouteTarget::SignalConfig)
        return false;
    v.SetMFXSemaphoreKonfigValue(cv, index, value);
    return true;
}

// The list itself is not cleared. The selection is copied row by row, SignalValues empties the
// sidings concerned, and render() carries the result into the cells.
void SignalPanel::ReInitListBoxSemaphoreKonfigSidings(bool all)
{
    std::array<bool, SignalValues::kSidings> selected{};
    for (int r = 0; r < SignalValues::kSidings; ++r)
        selected[size_t(r)] = ListBoxSemaphoreKonfigSidings->Selected(r);
    v.ReInitListBoxSemaphoreKonfigSidings(all, selected);
    render();
}

// The argument is not used: the helpers read settings().gLanguage, which must already hold the new
// language when this is called. Of the strand popups only members 3 and 7 are refilled, as the
// rows of the others are fixed texts.
void SignalPanel::relabel(qint64)
{
    AdjustUeberblendenPopupToLanguage(PopupMenuSemaphoreKonfigurationsListe[3]);
    AdjustUeberblendenPopupToLanguage(PopupMenuSemaphoreKonfigurationsListe[7]);
    AdjustBewegungsmusterPopupToLanguage(PopupMenuSemaphoreBewegungsmuster);
    PopupMenuSemaphoreMastTypMain->AdjustToLanguage();
    PopupMenuSemaphoreMastTypVorsignal->AdjustToLanguage();
    render();
}

// Captions are passed in group order and texts in popup number order. The texts are what the
// popups show at this moment, empty where no row is chosen, and so follow the last relabel().
QStringList SignalPanel::copyLines() const
{
    QStringList captions, texts;
    for (QGroupBox* box : GroupBoxSemaphoreKonfig)
        captions << box->title();
    for (int p = 0; p < SignalValues::kPopups; ++p)
        texts << popup(p)->currentText();
    return mfx::SignalCopyLines(v, captions, texts);
}

QList<ListBoxExt*> SignalPanel::lists() const { return {ListBoxSemaphoreKonfigSidings}; }
