#pragma once
#include <QComboBox>

// The signal types a signal decoder's main or distant mast can take. The selected row index is
// the mast-type byte the owner stores, so relabelling must keep the index and must not look
// like a user's choice.
class SignalmastPopup : public QComboBox {
    Q_OBJECT
public:
    explicit SignalmastPopup(QWidget* parent = nullptr);

    qint64 SignalType = 0;          // 0 main signal, anything else distant signal
    qint64 pCurrentLanguage = 2;    // the language the rows are in now

    // Lets the owner set SignalType, then shows German rows for that type (the language the
    // layout starts in) without touching the selection.
    virtual void Event_Open();
    // Relabels rows and help tag when the program's language differs from the rows' language.
    virtual void AdjustToLanguage();

signals:
    void Open();

private:
    void fillRows(qint64 language);
};
