#include "common/PreferencesFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <variant>

#include "common/AppSettings.h"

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

    explicit Parser(const QByteArray& text) : xml(text) {}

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

std::optional<QVector<Entry>> parse(const QByteArray& text)
{
    Parser p(text);
    if (p.next() != QXmlStreamReader::StartElement || p.xml.name() != QLatin1String("plist"))
        return std::nullopt;
    if (p.next() != QXmlStreamReader::StartElement || p.xml.name() != QLatin1String("dict"))
        return std::nullopt;
    QVector<Entry> entries;
    for (;;) {
        auto t = p.next();
        if (p.failed)
            return std::nullopt;
        if (t == QXmlStreamReader::EndElement)
            break;   // end of the dict
        if (t != QXmlStreamReader::StartElement || p.xml.name() != QLatin1String("key"))
            return std::nullopt;
        Entry e;
        e.key = p.xml.readElementText();
        if (p.xml.hasError() || p.next() != QXmlStreamReader::StartElement)
            return std::nullopt;
        e.value = p.value(0);
        if (p.failed)
            return std::nullopt;
        entries.append(e);
    }
    // </plist>, then nothing but the end of the document
    if (p.next() != QXmlStreamReader::EndElement || p.xml.name() != QLatin1String("plist"))
        return std::nullopt;
    if (p.next() != QXmlStreamReader::EndDocument || p.failed || p.xml.hasError())
        return std::nullopt;
    return entries;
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

bool read(const QString& path, AppSettings& s, QStringList* recentPaths)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A preferences file is a few kilobytes; anything huge is not ours.
    if (f.size() > 16 * 1024 * 1024)
        return false;
    const auto entries = parse(f.readAll());
    if (!entries)
        return false;
    applyTo(s, *entries, recentPaths);
    return true;
}

bool write(const QString& path, const AppSettings& s, qint64 hashToStore, const QStringList& recentPaths)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        qWarning("preferences: cannot write %s: %s", qPrintable(path), qPrintable(f.errorString()));
        return false;
    }
    f.write(serialize(entriesFrom(s, hashToStore, recentPaths)));
    if (!f.commit()) {
        qWarning("preferences: cannot write %s: %s", qPrintable(path), qPrintable(f.errorString()));
        return false;
    }
    return true;
}
}
