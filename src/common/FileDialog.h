#pragma once
#include <QFileDialog>

// Every file dialog of the program: Qt's own dialog, its labels and buttons in Qt's translation of
// the language in force, beside the program's own titles, prompts and file types. Qt gives the
// dialog a size of its own, whatever those texts are: as the dialog comes up it grows until every
// file type it offers shows whole in the type list and the name field has room for a path (see
// missingWidth). It stays on its screen: where that is too narrow, the prompt in front of the name
// field breaks into lines first. A system dialog, where Qt uses one, is left as the system makes
// it.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The file the user chose to open, in a dialog titled `title` that opens in `startFolder`
    // (where the user last was when it is empty) and offers the types of `filter` ("a (*.x);;b
    // (*)"); "" when the user cancels.
    static QString askForFile(QWidget* parent, const QString& title, const QString& startFolder,
                              const QString& filter);
    // The folder the user chose, or "" when the user cancels.
    static QString askForFolder(QWidget* parent, const QString& title, const QString& startFolder);

    // How much wider `dialog`, as its layout places its widgets now, needs to be: for the widest
    // entry of its type list to show whole, and for its name field to hold kNameFieldCharacters
    // characters. 0 when nothing lacks room; also 0 for a dialog without Qt's widgets.
    static int missingWidth(const QFileDialog& dialog);
    // A line edit shows 17 characters where Qt has its way; a full path needs far more.
    static constexpr int kNameFieldCharacters = 64;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool fitted_ = false;
};
