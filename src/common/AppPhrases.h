#pragma once
#include <QString>
#include <QtGlobal>

#include "common/Settings.h"
#include "platform/Registered.h"

// Phrases of the user interface shared by many windows. Each is asked for at the moment it is
// shown, in the language of settings().gLanguage at that moment, so relabelling after a change of
// language needs nothing but asking again. A language without a text of its own for a phrase gets
// the English one.
class AppPhrases {
public:
    // Inserts `s` where the language puts the device's name ("SerialPort" or "CS2").
    QString LanguageStringPressHereToConnectTo(const QString& s) const;
    // `s` is the address kind ("", "MM" or "DCC"); a hyphen joins a non-empty one to the rest.
    QString LanguageStringGoToFirstAccAddr(const QString& s) const;
    // German and Norwegian have a second word, asked for with false.
    QString LanguageStringPreferences(bool flag) const;
    QString LanguageStringActualize() const;
    QString LanguageStringAddrAbbreviation() const;
    QString LanguageStringAdresse() const;
    QString LanguageStringAnzahl() const;
    QString LanguageStringAusloesenderSensorFuer() const;
    QString LanguageStringBackward() const;
    QString LanguageStringCancel() const;
    QString LanguageStringCannotUploadEmptyNames() const;
    QString LanguageStringCheckFirewallLongText() const;
    QString LanguageStringClearAllMarkings() const;
    QString LanguageStringClose() const;
    QString LanguageStringCondition() const;
    QString LanguageStringConnected() const;
    QString LanguageStringCopySpecialCV() const;
    QString LanguageStringDefaults() const;
    QString LanguageStringDeleteRow() const;
    QString LanguageStringDesaktivate() const;
    QString LanguageStringDeselectAll() const;
    QString LanguageStringDevice() const;
    QString LanguageStringDeviceTypeToBeUsed() const;
    QString LanguageStringDiesel() const;
    QString LanguageStringDistance() const;
    QString LanguageStringDrehscheibe() const;
    QString LanguageStringEditingAsMenuitem() const;
    QString LanguageStringEffect() const;
    QString LanguageStringElapsedTime() const;
    QString LanguageStringEthernetBuiltIn() const;
    QString LanguageStringEthernetCardNr() const;
    QString LanguageStringEthernetCardToConnectTo() const;
    QString LanguageStringEthernetProtocolToBeUsed() const;
    QString LanguageStringFlankeFallend() const;
    QString LanguageStringFlankeSteigend() const;
    QString LanguageStringForward() const;
    QString LanguageStringFound() const;
    QString LanguageStringFuelActual() const;
    QString LanguageStringFunctionMapping() const;
    QString LanguageStringFunctionRange() const;
    QString LanguageStringGeraetebeschreibungAbfragen() const;
    QString LanguageStringGeraetekenner() const;
    QString LanguageStringGraphic() const;
    QString LanguageStringGroup() const;
    QString LanguageStringHauptsignal() const;
    QString LanguageStringHelp() const;
    QString LanguageStringHelpTagGo() const;
    QString LanguageStringHelpTagStop() const;
    QString LanguageStringIDnumber() const;
    QString LanguageStringIgnoreSensorEvents() const;
    QString LanguageStringInterfaceSetup() const;
    QString LanguageStringKehre() const;
    QString LanguageStringKohle() const;
    QString LanguageStringLeer() const;
    QString LanguageStringLicht() const;
    QString LanguageStringListsOfSensors() const;
    QString LanguageStringLoadLokinfoFromDataStream() const;
    QString LanguageStringLongAddress() const;
    QString LanguageStringMesswerteAbfragen() const;
    QString LanguageStringModuleNumber() const;
    QString LanguageStringModusDragReorder() const;
    QString LanguageStringModusEditingAll() const;
    QString LanguageStringName() const;
    QString LanguageStringNewFile() const;
    QString LanguageStringNoChanges() const;
    QString LanguageStringNoPolling() const;
    QString LanguageStringNoPortSelected() const;
    QString LanguageStringNone() const;
    QString LanguageStringNurBeiFahrt() const;
    QString LanguageStringNurImStand() const;
    QString LanguageStringNurRueckwaerts() const;
    QString LanguageStringNurVorwaerts() const;
    QString LanguageStringOderDurchRueckmelder() const;
    QString LanguageStringPathForLocoIcons() const;
    QString LanguageStringPathToZlibLibrary() const;
    QString LanguageStringPegelMit() const;
    QString LanguageStringPegelOhne() const;
    QString LanguageStringPlaySound() const;
    QString LanguageStringPollRate() const;
    QString LanguageStringPolling() const;
    QString LanguageStringPressHereToDisconnect() const;
    QString LanguageStringProtocol() const;
    QString LanguageStringPulse() const;
    QString LanguageStringRead() const;
    QString LanguageStringReadAllCVs() const;
    QString LanguageStringReadOnly() const;
    QString LanguageStringRefillAllFuels() const;
    QString LanguageStringReloadJSON() const;
    QString LanguageStringRequiresZLIB() const;
    QString LanguageStringSand() const;
    QString LanguageStringScale() const;
    QString LanguageStringScan() const;
    QString LanguageStringSearchForNetworkDevices() const;
    QString LanguageStringSearchPath() const;
    QString LanguageStringSelectDecoderType() const;
    QString LanguageStringSelectElementFound() const;
    QString LanguageStringSendByte() const;
    QString LanguageStringSendeBootHelpTag() const;
    QString LanguageStringSendeBootNachInit() const;
    QString LanguageStringSending() const;
    QString LanguageStringSensorNumber() const;
    QString LanguageStringSequence() const;
    QString LanguageStringShowHelpText() const;
    QString LanguageStringShowHelpWindow() const;
    QString LanguageStringSingleListOfSensors() const;
    QString LanguageStringSize() const;
    QString LanguageStringSounds() const;
    QString LanguageStringSpeed() const;
    QString LanguageStringSpielewelt() const;
    QString LanguageStringStart() const;
    QString LanguageStringStop() const;
    QString LanguageStringStopWatch() const;
    QString LanguageStringStoppuhrStartenManuell() const;
    QString LanguageStringSubAddresses() const;
    QString LanguageStringTextDatenSichernUnterNeuemNamen() const;
    QString LanguageStringTextSizeDecrease() const;
    QString LanguageStringTextSizeIncrease() const;
    QString LanguageStringTitleDatenSichernUnterNeuemNamen() const;
    QString LanguageStringTitleSelectACS2BackupFile() const;
    QString LanguageStringTitleSelectACS2Folder() const;
    QString LanguageStringTitleSelectAFolder() const;
    QString LanguageStringTrigger() const;
    QString LanguageStringType() const;
    QString LanguageStringUpload() const;
    QString LanguageStringUseIt() const;
    QString LanguageStringValue() const;
    QString LanguageStringVersion() const;
    QString LanguageStringVolume() const;
    QString LanguageStringVorsignal() const;
    QString LanguageStringWait() const;
    QString LanguageStringWater() const;
    QString LanguageStringWindows() const;
    QString LanguageStringWrite() const;
    QString LanguageStringWriteAllCVs() const;
    QString LanguageStringZoomDefault() const;
    QString LanguageStringZoomIn() const;
    QString LanguageStringZoomOut() const;

    // "," or "." as the current language writes decimal fractions.
    QString LanguageDecimalSeparator() const;
    // Warns, through the error box, that the station's own CV programming must be idle before a
    // decoder's structure is read; `signal` adds the warning about reading signals.
    void ErrorMsgDisableCS2GUI(bool signal) const;

    // The heading of a station-file keyword in `language` (any case of the keyword), or "" when the
    // dictionary has none: there is no English fallback, so callers show the keyword alone.
    QString DictionaryTranslation(const QString& keyword, qint64 language) const;
};

// The phrases in the user's language.
inline AppPhrases& phrases()
{
    return Registered<AppPhrases>::get();
}
