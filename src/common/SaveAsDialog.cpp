#include "common/SaveAsDialog.h"

#include <QFileDialog>

#include "common/AppPhrases.h"
#include "common/FileTypes.h"

namespace saveas {

QString AskForPath(QWidget* parent, const QString& prefix, const QString& fileTypes, const QString& startFolder,
                   const QString& suggestedName)
{
    auto& a = phrases();
    QFileDialog dialog(parent, prefix + a.LanguageStringTitleDatenSichernUnterNeuemNamen());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A system dialog has no room for a prompt; this one shows it in front of the name field.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::FileName, prefix + a.LanguageStringTextDatenSichernUnterNeuemNamen());
    dialog.setNameFilters(FileTypes::dialogFilter(fileTypes).split(QStringLiteral(";;")));
    if (!startFolder.isEmpty())
        dialog.setDirectory(startFolder);
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

}
