/*
 * Holds the list of picture names once, as a macro that applies another macro X to each name, so
 * that declarations, definitions and name strings cannot drift apart. Here the list expands into
 * the accessor declarations; PictureStore.cpp expands it again for the strings of Names(), which
 * therefore follow this order, and for the accessor bodies. A new entry must be a valid C++
 * identifier and occur once, since a second one would define the same function twice. Its image
 * file is looked up only at run time, so a missing file shows as a null image and not as a build
 * error.
 */
#pragma once
#include <QImage>

// Every fixed picture of the program, by family. Each name is also the name of its accessor in
// namespace pictures, so a misspelt picture name fails to compile instead of showing nothing.
#define TAVREL_PICTURE_NAMES(X) \
    X(greybuttonPlusAbove) X(greybuttonPlusBelow) X(greybuttonDuplicate) X(greybuttonMinus) \
    X(greybuttonASmall) X(greybuttonABig) X(greybuttonQuestion) X(greybuttonLocoLoad) X(greybuttonLocoM4CV) \
    X(greybuttonUpload) X(greybuttonDragReorderON) X(greybuttonDragReorderOFF) \
    X(greybuttonExampleListboxresizer) X(greybuttonZahnMenu) X(greybuttonReLoadData) \
    X(funcbuttonactivegreen) X(funcbuttonactivered) X(funcbuttonactiveboosterred) X(funcbuttonactiveorange) \
    X(funcbuttonSearchLupe) \
    X(tankanzeige30x22active) X(tankanzeige30x22inactive) \
    X(aquabuttonLeftWhite) X(aquabuttonLeftBlue) X(aquabuttonRightBlue) X(aquabuttonRightWhite) \
    X(BritishFlag) X(FRGFlag) X(FrenchFlag) X(ItalianFlag) X(DutchFlag) X(SpanishFlag) X(SwedishFlag) \
    X(PortugalFlag) X(DanishFlag) X(NorwayFlag) X(JapanFlag) \
    X(RadioButtonLightRed) X(RadioButtonDarkRed) X(RadioButtonLightGreen) X(RadioButtonDarkGreen) \
    X(RadioButtonLightYellow) X(RadioButtonLightBlue) X(RadioButtonBlack) \
    X(AccIcon_00_Tolu) X(AccIcon_01_Tolu) X(AccIcon_02_Tolu) X(AccIcon_03_Tolu) X(AccIcon_04_Tolu) \
    X(AccIcon_05_Tolu) X(AccIcon_06_Tolu) X(AccIcon_07_Tolu) X(AccIcon_08_Tolu) X(AccIcon_09_Tolu) \
    X(AccIcon_10_Tolu) X(AccIcon_11_Tolu) X(AccIcon_12_Tolu) X(AccIcon_15_Tolu) X(AccIcon_16_Tolu) \
    X(AccIcon_17_Tolu) X(AccIcon_18_Tolu) X(AccIcon_19_Tolu) X(AccIcon_20_Tolu) X(AccIcon_21_Tolu) \
    X(AccIcon_22_Tolu) X(AccIcon_23_Tolu) X(AccIcon_24_Tolu) X(AccIcon_25_Tolu) X(AccIcon_26_Tolu) \
    X(AccIcon_27_Tolu) X(AccIcon_28_Tolu) X(AccIcon_30_Tolu) X(AccIcon_31_Tolu) X(AccIcon_32_Tolu) \
    X(AccIcon_33_Tolu) X(AccIcon_34_Tolu) X(AccIcon_35_Tolu) X(AccIcon_36_Tolu) X(AccIcon_37_Tolu) \
    X(AccIcon_38_Tolu) X(AccIcon_39_Tolu) \
    X(speedtemplategraphplain00) X(speedtemplategraphplain01) X(speedtemplategraphplain02) \
    X(speedtemplategraphplain03) X(speedtemplategraphplain04) X(speedtemplategraphplain05) \
    X(speedtemplategraphplain06) X(speedtemplategraphblue00) X(speedtemplategraphblue01) \
    X(speedtemplategraphblue02) X(speedtemplategraphblue03) X(speedtemplategraphblue04) \
    X(speedtemplategraphblue05) X(speedtemplategraphblue06) X(speedtemplategraphdarkblue00) \
    X(speedtemplategraphdarkblue01) X(speedtemplategraphdarkblue02) X(speedtemplategraphdarkblue03) \
    X(speedtemplategraphdarkblue04) X(speedtemplategraphdarkblue05) X(speedtemplategraphdarkblue06) \
    X(colorminisymbolelectric) X(colorminisymboldiesel) X(colorminisymbolsteam) X(colorminisymbolmissing) \
    X(menu20loco) X(menu20signaltracks) \
    X(blacktriangledirforward) X(blacktriangledirbackward) X(blacktriangledirboth) X(pegelistan) \
    X(pegelistaus) X(pegelflankesteigend) X(pegelflankefallend) \
    X(blacktriangleformenu) X(blacktriangleforiconmenu) \
    X(greenpencil) X(reddotarrowup) \
    X(bluebarleopard) X(listbottombackground100) X(greyborder800) X(horizontalresizerLight) \
    X(blackbarslistboxesslider) X(greyedout500x50) \
    X(redbuttoncoverstage1) X(redbuttoncoverstage2) X(smalldeletefield) X(CVLoadButton24whitePlain) \
    X(tavreljapanese) X(BlueBallText03small) \
    X(AlleIcons)

namespace pictures {
// The semicolon belongs to this helper because the list puts nothing between its entries; an
// expansion that needs commas or other separators has to bring them itself in the same way.
#define TAVREL_DECLARE_PICTURE(name) QImage name();
// For BritishFlag this yields "QImage BritishFlag();". Only the helper macro is undefined
// afterwards: the list itself must stay defined for the files that include this header and expand
// it again.
TAVREL_PICTURE_NAMES(TAVREL_DECLARE_PICTURE)
#undef TAVREL_DECLARE_PICTURE
}
