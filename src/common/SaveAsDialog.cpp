#include "common/SaveAsDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FileFailures.h"
#include "common/FileTypes.h"
#include "platform/WholeFile.h"

namespace saveas {

namespace {
// Looks at the chosen place before the dialog closes: one that may not be written is told while
// the dialog stays open for another choice, and only one that may be is asked about replacing.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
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
    // The toolkit's own label, in the toolkit's language, is what the dialog is laid out for.
    const QString standardLabel = dialog.labelText(QFileDialog::FileName);
    dialog.setLabelText(QFileDialog::FileName, prefix + a.LanguageStringTextDatenSichernUnterNeuemNamen());
    // The prompt is far longer than the "File name:" the dialog is laid out for, and its column
    // would squeeze the name field and the type list; the dialog grows by the difference.
    if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))) {
        const int extra = label->sizeHint().width() - label->fontMetrics().horizontalAdvance(standardLabel);
        if (extra > 0)
            dialog.resize(dialog.width() + extra, dialog.height());
    }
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
