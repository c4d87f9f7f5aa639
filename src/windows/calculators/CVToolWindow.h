#pragma once
#include <QDialog>
#include <QRect>

class QLabel;
class QLineEdit;
class QPushButton;

// Common frame of the small calculator windows: a fixed-size, non-modal tool window that closes
// with Ctrl+W or the File menu's Close, deletes itself when closed (the next opening starts
// afresh) and relabels itself in the current language each time it becomes active and whenever
// the language changes.
class CVToolWindow : public QDialog {
    Q_OBJECT
public:
    virtual void AdjustToLanguage() = 0;
    // AdjustToLanguage, then the controls and the window grow where a caption needs it.
    void Relabel();
    // Relabels the window and gives the File menu's Close its plain caption.
    virtual void Event_Activate();
    virtual void Event_EnableMenuItems();
    virtual void Event_Open() {}
    // The File menu's Close while the window is in front; the command counts as handled.
    virtual bool _FileClose_Action();
    // Relabels the window, then shows it in front of the others.
    void ShowInFront();

protected:
    CVToolWindow(int width, int height);
    bool event(QEvent* e) override;
    void AddMenuHandlers();

    // Controls placed as laid out; the object name is the control's name.
    QLabel* addLabel(const char* name, const QString& text, QRect geometry, int points);
    QLineEdit* addField(const char* name, QRect geometry);
    QPushButton* addButton(const char* name, const QString& text, QRect geometry, int points = 0);
};
