/*
 * Fills the icon tables at start-up and answers later requests from them, from the option tables
 * and from the picture helpers. The builders depend on their order: InitMyFunctionIcons cuts the
 * named icons out of one sheet, and InitMyFuncIcons then looks them up to fill the tables by
 * function number, first the inactive icons and then the active ones derived from them. The
 * remaining methods mostly pass their arguments on, some adding the colour depth or the language
 * from the settings, so settings() must be usable before they run.
 */
#include "pictures/PictureTables.h"

#include <QPainter>
#include <algorithm>
#include <exception>

#include "base/OptionTables.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"
#include "pictures/FunctionIcons.h"
#include "pictures/MfxIcons.h"
#include "pictures/PictureHelpers.h"
#include "pictures/PictureStore.h"
#include "platform/AdditionalColorCursors.h"


// ---- start-up builders ------------------------------------------------------------------------------------

void PictureTables::InitMyCursors()
{
    // A failed cursor set-up is reported and not passed on as it is. A std::exception goes along
    // with the report; anything else is reported by place only.
    try {
        if (cursorSetupForTest)
            cursorSetupForTest();
        else
            AdditionalColorCursors::InitAdditionalCursors();
    } catch (const std::exception& e) {
        helpers().HandleException(&e, QStringLiteral("App.InitMyCursors"));
    } catch (...) {
        helpers().HandleException(QStringLiteral("App.InitMyCursors"));
    }
}

void PictureTables::InitMyFunctionIcons()
{
    const QStringList& names = functionicons::Names();
    const QImage sheet = pictures::AlleIcons();
    // Bounded by both the name list and the search range, so slot kNamedSearchEnd is never filled
    // here. Name2Icon relies on that.
    const int n = std::min<int>(int(names.size()), functionicons::kNamedSearchEnd);
    const qint64 depth = settings().gColorDepthToolbarButtons;
    for (int i = 0; i < n; ++i) {
        QImage icon = picturehelpers::gmNewPicture(functionicons::kIconWidth, functionicons::kIconHeight, depth, false);
        // Without the sheet the icon stays a white field: the names still work, start-up goes on.
        if (!icon.isNull() && !sheet.isNull()) {
            QPainter g(&icon);
            // The sheet is one column of icons in the order of the names. Shifting it up by i icon
            // heights brings strip i into the small canvas, which clips the rest: for i = 2 the
            // third strip shows.
            g.drawImage(0, -functionicons::kIconHeight * i, sheet);
        }
        gFuncIconGraphics[i] = icon;
        gFuncIconName[i] = names.at(i);
    }
}

QImage PictureTables::Name2Icon(const QString& name) const
{
    // Only the argument is raised to upper case, so the stored names must be in upper case already
    // to be found.
    const QString upper = name.toUpper();
    int i = 0;
    while (i < functionicons::kNamedSearchEnd && gFuncIconName.at(i) != upper)
        ++i;
    // An unknown name ends the loop at kNamedSearchEnd, whose picture was left null, so no
    // separate test is needed. The table must therefore be larger than kNamedSearchEnd.
    return gFuncIconGraphics.at(i);
}

void PictureTables::InitMyFuncIcons()
{
    for (int n = 0; n < functionicons::kNumbers; ++n) {
        gFuncIconActive[n] = QImage();
        gFuncIconInactive[n] = QImage();
    }
    // Slot 0 serves as the background for key labels and as the icon of blank numbers, so
    // InitMyFunctionIcons must have run before.
    const QImage blank = gFuncIconGraphics.at(0);
    for (int n = 0; n < functionicons::kNumbers; ++n) {
        switch (functionicons::KindOfNumber(n)) {
        case functionicons::NumberKind::Named:
            gFuncIconInactive[n] = Name2Icon(functionicons::NameOfNumber(n));
            break;
        case functionicons::NumberKind::KeyLabel:
            gFuncIconInactive[n] = DrawTextOverIcon(blank, functionicons::KeyLabelOfNumber(n));
            break;
        case functionicons::NumberKind::Blank:
            gFuncIconInactive[n] = blank;
            break;
        // Stays null from the reset above, and the second loop then leaves the active icon null as
        // well.
        case functionicons::NumberKind::Empty:
            break;
        }
    }
    // A separate pass, since each active icon is computed from the finished inactive one, label
    // text included.
    for (int n = 0; n < functionicons::kNumbers; ++n) {
        if (gFuncIconInactive.at(n).isNull())
            continue;
        QImage active = GenerateIconActive(gFuncIconInactive.at(n));
        if (!active.isNull() && !picturehelpers::HighResolutionSupport())
            picturehelpers::gmSetTransparency(active, 1);
        gFuncIconActive[n] = active;
    }
}

void PictureTables::InitMyMagnetIcons()
{
    // Clearing first leaves the entries beyond the name list null, also on a second run.
    for (QImage& icon : gMagnetIconMini)
        icon = QImage();
    const QStringList& names = optiontables::AccessoryPictureNames();
    // The table is not enlarged here, so the list may hold at most its 41 entries.
    for (int i = 0; i < names.size(); ++i)
        gMagnetIconMini[i] = PictureStore::image(names.at(i));
    if (picturehelpers::HighResolutionSupport())
        return;
    // Null icons pass through unchanged. The others share their pixels with the store until
    // gmSetTransparency replaces or detaches them, so the store's own pictures keep their white.
    for (QImage& icon : gMagnetIconMini)
        picturehelpers::gmSetTransparency(icon, 1);
}

void PictureTables::InitMyCS3IconPaths()
{
    auto& a = settings();
    // The name, path and flag at one index belong together, so all three are reset for each of the
    // ten slots.
    for (int i = 0; i < 10; ++i) {
        a.gCS3IconPathsNames[i].clear();
        a.gCS3IconPathsPaths[i].clear();
        a.gCS3IconPathsUseIt[i] = false;
    }
}

// ---- pickers ------------------------------------------------------------------------------------------------

QString PictureTables::GetFuncIconText(qint64 number) const
{
    // Gives the same answer as IndexMDT3602IconText below; a change to one of the two has to reach
    // the other.
    return mfxicons::IndexMDT3602IconText(number);
}

qint64 PictureTables::TextToIconID(const QString& name) const
{
    return mfxicons::IconText2IndexMDT360(name);
}

QString PictureTables::IndexMDT3602IconText(qint64 number) const
{
    return mfxicons::IndexMDT3602IconText(number);
}

qint64 PictureTables::IconText2IndexMDT360(const QString& text) const
{
    return mfxicons::IconText2IndexMDT360(text);
}

QString PictureTables::Index2MS1IconText(qint64 number) const
{
    return optiontables::Index2MS1IconText(number);
}

qint64 PictureTables::TextToMS1IconID(const QString& text) const
{
    return optiontables::TextToMS1IconID(text);
}

QImage PictureTables::MS1Symbol2Icon(qint64 symbol) const
{
    const QString name = optiontables::MS1SymbolPictureName(symbol);
    // A symbol without a picture name gives a null image at once, without asking the store for a
    // file.
    return name.isEmpty() ? QImage() : PictureStore::image(name);
}

QString PictureTables::M4OutputModes(qint64 mode) const
{
    // The language is read on each call, so a changed setting shows in the next text.
    return optiontables::M4OutputModes(mode, settings().gLanguage);
}

QString PictureTables::M4OutputSoundTypes(qint64 type) const
{
    return optiontables::M4OutputSoundTypes(type, settings().gLanguage);
}

QString PictureTables::gmGetSpeedTableTemplate(qint64 n) const
{
    return optiontables::gmGetSpeedTableTemplate(n);
}

// ---- picture operations ----------------------------------------------------------------------------------------

QImage PictureTables::gmNewPicture(qint64 width, qint64 height, qint64 depth, bool withAlpha) const
{
    return picturehelpers::gmNewPicture(width, height, depth, withAlpha);
}

QImage PictureTables::gmStringToPicture(const QByteArray& data) const
{
    return picturehelpers::gmStringToPicture(data);
}

void PictureTables::gmSetTransparency(QImage& picture, qint64 mode) const
{
    picturehelpers::gmSetTransparency(picture, mode);
}

QImage PictureTables::gmAdjustPictToCanvasSize(const QImage& picture, qint64 boxWidth, qint64 boxHeight,
                                             bool scaleUp, bool scaleDown) const
{
    return picturehelpers::gmAdjustPictToCanvasSize(picture, boxWidth, boxHeight, scaleUp, scaleDown);
}

bool PictureTables::gmFillCanvasBackdrop(QImage& backdrop, const QSize& canvas, const QImage& tile) const
{
    return picturehelpers::gmFillCanvasBackdrop(backdrop, canvas, tile, settings().gColorDepthToolbarButtons);
}

QImage PictureTables::DrawTextOverIcon(const QImage& icon, const QString& text) const
{
    return picturehelpers::DrawTextOverIcon(icon, text, settings().gColorDepthToolbarButtons);
}

QImage PictureTables::GenerateIconActive(const QImage& icon) const
{
    return picturehelpers::GenerateIconActive(icon, settings().gColorDepthToolbarButtons);
}
