/*
 * Composes every text of the help window from keyed entries, menu captions, phrases and settings.
 * AssembleTexts does the whole job in one pass and returns a fresh value. The only state kept here
 * is the function that supplies the sending text, which has to be set before a call for that tab
 * to have content.
 */
#include "windows/help/WindowHelpTexts.h"

#include "common/AppPhrases.h"
#include "common/Settings.h"
#include "menus/AppMenuBar.h"
#include "menus/MenuItem.h"
#include "windows/help/HelpTextFiles.h"

namespace helpwindow {
namespace {

const QString kFamily = QStringLiteral("general");
// Used both to split the version entry and to join the news, so the labels in that entry must be
// separated by CR LF; with bare line feeds they would read as one label.
const QString kLineEnd = QStringLiteral("\r\n");

QString entry(const QString& key, qint64 language)
{
    return helptexts::text(kFamily, key, language);
}

// Returned by reference so that the setter and AssembleTexts work on the same function object,
// which is created on first use.
std::function<QString(qint64)>& sendingTextSource()
{
    static std::function<QString(qint64)> source;
    return source;
}

// A menu bar without the item reads as an empty caption rather than stopping the relabelling.
QString captionOf(const MenuItem* item)
{
    return item ? item->Text : QString();
}

}   // namespace

// Texts already assembled keep their old sending text until the next AssembleTexts.
void SetSendingTextSource(std::function<QString(qint64 language)> source)
{
    sendingTextSource() = std::move(source);
}

// Ids 5 and 7 give 0, for example. Mapping a result again changes nothing, so callers may pass
// either a raw id or a mapped one.
qint64 TextSetLanguage(qint64 language)
{
    switch (language) {
    case 1: case 2: case 3: case 4: case 6: case 8:
        return language;
    default:
        return 0;
    }
}

// Labels are read from set 0 whatever the language. Empty parts are skipped so that a final line
// end adds no extra version.
QStringList VersionLabels()
{
    return entry(QStringLiteral("Versions"), 0).split(kLineEnd, Qt::SkipEmptyParts);
}

// News entries are numbered by the position of their label: News0 belongs to the first one. A new
// label therefore goes at the end, or the later entries need new numbers.
QStringList NewsTexts(qint64 language)
{
    const qint64 set = TextSetLanguage(language);
    QStringList texts;
    const int count = int(VersionLabels().size());
    for (int i = 0; i < count; ++i)
        texts.append(entry(QStringLiteral("News%1").arg(i), set));
    return texts;
}

// A label without a text gets an empty line, because value() returns an empty string past the end
// of the list.
QString ComposeNews(const QStringList& labels, const QStringList& texts)
{
    QString out;
    for (int i = int(labels.size()) - 1; i >= 0; --i)
        out += labels.at(i) + kLineEnd + texts.value(i) + kLineEnd + kLineEnd;
    return out;
}

WindowHelpTexts AssembleTexts()
{
    auto& a = phrases();
    const qint64 language = settings().gLanguage;
    const qint64 set = TextSetLanguage(language);
    WindowHelpTexts t;

    t.title = settings().gAppName + QLatin1Char(' ') + captionOf(appMenus().HelpMenu());
    QString news = captionOf(appMenus().HelpMenuGeneralNews());
    // Counts on three separate dots at the end of the caption; an empty caption stays empty.
    news.chop(3);   // the item's trailing dots
    t.tabs = {entry(QStringLiteral("Tab0"), set), entry(QStringLiteral("Tab1"), set),
              a.LanguageStringUpload(),
              QStringLiteral("Repacking TGZ"),
              a.LanguageStringSending(), news};

    const QHash<QString, QString> values{
        {QStringLiteral("appname"), settings().gAppName},
        {QStringLiteral("EditMenu"), captionOf(appMenus().EditMenu())},
        {QStringLiteral("EditUndo"), captionOf(appMenus().EditUndo())},
        {QStringLiteral("seite"), a.DictionaryTranslation(QStringLiteral("seite"), language)},
        {QStringLiteral("Seiten-ID"), a.DictionaryTranslation(QStringLiteral("Seiten-ID"), language)},
        {QStringLiteral("X"), a.DictionaryTranslation(QStringLiteral("X"), language)},
        {QStringLiteral("Y"), a.DictionaryTranslation(QStringLiteral("Y"), language)},
    };
    // Only entries read through this get their names filled in; the tab titles and the repacking
    // text are taken as they stand.
    auto slot = [&](const QString& key) { return helptexts::fill(entry(key, set), values); };

    for (int i = 0; i < 9; ++i)
        t.terrEdit[i] = slot(QStringLiteral("TerrEdit%1").arg(i));
    for (int i = 0; i < 5; ++i)
        t.terrUpload[i] = slot(QStringLiteral("TerrUpload%1").arg(i));
    // Has to follow the loop, which assigns this slot and would overwrite the addition.
    t.terrUpload[1] += QLatin1Char(' ') + a.LanguageStringRequiresZLIB();
    t.terrUpload[5] = a.LanguageStringCheckFirewallLongText();
    t.taskEdit = {slot(QStringLiteral("TaskEdit0")), slot(QStringLiteral("TaskEdit1")),
                  QStringLiteral("gleisbild.cs2"), slot(QStringLiteral("TaskEdit3")),
                  QStringLiteral("prefs.cs2"), slot(QStringLiteral("TaskEdit5"))};

    t.repack = entry(QStringLiteral("Repack"), set);
    t.news = ComposeNews(VersionLabels(), NewsTexts(language));
    // Calling an empty std::function throws, so the text stays empty until a source is set.
    if (sendingTextSource())
        t.sending = sendingTextSource()(language);
    return t;
}

}   // namespace helpwindow
