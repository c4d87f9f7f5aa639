/*
 * Puts the set-up window's texts into the chosen language and fits the controls to them. The texts
 * come from two places: general phrases from phrases(), and the window's own captions, looked up
 * by key in the "setup" table for gLanguage. Headings and captions are set first and widths are
 * worked out afterwards, because the widths depend on the texts. The icon path columns are also
 * fitted again when a row of that list is added or renamed.
 */
#include "setup/WindowUDPSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "controls/ListBoxExt.h"
#include "controls/StaticTextExt.h"

void WindowUDPSetup::AdjustControlsToLanguage()
{
    const auto& a = phrases();
    setWindowTitle(a.LanguageStringInterfaceSetup());
    BevelButtonScanNetwork->setToolTip(a.LanguageStringSearchForNetworkDevices());
    AdjustPortLabelToLanguage();
    PopupMenuUnit->setToolTip(a.LanguageStringDeviceTypeToBeUsed());
    PopupMenuProtocol->setToolTip(a.LanguageStringEthernetProtocolToBeUsed());
    PopupMenuEthernetAdapter->setToolTip(a.LanguageStringEthernetCardToConnectTo());
    // Device 9 is the serial line, so the tooltip names the serial port; any other value names the
    // CS2.
    PushButtonEthernetConnect->setToolTip(
        a.LanguageStringPressHereToConnectTo(settings().gDevice == 9 ? QStringLiteral("SerialPort") : QStringLiteral("CS2")));
    PushButtonEthernetDisconnect->setToolTip(a.LanguageStringPressHereToDisconnect());
    CheckBoxCCSchnitteBootloaderOnInit->setText(a.LanguageStringSendeBootNachInit());
    CheckBoxCCSchnitteBootloaderOnInit->setToolTip(a.LanguageStringSendeBootHelpTag());
    GroupBoxIconPaths->setTitle(a.LanguageStringPathForLocoIcons());
    ListBoxIconPaths->SetHeading(0, a.LanguageStringUseIt());
    ListBoxIconPaths->SetHeading(1, a.LanguageStringName());
    ListBoxIconPaths->SetHeading(2, a.LanguageStringSearchPath());

    const qint64 language = settings().gLanguage;
    // Table and language are bound here, so a call needs only the key: the control's name followed
    // by .caption or .helptag.
    const auto own = [language](const char* key) { return captions::text(QStringLiteral("setup"), QLatin1String(key), language); };
    StaticTextUnit->setText(own("StaticTextUnit.caption"));
    StaticTextProtocol->setText(own("StaticTextProtocol.caption"));
    StaticTextEthernetPort->setText(own("StaticTextEthernetPort.caption"));
    StaticTextEthernetOutgoing->setText(own("StaticTextEthernetOutgoing.caption"));
    StaticTextEthernetIncoming->setText(own("StaticTextEthernetIncoming.caption"));
    StaticTextEthernetIP->setText(own("StaticTextEthernetIP.caption"));
    StaticTextEthernetIPHint->setText(own("StaticTextEthernetIPHint.caption"));
    PushButtonEthernetConnect->setText(own("PushButtonEthernetConnect.caption"));
    PushButtonEthernetDisconnect->setText(own("PushButtonEthernetDisconnect.caption"));
    CheckBoxEthernetAutomaticStartup->setText(own("CheckBoxEthernetAutomaticStartup.caption"));
    StaticTextBaudrate->setText(own("StaticTextBaudrate.caption"));
    StaticTextDatabits->setText(own("StaticTextDatabits.caption"));
    StaticTextParity->setText(own("StaticTextParity.caption"));
    StaticTextStoppbits->setText(own("StaticTextStoppbits.caption"));
    CheckBoxCTSon->setText(own("CheckBoxCTSon.caption"));
    CheckBoxCTSon->setToolTip(own("CheckBoxCTSon.helptag"));
    CheckBoxInitByBreak->setText(own("CheckBoxInitByBreak.caption"));
    CheckBoxInitByBreak->setToolTip(own("CheckBoxInitByBreak.helptag"));
    CheckBoxLeaveDTRon->setText(own("CheckBoxLeaveDTRon.caption"));
    CheckBoxLeaveDTRon->setToolTip(own("CheckBoxLeaveDTRon.helptag"));
    CheckBoxDTRon->setText(own("CheckBoxDTRon.caption"));
    CheckBoxDTRon->setToolTip(own("CheckBoxDTRon.helptag"));
    // Lists as wide as their headings in this language, then the captions.
    fitIconPathColumns();
    // The user's widths of the ping list stay through every relabelling.
    ListBoxPingResults->RefitColumnWidths(fittext::widthsForHeadings(ListBoxPingResults, QStringLiteral("*,*,*")));
    // Stays behind the last setText, so that the fit is made for the new captions and not for the
    // old ones.
    fittext::fitToText(this);
}

void WindowUDPSetup::fitIconPathColumns()
{
    // The names are the program's own or the station's, short and not edited here: their column
    // shows the longest whole. The paths take what is left; the user edits them in place.
    QString widestName;
    const QFontMetrics metrics = ListBoxIconPaths->fontMetrics();
    // Widths are compared in pixels of the list's own font, since a name with more letters can
    // still be narrower. The empty start is 0 wide and a tie keeps the earlier name: with names of
    // 40, 65 and 65 pixels the second one is taken.
    for (qint64 r = 0; r < ListBoxIconPaths->ListCount(); ++r)
        if (metrics.horizontalAdvance(ListBoxIconPaths->Cell(r, 1)) > metrics.horizontalAdvance(widestName))
            widestName = ListBoxIconPaths->Cell(r, 1);
    // The sample texts go by column: none for the tick box, the widest name for column 1, and no
    // entry for the paths. Without rows the name sample is empty as well.
    ListBoxIconPaths->SetColumnWidths(
        fittext::widthsForHeadings(ListBoxIconPaths, QStringLiteral("60,70,*"), {QString(), widestName}));
}
