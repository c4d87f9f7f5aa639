#include "mfx/areas/IdentityPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "common/Settings.h"
#include "controls/CVReadWritePushButton.h"
#include "controls/ControlFactory.h"
#include "controls/IconPickers.h"
#include "controls/ListBoxExt.h"
#include "mfx/core/MfxStructureRead.h"
#include "mfx/core/MfxValueText.h"
#include "pictures/PictureTables.h"

using controls::place;

namespace {
template <class W>
W* named(W* w, const char* name, int i, const QRect& r)
{
    place(w, name, r);
    w->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
    return w;
}
}

IdentityPanel::IdentityPanel(MfxAreaHost& host, QWidget* parent) : MfxValuesPanel(host, parent, host.core())
{
    setObjectName(QStringLiteral("IdentityPanel"));
    build();
    connectControls();
    connect(&host.core(), &mfx::MfxStructureRead::changed, this, &IdentityPanel::render);
    render();
}

void IdentityPanel::build()
{
    const char* const captions[] = {"Name", "User", "Symbol", "Firmware", "Command Analog"};
    const QRect boxes[] = {{2, 0, 656, 52}, {2, 56, 656, 52}, {2, 112, 656, 236}, {2, 352, 656, 240}, {2, 596, 656, 52}};
    for (int i = 0; i < 5; ++i) {
        GroupBoxRootInfo[size_t(i)] = named(new QGroupBox(QString::fromLatin1(captions[i]), this), "GroupBoxRootInfo", i, boxes[i]);
        GroupBoxRootInfo[size_t(i)]->setEnabled(false);
    }
    for (int i = 0; i < 3; ++i) {
        QGroupBox* box = GroupBoxRootInfo[size_t(i)];
        const int y = i == 2 ? 26 : 19;
        PushButtonRootInfoReadCV[size_t(i)] = named(new QPushButton(QStringLiteral("Read CV"), box), "PushButtonRootInfoReadCV", i, QRect(466, y, 90, 24));
        // The Symbol box stacks its two buttons at its right, the write button under the read one.
        const QRect write = i == 2 ? QRect(466, y + 30, 90, 24) : QRect(560, y, 90, 24);
        PushButtonRootInfoWriteCV[size_t(i)] = named(new QPushButton(QStringLiteral("Write CV"), box), "PushButtonRootInfoWriteCV", i, write);
    }
    for (int i = 0; i < 2; ++i)
        EditFieldRootInfo[size_t(i)] = named(new QLineEdit(GroupBoxRootInfo[size_t(i)]), "EditFieldRootInfo", i, QRect(8, 20, 370, 22));

    QGroupBox* symbol = GroupBoxRootInfo[2];
    GroupBoxTargetMS1 = place(new QGroupBox(QStringLiteral("MS1"), symbol), "GroupBoxTargetMS1", 8, 22, 200, 122);
    CheckBoxRootTargetMS1 = place(new QCheckBox(QStringLiteral("MS1"), GroupBoxTargetMS1), "CheckBoxRootTargetMS1", 8, 22, 120, 22);
    EditFieldRootTargetMS1 = place(new QLineEdit(GroupBoxTargetMS1), "EditFieldRootTargetMS1", 8, 52, 50, 22);
    PopupMenuTargetMS1Type = place(new QComboBox(GroupBoxTargetMS1), "PopupMenuTargetMS1Type", 64, 51, 70, 24);
    PopupMenuTargetMS1Type->addItems(mfx::TargetMs1TypeRows());
    PopupMenuTargetMS1Type->setCurrentIndex(-1);
    PopupMenuTargetMS1Type->installEventFilter(this);
    CanvasRootTargetMS1 = place(new QLabel(GroupBoxTargetMS1), "CanvasRootTargetMS1", 140, 44, 54, 72);
    CanvasRootTargetMS1->setAlignment(Qt::AlignCenter);

    GroupBoxTargetESU = place(new QGroupBox(QStringLiteral("CS1 / ECoS1"), symbol), "GroupBoxTargetESU", 214, 22, 240, 122);
    const char* const esu[] = {"internal symbol", "user def. symbol", "Idx 3:"};
    for (int k = 0; k < 3; ++k) {
        auto* r = named(new QRadioButton(QString::fromLatin1(esu[k]), GroupBoxTargetESU), "RadioButtonTargetESU", k,
                        QRect(8, 20 + 24 * k, k == 2 ? 84 : 224, 22));
        // None is on until a symbol is read.
        r->setAutoExclusive(false);
        RadioButtonTargetESU[size_t(k)] = r;
    }
    EditFieldRootTargetESU[0] = named(new QLineEdit(GroupBoxTargetESU), "EditFieldRootTargetESU", 0, QRect(96, 68, 50, 22));
    place(new QLabel(QStringLiteral("Symbol:"), GroupBoxTargetESU), "StaticTextTargetESUSymbol", 8, 94, 84, 22);
    EditFieldRootTargetESU[1] = named(new QLineEdit(GroupBoxTargetESU), "EditFieldRootTargetESU", 1, QRect(96, 94, 50, 22));

    GroupBoxTargetCS2 = place(new QGroupBox(QStringLiteral("CS2"), symbol), "GroupBoxTargetCS2", 8, 148, 640, 82);
    named(new QLabel(QStringLiteral("Manufact.:"), GroupBoxTargetCS2), "StaticTextTargetCS2", 0, QRect(8, 22, 80, 22));
    EditFieldRootTargetCS2[0] = named(new QLineEdit(GroupBoxTargetCS2), "EditFieldRootTargetCS2", 0, QRect(90, 22, 50, 22));
    PopupMenuTargetManufacturer = place(new QComboBox(GroupBoxTargetCS2), "PopupMenuTargetManufacturer", 146, 21, 130, 24);
    PopupMenuTargetManufacturer->addItems(mfx::TargetManufacturerRows());
    const char* const idx[] = {"Idx 6:", "Idx 7:", "Idx 8:"};
    for (int k = 1; k <= 3; ++k) {
        const int x = 290 + 116 * (k - 1);
        named(new QLabel(QString::fromLatin1(idx[k - 1]), GroupBoxTargetCS2), "StaticTextTargetCS2", k, QRect(x, 22, 52, 22));
        EditFieldRootTargetCS2[size_t(k)] = named(new QLineEdit(GroupBoxTargetCS2), "EditFieldRootTargetCS2", k, QRect(x + 54, 22, 50, 22));
    }
    // The article row has the group's width to itself: room for the longer captions of other languages.
    named(new QLabel(QStringLiteral("Article:"), GroupBoxTargetCS2), "StaticTextTargetCS2", 4, QRect(8, 50, 130, 22));
    ExplanationFieldRootTargetCS2 = place(new QLabel(GroupBoxTargetCS2), "ExplanationFieldRootTargetCS2", 140, 50, 300, 22);

    QGroupBox* firmware = GroupBoxRootInfo[3];
    ListboxM4VersionStrings = place(new ListBoxExt(firmware), "ListboxM4VersionStrings", 5, 22, 540, 210);
    const QStringList headings = {QStringLiteral(" "), QStringLiteral("Version"), QStringLiteral("Date")};
    ListboxM4VersionStrings->SetColumnCount(15);
    ListboxM4VersionStrings->SetHasHeading(true);
    for (int c = 0; c < 15; ++c)
        ListboxM4VersionStrings->SetHeading(c, c < headings.size() ? headings[c] : QString());
    // Columns 3 to 14 hold the raw bytes the version texts are made of: kept, never shown.
    ListboxM4VersionStrings->SetColumnWidths(QStringLiteral("*,*,*,0,0,0,0,0,0,0,0,0,0,0,0"));
    ListboxM4VersionStrings->SetMultipleSelection(true);
    ListboxM4VersionStrings->SetTextSize(12);
    PushButtonM4ScanVersion = place(new QPushButton(QStringLiteral("Read"), firmware), "PushButtonM4ScanVersion", 552, 22, 96, 26);

    QGroupBox* analog = GroupBoxRootInfo[4];
    for (int k = 0; k < 3; ++k)
        EditFieldRootCmdAnalogInfo[size_t(k)] = named(new QLineEdit(analog), "EditFieldRootCmdAnalogInfo", k, QRect(8 + 70 * k, 20, 64, 22));
    PushButtonM4CmdAnalogInfoScan = place(new CVReadPushButton(analog), "PushButtonM4CmdAnalogInfoScan", 466, 19, 90, 24);
    PushButtonM4CmdAnalogInfoScan->setText(QStringLiteral("Read"));
    PushButtonM4CmdAnalogInfoScan->SetToM4CV(-1, 0, 0, false);
}

void IdentityPanel::edited()
{
    render();
}

void IdentityPanel::connectControls()
{
    for (int i = 0; i < 2; ++i)
        connect(EditFieldRootInfo[size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString& t) {
            v.nameEdited(i, t);
            edited();
        });
    for (int i = 0; i < 3; ++i) {
        connect(PushButtonRootInfoReadCV[size_t(i)], &QPushButton::clicked, this, [this, i] {
            v.readPressed(i);
            render();
        });
        connect(PushButtonRootInfoWriteCV[size_t(i)], &QPushButton::clicked, this,
                [this, i] { host.run(v.writePressed(i, settings().gLanguage)); });
        connect(RadioButtonTargetESU[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            v.esuChosen(i);
            edited();
        });
    }
    connect(CheckBoxRootTargetMS1, &QCheckBox::clicked, this, [this](bool on) {
        v.ms1Clicked(on);
        edited();
    });
    connect(EditFieldRootTargetMS1, &QLineEdit::textEdited, this, [this](const QString& t) {
        v.ms1SymbolEdited(t);
        edited();
    });
    connect(PopupMenuTargetMS1Type, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        v.ms1TypeChosen(row);
        edited();
    });
    for (int k = 0; k < 2; ++k)
        connect(EditFieldRootTargetESU[size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString& t) {
            v.esuFieldEdited(k, t);
            edited();
        });
    for (int k = 0; k < 4; ++k)
        connect(EditFieldRootTargetCS2[size_t(k)], &QLineEdit::textEdited, this, [this, k](const QString& t) {
            v.cs2Edited(k, t);
            edited();
        });
    connect(PopupMenuTargetManufacturer, QOverload<int>::of(&QComboBox::activated), this, [this](int row) {
        v.manufacturerChosen(row);
        edited();
    });
    connect(PushButtonM4CmdAnalogInfoScan, &QPushButton::clicked, this, [this] {
        v.cmdAnalogReadPressed();
        render();
    });
}

bool IdentityPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == PopupMenuTargetMS1Type &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const QPointer<IdentityPanel> self(this);
        const QString chosen = IconPickers::IconMS1SymbolBox(EditFieldRootTargetMS1->text());
        if (self && !chosen.isEmpty()) {
            v.ms1SymbolEdited(chosen);
            render();
        }
        return true;
    }
    return MfxAreaPanel::eventFilter(watched, event);
}

void IdentityPanel::render()
{
    const mfx::MfxStructureRead& core = host.core();
    const mfx::MfxStructureRead::Target& t = core.target;
    showValue(EditFieldRootInfo[0], core.rootInfoName);
    showValue(EditFieldRootInfo[1], core.rootInfoUser);
    for (int i = 0; i < 4; ++i)
        GroupBoxRootInfo[size_t(i)]->setEnabled(core.groupBoxRootInfoFirmwareEnabled);
    GroupBoxRootInfo[4]->setEnabled(core.groupBoxCmdAnalogEnabled);

    showValue(CheckBoxRootTargetMS1, t.ms1);
    showValue(EditFieldRootTargetMS1, t.ms1Symbol);
    QPixmap preview;
    if (!t.ms1Symbol.isEmpty()) {
        const QImage picture = pictureTables().MS1Symbol2Icon(mfx::LeadingNumber(t.ms1Symbol));
        if (!picture.isNull())
            preview = QPixmap::fromImage(picture);
    }
    CanvasRootTargetMS1->setPixmap(preview);
    for (int k = 0; k < 3; ++k)
        showValue(RadioButtonTargetESU[size_t(k)], t.esuKind == k);
    showValue(EditFieldRootTargetESU[0], t.esuIdx3);
    showValue(EditFieldRootTargetESU[1], t.esuSymbol);
    for (int k = 0; k < 4; ++k)
        showValue(EditFieldRootTargetCS2[size_t(k)], t.cs2[size_t(k)]);
    showValue(PopupMenuTargetManufacturer, t.manufacturerRow);
    ExplanationFieldRootTargetCS2->setText(t.article);

    for (int k = 0; k < 3; ++k)
        showValue(EditFieldRootCmdAnalogInfo[size_t(k)], v.cmdAnalog[size_t(k)]);
    const mfx::ButtonArming& a = v.cmdAnalogButton;
    CVReadPushButton* scan = PushButtonM4CmdAnalogInfoScan;
    if (scan->CVnr != a.cv || scan->CVStartIndex != a.startIndex || scan->CVByteCount != a.byteCount)
        scan->SetToM4CV(a.cv, a.startIndex, a.byteCount, a.enabled);
    // A new identification read makes it usable before the scan has armed it.
    scan->setEnabled(a.enabled || core.cmdAnalogScanEnabled);
}

bool IdentityPanel::take(mfx::RouteTarget target, qint64, qint64 index, qint64 value, qint64)
{
    return target == mfx::RouteTarget::CommandAnalog && v.cmdAnalogValue(index, value);
}

QList<ListBoxExt*> IdentityPanel::lists() const
{
    return {ListboxM4VersionStrings};
}
