#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// Everything the general help window shows in one language, built afresh on every call, so that
// no text can grow from one relabelling to the next. Multi-line texts use CR LF.
struct WindowHelpTexts {
    QString title;
    std::array<QString, 6> tabs;
    std::array<QString, 6> taskEdit;     // page 0
    std::array<QString, 9> terrEdit;     // page 1
    std::array<QString, 6> terrUpload;   // page 2
    QString repack;                      // page 3
    QString sending;                     // page 4
    QString news;                        // page 5
};

namespace helpwindow {
// The tab of each subject, as the openers select them.
enum Tab { TabWhatToEdit = 0, TabUsingEditor = 1, TabUploading = 2, TabRepacking = 3, TabSending = 4, TabNews = 5 };

// The language whose own text set the help window shows: French, German, Italian, Dutch, Spanish
// and Portuguese have their own; every other language id reads the English set (0).
qint64 TextSetLanguage(qint64 language);

// The version labels, oldest first, and the news of each in `language` (English where the
// language has no news of its own).
QStringList VersionLabels();
QStringList NewsTexts(qint64 language);
// Newest first: each label on a line of its own, its news on the next, then an empty line.
QString ComposeNews(const QStringList& labels, const QStringList& texts);

// The sending tab explains the direct sender, which stands above the help windows and hands its
// text over here when it is installed; until then the tab is empty.
void SetSendingTextSource(std::function<QString(qint64 language)> source);

// All texts in the current language, reading the menu captions, the program's short name, the
// phrases and the column headings as they are at this moment.
WindowHelpTexts AssembleTexts();
}
