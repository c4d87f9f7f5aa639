#include "common/AppPhrases.h"

#include "base/Captions.h"
#include "common/AppHelpers.h"
#include "common/Settings.h"

namespace {
const QString kPhrases = QStringLiteral("phrases");

QString phrase(const QString& key)
{
    return captions::text(kPhrases, key);
}
}   // namespace

QString AppPhrases::LanguageStringPressHereToConnectTo(const QString& s) const
{
    return phrase(QStringLiteral("PressHereToConnectTo")).arg(s);
}

QString AppPhrases::LanguageStringGoToFirstAccAddr(const QString& s) const
{
    // A language whose text has no ending (Japanese) puts the kind last, without a hyphen.
    const QString ending = phrase(QStringLiteral("GoToFirstAccAddr.Ending"));
    const QString hyphen = !s.isEmpty() && !ending.isEmpty() ? QStringLiteral("-") : QString();
    return phrase(QStringLiteral("GoToFirstAccAddr")) + s + hyphen + ending;
}

QString AppPhrases::LanguageStringPreferences(bool flag) const
{
    return phrase(flag ? QStringLiteral("Preferences") : QStringLiteral("Preferences.false"));
}

QString AppPhrases::LanguageStringActualize() const { return phrase(QStringLiteral("Actualize")); }
QString AppPhrases::LanguageStringAddrAbbreviation() const { return phrase(QStringLiteral("AddrAbbreviation")); }
QString AppPhrases::LanguageStringAdresse() const { return phrase(QStringLiteral("Adresse")); }
QString AppPhrases::LanguageStringAnzahl() const { return phrase(QStringLiteral("Anzahl")); }
QString AppPhrases::LanguageStringAusloesenderSensorFuer() const { return phrase(QStringLiteral("AusloesenderSensorFuer")); }
QString AppPhrases::LanguageStringBackward() const { return phrase(QStringLiteral("Backward")); }
QString AppPhrases::LanguageStringCancel() const { return phrase(QStringLiteral("Cancel")); }
QString AppPhrases::LanguageStringCannotUploadEmptyNames() const { return phrase(QStringLiteral("CannotUploadEmptyNames")); }
QString AppPhrases::LanguageStringCheckFirewallLongText() const { return phrase(QStringLiteral("CheckFirewallLongText")); }
QString AppPhrases::LanguageStringClearAllMarkings() const { return phrase(QStringLiteral("ClearAllMarkings")); }
QString AppPhrases::LanguageStringClose() const { return phrase(QStringLiteral("Close")); }
QString AppPhrases::LanguageStringCondition() const { return phrase(QStringLiteral("Condition")); }
QString AppPhrases::LanguageStringConnected() const { return phrase(QStringLiteral("Connected")); }
QString AppPhrases::LanguageStringCopySpecialCV() const { return phrase(QStringLiteral("CopySpecialCV")); }
QString AppPhrases::LanguageStringDefaults() const { return phrase(QStringLiteral("Defaults")); }
QString AppPhrases::LanguageStringDeleteRow() const { return phrase(QStringLiteral("DeleteRow")); }
QString AppPhrases::LanguageStringDesaktivate() const { return phrase(QStringLiteral("Desaktivate")); }
QString AppPhrases::LanguageStringDeselectAll() const { return phrase(QStringLiteral("DeselectAll")); }
QString AppPhrases::LanguageStringDevice() const { return phrase(QStringLiteral("Device")); }
QString AppPhrases::LanguageStringDeviceTypeToBeUsed() const { return phrase(QStringLiteral("DeviceTypeToBeUsed")); }
QString AppPhrases::LanguageStringDiesel() const { return phrase(QStringLiteral("Diesel")); }
QString AppPhrases::LanguageStringDistance() const { return phrase(QStringLiteral("Distance")); }
QString AppPhrases::LanguageStringDrehscheibe() const { return phrase(QStringLiteral("Drehscheibe")); }
QString AppPhrases::LanguageStringEditingAsMenuitem() const { return phrase(QStringLiteral("EditingAsMenuitem")); }
QString AppPhrases::LanguageStringEffect() const { return phrase(QStringLiteral("Effect")); }
QString AppPhrases::LanguageStringElapsedTime() const { return phrase(QStringLiteral("ElapsedTime")); }
QString AppPhrases::LanguageStringEthernetBuiltIn() const { return phrase(QStringLiteral("EthernetBuiltIn")); }
QString AppPhrases::LanguageStringEthernetCardNr() const { return phrase(QStringLiteral("EthernetCardNr")); }
QString AppPhrases::LanguageStringEthernetCardToConnectTo() const { return phrase(QStringLiteral("EthernetCardToConnectTo")); }
QString AppPhrases::LanguageStringEthernetProtocolToBeUsed() const { return phrase(QStringLiteral("EthernetProtocolToBeUsed")); }
QString AppPhrases::LanguageStringFlankeFallend() const { return phrase(QStringLiteral("FlankeFallend")); }
QString AppPhrases::LanguageStringFlankeSteigend() const { return phrase(QStringLiteral("FlankeSteigend")); }
QString AppPhrases::LanguageStringForward() const { return phrase(QStringLiteral("Forward")); }
QString AppPhrases::LanguageStringFound() const { return phrase(QStringLiteral("Found")); }
QString AppPhrases::LanguageStringFuelActual() const { return phrase(QStringLiteral("FuelActual")); }
QString AppPhrases::LanguageStringFunctionMapping() const { return phrase(QStringLiteral("FunctionMapping")); }
QString AppPhrases::LanguageStringFunctionRange() const { return phrase(QStringLiteral("FunctionRange")); }
QString AppPhrases::LanguageStringGeraetebeschreibungAbfragen() const { return phrase(QStringLiteral("GeraetebeschreibungAbfragen")); }
QString AppPhrases::LanguageStringGeraetekenner() const { return phrase(QStringLiteral("Geraetekenner")); }
QString AppPhrases::LanguageStringGraphic() const { return phrase(QStringLiteral("Graphic")); }
QString AppPhrases::LanguageStringGroup() const { return phrase(QStringLiteral("Group")); }
QString AppPhrases::LanguageStringHauptsignal() const { return phrase(QStringLiteral("Hauptsignal")); }
QString AppPhrases::LanguageStringHelp() const { return phrase(QStringLiteral("Help")); }
QString AppPhrases::LanguageStringHelpTagGo() const { return phrase(QStringLiteral("HelpTagGo")); }
QString AppPhrases::LanguageStringHelpTagStop() const { return phrase(QStringLiteral("HelpTagStop")); }
QString AppPhrases::LanguageStringIDnumber() const { return phrase(QStringLiteral("IDnumber")); }
QString AppPhrases::LanguageStringIgnoreSensorEvents() const { return phrase(QStringLiteral("IgnoreSensorEvents")); }
QString AppPhrases::LanguageStringInterfaceSetup() const { return phrase(QStringLiteral("InterfaceSetup")); }
QString AppPhrases::LanguageStringKehre() const { return phrase(QStringLiteral("Kehre")); }
QString AppPhrases::LanguageStringKohle() const { return phrase(QStringLiteral("Kohle")); }
QString AppPhrases::LanguageStringLeer() const { return phrase(QStringLiteral("Leer")); }
QString AppPhrases::LanguageStringLicht() const { return phrase(QStringLiteral("Licht")); }
QString AppPhrases::LanguageStringListsOfSensors() const { return phrase(QStringLiteral("ListsOfSensors")); }
QString AppPhrases::LanguageStringLoadLokinfoFromDataStream() const { return phrase(QStringLiteral("LoadLokinfoFromDataStream")); }
QString AppPhrases::LanguageStringLongAddress() const { return phrase(QStringLiteral("LongAddress")); }
QString AppPhrases::LanguageStringMesswerteAbfragen() const { return phrase(QStringLiteral("MesswerteAbfragen")); }
QString AppPhrases::LanguageStringModuleNumber() const { return phrase(QStringLiteral("ModuleNumber")); }
QString AppPhrases::LanguageStringModusDragReorder() const { return phrase(QStringLiteral("ModusDragReorder")); }
QString AppPhrases::LanguageStringModusEditingAll() const { return phrase(QStringLiteral("ModusEditingAll")); }
QString AppPhrases::LanguageStringName() const { return phrase(QStringLiteral("Name")); }
QString AppPhrases::LanguageStringNewFile() const { return phrase(QStringLiteral("NewFile")); }
QString AppPhrases::LanguageStringNoChanges() const { return phrase(QStringLiteral("NoChanges")); }
QString AppPhrases::LanguageStringNoPolling() const { return phrase(QStringLiteral("NoPolling")); }
QString AppPhrases::LanguageStringNoPortSelected() const { return phrase(QStringLiteral("NoPortSelected")); }
QString AppPhrases::LanguageStringNone() const { return phrase(QStringLiteral("None")); }
QString AppPhrases::LanguageStringNurBeiFahrt() const { return phrase(QStringLiteral("NurBeiFahrt")); }
QString AppPhrases::LanguageStringNurImStand() const { return phrase(QStringLiteral("NurImStand")); }
QString AppPhrases::LanguageStringNurRueckwaerts() const { return phrase(QStringLiteral("NurRueckwaerts")); }
QString AppPhrases::LanguageStringNurVorwaerts() const { return phrase(QStringLiteral("NurVorwaerts")); }
QString AppPhrases::LanguageStringOderDurchRueckmelder() const { return phrase(QStringLiteral("OderDurchRueckmelder")); }
QString AppPhrases::LanguageStringPathForLocoIcons() const { return phrase(QStringLiteral("PathForLocoIcons")); }
QString AppPhrases::LanguageStringPathToZlibLibrary() const { return phrase(QStringLiteral("PathToZlibLibrary")); }
QString AppPhrases::LanguageStringPegelMit() const { return phrase(QStringLiteral("PegelMit")); }
QString AppPhrases::LanguageStringPegelOhne() const { return phrase(QStringLiteral("PegelOhne")); }
QString AppPhrases::LanguageStringPlaySound() const { return phrase(QStringLiteral("PlaySound")); }
QString AppPhrases::LanguageStringPollRate() const { return phrase(QStringLiteral("PollRate")); }
QString AppPhrases::LanguageStringPolling() const { return phrase(QStringLiteral("Polling")); }
QString AppPhrases::LanguageStringPressHereToDisconnect() const { return phrase(QStringLiteral("PressHereToDisconnect")); }
QString AppPhrases::LanguageStringProtocol() const { return phrase(QStringLiteral("Protocol")); }
QString AppPhrases::LanguageStringPulse() const { return phrase(QStringLiteral("Pulse")); }
QString AppPhrases::LanguageStringRead() const { return phrase(QStringLiteral("Read")); }
QString AppPhrases::LanguageStringReadAllCVs() const { return phrase(QStringLiteral("ReadAllCVs")); }
QString AppPhrases::LanguageStringReadOnly() const { return phrase(QStringLiteral("ReadOnly")); }
QString AppPhrases::LanguageStringRefillAllFuels() const { return phrase(QStringLiteral("RefillAllFuels")); }
QString AppPhrases::LanguageStringReloadJSON() const { return phrase(QStringLiteral("ReloadJSON")); }
QString AppPhrases::LanguageStringRequiresZLIB() const { return phrase(QStringLiteral("RequiresZLIB")); }
QString AppPhrases::LanguageStringSand() const { return phrase(QStringLiteral("Sand")); }
QString AppPhrases::LanguageStringScale() const { return phrase(QStringLiteral("Scale")); }
QString AppPhrases::LanguageStringScan() const { return phrase(QStringLiteral("Scan")); }
QString AppPhrases::LanguageStringSearchForNetworkDevices() const { return phrase(QStringLiteral("SearchForNetworkDevices")); }
QString AppPhrases::LanguageStringSearchPath() const { return phrase(QStringLiteral("SearchPath")); }
QString AppPhrases::LanguageStringSelectDecoderType() const { return phrase(QStringLiteral("SelectDecoderType")); }
QString AppPhrases::LanguageStringSelectElementFound() const { return phrase(QStringLiteral("SelectElementFound")); }
QString AppPhrases::LanguageStringSendByte() const { return phrase(QStringLiteral("SendByte")); }
QString AppPhrases::LanguageStringSendeBootHelpTag() const { return phrase(QStringLiteral("SendeBootHelpTag")); }
QString AppPhrases::LanguageStringSendeBootNachInit() const { return phrase(QStringLiteral("SendeBootNachInit")); }
QString AppPhrases::LanguageStringSending() const { return phrase(QStringLiteral("Sending")); }
QString AppPhrases::LanguageStringSensorNumber() const { return phrase(QStringLiteral("SensorNumber")); }
QString AppPhrases::LanguageStringSequence() const { return phrase(QStringLiteral("Sequence")); }
QString AppPhrases::LanguageStringShowHelpText() const { return phrase(QStringLiteral("ShowHelpText")); }
QString AppPhrases::LanguageStringShowHelpWindow() const { return phrase(QStringLiteral("ShowHelpWindow")); }
QString AppPhrases::LanguageStringSingleListOfSensors() const { return phrase(QStringLiteral("SingleListOfSensors")); }
QString AppPhrases::LanguageStringSize() const { return phrase(QStringLiteral("Size")); }
QString AppPhrases::LanguageStringSounds() const { return phrase(QStringLiteral("Sounds")); }
QString AppPhrases::LanguageStringSpeed() const { return phrase(QStringLiteral("Speed")); }
QString AppPhrases::LanguageStringSpielewelt() const { return phrase(QStringLiteral("Spielewelt")); }
QString AppPhrases::LanguageStringStart() const { return phrase(QStringLiteral("Start")); }
QString AppPhrases::LanguageStringStop() const { return phrase(QStringLiteral("Stop")); }
QString AppPhrases::LanguageStringStopWatch() const { return phrase(QStringLiteral("StopWatch")); }
QString AppPhrases::LanguageStringStoppuhrStartenManuell() const { return phrase(QStringLiteral("StoppuhrStartenManuell")); }
QString AppPhrases::LanguageStringSubAddresses() const { return phrase(QStringLiteral("SubAddresses")); }
QString AppPhrases::LanguageStringTextDatenSichernUnterNeuemNamen() const { return phrase(QStringLiteral("TextDatenSichernUnterNeuemNamen")); }
QString AppPhrases::LanguageStringTextSizeDecrease() const { return phrase(QStringLiteral("TextSizeDecrease")); }
QString AppPhrases::LanguageStringTextSizeIncrease() const { return phrase(QStringLiteral("TextSizeIncrease")); }
QString AppPhrases::LanguageStringTitleDatenSichernUnterNeuemNamen() const { return phrase(QStringLiteral("TitleDatenSichernUnterNeuemNamen")); }
QString AppPhrases::LanguageStringTitleSelectACS2BackupFile() const { return phrase(QStringLiteral("TitleSelectACS2BackupFile")); }
QString AppPhrases::LanguageStringTitleSelectACS2Folder() const { return phrase(QStringLiteral("TitleSelectACS2Folder")); }
QString AppPhrases::LanguageStringTitleSelectAFolder() const { return phrase(QStringLiteral("TitleSelectAFolder")); }
QString AppPhrases::LanguageStringTrigger() const { return phrase(QStringLiteral("Trigger")); }
QString AppPhrases::LanguageStringType() const { return phrase(QStringLiteral("Type")); }
QString AppPhrases::LanguageStringUpload() const { return phrase(QStringLiteral("Upload")); }
QString AppPhrases::LanguageStringUseIt() const { return phrase(QStringLiteral("UseIt")); }
QString AppPhrases::LanguageStringValue() const { return phrase(QStringLiteral("Value")); }
QString AppPhrases::LanguageStringVersion() const { return phrase(QStringLiteral("Version")); }
QString AppPhrases::LanguageStringVolume() const { return phrase(QStringLiteral("Volume")); }
QString AppPhrases::LanguageStringVorsignal() const { return phrase(QStringLiteral("Vorsignal")); }
QString AppPhrases::LanguageStringWait() const { return phrase(QStringLiteral("Wait")); }
QString AppPhrases::LanguageStringWater() const { return phrase(QStringLiteral("Water")); }
QString AppPhrases::LanguageStringWindows() const { return phrase(QStringLiteral("Windows")); }
QString AppPhrases::LanguageStringWrite() const { return phrase(QStringLiteral("Write")); }
QString AppPhrases::LanguageStringWriteAllCVs() const { return phrase(QStringLiteral("WriteAllCVs")); }
QString AppPhrases::LanguageStringZoomDefault() const { return phrase(QStringLiteral("ZoomDefault")); }
QString AppPhrases::LanguageStringZoomIn() const { return phrase(QStringLiteral("ZoomIn")); }
QString AppPhrases::LanguageStringZoomOut() const { return phrase(QStringLiteral("ZoomOut")); }

QString AppPhrases::LanguageDecimalSeparator() const
{
    const qint64 id = settings().gLanguage;
    const bool comma = (id >= 1 && id <= 9) || (id >= 12 && id <= 15) || id == 17 || id == 18 || id > 23;
    return comma ? QStringLiteral(",") : QStringLiteral(".");
}

void AppPhrases::ErrorMsgDisableCS2GUI(bool signal) const
{
    QString text = phrase(QStringLiteral("ErrorMsgDisableCS2GUI"));
    if (signal)
        text += QStringLiteral("\r\n\r\n") + phrase(QStringLiteral("ErrorMsgDisableCS2GUI.Signal"));
    helpers().ErrorMsgBox(text);
}

QString AppPhrases::DictionaryTranslation(const QString& keyword, qint64 language) const
{
    return captions::textNoFallback(QStringLiteral("dictionary"), keyword.toUpper(), language);
}
