#include "common/SaveAsDialog.h"

#include <QFileDialog>
#include <QLabel>

#include "common/AppPhrases.h"
#include "common/FileTypes.h"

namespace saveas {

QString AskForPath(QWidget* parent, const QString& prefix, const QString& fileTypes, const QString& startFolder,
                   const QString& suggestedName, const QString& defaultSuffix)
{
    auto& a = phrases();
    QFileDialog dialog(parent, prefix + a.LanguageStringTitleDatenSichernUnterNeuemNamen());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A system dialog has no room for a prompt; this one shows it in front of the name field.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::FileName, prefix + a.LanguageStringTextDatenSichernUnterNeuemNamen());
    // The prompt is far longer than the "File name:" the dialog is laid out for, and its column
    // would squeeze the name field and the type list; the dialog grows by the difference.
    if (const auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"))) {
        const int extra = label->sizeHint().width() - label->fontMetrics().horizontalAdvance(QStringLiteral("File name:"));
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
