#include "common/PreferencesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <variant>

#include "common/AppSettings.h"
#include "platform/WholeFile.h"

namespace PreferencesFile {
namespace {

using IntMember = qint64 AppSettings::*;
using BoolMember = bool AppSettings::*;
using TextMember = QString AppSettings::*;

struct Binding {
    const char* key;
    std::variant<IntMember, BoolMember, TextMember> member;
};

// Every plain setting the file keeps, in the order it is written. Keys are part of the file
// format: never rename one.
const Binding kBindings[] = {
    {"Language", &AppSettings::gLanguage},
    // interface
    {"Device", &AppSettings::gDevice},
    {"EthernetProtocol", &AppSettings::gEthernetProtocol},
    {"EthernetAddr", &AppSettings::gEthernetAddr},
    {"EthernetCard", &AppSettings::gEthernetCard},
    {"EthernetPort", &AppSettings::gEthernetPort},
    {"EthernetTryToStartup", &AppSettings::gEthernetTryToStartup},
    {"BroadcastPortOut", &AppSettings::gBroadcastPortOut},
    {"BroadcastPortIn", &AppSettings::gBroadcastPortIn},
    {"BroadcastUsePortOut", &AppSettings::gBroadcastUsePortOut},
    {"BroadcastUsePortIn", &AppSettings::gBroadcastUsePortIn},
    {"BroadCastAcceptInAtPortOut", &AppSettings::gBroadCastAcceptInAtPortOut},
    {"BroadCastAcceptInAtPortIn", &AppSettings::gBroadCastAcceptInAtPortIn},
    {"BroadCastAcceptInFromAll", &AppSettings::gBroadCastAcceptInFromAll},
    {"BroadCastAcceptInFromRemote", &AppSettings::gBroadCastAcceptInFromRemote},
    {"BroadCastAcceptInFrom255", &AppSettings::gBroadCastAcceptInFrom255},
    {"BroadCastAcceptInFromLocal", &AppSettings::gBroadCastAcceptInFromLocal},
    {"BroadcastAcceptPingCommand", &AppSettings::gBroadcastAcceptPing},
    {"BroadcastSendAutomaticCS2Ping", &AppSettings::gSyntaxSendAutomaticCS2Ping},
    {"BroadcastTimerLookingForCS2Abfragekanaele", &AppSettings::gSyntaxTimerLookingForCS2Abfragekanaele},
    {"BroadcastTimerLookingForCS2FuelActual", &AppSettings::gSyntaxTimerLookingForCS2FuelActual},
    {"EthernetSyntaxCS2AutomaticBootAfterInit", &AppSettings::gSyntaxCS2AutomaticBootAfterInit},
    {"EthernetSyntaxCS2LastGleisprotFreischalten", &AppSettings::gSyntaxCS2LastGleisProtokolleFreischalten},
    {"SyntaxCS2IgnoreSensorEvents", &AppSettings::gSyntaxCS2IgnoreSensorEvents},
    {"WindowUDPSetupOnStart", &AppSettings::gWindowUDPSetupOnStart},
    // serial adapter
    {"ComPort", &AppSettings::gComPort},
    {"Baud", &AppSettings::gComBaud},
    {"Bits", &AppSettings::gComBits},
    {"Parity", &AppSettings::gComParity},
    {"Stop", &AppSettings::gComStop},
    {"CTS-FlowControl", &AppSettings::gComCTS},
    {"DTR-FlowControl", &AppSettings::gComDTR},
    {"ComLeaveDTROnClose", &AppSettings::gComLeaveDTROnClose},
    {"ComPortInitByBreak", &AppSettings::gComInitByBreak},
    // mfx
    {"DelayBetweenTwoM4CVReads", &AppSettings::gDelayTicksBetweenMfxCVRead},
    {"DelayTicksTimeoutMfxCVWrite", &AppSettings::gDelayTicksTimeoutMfxCVWrite},
    // station files
    {"CreateBackupsWhenSaving", &AppSettings::gCreateBackupsWhenSaving},
    {"MetaColumnPrefillWithDefaults", &AppSettings::gMetaColumnPrefillWithDefaults},
    {"MetaColumnPrefillWithExtendedDefaults", &AppSettings::gMetaColumnPrefillWithExtDefaults},
    {"MetaColumnDefaults1Lokomotive", &AppSettings::gMetaColumnDefaults1Lokomotive},
    {"MetaColumnDefaults2Lokomotive", &AppSettings::gMetaColumnDefaults2Lokomotive},
    {"MetaColumnDefaults3Lokomotive", &AppSettings::gMetaColumnDefaults3Lokomotive},
    {"MetaColumnDefaults4Lokomotive", &AppSettings::gMetaColumnDefaults4Lokomotive},
    {"MetaColumnDefaults5Lokomotive", &AppSettings::gMetaColumnDefaults5Lokomotive},
    {"MetaColumnDefaults6Lokomotive", &AppSettings::gMetaColumnDefaults6Lokomotive},
    {"MetaColumnDefaults7Lokomotive", &AppSettings::gMetaColumnDefaults7Lokomotive},
    {"MetaColumnDefaults8Lokomotive", &AppSettings::gMetaColumnDefaults8Lokomotive},
    {"MetaColumnDefaults9Lokomotive", &AppSettings::gMetaColumnDefaults9Lokomotive},
    {"MetaColumnDefaults1Gleisbild", &AppSettings::gMetaColumnDefaults1Gleisbild},
    {"MetaColumnDefaults1mfxdef", &AppSettings::gMetaColumnDefaults1mfxdef},
    // windows
    {"WindowMainWidth", &AppSettings::gWindowMainWidth},
    {"WindowMainHeight", &AppSettings::gWindowMainHeight},
    {"StopwatchWindowLeft", &AppSettings::gStoppuhrFensterX0},
    {"StopwatchWindowTop", &AppSettings::gStoppuhrFensterY0},
    {"StopwatchWindowWidth", &AppSettings::gStoppuhrFensterWidth},
    {"StopwatchWindowHeight", &AppSettings::gStoppuhrFensterHeight},
    {"StopwatchWindowListboxTextSize", &AppSettings::gStoppuhrFensterTextSize},
    {"StopwatchWindowDistance", &AppSettings::gStoppuhrFensterDistance},
    {"StopwatchWindowUnit", &AppSettings::gStoppuhrFensterUnit},
    {"StopwatchWindowScale", &AppSettings::gStoppuhrFensterScale},
    {"StopwatchWindowGKennerStart", &AppSettings::gStoppuhrFensterStartGeraetekenner},
    {"StopwatchWindowGKennerStop", &AppSettings::gStoppuhrFensterStopGeraetekenner},
    {"StopwatchWindowSensorStart", &AppSettings::gStoppuhrFensterStartSensor},
    {"StopwatchWindowSensorStop", &AppSettings::gStoppuhrFensterStopSensor},
    {"StopwatchWindowSenseModeStart", &AppSettings::gStoppuhrFensterStartSenseMode},
    {"StopwatchWindowSenseModeStop", &AppSettings::gStoppuhrFensterStopSenseMode},
    // recent files (the paths themselves follow as "RecentFile" entries)
    {"RecentMaxCount", &AppSettings::gMenuSizeRecentFiles},
    {"RecentAutoLoadOnStartup", &AppSettings::gStartupLoadLastRecent},
    {"NewsRead", &AppSettings::gNewsRead},
};

const char* const kHashKey = "BroadcastCS2Hashcode";
const char* const kVersionKey = "Version";
const char* const kRecentFileKey = "RecentFile";
const char* const kIconUseKey = "CS3IconPathsUseIt";
const char* const kIconNamesKey = "CS3IconPathsNames";
const char* const kIconPathsKey = "CS3IconPathsPaths";

std::optional<qint64> toInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Outside this range the conversion is undefined; such a value is as broken as text.
        if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18)
            return std::nullopt;
        return qint64(d);
    }
    case QMetaType::QString: {
        const QString t = v.toString().trimmed();
        bool ok = false;
        qint64 n = t.toLongLong(&ok, 10);
        if (!ok && (t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X"))))
            n = t.mid(2).toLongLong(&ok, 16);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> toBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::LongLong)
        return v.toLongLong() != 0;
    return std::nullopt;
}

// ---- reading ----------------------------------------------------------------------------------

struct Parser {
    QXmlStreamReader xml;
    bool failed = false;

    explicit Parser(QIODevice* text) : xml(text) {}

    // Next start or end element; text between elements must be blank.
    QXmlStreamReader::TokenType next()
    {
        while (!xml.atEnd()) {
            const auto t = xml.readNext();
            if (t == QXmlStreamReader::StartElement || t == QXmlStreamReader::EndElement)
                return t;
            if (t == QXmlStreamReader::Characters && !xml.isWhitespace()) {
                failed = true;
                return QXmlStreamReader::Invalid;
            }
            if (t == QXmlStreamReader::Invalid) {
                failed = true;
                return t;
            }
        }
        return QXmlStreamReader::EndDocument;
    }

    // Reads the value whose start element is current. A well-formed element with text that
    // is no number gives an invalid QVariant, which keeps the setting's default.
    QVariant value(int depth)
    {
        const QString name = xml.name().toString();
        if (depth > 32) {   // nobody nests that deep; refuse instead of recursing on and on
            failed = true;
            return {};
        }
        if (name == QLatin1String("true") || name == QLatin1String("false")) {
            const bool b = name == QLatin1String("true");
            if (next() != QXmlStreamReader::EndElement)
                failed = true;
            return b;
        }
        if (name == QLatin1String("string") || name == QLatin1String("integer")
            || name == QLatin1String("real") || name == QLatin1String("date")
            || name == QLatin1String("data")) {
            const QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (xml.hasError()) {
                failed = true;
                return {};
            }
            if (name == QLatin1String("integer")) {
                bool ok = false;
                const qint64 n = text.trimmed().toLongLong(&ok);
                return ok ? QVariant(n) : QVariant();
            }
            if (name == QLatin1String("real")) {
                bool ok = false;
                const double d = text.trimmed().toDouble(&ok);
                return ok ? QVariant(d) : QVariant();
            }
            if (name == QLatin1String("data"))
                return QByteArray::fromBase64(text.toLatin1());
            return text;
        }
        if (name == QLatin1String("array")) {
            QVariantList list;
            for (;;) {
                const auto t = next();
                if (t == QXmlStreamReader::EndElement)
                    return list;
                if (t != QXmlStreamReader::StartElement || failed) {
                    failed = true;
                    return {};
                }
                list.append(value(depth + 1));
                if (failed)
                    return {};
            }
        }
        if (name == QLatin1String("dict")) {
            // Nested dictionaries are no setting of ours; read them through to stay in step.
            QVariantMap map;
            for (;;) {
                auto t = next();
                if (t == QXmlStreamReader::EndElement)
                    return map;
                if (t != QXmlStreamReader::StartElement || xml.name() != QLatin1String("key")) {
                    failed = true;
                    return {};
                }
                const QString key = xml.readElementText();
                if (xml.hasError() || next() != QXmlStreamReader::StartElement) {
                    failed = true;
                    return {};
                }
                map.insert(key, value(depth + 1));
                if (failed)
                    return {};
            }
        }
        failed = true;
        return {};
    }
};

} // namespace

QString defaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QLatin1String(kFileName));
}

namespace {

// The text from a byte position on, read by a reader that starts there: `lead` (the dict's
// opening tag when reading resumes among the entries) stands in for everything before. Read in
// place, so that starting again costs no copy of the rest, and in pieces that start small and
// grow, so that a reader that soon meets the next damage has decoded little beyond it.
class TextFrom : public QIODevice {
public:
    TextFrom(const QByteArray& text, qsizetype from, const char* lead)
        : mText(text), mPos(from), mLead(lead), mLeadLeft(qsizetype(qstrlen(lead)))
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    qsizetype leadLength() const { return qsizetype(qstrlen(mLead)); }

protected:
    qint64 readData(char* data, qint64 max) override
    {
        qint64 n = 0;
        for (; n < max && mLeadLeft > 0; --mLeadLeft)
            data[n++] = mLead[leadLength() - mLeadLeft];
        const qint64 rest = std::min<qint64>({max - n, mPiece, qint64(mText.size() - mPos)});
        memcpy(data + n, mText.constData() + mPos, size_t(rest));
        mPos += rest;
        mPiece = qMin<qint64>(mPiece * 2, 1 << 20);
        return n + rest;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray& mText;
    qsizetype mPos;
    const char* mLead;
    qsizetype mLeadLeft;
    qint64 mPiece = 256;
};

// The length of the well-formed UTF-8 sequence at `i`, or 0 when there is none.
int utf8Length(const QByteArray& t, qsizetype i)
{
    const auto at = [&](qsizetype k) { return k < t.size() ? uchar(t.at(k)) : 0; };
    const auto cont = [&](qsizetype k, uchar lo = 0x80, uchar hi = 0xBF) { return at(k) >= lo && at(k) <= hi; };
    const uchar c = at(i);
    if (c < 0x80)
        return 1;
    if (c >= 0xC2 && c <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        const uchar lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        const uchar lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        return cont(i + 1, lo, hi) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

// A byte that is no UTF-8 is almost always a Latin-1 letter written by another program (a path
// with an umlaut): it is read as that letter rather than lose the document from there on.
// Nothing is copied when the text is sound.
bool repairEncoding(QByteArray& text)
{
    qsizetype i = 0;
    for (int n = 0; i < text.size() && (n = utf8Length(text, i)) > 0;)
        i += n;
    if (i == text.size())
        return false;
    QByteArray out = text.left(i);
    out.reserve(text.size() + 64);
    while (i < text.size()) {
        const int n = utf8Length(text, i);
        if (n > 0) {
            out.append(text.constData() + i, n);
            i += n;
        } else {
            const uchar c = uchar(text.at(i++));
            out.append(char(0xC0 | (c >> 6)));
            out.append(char(0x80 | (c & 0x3F)));
        }
    }
    text = out;
    return true;
}

// The byte position that lies `units` UTF-16 units of decoded text after `from`, in sound UTF-8.
qsizetype bytePosition(const QByteArray& t, qsizetype from, qint64 units)
{
    qsizetype i = from;
    while (units > 0 && i < t.size()) {
        const int n = qMax(1, utf8Length(t, i));
        units -= n == 4 ? 2 : 1;
        i += n;
    }
    return i;
}

// Reads entries until the dict ends: true at its end, false at an error. `entryAt` is the
// reader's position just inside the key of the entry being read, -1 between entries.
bool readEntries(Parser& p, const std::function<bool(const QString&)>& wanted, QVector<Entry>& into, qint64* entryAt)
{
    for (;;) {
        *entryAt = -1;
        const auto t = p.next();
        if (p.failed || t == QXmlStreamReader::EndDocument)
            return false;
        if (t == QXmlStreamReader::EndElement)
            return true;
        if (t != QXmlStreamReader::StartElement || p.xml.name() != QLatin1String("key"))
            return false;
        *entryAt = p.xml.characterOffset();
        Entry e;
        e.key = p.xml.readElementText();
        if (p.xml.hasError() || p.next() != QXmlStreamReader::StartElement)
            return false;
        if (wanted && !wanted(e.key)) {
            // Kept by nobody: passed over without building its value.
            p.xml.skipCurrentElement();
            if (p.xml.hasError())
                return false;
            continue;
        }
        e.value = p.value(0);
        if (p.failed)
            return false;
        into.append(e);
    }
}

// Where reading starts again after an error: at the last key that begins at or after `after`
// (past the key of the entry that broke) and before the error, or else at the first key after the
// error; -1 when no key follows. Only the part between the two is searched backwards, so that
// each search costs no more than the reading before it.
qsizetype resumeAt(const QByteArray& t, qsizetype after, qsizetype errorAt)
{
    static const QByteArray key("<key>");
    if (after < errorAt) {
        const QByteArrayView between(t.constData() + after, qMin(t.size(), errorAt + key.size()) - after);
        const qsizetype last = between.lastIndexOf(key);
        if (last >= 0)
            return after + last;
    }
    return t.indexOf(key, qMax(after, errorAt));
}

// The position after which to look for a key again: past the key of the entry that broke, or,
// between entries, just before the error (whose position may lie a character beyond it).
qsizetype pastBrokenEntry(const QByteArray& t, qsizetype from, qint64 entryAt, qsizetype errorAt)
{
    if (entryAt >= 0)
        return qMax(from + 1, bytePosition(t, from, entryAt));
    return qMax(from + 1, errorAt - 5);
}

// Reads the document as it should be: a plist around one dict of entries, and nothing after.
// False at the first error, with where the reader stood.
bool readSound(const QByteArray& text, qsizetype from, const std::function<bool(const QString&)>& wanted,
               QVector<Entry>& into, qint64* entryAt, qint64* errorOffset)
{
    TextFrom device(text, from, "");
    Parser p(&device);
    *entryAt = -1;
    if (p.next() == QXmlStreamReader::StartElement && p.xml.name() == QLatin1String("plist")
        && p.next() == QXmlStreamReader::StartElement && p.xml.name() == QLatin1String("dict")
        && readEntries(p, wanted, into, entryAt) && p.next() == QXmlStreamReader::EndElement
        && p.xml.name() == QLatin1String("plist") && p.next() == QXmlStreamReader::EndDocument && !p.failed
        && !p.xml.hasError())
        return true;
    *errorOffset = p.xml.characterOffset();
    return false;
}

} // namespace

namespace {
// A byte-order mark of UTF-16 or UTF-32 leaves no doubt about the encoding, whatever the first
// line declares (an editor's "save as Unicode" keeps its UTF-8), and nor do the first bytes of an
// XML text without a mark: "<?" or "<" in two or four bytes a character. Such a text is read in
// that encoding, as UTF-8 that declares UTF-8. Any other text stays as it is.
QByteArray byItsMark(const QByteArray& original)
{
    const auto starts = [&](const char (&bytes)[5]) { return original.startsWith(QByteArrayView(bytes, 4)); };
    std::optional<QStringConverter::Encoding> mark;
    if (starts("\xFF\xFE\x00\x00") || starts("\x3C\x00\x00\x00"))
        mark = QStringConverter::Utf32LE;
    else if (starts("\x00\x00\xFE\xFF") || starts("\x00\x00\x00\x3C"))
        mark = QStringConverter::Utf32BE;
    else if (original.startsWith("\xFF\xFE") || starts("\x3C\x00\x3F\x00"))
        mark = QStringConverter::Utf16LE;
    else if (original.startsWith("\xFE\xFF") || starts("\x00\x3C\x00\x3F"))
        mark = QStringConverter::Utf16BE;
    if (!mark)
        return original;
    QStringDecoder decode(*mark);   // drops a mark where there is one
    QString text = decode(original);
    static const QRegularExpression declared(QStringLiteral("^(\\s*<\\?xml[^>]*?encoding\\s*=\\s*)([\"'])[^\"']*\\2"));
    text.replace(declared, QStringLiteral("\\1\\2UTF-8\\2"));
    return text.toUtf8();
}
} // namespace

Reading parse(const QByteArray& marked, const std::function<bool(const QString&)>& wanted)
{
    const QByteArray original = byItsMark(marked);
    Reading out;
    qint64 entryAt = -1;
    qint64 errorOffset = 0;
    // A sound document is read in the encoding it declares (an editor may have saved it in
    // Latin-1 or UTF-16); only a damaged one is taken for UTF-8 with stray Latin-1 bytes.
    if (readSound(original, 0, wanted, out.entries, &entryAt, &errorOffset))
        return out;
    out.entries.clear();
    out.whole = false;
    QByteArray text = original;
    repairEncoding(text);
    static const QByteArray bom("\xEF\xBB\xBF");
    qsizetype from = text.startsWith(bom) ? bom.size() : 0;
    if (readSound(text, from, wanted, out.entries, &entryAt, &errorOffset))
        return out;
    const qsizetype errorAt = bytePosition(text, from, errorOffset);
    from = resumeAt(text, pastBrokenEntry(text, from, entryAt, errorAt), errorAt);
    // Damaged: read on among the entries from each key that follows a damaged place. A file that
    // is damaged all over gives up after a while rather than start again at every key.
    for (int restarts = 0; from >= 0 && restarts < 100000; ++restarts) {
        TextFrom device(text, from, "<dict>");
        Parser p(&device);
        qint64 entryAt = -1;
        p.next();   // the dict
        readEntries(p, wanted, out.entries, &entryAt);
        const qint64 lead = device.leadLength();
        const qsizetype errorAt = bytePosition(text, from, qMax<qint64>(0, p.xml.characterOffset() - lead));
        from = resumeAt(text, pastBrokenEntry(text, from, entryAt >= 0 ? entryAt - lead : -1, errorAt), errorAt);
    }
    return out;
}

namespace {
void writeValue(QXmlStreamWriter& w, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        w.writeEmptyElement(v.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case QMetaType::LongLong:
    case QMetaType::Int:
        w.writeTextElement(QStringLiteral("integer"), QString::number(v.toLongLong()));
        break;
    case QMetaType::Double:
        w.writeTextElement(QStringLiteral("real"), QString::number(v.toDouble(), 'g', 17));
        break;
    case QMetaType::QVariantList:
        w.writeStartElement(QStringLiteral("array"));
        for (const QVariant& item : v.toList())
            writeValue(w, item);
        w.writeEndElement();
        break;
    default:
        w.writeTextElement(QStringLiteral("string"), v.toString());
        break;
    }
}
} // namespace

QByteArray serialize(const QVector<Entry>& entries)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("plist"));
    w.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    w.writeStartElement(QStringLiteral("dict"));
    for (const Entry& e : entries) {
        w.writeTextElement(QStringLiteral("key"), e.key);
        writeValue(w, e.value);
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

QVector<Entry> entriesFrom(const AppSettings& s, qint64 hashToStore, const QStringList& recentPaths)
{
    QVector<Entry> out;
    out.append({QLatin1String(kVersionKey), s.gMyVersion});
    for (const Binding& b : kBindings) {
        QVariant v;
        if (auto m = std::get_if<IntMember>(&b.member))
            v = QVariant(qint64(s.**m));
        else if (auto m = std::get_if<BoolMember>(&b.member))
            v = QVariant(bool(s.**m));
        else
            v = QVariant(s.*std::get<TextMember>(b.member));
        out.append({QLatin1String(b.key), v});
    }
    // The hash is kept as text, as it always was.
    out.append({QLatin1String(kHashKey), QString::number(hashToStore)});
    QVariantList use, names, paths;
    for (int i = 0; i < 10; ++i) {
        use << QVariant(i < s.gCS3IconPathsUseIt.size() && s.gCS3IconPathsUseIt[i]);
        names << QVariant(s.gCS3IconPathsNames.value(i));
        paths << QVariant(s.gCS3IconPathsPaths.value(i));
    }
    out.append({QLatin1String(kIconUseKey), use});
    out.append({QLatin1String(kIconNamesKey), names});
    out.append({QLatin1String(kIconPathsKey), paths});
    for (const QString& p : recentPaths)
        out.append({QLatin1String(kRecentFileKey), p});
    return out;
}

void applyTo(AppSettings& s, const QVector<Entry>& entries, QStringList* recentPaths)
{
    QString storedVersion;
    for (const Entry& e : entries) {
        const QVariant& v = e.value;
        bool bound = false;
        for (const Binding& b : kBindings) {
            if (e.key != QLatin1String(b.key))
                continue;
            bound = true;
            if (auto m = std::get_if<IntMember>(&b.member)) {
                if (auto n = toInteger(v))
                    s.**m = *n;
            } else if (auto m = std::get_if<BoolMember>(&b.member)) {
                if (auto f = toBool(v))
                    s.**m = *f;
            } else if (v.typeId() == QMetaType::QString) {
                s.*std::get<TextMember>(b.member) = v.toString();
            }
            break;
        }
        if (bound)
            continue;
        if (e.key == QLatin1String(kVersionKey)) {
            if (v.typeId() == QMetaType::QString)
                storedVersion = v.toString();
        } else if (e.key == QLatin1String(kHashKey)) {
            if (auto n = toInteger(v))
                s.gBroadcastCS2Hash = *n;
        } else if (e.key == QLatin1String(kRecentFileKey)) {
            if (!recentPaths)
                continue;
            if (v.typeId() == QMetaType::QString)
                recentPaths->append(v.toString());
            else if (v.typeId() == QMetaType::QVariantList)
                for (const QVariant& p : v.toList())
                    if (p.typeId() == QMetaType::QString)
                        recentPaths->append(p.toString());
        } else if (e.key == QLatin1String(kIconUseKey) || e.key == QLatin1String(kIconNamesKey)
                   || e.key == QLatin1String(kIconPathsKey)) {
            if (v.typeId() != QMetaType::QVariantList)
                continue;
            const QVariantList list = v.toList();
            // The three lists have exactly ten rows; more in the file are dropped.
            for (int i = 0; i < list.size() && i < 10; ++i) {
                if (e.key == QLatin1String(kIconUseKey)) {
                    if (auto f = toBool(list[i]))
                        s.gCS3IconPathsUseIt[i] = *f;
                } else if (list[i].typeId() == QMetaType::QString) {
                    (e.key == QLatin1String(kIconNamesKey) ? s.gCS3IconPathsNames : s.gCS3IconPathsPaths)[i] =
                        list[i].toString();
                }
            }
        }
    }
    // The news is due again after every change of version, whatever the file said.
    if (storedVersion != s.gMyVersion)
        s.gNewsRead = false;
}

namespace {
bool isStoredKey(const QString& key)
{
    for (const Binding& b : kBindings)
        if (key == QLatin1String(b.key))
            return true;
    for (const char* k : {kVersionKey, kHashKey, kRecentFileKey, kIconUseKey, kIconNamesKey, kIconPathsKey})
        if (key == QLatin1String(k))
            return true;
    return false;
}

// Far beyond any preferences file; what lies past it is not read (and the file counts as damaged).
constexpr qint64 kMostBytesRead = 256 * 1024 * 1024;
} // namespace

Outcome read(const QString& path, AppSettings& s, QStringList* recentPaths)
{
    const QFileInfo info(path);
    // A device or a pipe in its place would never end.
    if (!info.isFile())
        return Outcome::NoFile;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return Outcome::NoFile;
    const QByteArray text = f.read(kMostBytesRead);
    const bool readToEnd = f.error() == QFileDevice::NoError && f.atEnd();
    if (text.trimmed().isEmpty() && readToEnd)
        return Outcome::NoFile;   // nothing there to keep
    const Reading r = parse(text, isStoredKey);
    applyTo(s, r.entries, recentPaths);
    return r.whole && readToEnd ? Outcome::Whole : Outcome::Damaged;
}

bool keepDamaged(const QString& path, QString* keptAs, wholefile::Failure* failure)
{
    // An older damaged file stays too: each gets a name of its own.
    QString target = path + QStringLiteral(".damaged");
    for (int n = 2; QFileInfo::exists(target) && n < 100; ++n)
        target = path + QStringLiteral(".damaged-%1").arg(n);
    *keptAs = target;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        *failure = wholefile::FailureOfText(source.errorString());
        return false;
    }
    wholefile::Replacement copy(target);
    const bool copied = copy.Write([&](QIODevice& out) {
        char piece[64 * 1024];
        for (;;) {
            const qint64 n = source.read(piece, sizeof piece);
            if (n == 0)
                return true;
            if (n < 0 || out.write(piece, n) != n)
                return false;
        }
    });
    if (copied && copy.Put())
        return true;
    *failure = copy.failure();
    if (source.error() != QFileDevice::NoError) {
        *failure = wholefile::FailureOfText(source.errorString());
        failure->reason = wholefile::Reason::ReadFailed;
    }
    return false;
}

bool write(const QString& path, const AppSettings& s, qint64 hashToStore, const QStringList& recentPaths,
           wholefile::Failure* failure)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return wholefile::Replace(path, serialize(entriesFrom(s, hashToStore, recentPaths)), failure);
}
}
