#pragma once
#include <array>

#include "mfx/areas/MfxValuesPanel.h"
#include "mfx/core/values/ServoValues.h"

class CVReadPushButton;
class QMenu;
class CVWritePushButton;
class MfxSplitter;
class MfxValueGraph;
class QGroupBox;

// The servo page: the byte "support points per interval" and, per servo, its 16 support points
// as a list beside a graph, with buttons that read all points and write the selected ones.
class ServoPanel : public MfxValuesPanel<mfx::ServoValues> {
    Q_OBJECT
public:
    explicit ServoPanel(MfxAreaHost& host, QWidget* parent = nullptr);

    mfx::Page page() const override { return mfx::Page::Servo; }
    QRect pageGeometry() const override;
    QStringList copyLines() const override;
    QList<ListBoxExt*> lists() const override;

    // The lists' Clear command: empties the points of every row or of the selected ones.
    void ReInitListBoxServo(qint64 servo, bool all);
    // Splitter n dragged by dx pixels; false when graph or list would keep 80 pixels or fewer.
    bool moveSplitter(int servo, int dx);

    std::array<QGroupBox*, 3> GroupBoxSemaphoreServo{};
    CVReadPushButton* PushButtonSemaphoreServoReadCV0 = nullptr;
    CVWritePushButton* PushButtonSemaphoreServoWriteCV0 = nullptr;
    QLineEdit* EditFieldSemaphoreServoCV0 = nullptr;
    std::array<ListBoxExt*, 2> ListboxCVServo{};
    std::array<MfxValueGraph*, 2> CanvasCVServo{};
    std::array<MfxSplitter*, 2> CanvasHorizontalSliderCVServo{};
    std::array<CVReadPushButton*, 2> PushButtonServoReadAllServoCV{};
    std::array<CVWritePushButton*, 2> PushButtonServoWriteSelectedServoCV{};

private:
    mfx::ServoValues::Cvs cvs() const;
    void writeSelected(int servo);
    void listMenu(int servo, QMenu* base);
    void listMenuAction(int servo, const QString& item);
    void takeListTexts(int servo);
    QVector<bool> selection(int servo) const;
    bool take(mfx::RouteTarget target, qint64 cv, qint64 index, qint64 value, qint64 step) override;
    void render() override;
};
