/*
 * Shows a few settings in a dialog and writes each change back at once, so there is no OK or
 * Cancel step. The constructor builds the controls and connects them, then
 * AdjustControlsToLanguage fills in the texts and LoadSettings the values; both run again whenever
 * the dialog is shown. WeAreInitializing is shared by LoadSettings and the change handlers, so
 * that filling the controls is not taken for input by the user.
 */
#include "shell/WindowPreferences.h"
#include "windows/loco/LocoWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "common/AppPhrases.h"
#include "common/FitToText.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuItem.h"
#include "menus/MenuRegistry.h"
#include "platform/SingleWindow.h"
#include "platform/ZlibModule.h"


WindowPreferences* WindowPreferences::instance()
{
    return SingleWindow<WindowPreferences>::instance([] { return new WindowPreferences(); });
}

bool WindowPreferences::exists()
{
    return SingleWindow<WindowPreferences>::exists();
}

WindowPreferences::WindowPreferences()
{
    setObjectName(QStringLiteral("WindowPreferences"));
    // Other windows and their menus stay usable while the dialog is open.
    setModal(false);

    CheckBoxUDPSetupOnStart = new QCheckBox(this);
    CheckBoxIgnoreSensorEvents = new QCheckBox(this);
    BevelButtonFuelActual = new QToolButton(this);
    const QString fuelIcon = QStringLiteral(":/pictures/tankanzeige30x22active.png");
    if (QFile::exists(fuelIcon))
        BevelButtonFuelActual->setIcon(QIcon(fuelIcon));
    BevelButtonFuelActual->setIconSize(QSize(30, 22));
    BevelButtonFuelActual->setAutoRaise(true);
    StaticTextFuelActual = new QLabel(this);
    PopupMenuFuelActualPollrate = new QComboBox(this);
    // The row number is the period less one: row 0 is 1 s and row 19 is 20 s. LoadSettings and
    // PopupMenuFuelActualPollrate_Change rely on this, so a change to the range must be made in
    // all three places.
    for (int s = 1; s <= 20; ++s)
        PopupMenuFuelActualPollrate->addItem(QStringLiteral("%1 s").arg(s));
    StaticTextZlib = new QLabel(this);
    StaticTextZlib->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout(this);
    grid->addWidget(CheckBoxUDPSetupOnStart, 0, 0, 1, 3);
    grid->addWidget(CheckBoxIgnoreSensorEvents, 1, 0, 1, 3);
    grid->addWidget(BevelButtonFuelActual, 2, 0);
    grid->addWidget(StaticTextFuelActual, 2, 1);
    grid->addWidget(PopupMenuFuelActualPollrate, 2, 2);
    grid->addWidget(StaticTextZlib, 3, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    connect(CheckBoxUDPSetupOnStart, &QCheckBox::toggled, this, &WindowPreferences::CheckBoxUDPSetupOnStart_Action);
    connect(CheckBoxIgnoreSensorEvents, &QCheckBox::toggled, this,
            &WindowPreferences::CheckBoxIgnoreSensorEvents_Action);
    // Connected after the rows were added, because a combo box selects its first row when it stops
    // being empty, and that signal would store a period of 1 s.
    connect(PopupMenuFuelActualPollrate, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &WindowPreferences::PopupMenuFuelActualPollrate_Change);

    menus::bind(this, QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    menus::setEnabler(this, [this] { Event_EnableMenuItems(); });
    menus::setRelabel(this, [this] { AdjustControlsToLanguage(); });

    AdjustControlsToLanguage();
    LoadSettings();
}

void WindowPreferences::LoadSettings()
{
    // Setting a control to a different value emits the same signal as a click. Without the flag
    // the handlers would write the settings and pass on the poll period while the dialog is merely
    // loading.
    WeAreInitializing = true;
    CheckBoxUDPSetupOnStart->setChecked(settings().gWindowUDPSetupOnStart);
    CheckBoxIgnoreSensorEvents->setChecked(settings().gSyntaxCS2IgnoreSensorEvents);
    const qint64 seconds = settings().gSyntaxTimerLookingForCS2FuelActual;
    // A stored 5 selects row 4. A value outside 1 to 20 selects no row, and the setting keeps its
    // value until the user picks one.
    PopupMenuFuelActualPollrate->setCurrentIndex(seconds >= 1 && seconds <= 20 ? int(seconds - 1) : -1);
    StaticTextZlib->setText(zlibText());
    WeAreInitializing = false;
}

QString WindowPreferences::zlibText() const
{
    // Asking for the version of a missing library would pop a message box each time the dialog
    // opens, so it is asked only when the library is there.
    const QString path = zlibModule::libraryName();
    const QString version = zlibModule::isAvailable() ? zlibModule::Version() : QString();
    return phrases().LanguageStringPathToZlibLibrary() + QStringLiteral(": ") + path + QLatin1Char('\n')
        + phrases().LanguageStringFound() + QStringLiteral(": ")
        + (version.isEmpty() ? phrases().LanguageStringNone() : phrases().LanguageStringVersion() + QLatin1Char(' ') + version);
}

void WindowPreferences::AdjustControlsToLanguage()
{
    // The title follows the Preferences menu item ("Preferences..."), without its dots.
    const MenuItem* item = appMenus().MenuItemNamed(QStringLiteral("PreferencesMenuItem"));
    // AppMenus captions its items before it relabels the windows, so this is already the new
    // language's text. The fallback ends in three dots too, because the next line cuts three
    // characters.
    const QString menuCaption = item ? item->Text : QStringLiteral("Preferences...");
    // "Preferences..." has 14 characters, of which the first 11 remain. The caption in every
    // language must therefore end in three separate dots; a single ellipsis character would cost
    // two letters.
    setWindowTitle(settings().gAppName + QLatin1Char(' ') + menuCaption.left(menuCaption.size() - 3));
    CheckBoxUDPSetupOnStart->setText(phrases().LanguageStringInterfaceSetup());
    CheckBoxIgnoreSensorEvents->setText(phrases().LanguageStringIgnoreSensorEvents());
    StaticTextFuelActual->setText(phrases().LanguageStringFuelActual() + QStringLiteral(" - ")
                                  + phrases().LanguageStringPollRate() + QLatin1Char(':'));
    // Built again because the words around the path and version are translated too.
    StaticTextZlib->setText(zlibText());
    // Back to this language's size, not the widest one the dialog was ever shown in.
    fittext::fitLayout(this);
}

void WindowPreferences::Event_EnableMenuItems()
{
    if (MenuItem* close = appMenus().FileClose())
        close->Enabled = true;
    appMenus().CheckWindowListMenu(this);
}

void WindowPreferences::showEvent(QShowEvent* event)
{
    // The language or the settings may have changed while the dialog was hidden, so both are
    // brought up to date before it appears.
    AdjustControlsToLanguage();
    LoadSettings();
    QDialog::showEvent(event);
}

void WindowPreferences::CheckBoxUDPSetupOnStart_Action(bool checked)
{
    if (!WeAreInitializing)
        settings().gWindowUDPSetupOnStart = checked;
}

void WindowPreferences::CheckBoxIgnoreSensorEvents_Action(bool checked)
{
    if (!WeAreInitializing)
        settings().gSyntaxCS2IgnoreSensorEvents = checked;
}

void WindowPreferences::PopupMenuFuelActualPollrate_Change(int row)
{
    // Row -1 means no selection and would otherwise be stored as a period of 0.
    if (WeAreInitializing || row < 0)
        return;
    // Row 4 stores 5 seconds. The same number goes to the loco windows, since storing it alone
    // would not tell them of the change.
    settings().gSyntaxTimerLookingForCS2FuelActual = row + 1;
    loco::SetFuelPollPeriodOfAll(row + 1);
}
