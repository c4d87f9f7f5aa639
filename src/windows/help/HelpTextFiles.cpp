/*
 * Looks up help texts in compiled-in files and prepares them for display. text() and hasOwn() go
 * through fileOf(), which parses a file on first request and answers from a static cache
 * afterwards. fill(), labelText() and areaText() work only on the strings they are given.
 */
#include "windows/help/HelpTextFiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace helptexts {
namespace {

const QString kLineEnd = QStringLiteral("\r\n");

const QHash<QString, QString>& fileOf(const QString& family, qint64 language)
{
    static QHash<QString, QHash<QString, QString>> cache;
    const QString path = QStringLiteral(":/help/%1/%2.txt").arg(family).arg(language);
    auto it = cache.constFind(path);
    if (it != cache.constEnd())
        return *it;
    QHash<QString, QString> entries;
    QFile file(path);
    // A language without a file of its own is the normal case, not an error.
    if (file.open(QIODevice::ReadOnly))
        entries = parse(QString::fromUtf8(file.readAll()));
    // A file that did not open is stored as an empty table, so it is tried only once per run.
    return *cache.insert(path, entries);
}

}   // namespace

QHash<QString, QString> parse(const QString& content)
{
    static const QRegularExpression header(QStringLiteral("^\\[([A-Za-z0-9_.-]+)\\]$"));
    QHash<QString, QString> entries;
    QString all = content;
    // A byte order mark would stand before the first "[", and the anchored header pattern would
    // then miss that entry.
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    QString key;
    QStringList lines;
    auto finish = [&] {
        if (key.isEmpty())
            return;
        while (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        // When a key occurs twice in a file, the first entry wins.
        if (!entries.contains(key))
            entries.insert(key, lines.join(kLineEnd));
    };
    for (QString line : all.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QRegularExpressionMatch m = header.match(line);
        if (m.hasMatch()) {
            finish();
            key = m.captured(1);
            lines.clear();
            continue;
        }
        if (!key.isEmpty())
            lines.append(line);
    }
    // No header follows the last entry, so it has to be stored here.
    finish();
    return entries;
}

QString text(const QString& family, const QString& key, qint64 language)
{
    const QHash<QString, QString>& own = fileOf(family, language);
    auto it = own.constFind(key);
    if (it != own.constEnd())
        return *it;
    // This call may insert into the cache, which can invalidate `own` and `it`; neither may be
    // used from here on. A key missing in both files gives a null string.
    return fileOf(family, 0).value(key);
}

bool hasOwn(const QString& family, const QString& key, qint64 language)
{
    return fileOf(family, language).contains(key);
}

QString fill(const QString& templ, const QHash<QString, QString>& values)
{
    QString out;
    out.reserve(templ.size() + 64);
    int i = 0;
    while (i < templ.size()) {
        const int open = templ.indexOf(QLatin1Char('{'), i);
        if (open < 0) {
            out.append(QStringView(templ).mid(i));
            break;
        }
        const int close = templ.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0) {
            out.append(QStringView(templ).mid(i));
            break;
        }
        out.append(QStringView(templ).mid(i, open - i));
        const QString name = templ.mid(open + 1, close - open - 1);
        auto v = values.constFind(name);
        if (v != values.constEnd()) {
            out.append(*v);
            i = close + 1;
        } else {
            // Only the brace is copied, and the search resumes right behind it, so a stray brace
            // can't swallow a real placeholder: with cmd = "Ctrl", "a {x {cmd}" becomes "a {x
            // Ctrl".
            out.append(QLatin1Char('{'));
            i = open + 1;
        }
    }
    return out;
}

QString labelText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            // Pairs are taken from the left: "&&&File" gives "&File", the first two making one "&"
            // and the third being dropped.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                out.append(c);
                ++i;
            }
            continue;
        }
        out.append(c);
    }
    return areaText(out);
}

QString areaText(const QString& text)
{
    QString out = text;
    // The pairs must go first; otherwise the CR of each pair would become a line break of its own.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

}   // namespace helptexts
