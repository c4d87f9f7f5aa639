#include "common/SaveAsDialog.h"

#include <QFileInfo>

#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FileDialog.h"
#include "common/FileFailures.h"
#include "common/FileTypes.h"
#include "platform/WholeFile.h"

namespace saveas {

namespace {
// Looks at the chosen place before the dialog closes: one that may not be written is told while
// the dialog stays open for another choice, and only one that may be is asked about replacing.
class SaveDialog : public FileDialog {
public:
    using FileDialog::FileDialog;
    void accept() override
    {
        // The name as it will be saved, its default suffix added.
        const QString chosen = selectedFiles().value(0);
        if (!chosen.isEmpty() && !QFileInfo(chosen).isDir() && !MayReplace(this, chosen))
            return;
        QFileDialog::accept();
    }
};
} // namespace

bool MayWrite(const QString& path, bool choosingAnother)
{
    const wholefile::Failure why = wholefile::WhyNotWritable(path);
    if (why.reason == wholefile::Reason::None)
        return true;
    helpers().ErrorMsgBox(filefailures::CannotWrite(path, why, choosingAnother));
    return false;
}

bool MayReplace(QWidget* parent, const QString& path)
{
    if (!MayWrite(path, true))
        return false;
    return !QFileInfo::exists(path)
           || helpers().YesCancelSheet(filefailures::ReplaceQuestion(path), filefailures::ReplaceCaption(), parent);
}

QString AskForPath(QWidget* parent, const QString& prefix, const QString& fileTypes, const QString& startFolder,
                   const QString& suggestedName, const QString& defaultSuffix)
{
    auto& a = phrases();
    SaveDialog dialog(parent, prefix + a.LanguageStringTitleDatenSichernUnterNeuemNamen());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The question comes from MayReplace, in the user's language and after the place was checked.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A system dialog has no room for a prompt; this one shows it in front of the name field.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The prompt is far longer than Qt's "File name:"; the dialog makes room for it as it comes up.
    dialog.setLabelText(QFileDialog::FileName, prefix + a.LanguageStringTextDatenSichernUnterNeuemNamen());
    dialog.setNameFilters(FileTypes::dialogFilter(fileTypes).split(QStringLiteral(";;")));
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

}
