#include "mfx/areas/LegacyPanel.h"

#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "controls/CVReadWritePushButton.h"
#include "mfx/core/MfxStructureRead.h"

using mfx::LegacyValues;
using Flag = mfx::LegacyValues::Flag;

namespace {

QString indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

template <class W>
W* named(W* w, const QString& name, int x, int y, int width, int height)
{
    w->setObjectName(name);
    w->setGeometry(x, y, width, height);
    return w;
}

constexpr int kRowHeight = 24;
constexpr int kFuncTop = 80;

int functionRows(int g) { return g == 4 ? 2 : 8; }
int addressRowY(int g) { return kFuncTop + functionRows(g) * kRowHeight + 6; }
int boxHeight(int g) { return addressRowY(g) + kRowHeight + 12; }

}   // namespace

LegacyPanel::LegacyPanel(MfxAreaHost& host, LegacyPanel* analogPage, QWidget* parent)
    : MfxAreaPanel(host, parent), pAnalog(analogPage)
{
    if (analogPage) {
        pShared = analogPage->pShared;
        analogPage->pMMDCC = this;
    } else {
        pShared = std::make_shared<LegacyValues>(host.core().model);
    }
    pValues = pShared.get();
    setObjectName(analogPage ? QStringLiteral("LegacyPanelMMDCC") : QStringLiteral("LegacyPanelAnalog"));
    if (!analogPage) {
        buildBox(0, 10);
        buildBox(1, 10 + boxHeight(0) + 8);
    } else {
        buildBox(2, 10);
        buildBox(3, 10 + boxHeight(2) + 8);
        buildBox(4, 10 + boxHeight(2) + boxHeight(3) + 16);
    }
    render();
}

QCheckBox* LegacyPanel::flagBox(Flag flag, const QString& caption, const char* name, QGroupBox* box, int x, int width)
{
    auto* check = named(new QCheckBox(caption, box), QLatin1String(name), x, 52, width, kRowHeight);
    connect(check, &QCheckBox::clicked, this, [this, flag] { change([&] { pValues->flagClicked(flag); }); });
    return check;
}

void LegacyPanel::buildBox(int g, int y)
{
    const int G = 14 * g, C = 64 * g;
    auto* box = named(new QGroupBox(QStringLiteral("#%1").arg(g + 1), this), indexed("GroupBoxLegacy", g), 10, y, 640,
                      boxHeight(g));
    GroupBoxLegacy[size_t(g)] = box;
    const int rowY[4] = {24, 52, kFuncTop, addressRowY(g)};
    for (int r = 0; r < 4; ++r) {
        const int b = 4 * g + r;
        auto* read = named(new CVReadPushButton(box), indexed("PushButtonLegacyReadCV", b), 8, rowY[r], 62, 22);
        read->setText(QStringLiteral("Read"));
        auto* write = named(new CVWritePushButton(box), indexed("PushButtonLegacyWriteCV", b), 74, rowY[r], 62, 22);
        write->setText(QStringLiteral("Write"));
        // The info byte names the protocol; it is the decoder's, not the user's.
        if (r == 0)
            write->hide();
        PushButtonLegacyReadCV[size_t(b)] = read;
        PushButtonLegacyWriteCV[size_t(b)] = write;
        connect(read, &QPushButton::clicked, this, [this, b] {
            if (!readMayGo())
                return;
            mfx::Effects e;
            change([&] { e = pValues->readPressed(b); });
            act(e);
        });
        connect(write, &QPushButton::clicked, this, [this, b] {
            mfx::Effects e;
            change([&] { e = pValues->writePressed(b); });
            act(e);
        });
    }
    auto makeField = [this, box](int f, int x, int y) {
        auto* field = named(new QLineEdit(box), indexed("EditFieldLegacyCV", f), x, y, 56, 22);
        EditFieldLegacyCV[size_t(f)] = field;
        connect(field, &QLineEdit::textEdited, this,
                [this, f](const QString& text) { change([&] { pValues->fieldEdited(f, text); }); });
    };
    makeField(G, 142, rowY[0]);
    makeField(G + 1, 142, rowY[1]);
    CheckBoxLegacyGroupActive[size_t(g)] = named(new QCheckBox(QStringLiteral("active"), box),
                                                 indexed("CheckBoxLegacyGroupActive", g), 206, 52, 90, kRowHeight);
    connect(CheckBoxLegacyGroupActive[size_t(g)], &QCheckBox::clicked, this,
            [this, g] { change([&] { pValues->flagClicked(Flag::Active, g); }); });
    if (g == 2) {
        CheckBoxLegacyMM2V27 = flagBox(Flag::MMV27, QStringLiteral("V27"), "CheckBoxLegacyMM2V27", box, 300, 60);
        PopupMenuLegacyMM2Addressen = named(new QComboBox(box), QStringLiteral("PopupMenuLegacyMM2Addressen"), 364, 52, 90,
                                            kRowHeight);
        PopupMenuLegacyMM2Addressen->addItems(
            {QStringLiteral("1 Adr."), QStringLiteral("2 Adr."), QStringLiteral("3 Adr."), QStringLiteral("4 Adr.")});
        connect(PopupMenuLegacyMM2Addressen, QOverload<int>::of(&QComboBox::activated), this,
                [this](int row) { change([&] { pValues->mmAddressesChosen(row); }); });
        CheckBoxLegacyMM2FolgeAdrEin = flagBox(Flag::MMFolgeAdr, QStringLiteral("Vary"), "CheckBoxLegacyMM2FolgeAdrEin",
                                               box, 462, 80);
    } else if (g == 3) {
        CheckBoxLegacyDCC28Steps = flagBox(Flag::DCC28Steps, QStringLiteral("14/28"), "CheckBoxLegacyDCC28Steps", box, 300, 70);
        CheckBoxLegacyDCCPower = flagBox(Flag::DCCPower, QStringLiteral("Power"), "CheckBoxLegacyDCCPower", box, 374, 70);
        CheckBoxLegacyDCCLongAddr = flagBox(Flag::DCCLongAddr, QStringLiteral("Long"), "CheckBoxLegacyDCCLongAddr", box, 448, 70);
    }
    // Function rows: the highest functions on top, F0 to F7 at the bottom; within a row the
    // lowest function stands rightmost.
    const int rows = functionRows(g);
    for (int r = 0; r < rows; ++r) {
        const int fy = kFuncTop + r * kRowHeight;
        makeField(G + 2 + r, 142, fy);
        const int lowest = g == 4 ? 8 - 8 * r : 56 - 8 * r;
        for (int j = 0; j < 8; ++j) {
            const int i = C + 8 * r + j;
            auto* check = named(new QCheckBox(QStringLiteral("F%1").arg(lowest + j), box), indexed("CheckBoxLegacyFunc", i),
                                206 + 52 * (7 - j), fy, 50, 22);
            CheckBoxLegacyFunc[size_t(i)] = check;
            connect(check, &QCheckBox::clicked, this, [this, i] { change([&] { pValues->funcClicked(i); }); });
        }
    }
    const int addressFirst = g == 4 ? G + 4 : G + 10;
    for (int j = 0; j < 4; ++j) {
        StaticTextLegacyAdr[size_t(4 * g + j)] = named(new QLabel(box), indexed("StaticTextLegacyAdr", 4 * g + j),
                                                       142 + 122 * j, rowY[3], 56, 22);
        makeField(addressFirst + j, 200 + 122 * j, rowY[3]);
    }
}

template <class F>
void LegacyPanel::change(F&& f)
{
    pValues->translateToMM2 = settings().gCVprogM4FensterTranslateBinaryToMM2;
    pValues->addrAbbreviation = phrases().LanguageStringAddrAbbreviation();
    f();
    renderBoth();
}

void LegacyPanel::renderBoth()
{
    LegacyPanel* analog = pAnalog ? pAnalog : this;
    analog->render();
    if (analog->pMMDCC)
        analog->pMMDCC->render();
}

void LegacyPanel::render()
{
    const LegacyValues& v = *pValues;
    for (int g = 0; g < LegacyValues::kBoxes; ++g) {
        QGroupBox* box = GroupBoxLegacy[size_t(g)];
        if (!box)
            continue;
        box->setEnabled(v.boxEnabled[size_t(g)]);
        box->setTitle(v.caption[size_t(g)]);
        showValue(CheckBoxLegacyGroupActive[size_t(g)], v.active[size_t(g)]);
        // The function row's buttons stand beside its first field on show (a short group
        // fills only the bottom rows).
        int y = kFuncTop;
        for (int f = 14 * g + 2; f < 14 * g + 2 + functionRows(g); ++f)
            if (v.fieldVisible[size_t(f)]) {
                y = kFuncTop + (f - 14 * g - 2) * kRowHeight;
                break;
            }
        PushButtonLegacyReadCV[size_t(4 * g + 2)]->move(8, y);
        PushButtonLegacyWriteCV[size_t(4 * g + 2)]->move(74, y);
    }
    for (int b = 0; b < LegacyValues::kButtons; ++b) {
        if (!PushButtonLegacyReadCV[size_t(b)])
            continue;
        const LegacyValues::RowArm& a = v.arms[size_t(b)];
        PushButtonLegacyReadCV[size_t(b)]->SetToM4CV(a.cv, 1, a.count, a.on);
        PushButtonLegacyWriteCV[size_t(b)]->SetToM4CV(a.cv, 1, a.count, a.on);
        StaticTextLegacyAdr[size_t(b)]->setText(v.label[size_t(b)]);
        StaticTextLegacyAdr[size_t(b)]->setVisible(v.labelVisible[size_t(b)]);
    }
    for (int f = 0; f < LegacyValues::kFields; ++f) {
        if (QLineEdit* field = EditFieldLegacyCV[size_t(f)]) {
            showValue(field, v.field[size_t(f)]);
            field->setVisible(v.fieldVisible[size_t(f)]);
        }
    }
    for (int i = 0; i < LegacyValues::kFuncBoxes; ++i)
        showValue(CheckBoxLegacyFunc[size_t(i)], v.func[size_t(i)]);
    if (CheckBoxLegacyMM2V27) {
        showValue(CheckBoxLegacyMM2V27, v.mmV27);
        showValue(PopupMenuLegacyMM2Addressen, v.mmAddressesRow);
        showValue(CheckBoxLegacyMM2FolgeAdrEin, v.mmFolgeAdr);
        for (QWidget* w : {static_cast<QWidget*>(CheckBoxLegacyMM2V27), static_cast<QWidget*>(PopupMenuLegacyMM2Addressen),
                           static_cast<QWidget*>(CheckBoxLegacyMM2FolgeAdrEin)})
            w->setVisible(v.mmControlsVisible);
    }
    if (CheckBoxLegacyDCC28Steps) {
        showValue(CheckBoxLegacyDCC28Steps, v.dcc28Steps);
        showValue(CheckBoxLegacyDCCPower, v.dccPower);
        showValue(CheckBoxLegacyDCCLongAddr, v.dccLongAddr);
        for (QCheckBox* c : {CheckBoxLegacyDCC28Steps, CheckBoxLegacyDCCPower, CheckBoxLegacyDCCLongAddr})
            c->setVisible(v.dccControlsVisible);
    }
}

void LegacyPanel::act(const mfx::Effects& effects)
{
    // A write waits with events flowing: the window may close meanwhile.
    const QPointer<LegacyPanel> alive(this);
    host.run(effects);
    if (alive)
        renderBoth();
}

bool LegacyPanel::areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64)
{
    if (pAnalog || target != mfx::RouteTarget::Legacy)
        return false;
    change([&] { pValues->SetMFXLegacyValue(cv, index, value); });
    return true;
}

bool LegacyPanel::arm(const mfx::PanelCall& call)
{
    if (pAnalog || call.op != mfx::PanelOp::Legacy)
        return false;
    change([&] { pValues->arm(call); });
    return true;
}

void LegacyPanel::clear()
{
    if (pAnalog)
        return;
    change([&] { pValues->clear(); });
}
