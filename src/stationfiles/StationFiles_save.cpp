#include "stationfiles/StationFiles.h"

#include <QDir>
#include <QFileInfo>

#include "base/Captions.h"
#include "channels/ActiveChannel.h"
#include "common/AppHelpers.h"
#include "common/AppPhrases.h"
#include "common/FileFailures.h"
#include "common/SaveAsDialog.h"
#include "common/Settings.h"
#include "platform/TickClock.h"
#include "stationformat/StationFileSaver.h"
#include "stationformat/StationFileWriter.h"
#include "stationformat/StationTable.h"
#include "stationformat/StationText.h"

bool StationFiles::gmWriteLine(QIODevice* stream, qint64 mode, const QString& text)
{
    return stationtext::gmWriteLine(stream, mode, text);
}

void StationFiles::SaveAsAktion(StationTable& table, QWidget* parent)
{
    // The dialog runs events: a file received meanwhile can refill the table, unasked when it
    // had no edits, or after the user answered Replace. What is saved is the table the user chose
    // Save As for, edits and all; a table that holds another file by then is left as that file,
    // not given the new path or a saved mark it has nothing to do with.
    const StationTable chosenTable = table;  // shares its rows until one of the two changes
    const bool cv = stationsaver::IsCVFileName(settings(), table.thisFileName);
    const QString filter = cv ? QStringLiteral("special/CV;special/CS2;any file")
                              : QStringLiteral("special/CS2;special/CV;any file");
    const QString suggested = stationsaver::CleanBaseName(table.thisFileName);
    const QString extension =
        (cv ? settings().gMetaFileTypeExtensionCV : settings().gMetaFileTypeExtensionCS2).toLower();
    QString chosen = saveAsDialogHook
                         ? saveAsDialogHook(suggested, filter)
                         : saveas::AskForPath(parent, QString(), filter, DialogStartFolder(), suggested, extension.mid(1));
    if (chosen.isEmpty())
        return;
    // A name typed without an extension gets the one the program opens files by. The dialog
    // asked only about the name as typed, so replacing a file under the longer name is asked here,
    // once the place is known to be one that may be written.
    bool askToReplace = false;
    if (QFileInfo(chosen).suffix().isEmpty() && !QFileInfo(chosen).isDir()) {
        if (chosen.endsWith(QLatin1Char('.')))
            chosen.chop(1);
        chosen += extension;
        askToReplace = true;
    }
    const QFileInfo info(chosen);
    if (info.isDir())
        return;
    if (info.exists()) {
        if (!saveas::MayWrite(chosen, false))
            return;
        if (askToReplace
            && !helpers().YesCancelSheet(filefailures::ReplaceQuestion(chosen), filefailures::ReplaceCaption(), parent))
            return;
    }
    stationsaver::SaveFailure failure;
    // Save As replaces whatever the user chose; the old content there was not this table's.
    if (!stationsaver::WriteTableToPath(settings(), chosenTable, chosen, false, &failure)) {
        helpers().ErrorMsgBox(filefailures::NotSaved(failure));
        return;
    }
    if (table.fileGeneration == chosenTable.fileGeneration) {
        table.MarkChanged(false);
        table.thisAbsolutePath = QDir::toNativeSeparators(info.absoluteFilePath());
    }
    NoteFileFolder(chosen);
}

void StationFiles::SaveAktion(StationTable& table, QWidget* parent)
{
    if (!table.thisAbsolutePath.isEmpty()) {
        const QFileInfo info(table.thisAbsolutePath);
        const wholefile::Failure why =
            info.exists() ? wholefile::WhyNotWritable(table.thisAbsolutePath) : wholefile::Failure();
        if (info.isDir() || why.reason != wholefile::Reason::None) {
            if (!info.isDir())
                helpers().ErrorMsgBox(filefailures::CannotWrite(table.thisAbsolutePath, why, true));
            table.thisAbsolutePath.clear();
        }
    }
    if (table.thisAbsolutePath.isEmpty()) {
        SaveAsAktion(table, parent);
        return;
    }
    stationsaver::SaveFailure failure;
    if (!stationsaver::WriteTableToPath(settings(), table, table.thisAbsolutePath, settings().gCreateBackupsWhenSaving,
                                        &failure)) {
        helpers().ErrorMsgBox(filefailures::NotSaved(failure));
        return;
    }
    table.MarkChanged(false);
    NoteFileFolder(table.thisAbsolutePath);
    const QString notice = filefailures::SavedWithNotice(table.thisAbsolutePath, failure.cause);
    if (!notice.isEmpty())
        helpers().ShowMessage(notice);
}

bool StationFiles::Upload60213Entries(std::weak_ptr<StationTable> weak, QString fileType,
                                      const std::function<void(quint64 entry, const QString& name)>& recorded)
{
    // Every frame of an entry is followed by a pause with events running, in which the user can
    // click, delete or sort rows, close the window and discard the table, or a received file can
    // refill it. So the upload works from the table as it stood when it was pressed: it sends the
    // entries selected then, each as it was then, and finds each sent entry again by its id to
    // record the name it was sent under, wherever the entry stands by then. An entry deleted
    // meanwhile, or a table that holds another file by then, gets no record. Only a weak
    // reference is kept across a send, and the upload ends as soon as the table is gone.
    std::shared_ptr<StationTable> table = weak.lock();
    if (!table)
        return false;
    const StationTable chosen = *table;  // shares its rows until one of the two changes
    const quint64 generation = table->fileGeneration;
    table.reset();
    qint64 tried = 0;
    QStringList notSent;
    for (int r = 0; r < chosen.RowCount(); ++r) {
        if (!chosen.rows.at(r).selected)
            continue;
        const QString name = chosen.GetActualSelectedName(r);
        if (name.isEmpty()) {
            helpers().ErrorMsgBox(phrases().LanguageStringCannotUploadEmptyNames() + QStringLiteral("   (")
                                  + QString::number(r) + QLatin1Char(')'));
            if (weak.expired())
                return false;
            continue;
        }
        ++tried;
        // The channel is chosen afresh for each entry (the protocol may be switched meanwhile),
        // and the entry goes with that channel's own code, not the one the table was opened with.
        const QByteArray text = stationwriter::Save60213Entry(settings(), chosen, r, fileType);
        const bool sent = !text.isEmpty()
                          && channels::activeChannel().Medium(channels::Family::EntryUpload) != channels::ChannelKind::None
                          && channels::activeChannel().EntryUpload(channels::Family::EntryUpload, fileType, text,
                                                                   channels::kOwnSyntax);
        table = weak.lock();
        if (!table)
            return false;
        // Only a sent entry has the station know it by its new name; the others keep the name the
        // station still has, so that the next upload renames it.
        if (!sent) {
            notSent << name;
            table.reset();
            if (TickClock::quitting())
                return false;
            continue;
        }
        const quint64 entry = chosen.rows.at(r).entryId;
        const bool sameFile = table->fileGeneration == generation;
        if (sameFile)
            table->SetActualSelectedVorName(table->RowOfEntry(entry), name);
        table.reset();
        if (sameFile && recorded)
            recorded(entry, name);
        if (TickClock::quitting())
            return false;
    }
    if (!notSent.isEmpty()) {
        // Hundreds of names would make a box taller than the screen, its button out of reach.
        constexpr qsizetype kMostNamed = 10;
        QString named = notSent.mid(0, kMostNamed).join(QStringLiteral(", "));
        if (notSent.size() > kMostNamed)
            named = captions::text(QStringLiteral("files"), QStringLiteral("EntriesNotSentMore"))
                        .arg(named, QString::number(notSent.size() - kMostNamed));
        helpers().ErrorMsgBox(captions::text(QStringLiteral("files"), QStringLiteral("EntriesNotSent"))
                                  .arg(notSent.size())
                                  .arg(tried)
                                  .arg(named));
        if (weak.expired())
            return false;
    }
    return true;
}
