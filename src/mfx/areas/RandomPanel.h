/*
 * Declares the slider-row page for the three Random 1 values.
 */
#pragma once
#include "mfx/areas/TimerPanel.h"

class RandomPanel : public SliderRowsPanel {
    Q_OBJECT
public:
    explicit RandomPanel(MfxAreaHost& host, QWidget* parent = nullptr);
};
