#pragma once
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <array>

// The loco window's arithmetic, apart from its widgets so it can be checked without a screen.
namespace loco {

// Speed is shown in percent and kept and sent as one of 126 steps.
qint64 ClampPercent(qint64 percent);
qint64 PercentToStep(qint64 percent);   // clamps first
// The popup row for a clamped percent; not always the nearest row, 24 % lands on 25 %.
qint64 PopupRowForPercent(qint64 percent, qint64 rowCount);

// "UID: 255 (0xFF)" / "UID: 0x100", followed by the protocol and the address within it.
QString UidLabel(qint64 uid, const QString& protocol);
QString SidLabel(qint64 sid);

// A function type carries the icon number in its low seven bits and a momentary flag in bit 7.
qint64 IconNumberOfType(qint64 type);
bool IsMomentaryType(qint64 type);
QString FuncHelpTag(qint64 n, qint64 icon, qint64 route);

// The loco picture's size in its 130 x 40 box: shrunk to fit, never enlarged.
QSize FitPictureSize(QSize picture, QSize box);

// The icon name as one path segment of the station's icon folder.
QString LokIconPath(const QString& iconName);

// Three play-world fuels: levels 0 to 255, 16-bit capacities (-1 until a byte has come).
class FuelState {
public:
    static constexpr int kFuels = 3;
    FuelState() { reset(); }
    void reset();

    // Both return false for an index outside 0 to 2, which changes nothing.
    bool setActual(qint64 index, qint64 value);
    bool setCapacity(qint64 index, qint64 byteValue, qint64 valueIndex);

    qint64 actual(int i) const { return mActual[size_t(i)]; }
    qint64 capacity(int i) const { return mCapacity[size_t(i)]; }
    // "100%" from 255.
    QString percentText(int i) const;
    // "602 l / 1200 l"; empty while the capacity is below 1.
    QString capacityText(int i) const;

private:
    std::array<qint64, kFuels> mActual{};
    std::array<qint64, kFuels> mCapacity{};
};

// CV numbers and indexes of the fuel requests.
constexpr qint64 kFuelLevelCv = 0x91;
constexpr qint64 kFuelCapacityCv = 0x92;
inline qint64 CapacityRequestIndex(qint64 fuel) { return 2 * fuel + 1; }
}
