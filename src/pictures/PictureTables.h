#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "platform/Registered.h"


// The application object's icon tables, pickers and picture operations. The tables are built
// once while the application object is constructed and only read afterwards; their sizes never
// change, so readers index them by number and treat a null picture as "no icon".
class PictureTables {
public:
    QStringList gFuncIconName = QStringList(QVector<QString>(321));
    QVector<QImage> gFuncIconGraphics = QVector<QImage>(321);
    QVector<QImage> gFuncIconInactive = QVector<QImage>(297);
    QVector<QImage> gFuncIconActive = QVector<QImage>(297);
    QVector<QImage> gMagnetIconMini = QVector<QImage>(41);

    // --- start-up builders, in the order the constructor runs them ---------------------------------
    void InitMyCursors();
    void InitMyFunctionIcons();
    void InitMyFuncIcons();
    void InitMyMagnetIcons();
    void InitMyCS3IconPaths();
    // Tests make the cursor set-up fail through this.
    std::function<void()> cursorSetupForTest;

    // The named icon, ignoring case; null for an unknown or empty name.
    QImage Name2Icon(const QString& name) const;

    QString GetFuncIconText(qint64 number) const;
    qint64 TextToIconID(const QString& name) const;

    QString IndexMDT3602IconText(qint64 number) const;
    qint64 IconText2IndexMDT360(const QString& text) const;

    QString Index2MS1IconText(qint64 number) const;
    qint64 TextToMS1IconID(const QString& text) const;
    QImage MS1Symbol2Icon(qint64 symbol) const;

    QString M4OutputModes(qint64 mode) const;
    QString M4OutputSoundTypes(qint64 type) const;

    QString gmGetSpeedTableTemplate(qint64 n) const;

    // --- picture operations ----------------------------------------------------------------------------
    QImage gmNewPicture(qint64 width, qint64 height, qint64 depth, bool withAlpha) const;
    QImage gmStringToPicture(const QByteArray& data) const;
    void gmSetTransparency(QImage& picture, qint64 mode) const;
    QImage gmAdjustPictToCanvasSize(const QImage& picture, qint64 boxWidth, qint64 boxHeight, bool scaleUp,
                                    bool scaleDown) const;
    bool gmFillCanvasBackdrop(QImage& backdrop, const QSize& canvas, const QImage& tile) const;
    QImage DrawTextOverIcon(const QImage& icon, const QString& text) const;
    QImage GenerateIconActive(const QImage& icon) const;
};

// The picture tables of the running program.
inline PictureTables& pictureTables()
{
    return Registered<PictureTables>::get();
}
