#pragma once
#include <QString>
#include <QStringList>
#include <array>

#include "mfx/core/MfxPanelCall.h"
#include "mfx/core/values/AreaWrites.h"

namespace mfx {

class MfxBlockModel;

// The texts a copy of the simulation page takes from the page and the language.
struct SimulationCopyWords {
    std::array<QString, 12> groupCaption;
    QString modeBoxCaption;
    QString water, diesel, coal, oil, sand;
    QString speedEmptyLabel, speedReserveLabel;
};

// The play-world simulation page: 24 elements (12 and 18 are hidden and stand for nothing) in
// twelve group boxes; one-byte elements may have a slider, element 0 a check box, element 23
// the cab-type popup, and the elements of two and four bytes show big-endian numbers.
class SimulationValues {
public:
    static constexpr int kElements = 24;
    static constexpr int kBoxes = 12;
    static constexpr int kCabRows = 128;

    explicit SimulationValues(const MfxBlockModel& model) : model(model) { clear(); }

    std::array<QString, kElements> field;
    std::array<int, kElements> slider{};
    std::array<ButtonArm, kElements> button;
    std::array<bool, kBoxes> boxEnabled{};
    bool modeChecked = false;
    int cabRow = -1;

    static bool hasSlider(int element);
    // Elements with a percentage label: the current fuel and the reserve thresholds.
    static bool hasPercentage(int element);
    // The box an element lies in; -1 for none.
    static int boxOf(int element);
    // Where an element lies in the decoder: its CV (-1 absent or hidden), first index, size.
    qint64 cvOf(int element) const;
    static qint64 startIndexOf(int element);
    static qint64 byteCountOf(int element);
    // The 128 rows of the cab-type popup, "0: default" ... "127:".
    static const QStringList& CabTypeRows();
    // The name part of a cab row ("Diesel default" of "2: Diesel default"); "" for none.
    static QString CabTypeName(const QString& rowText);

    void byteRead(qint64 cv, qint64 index, qint64 value);
    void fieldEdited(int element, const QString& text);
    void sliderMoved(int element, int value);
    void modeClicked(bool checked);
    void cabChosen(int row);
    Effects readPressed(int element);
    Effects writePressed(int element);
    bool arm(const PanelCall& call);
    void clear();

    QStringList copyLines(const SimulationCopyWords& words) const;

private:
    void setField(int element, const QString& text);
    void putBigEndian(int element, qint64 byteCount, qint64 position, qint64 value);

    const MfxBlockModel& model;
};

}
