/*
 * Declares a panel of slider rows that is set up entirely through its constructor, and the timer
 * panel as one such set-up. The derived class adds no behaviour; rows, drawing and value handling
 * all come from SliderRowsPanel and the values object it owns.
 */
#pragma once
#include <memory>
#include <vector>

#include "mfx/areas/MfxAreaPanel.h"
#include "mfx/core/values/TimerValues.h"

class CVReadPushButton;
class CVWritePushButton;
class QGroupBox;
class QLabel;
class QSlider;

// Rows of slider, field, time label and buttons: the timers and, below them on the same page,
// the random generator.
class SliderRowsPanel : public MfxAreaPanel {
    Q_OBJECT
public:
    // Base names of the row widgets, to which the row number is added. Initialisers are positional
    // and all members have the same type, so a changed order would compile and misname the
    // widgets.
    struct Names {
        const char* group;
        const char* slider;
        const char* field;
        const char* label;
        const char* read;
        const char* write;
    };
    SliderRowsPanel(MfxAreaHost& host, std::unique_ptr<mfx::SliderRowsValues> values, const Names& names,
                    const QStringList& captions, int top, QWidget* parent);

    mfx::Page page() const override { return mfx::Page::Timer; }
    QRect pageGeometry() const override;
    bool areaValue(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    bool arm(const mfx::PanelCall& call) override;
    void clear() override;
    QStringList copyLines() const override;

    // Read-only view; the reference is valid only as long as the panel lives.
    const mfx::SliderRowsValues& values() const { return *v; }

    // One element per row in each of these vectors, filled once by the constructor and indexed
    // like the rows of v.
    std::vector<QGroupBox*> groups;
    std::vector<QSlider*> sliders;
    std::vector<QLineEdit*> fields;
    std::vector<QLabel*> labels;
    std::vector<CVReadPushButton*> readButtons;
    std::vector<CVWritePushButton*> writeButtons;

private:
    void render();
    void act(const mfx::Effects& effects);

    // Owned here and held by base class pointer, so the row logic of the particular area is chosen
    // by the caller.
    std::unique_ptr<mfx::SliderRowsValues> v;
    // Vertical offset of the panel within the page, used by pageGeometry() alone.
    int top;
};

class TimerPanel : public SliderRowsPanel {
    Q_OBJECT
public:
    explicit TimerPanel(MfxAreaHost& host, QWidget* parent = nullptr);
};
