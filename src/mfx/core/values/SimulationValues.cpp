#include "mfx/core/values/SimulationValues.h"

#include <QMap>
#include <algorithm>

#include "mfx/core/MfxBlockModel.h"
#include "mfx/core/MfxValueText.h"

namespace mfx {

bool SimulationValues::hasSlider(int e)
{
    return (e >= 1 && e <= 3) || (e >= 7 && e <= 11) || (e >= 13 && e <= 17);
}

bool SimulationValues::hasPercentage(int e)
{
    return (e >= 1 && e <= 3) || (e >= 13 && e <= 15);
}

int SimulationValues::boxOf(int e)
{
    if (e == 0)
        return 0;
    if (e >= 1 && e <= 18)
        return (e - 1) / 3 + 1;
    if (e >= 19 && e <= 23)
        return e - 12;
    return -1;
}

qint64 SimulationValues::cvOf(int e) const
{
    const MfxBlockModel& m = model;
    if (e == 12 || e == 18)
        return -1;
    switch (boxOf(e)) {
    case 0: return m.pSpieleweltSimPlusModeCV;
    case 1: return m.pSpieleweltSimFuelActualCV;
    case 2: return m.pSpieleweltSimFuelCapacityCV;
    case 3: return m.pSpieleweltSimFuelFaktorCV;
    case 4: return m.pSpieleweltSimFuelIntervallCV;
    case 5: return m.pSpieleweltSimNotlaufschwelleCV;
    case 6: return m.pSpieleweltSimNotlaufgeschwindigkeitCV;
    case 7: return m.pSpieleweltSimFahrdauerCV;
    case 8: return m.pSpieleweltSimWegstreckeCV;
    case 9: return m.pSpieleweltSimLastCV;
    case 10: return m.pSpieleweltSimGearCV;
    case 11: return m.pSpieleweltSimFahrpulttypCV;
    default: return -1;
    }
}

qint64 SimulationValues::startIndexOf(int e)
{
    switch (boxOf(e)) {
    case 1: return e;
    case 2: return 2 * e - 7;
    case 3: return e - 6;
    case 4: return e - 9;
    case 5: return e - 12;
    case 6: return e - 15;
    default: return 1;
    }
}

qint64 SimulationValues::byteCountOf(int e)
{
    if ((e >= 4 && e <= 6) || (e >= 21 && e <= 23))
        return 2;
    if (e == 19 || e == 20)
        return 4;
    return 1;
}

const QStringList& SimulationValues::CabTypeRows()
{
    static const QStringList rows = [] {
        const QMap<int, QString> names{
            {0, QStringLiteral("default")}, {1, QStringLiteral("Elektro default")}, {2, QStringLiteral("Diesel default")},
            {3, QStringLiteral("Dampf/Steam default")}, {4, QStringLiteral("Kran schwarz")}, {5, QStringLiteral("BR 111")},
            {6, QStringLiteral("Diesel modern")}, {7, QStringLiteral("Dampflok \u00d6l")}, {8, QStringLiteral("Kran gelb / Goliath")},
            {9, QStringLiteral("SBB Re 4/4 II")}, {10, QStringLiteral("BR 601 / VT 11.5")}, {11, QStringLiteral("Dampflok Torf")},
            {12, QStringLiteral("Kran gelb / Ardelt ")}, {13, QStringLiteral("BR 144")}, {14, QStringLiteral("EMD F7")},
            {17, QStringLiteral("elT 1999 (DRG Aussichtstriebwagen)")}, {18, QStringLiteral("BR 628")}, {21, QStringLiteral("Dm3")},
            {22, QStringLiteral("Schienenbus")}, {25, QStringLiteral("Serie 1200 blau")}, {26, QStringLiteral("BR V140 / V188")},
            {29, QStringLiteral("Koploper")}, {30, QStringLiteral("BR 701 Turmtriebwagen")}, {33, QStringLiteral("Elektro modern (grau)")},
            {34, QStringLiteral("Robel")}, {37, QStringLiteral("BR 110 / BR 150")}, {38, QStringLiteral("BR V160 / BR V320")},
            {41, QStringLiteral("Krokodil")}, {42, QStringLiteral("Unimog")}, {45, QStringLiteral("BR 403 Triebzug")},
            {46, QStringLiteral("Class 66")}, {49, QStringLiteral("SBB Ae 8/14")}, {50, QStringLiteral("Triebzug modern / Lint")},
            {53, QStringLiteral("BR 103")}, {54, QStringLiteral("RAm-TEE")}, {57, QStringLiteral("SBB Re 4/4 I")},
            {58, QStringLiteral("VT92.5")}, {61, QStringLiteral("TGV")}, {62, QStringLiteral("GE ES44AC")},
            {65, QStringLiteral("Roter Pfeil")}, {66, QStringLiteral("DR V200 Taigatrommel")}, {69, QStringLiteral("K\u00f6fferli Lok")},
            {73, QStringLiteral("BR 412 ICE4")}, {77, QStringLiteral("SBB Ae 3/6, Re 3/6")}, {81, QStringLiteral("Reihe 1189")},
            {85, QStringLiteral("ET 85")}, {89, QStringLiteral("RABe 501")}, {93, QStringLiteral("Serie 1100 blau")},
            {97, QStringLiteral("SJ RC6")}, {101, QStringLiteral("E 71.1")}, {117, QStringLiteral("Ae 8/14 EPIII")},
        };
        QStringList r;
        for (int k = 0; k < kCabRows; ++k)
            r << (names.contains(k) ? QStringLiteral("%1: %2").arg(k).arg(names.value(k)) : QStringLiteral("%1:").arg(k));
        return r;
    }();
    return rows;
}

QString SimulationValues::CabTypeName(const QString& rowText)
{
    const QStringList pieces = rowText.split(QStringLiteral(": "));
    return pieces.size() > 1 ? pieces[1] : QString();
}

void SimulationValues::setField(int e, const QString& text)
{
    field[size_t(e)] = text;
    const qint64 number = LeadingNumber(text);
    if (e == 0)
        modeChecked = number >= 1;
    else if (hasSlider(e))
        slider[size_t(e)] = int(std::clamp<qint64>(number, 0, 255));
    else if (e == 23)
        cabRow = !text.isEmpty() && number >= 0 && number < kCabRows ? int(number) : -1;
}

void SimulationValues::putBigEndian(int e, qint64 byteCount, qint64 position, qint64 value)
{
    if (const std::optional<QString> text = FillEditFieldWithNumericalBigEndian(field[size_t(e)], byteCount, position, value))
        setField(e, *text);
}

void SimulationValues::byteRead(qint64 cv, qint64 index, qint64 value)
{
    const MfxBlockModel& m = model;
    auto is = [cv](qint64 property) { return property >= 0 && property == cv; };
    auto single = [&](qint64 count, int firstElement) {
        if (index >= 1 && index <= count)
            setField(firstElement + int(index) - 1, QString::number(value));
    };
    if (is(m.pSpieleweltSimPlusModeCV))
        single(1, 0);
    else if (is(m.pSpieleweltSimFuelActualCV))
        single(3, 1);
    else if (is(m.pSpieleweltSimFuelCapacityCV)) {
        if (index >= 1 && index <= 6)
            putBigEndian(4 + int(index - 1) / 2, 2, (index - 1) % 2 + 1, value);
    } else if (is(m.pSpieleweltSimFuelFaktorCV))
        single(3, 7);
    else if (is(m.pSpieleweltSimFuelIntervallCV))
        single(2, 10);
    else if (is(m.pSpieleweltSimNotlaufschwelleCV))
        single(3, 13);
    else if (is(m.pSpieleweltSimNotlaufgeschwindigkeitCV))
        single(2, 16);
    else if (is(m.pSpieleweltSimFahrdauerCV))
        putBigEndian(19, 4, index, value);
    else if (is(m.pSpieleweltSimWegstreckeCV))
        putBigEndian(20, 4, index, value);
    else if (is(m.pSpieleweltSimLastCV))
        putBigEndian(21, 2, index, value);
    else if (is(m.pSpieleweltSimGearCV))
        putBigEndian(22, 2, index, value);
    else if (is(m.pSpieleweltSimFahrpulttypCV))
        putBigEndian(23, 2, index, value);
}

void SimulationValues::fieldEdited(int e, const QString& text)
{
    if (e >= 0 && e < kElements)
        setField(e, text);
}

void SimulationValues::sliderMoved(int e, int value)
{
    if (hasSlider(e))
        setField(e, QString::number(value));
}

void SimulationValues::modeClicked(bool checked)
{
    setField(0, checked ? QStringLiteral("1") : QStringLiteral("0"));
}

void SimulationValues::cabChosen(int row)
{
    if (row >= 0 && row < kCabRows)
        setField(23, QString::number(row));
}

Effects SimulationValues::readPressed(int e)
{
    const qint64 cv = cvOf(e);
    if (cv < 0)
        return {Effect::beep()};
    setField(e, QStringLiteral("0"));
    return {Effect::read(cv, startIndexOf(e), byteCountOf(e))};
}

Effects SimulationValues::writePressed(int e)
{
    const qint64 cv = cvOf(e);
    if (cv < 0)
        return {Effect::beep()};
    return WriteNumberField(cv, startIndexOf(e), byteCountOf(e), field[size_t(e)]);
}

bool SimulationValues::arm(const PanelCall& call)
{
    if (call.op != PanelOp::SpieleweltSim)
        return false;
    if (call.args.size() < 3)
        return true;
    const qint64 box = call.args[0];
    const qint64 cv = call.args[1];
    const qint64 n = call.args[2];
    auto set = [&](int element, qint64 index, qint64 count) {
        button[size_t(element)] = ButtonArm::set(cv, index, count, call.enable);
    };
    switch (box) {
    case 0: set(0, 1, n); break;
    case 1: case 3: case 5: {
        const int first = int(box - 1) * 3 + 1;
        for (int k = 0; k < 3; ++k)
            set(first + k, 1 + k, n / 3);
        break;
    }
    case 2:
        for (int k = 0; k < 3; ++k)
            set(4 + k, 1 + 2 * k, n / 3);
        break;
    case 4: case 6: {
        const int first = int(box - 1) * 3 + 1;
        for (int k = 0; k < 2; ++k)
            set(first + k, 1 + k, n / 2);
        break;
    }
    case 7: case 8: case 9: case 10: case 11: set(int(box) + 12, 1, n); break;
    default: return true;
    }
    boxEnabled[size_t(box)] = call.enable;
    return true;
}

void SimulationValues::clear()
{
    for (int box = 0; box < kBoxes; ++box)
        arm({PanelOp::SpieleweltSim, {box, -1, 0}, false});
    for (int e = 0; e < kElements; ++e)
        setField(e, QString());
}

QStringList SimulationValues::copyLines(const SimulationCopyWords& w) const
{
    auto f = [this](int e) { return field[size_t(e)]; };
    const QString waterDiesel = w.water + QLatin1Char('/') + w.diesel;
    const QString coalOil = w.coal + QStringLiteral(" / ") + w.oil;
    QStringList lines;
    for (int box = 0; box < kBoxes; ++box) {
        if (!boxEnabled[size_t(box)])
            continue;
        QString line = w.groupCaption[size_t(box)] + QStringLiteral(" = ");
        switch (box) {
        case 0:
            line += f(0);
            if (modeChecked)
                line += QStringLiteral(" (") + w.modeBoxCaption + QLatin1Char(')');
            break;
        case 1: case 2: case 3: case 5: {
            const int last = 3 * box;
            line += f(last - 2) + QLatin1Char(' ') + waterDiesel + QStringLiteral(", ") + f(last - 1) + QLatin1Char(' ') +
                    coalOil + QStringLiteral(", ") + f(last) + QLatin1Char(' ') + w.sand;
            break;
        }
        case 4:
            line += f(10) + QLatin1Char(' ') + waterDiesel + QStringLiteral(", ") + f(11) + QLatin1Char(' ') + coalOil;
            break;
        case 6:
            line += f(16) + QLatin1Char(' ') + w.speedEmptyLabel + QStringLiteral(", ") + f(17) + QLatin1Char(' ') +
                    w.speedReserveLabel;
            break;
        case 11: {
            line += f(23);
            const QString name = cabRow >= 0 ? CabTypeName(CabTypeRows()[cabRow]) : QString();
            if (!name.isEmpty())
                line += QStringLiteral(" (") + name + QLatin1Char(')');
            break;
        }
        default:
            line += f(box + 12);
            break;
        }
        lines << line;
    }
    return lines;
}

}
