#pragma once
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

// The program's modal question: a text and up to three buttons (yes, no, cancel). The no button
// is left out when it has no caption.
class WindowYesNoCancel : public QDialog {
    Q_OBJECT
public:
    // Withdrawn: the program took the question back because its ground had gone (what it asked
    // about changed while it was open); the user answered nothing.
    enum Answer { Cancel = 0, Yes = 1, No = 2, Withdrawn = 3 };

    explicit WindowYesNoCancel(QWidget* parent = nullptr);

    void Setup(const QString& text, const QString& yesCaption, const QString& noCaption,
               const QString& cancelCaption);
    // Shows the dialog modal and returns the answer; closing it counts as Cancel.
    int Ask();
    // Ends an open question with the answer Withdrawn.
    void Withdraw();

    QString Text() const;
    QString YesCaption() const;
    QString NoCaption() const;
    QString CancelCaption() const;

    // When set, Ask() returns its answer instead of showing the dialog (tests, scripted runs).
    static std::function<int(const WindowYesNoCancel&)> answerHook;

private:
    QLabel* m_text;
    QPushButton* m_yes;
    QPushButton* m_no;
    QPushButton* m_cancel;
};
