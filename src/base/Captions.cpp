#include "base/Captions.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QtDebug>

#include "base/BaseSettings.h"

namespace {

// One cell as stored after unescaping: the text, or "no text of its own" (the marker cell).
struct Cell {
    QString text;
    bool fallsBack = false;
};

struct Table {
    QHash<qint64, int> columnOfLanguage;   // language id -> index into a row's cells
    int englishColumn = -1;
    QHash<QString, QVector<Cell>> rows;
};

const QString kMarker = QStringLiteral("\\-");

Cell unescape(const QString& raw)
{
    Cell cell;
    if (raw == kMarker) {
        cell.fallsBack = true;
        return cell;
    }
    if (!raw.contains(QLatin1Char('\\'))) {
        cell.text = raw;
        return cell;
    }
    QString out;
    out.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('\\') || i + 1 == raw.size()) {
            out.append(c);
            continue;
        }
        const QChar next = raw.at(i + 1);
        switch (next.unicode()) {
        case 'n': out.append(QLatin1Char('\n')); ++i; break;
        case 'r': out.append(QLatin1Char('\r')); ++i; break;
        case 't': out.append(QLatin1Char('\t')); ++i; break;
        case '\\': out.append(QLatin1Char('\\')); ++i; break;
        default: out.append(c); break;   // an unknown escape stays as written
        }
    }
    cell.text = out;
    return cell;
}

Table parse(const QString& name, const QByteArray& bytes)
{
    Table table;
    QString all = QString::fromUtf8(bytes);
    if (all.startsWith(QChar(0xFEFF)))
        all.remove(0, 1);
    const QStringList lines = all.split(QLatin1Char('\n'));
    bool headerSeen = false;
    int lineNo = 0;
    for (QString line : lines) {
        ++lineNo;
        // Real carriage returns inside texts are written as "\r", so a raw one is a line ending.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (!headerSeen) {
            headerSeen = true;
            if (fields.first() != QLatin1String("key"))
                qWarning("caption table %s: first row does not start with \"key\"", qPrintable(name));
            for (int i = 1; i < fields.size(); ++i) {
                bool ok = false;
                const qint64 id = fields.at(i).trimmed().toLongLong(&ok);
                if (!ok || table.columnOfLanguage.contains(id)) {
                    qWarning("caption table %s: column %d has a bad or repeated language id", qPrintable(name), i);
                    continue;
                }
                table.columnOfLanguage.insert(id, i - 1);
            }
            table.englishColumn = table.columnOfLanguage.value(0, -1);
            continue;
        }
        const QString& key = fields.first();
        if (table.rows.contains(key)) {
            qWarning("caption table %s line %d: key \"%s\" repeated, first one kept", qPrintable(name), lineNo,
                     qPrintable(key));
            continue;
        }
        QVector<Cell> cells;
        cells.reserve(fields.size() - 1);
        for (int i = 1; i < fields.size(); ++i)
            cells.append(unescape(fields.at(i)));
        table.rows.insert(key, cells);
    }
    return table;
}

const Table& load(const QString& name)
{
    static QHash<QString, Table> cache;
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    Table table;
    QFile file(QStringLiteral(":/captions/%1.tsv").arg(name));
    if (file.open(QIODevice::ReadOnly))
        table = parse(name, file.readAll());
    else
        qWarning("caption table %s is missing", qPrintable(name));
    // A missing table is remembered as empty, so it is reported once and costs nothing later.
    return *cache.insert(name, table);
}

// A key no table row has is a slip in the code or in a table; it is reported once, not at every
// relabelling.
void warnMissingKey(const QString& table, const QString& key)
{
    static QSet<QString> reported;
    const QString id = table + QLatin1Char('/') + key;
    if (reported.contains(id) || load(table).rows.isEmpty())
        return;
    reported.insert(id);
    qWarning("caption table %s: no key \"%s\"", qPrintable(table), qPrintable(key));
}

const Cell* cellAt(const QVector<Cell>& cells, int column)
{
    if (column < 0 || column >= cells.size())
        return nullptr;
    return &cells.at(column);
}

}   // namespace

namespace captions {

QString text(const QString& table, const QString& key, qint64 language)
{
    const Table& t = load(table);
    auto row = t.rows.constFind(key);
    if (row == t.rows.constEnd()) {
        warnMissingKey(table, key);
        return QString();
    }
    const int column = t.columnOfLanguage.value(language, -1);
    if (column >= 0) {
        const Cell* cell = cellAt(*row, column);
        if (!cell)
            return QString();
        if (!cell->fallsBack)
            return cell->text;
    }
    const Cell* english = cellAt(*row, t.englishColumn);
    return english && !english->fallsBack ? english->text : QString();
}

QString text(const QString& table, const QString& key)
{
    return text(table, key, baseSettings().gLanguage);
}

QString textNoFallback(const QString& table, const QString& key, qint64 language)
{
    const Table& t = load(table);
    auto row = t.rows.constFind(key);
    // Keys asked here come from station files as often as from the code (the keyword dictionary),
    // so a key the table lacks is an ordinary answer, not a slip worth a warning.
    if (row == t.rows.constEnd())
        return QString();
    const Cell* cell = cellAt(*row, t.columnOfLanguage.value(language, -1));
    return cell && !cell->fallsBack ? cell->text : QString();
}

bool has(const QString& table, const QString& key)
{
    return load(table).rows.contains(key);
}

}   // namespace captions
