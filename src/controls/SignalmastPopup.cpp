#include "controls/SignalmastPopup.h"

#include <QSignalBlocker>

#include "base/Captions.h"
#include "common/AppPhrases.h"
#include "common/Settings.h"

namespace {
const QString kTable = QStringLiteral("signalmast");
constexpr qint64 kLayoutLanguage = 2;
}   // namespace

SignalmastPopup::SignalmastPopup(QWidget* parent) : QComboBox(parent)
{
    fillRows(kLayoutLanguage);
    setCurrentIndex(-1);
}

void SignalmastPopup::Event_Open()
{
    emit Open();
    pCurrentLanguage = kLayoutLanguage;
    // The layout's rows are those of a main signal; a distant-signal popup needs its own rows
    // even while the language stays German.
    fillRows(kLayoutLanguage);
}

void SignalmastPopup::AdjustToLanguage()
{
    const qint64 language = settings().gLanguage;
    if (language == pCurrentLanguage)
        return;
    pCurrentLanguage = language;
    fillRows(language);
    if (SignalType == 0)
        setToolTip(phrases().LanguageStringHauptsignal());
    else if (SignalType == 1)
        setToolTip(phrases().LanguageStringVorsignal());
    else
        setToolTip(QString());
}

void SignalmastPopup::fillRows(qint64 language)
{
    // The owner writes the selected index into the decoder's configuration on every change;
    // putting the same index back after relabelling is no change of the user's.
    const QSignalBlocker quiet(this);
    const int selected = currentIndex();
    auto text = [language](const char* key) {
        return captions::text(kTable, QString::fromLatin1(key), language);
    };
    const QString dash = QStringLiteral("-");
    clear();
    if (SignalType == 0) {
        addItem(dash);
        addItem(text("Yard"));
    } else {
        addItem(text("NoSignal"));
        addItem(dash);
    }
    addItem(text("Block"));
    addItem(text("Entry"));
    addItem(text("Exit"));
    setCurrentIndex(selected);
}
