/*
 * These tests pin down how PreferencesFile turns AppSettings into a property-list file and back.
 * Text goes through parse into a list of entries plus a whole flag, applyTo puts those entries
 * into an AppSettings, and entriesFrom and write take the opposite way; read joins loading,
 * parsing and applying and sums up the result as an Outcome. Most tests feed hand-written text to
 * parse and compare single settings, while the others go through a real file in a temporary
 * folder. The tests share no state: each starts from freshly built settings, so a field that no
 * entry touches must still hold its default.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "common/AppSettings.h"
#include "common/PreferencesFile.h"
#include "common/Settings.h"

namespace {

// Returns a value of the same kind that is certain to differ from the one given, so that a setting
// lost on the way shows up as its default. The exception is an empty list, which stays empty
// because only its items are changed.
QVariant changed(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return !v.toBool();
    // Adding 7 takes the default Baud of 17 to 24. The round trip therefore also demands that
    // numbers come back exactly as stored, not pulled into some range.
    case QMetaType::LongLong:
        return v.toLongLong() + 7;
    case QMetaType::QVariantList: {
        QVariantList out;
        // Each item goes back through this function by its own type, so the list keeps its length
        // and a list of booleans stays one of booleans.
        for (const QVariant& item : v.toList())
            out << changed(item);
        return out;
    }
    // Everything else is treated as text. The suffix holds markup characters, a blank, a non-ASCII
    // letter and a zero-width space, so each text setting also tests escaping and encoding; an
    // empty default becomes just the suffix.
    default:
        return v.toString() + QStringLiteral("<&> ü\u200B");
    }
}

// Compares by position, so the order of the entries counts as well as their content. A failure
// names the key, since the index alone would say little.
void expectSameEntries(const QVector<PreferencesFile::Entry>& got, const QVector<PreferencesFile::Entry>& want)
{
    // The loop indexes got by the size of want, so the sizes must agree first. On a mismatch this
    // leaves only the helper, not the test that called it; the test runs on with the failure
    // recorded.
    ASSERT_EQ(got.size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].key, want[i].key);
        EXPECT_EQ(got[i].value, want[i].value)
            << want[i].key.toStdString() << ": " << got[i].value.toString().toStdString() << " instead of "
            << want[i].value.toString().toStdString();
    }
}

// Replaces what the file held before and returns false when it cannot be opened or takes fewer
// bytes than given. The QFile is closed as it goes out of scope, so the text is on file by the
// time a caller reads it.
bool writeText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Wraps ready-made key and value elements in a sound document. The body goes in unescaped, so a
// caller has to write markup characters in text as entities.
QByteArray plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
}

} // namespace

// Every entry the writer produces is changed, put into fresh settings, written to a real file and
// read back into other fresh settings: a setting that is written but not read (or read into the
// wrong place) shows up as a difference.
TEST(PreferencesFile, EveryStoredSettingSurvivesAFileRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));

    const AppSettings defaults;
    // The hash given here does not matter, because the loop below replaces its entry; the list of
    // recent files is empty so that the two entries added later are the only ones.
    QVector<PreferencesFile::Entry> wanted = PreferencesFile::entriesFrom(defaults, 0x0300, {});
    for (auto& e : wanted) {
        // The hash is stored as text but must read back as a number, so the suffix that changed()
        // adds to text would spoil it. Another number is set by hand instead, and Version keeps
        // its value.
        if (e.key == QLatin1String("BroadcastCS2Hashcode"))   // a number kept as text
            e.value = QStringLiteral("4660");
        else if (e.key != QLatin1String("Version"))   // a new version would switch the news back on
            e.value = changed(e.value);
    }
    // These go at the very end because entries are compared by position: entriesFrom has to give
    // the recent files last and in this order.
    wanted.append({QStringLiteral("RecentFile"), QStringLiteral("/home/u/Loks & <Wagen>/lokomotive.cs2")});
    wanted.append({QStringLiteral("RecentFile"), QStringLiteral("/home/u/Gleisbild ü/gleisbild.cs2")});

    AppSettings edited;
    QStringList recent;
    PreferencesFile::applyTo(edited, wanted, &recent);
    // The hash is handed to entriesFrom and write as an argument of its own. Taking it from the
    // edited settings, and not repeating 4660, makes the comparison also prove that applyTo turned
    // the text into the number.
    const qint64 hash = edited.gBroadcastCS2Hash;
    // Checked in memory before any file is involved, so a failure here points to applyTo or
    // entriesFrom, and one only after the reading below points to write or read.
    expectSameEntries(PreferencesFile::entriesFrom(edited, hash, recent), wanted);

    ASSERT_TRUE(PreferencesFile::write(path, edited, hash, recent));
    // A second fresh object is needed: reading back into the edited one would hide a setting that
    // read leaves alone.
    AppSettings reread;
    QStringList rereadRecent;
    ASSERT_EQ(PreferencesFile::read(path, reread, &rereadRecent), PreferencesFile::Outcome::Whole);
    expectSameEntries(PreferencesFile::entriesFrom(reread, reread.gBroadcastCS2Hash, rereadRecent), wanted);
}

// The keys are the file format; a file written by an earlier version must still be understood.
TEST(PreferencesFile, ReadsTheKnownKeysIntoTheirSettings)
{
    // Where a default is known from the other tests, the value here differs from it, such as
    // Device 9 against 13, Baud 14 against 17 and Bits 2 against 3. An entry that was ignored
    // would therefore fail its check.
    const QByteArray text = plist(
        "<key>Language</key><integer>2</integer>"
        "<key>Device</key><integer>9</integer>"
        "<key>EthernetProtocol</key><integer>0</integer>"
        "<key>Baud</key><integer>14</integer>"
        "<key>Bits</key><integer>2</integer>"
        "<key>Parity</key><integer>1</integer>"
        "<key>Stop</key><integer>0</integer>"
        "<key>CTS-FlowControl</key><true/>"
        "<key>DTR-FlowControl</key><true/>"
        "<key>ComLeaveDTROnClose</key><true/>"
        "<key>ComPortInitByBreak</key><false/>"
        "<key>EthernetSyntaxCS2AutomaticBootAfterInit</key><false/>"
        "<key>EthernetSyntaxCS2LastGleisprotFreischalten</key><integer>3</integer>"
        "<key>BroadcastAcceptPingCommand</key><true/>"
        "<key>BroadcastCS2Hashcode</key><string>4711</string>"
        "<key>BroadcastSendAutomaticCS2Ping</key><true/>"
        "<key>BroadcastTimerLookingForCS2Abfragekanaele</key><integer>0</integer>"
        "<key>BroadcastTimerLookingForCS2FuelActual</key><integer>5</integer>"
        "<key>DelayBetweenTwoM4CVReads</key><integer>60</integer>"
        "<key>MetaColumnPrefillWithDefaults</key><false/>"
        "<key>MetaColumnPrefillWithExtendedDefaults</key><true/>"
        "<key>RecentMaxCount</key><integer>4</integer>"
        "<key>RecentAutoLoadOnStartup</key><integer>2</integer>"
        "<key>StopwatchWindowLeft</key><integer>11</integer>"
        "<key>StopwatchWindowListboxTextSize</key><integer>14</integer>"
        "<key>StopwatchWindowSenseModeStop</key><integer>1</integer>"
        "<key>CS3IconPathsUseIt</key><array><true/><false/><true/></array>"
        "<key>CS3IconPathsPaths</key><array><string>/media/icons</string></array>");
    const auto read = PreferencesFile::parse(text);
    ASSERT_TRUE(read.whole);
    AppSettings s;
    // The last argument receives the recent files; null is passed where a test has no use for
    // them.
    PreferencesFile::applyTo(s, read.entries, nullptr);
    EXPECT_EQ(s.gLanguage, 2);
    EXPECT_EQ(s.gDevice, 9);
    EXPECT_EQ(s.gEthernetProtocol, 0);
    EXPECT_EQ(s.gComBaud, 14);
    EXPECT_EQ(s.gComBits, 2);
    EXPECT_EQ(s.gComParity, 1);
    EXPECT_EQ(s.gComStop, 0);
    EXPECT_TRUE(s.gComCTS);
    EXPECT_TRUE(s.gComDTR);
    EXPECT_TRUE(s.gComLeaveDTROnClose);
    EXPECT_FALSE(s.gComInitByBreak);
    EXPECT_FALSE(s.gSyntaxCS2AutomaticBootAfterInit);
    EXPECT_EQ(s.gSyntaxCS2LastGleisProtokolleFreischalten, 3);
    EXPECT_TRUE(s.gBroadcastAcceptPing);
    EXPECT_EQ(s.gBroadcastCS2Hash, 4711);
    EXPECT_TRUE(s.gSyntaxSendAutomaticCS2Ping);
    EXPECT_EQ(s.gSyntaxTimerLookingForCS2Abfragekanaele, 0);
    EXPECT_EQ(s.gSyntaxTimerLookingForCS2FuelActual, 5);
    EXPECT_EQ(s.gDelayTicksBetweenMfxCVRead, 60);
    EXPECT_FALSE(s.gMetaColumnPrefillWithDefaults);
    EXPECT_TRUE(s.gMetaColumnPrefillWithExtDefaults);
    EXPECT_EQ(s.gMenuSizeRecentFiles, 4);
    EXPECT_EQ(s.gStartupLoadLastRecent, 2);
    EXPECT_EQ(s.gStoppuhrFensterX0, 11);
    EXPECT_EQ(s.gStoppuhrFensterTextSize, 14);
    EXPECT_EQ(s.gStoppuhrFensterStopSenseMode, 1);
    // The file holds three flags, but the list must end up with ten: the stored ones fill the
    // front and the rest are false. The list of paths below is likewise ten long after a single
    // stored path.
    EXPECT_EQ(s.gCS3IconPathsUseIt, QVector<bool>({true, false, true, false, false, false, false, false, false, false}));
    EXPECT_EQ(s.gCS3IconPathsPaths.value(0), QStringLiteral("/media/icons"));
    EXPECT_EQ(s.gCS3IconPathsPaths.size(), 10);
}

// A damaged text loses only what cannot be read: the entries before the damage and, past it,
// every entry from the next key on are used, and the reading says that it was not whole.
TEST(PreferencesFile, ADamagedTextKeepsEveryEntryThatCanStillBeRead)
{
    const AppSettings defaults;
    const struct {
        const char* text;
        qint64 device, baud;   // Device comes before the damage, Baud after it
        const char* addr;
    } cases[] = {
        {"", 13, 17, ""},
        {"not xml at all", 13, 17, ""},
        {"<plist><dict><key>Device</key><integer>9</integer>", 9, 17, ""},   // cut off
        {"<plist><dict><key>Device</key><integer>9</integer><key>Baud</key><integer>5</inte", 9, 17, ""},
        {"<plist><dict><key>Device</key><integer>9</integer><key>Baud</key><integer>5</integer></dict></plist><plist/>",
         9, 5, ""},   // trailing
        {"<plist><array><integer>9</integer></array></plist>", 13, 17, ""},   // no dict
        {"<dict><key>Device</key><integer>9</integer><key>Baud</key><integer>5</integer></dict>", 9, 5, ""},
        {"<plist><dict><key>Device</key><integer>9</integer><key>Bits</key><key>Baud</key><integer>5</integer>"
         "</dict></plist>", 9, 5, ""},   // a key without its value
        {"<plist><dict><key>Device</key><integer>9</integer><integer>3</integer><key>Baud</key><integer>5</integer>"
         "</dict></plist>", 9, 5, ""},   // a value without its key
        {"<plist><dict><key>Device</key><integer>9</integer><blob>1</blob><key>Baud</key><integer>5</integer>"
         "</dict></plist>", 9, 5, ""},
        {"<plist><dict><key>Device</key><integer>9</integer>stray<key>Baud</key><integer>5</integer></dict></plist>",
         9, 5, ""},
        {"<plist><dict><key>Device</key><integer>9&amp</integer><key>Baud</key><integer>5</integer></dict></plist>",
         13, 5, ""},
        {"<plist><dict><key>Device</key><integer>9</integer><key>A</key><string>x<b/></string>"
         "<key>Baud</key><integer>5</integer></dict></plist>", 9, 5, ""},
        {"<plist><dict><key>Device</key><integer>9</integer><key>A</key><string>never closed"
         "<key>Baud</key><integer>5</integer></dict></plist>", 9, 5, ""},
        {"<plist><dict><key>Device</key><integer>9</integer>\x01\x02\xff<<<key>Baud</key><integer>5</integer>"
         "</dict></plist>", 9, 5, ""},   // binary rubbish in between
        // Latin-1 where UTF-8 belongs: read as the letter it stands for, everything else as well
        {"<plist><dict><key>Device</key><integer>9</integer><key>EthernetAddr</key><string>Z\xfcrich</string>"
         "<key>Baud</key><integer>5</integer></dict></plist>", 9, 5, "Z\xc3\xbcrich"},
    };
    // Device and Baud show on which side of the damage something was lost. With the text cut off
    // in "5</inte", Device is 9 but Baud stays at 17, since a value without its closing tag is not
    // used. With "9&amp" lacking its semicolon, the damaged entry itself falls back to 13 and Baud
    // after it still becomes 5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const PreferencesFile::Reading read = PreferencesFile::parse(c.text);
        // Holds even where both settings were read, as with the second root element after the end
        // or the dict without a plist around it: whole speaks of the document, not of how much was
        // gained from it.
        EXPECT_FALSE(read.whole);
        AppSettings s;
        PreferencesFile::applyTo(s, read.entries, nullptr);
        EXPECT_EQ(s.gDevice, c.device);
        EXPECT_EQ(s.gComBaud, c.baud);
        // The case with the single byte FC expects the two UTF-8 bytes C3 BC, which are the same
        // letter; in the other cases no address is stored and the text is empty.
        EXPECT_EQ(s.gEthernetAddr, QString::fromUtf8(c.addr));
        // No case gives Bits a value. The one with a bare Bits key is the reason for this check:
        // the 5 that follows belongs to Baud and must not land in Bits.
        EXPECT_EQ(s.gComBits, defaults.gComBits);
    }

    // Nesting that no setting has, as deep as a hostile file likes, is refused, not followed down.
    const PreferencesFile::Reading deep = PreferencesFile::parse(
        "<plist><dict><key>Device</key><integer>9</integer><key>A</key>" + QByteArray("<array>").repeated(100000)
        + QByteArray("</array>").repeated(100000) + "<key>Baud</key><integer>5</integer></dict></plist>");
    // Reaching this line at all is part of the test, as following 100000 levels by recursion could
    // exhaust the stack. Only Device, which stands before the nesting, is required to survive;
    // Baud behind it is left open.
    EXPECT_FALSE(deep.whole);
    AppSettings s;
    PreferencesFile::applyTo(s, deep.entries, nullptr);
    EXPECT_EQ(s.gDevice, 9);
}

// A sound file that another editor saved in the encoding it declares is read whole, letters and
// all, as a sound UTF-8 one is: only a damaged text is read as UTF-8 with stray Latin-1 bytes.
TEST(PreferencesFile, ASoundFileInAnotherDeclaredEncodingIsReadWhole)
{
    // The expected text has a plain ampersand, while the documents below carry it as an entity, so
    // the comparison also covers unescaping.
    const QString addr = QString::fromUtf8("Z\xc3\xbcrich & G\xc3\xb6rlitz");
    const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<plist version=\"1.0\"><dict>"
                                       "<key>Device</key><integer>9</integer><key>EthernetAddr</key>"
                                       "<string>%2</string></dict></plist>\n");
    const QString latin1Doc = doc.arg(QStringLiteral("ISO-8859-1"), QStringLiteral("Z\u00fcrich &amp; G\u00f6rlitz"));
    const QString utf16Doc = doc.arg(QStringLiteral("UTF-16"), QStringLiteral("Z\u00fcrich &amp; G\u00f6rlitz"));
    // The string's 16-bit units are copied as they lie in memory, hence two bytes for each. Their
    // order is that of the machine, and the mark FF FE in front fits a little-endian one.
    const QByteArray utf16 = QByteArray("\xff\xfe", 2)
                             + QByteArray(reinterpret_cast<const char*>(utf16Doc.utf16()), utf16Doc.size() * 2);
    // An editor's "save as Unicode" keeps the first line's UTF-8 and writes UTF-16 with its mark:
    // the mark decides.
    const QString markedDoc = doc.arg(QStringLiteral("UTF-8"), QStringLiteral("Z\u00fcrich &amp; G\u00f6rlitz"));
    QByteArray utf16le("\xff\xfe", 2);
    QByteArray utf16be("\xfe\xff", 2);
    // Splits each unit by hand so that both byte orders are tested on any machine: ü is U+00FC,
    // which gives FC 00 in the first array and 00 FC in the second.
    for (const QChar c : markedDoc) {
        utf16le += char(c.unicode() & 0xFF);
        utf16le += char(c.unicode() >> 8);
        utf16be += char(c.unicode() >> 8);
        utf16be += char(c.unicode() & 0xFF);
    }
    for (const QByteArray& text : {latin1Doc.toLatin1(), utf16, utf16le, utf16be}) {
        const PreferencesFile::Reading read = PreferencesFile::parse(text);
        EXPECT_TRUE(read.whole);
        AppSettings s;
        PreferencesFile::applyTo(s, read.entries, nullptr);
        EXPECT_EQ(s.gDevice, 9);
        EXPECT_EQ(s.gEthernetAddr, addr);
    }
}

// Without a byte-order mark, the first bytes of an XML text tell UTF-16 and UTF-32 in either
// byte order: such a file is read whole, letters and all, and written back as UTF-8.
TEST(PreferencesFile, UnicodeWithoutAMarkIsReadAndWrittenBackAsUtf8)
{
    const QString addr = QString::fromUtf8("Z\xc3\xbcrich & G\xc3\xb6rlitz");
    const QString doc = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<plist version=\"1.0\"><dict>"
                                       "<key>Device</key><integer>9</integer><key>EthernetAddr</key>"
                                       "<string>Z\u00fcrich &amp; G\u00f6rlitz</string></dict></plist>\n");
    // The last field holds the four bytes the encoded text must begin with. In UTF-16 they cover
    // the two characters "<?", in UTF-32 only the "<".
    const struct {
        const char* encoding;
        QStringConverter::Encoding as;
        const char* first;
    } cases[] = {
        {"UTF-16", QStringConverter::Utf16LE, "\x3C\x00\x3F\x00"},
        {"UTF-16", QStringConverter::Utf16BE, "\x00\x3C\x00\x3F"},
        {"UTF-32", QStringConverter::Utf32LE, "\x3C\x00\x00\x00"},
        {"UTF-32", QStringConverter::Utf32BE, "\x00\x00\x00\x3C"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.encoding << " " << int(c.as));
        QStringEncoder encode(c.as, QStringConverter::Flag::Stateless);   // no mark
        // Naming the type QByteArray matters: the encoder returns a helper object that converts
        // only when it is assigned, so auto would not hold the bytes.
        const QByteArray text = encode(doc.arg(QLatin1String(c.encoding)));
        // Makes sure the input really has no byte-order mark, without which the case would test
        // something else. The length is given because the bytes contain zeros, at which a plain C
        // string would end.
        ASSERT_TRUE(text.startsWith(QByteArray(c.first, 4)));
        ASSERT_TRUE(writeText(path, text));
        AppSettings s;
        EXPECT_EQ(PreferencesFile::read(path, s, nullptr), PreferencesFile::Outcome::Whole);
        EXPECT_EQ(s.gDevice, 9);
        EXPECT_EQ(s.gEthernetAddr, addr);

        // Writes over the file just read, so it also shows that the old encoding is not carried
        // along.
        ASSERT_TRUE(PreferencesFile::write(path, s, 0, {}));
        // Looks at the raw bytes, because read accepts several encodings and would not show which
        // one was written.
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray back = written.readAll();
        EXPECT_TRUE(back.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << back.left(60).toStdString();
        EXPECT_TRUE(back.contains("Z\xc3\xbcrich &amp; G\xc3\xb6rlitz"));
    }
}

// Only a file that holds something and could not be read whole counts as damaged: nothing is
// there to keep of a missing or empty one.
TEST(PreferencesFile, ReadTellsADamagedFileFromNone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TVRLPrefs.ini"));
    const struct {
        const char* text;   // nullptr: no file
        PreferencesFile::Outcome outcome;
        qint64 device;
    } cases[] = {
        {nullptr, PreferencesFile::Outcome::NoFile, 13},
        {"", PreferencesFile::Outcome::NoFile, 13},
        {" \n\t\n", PreferencesFile::Outcome::NoFile, 13},
        {"<plist><dict><key>Device</key><integer>9</integer></dict></plist>", PreferencesFile::Outcome::Whole, 9},
        {"<plist><dict><key>Device</key><integer>9</integer></di", PreferencesFile::Outcome::Damaged, 9},
        {"\x89PNG\r\n", PreferencesFile::Outcome::Damaged, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "no file");
        // Clears away the file of the case before, so that the case with a null text really finds
        // none. The result is ignored, as on the first pass there is nothing to remove.
        QFile::remove(path);
        if (c.text) {
            ASSERT_TRUE(writeText(path, c.text));
        }
        AppSettings s;
        // A file of nothing but white space counts as no file, just like an empty one. A damaged
        // file still delivers what was readable: the one cut off in "</di" gives Device 9 together
        // with Damaged.
        EXPECT_EQ(PreferencesFile::read(path, s, nullptr), c.outcome);
        EXPECT_EQ(s.gDevice, c.device);
    }
    // The path exists but cannot be read as a file, and this too has to come out as NoFile and not
    // as Damaged.
    AppSettings s;
    EXPECT_EQ(PreferencesFile::read(dir.path(), s, nullptr), PreferencesFile::Outcome::NoFile) << "a folder";
}

// A wrong kind of value is no damage: the XML is sound, so whole stays true, and the entry is
// passed over when it is applied.
TEST(PreferencesFile, AValueOfTheWrongKindKeepsOnlyThatDefault)
{
    // Each of the first five entries has a value its setting cannot take, and Device after them
    // shows that the rest is still applied. A real number without a fraction is accepted for an
    // integer, so 15732.0 becomes 15732. The unknown key has a nested value, which must be skipped
    // as one piece for the text to count as whole.
    const auto read = PreferencesFile::parse(plist(
        "<key>Baud</key><string>fast</string>"
        "<key>Bits</key><integer>two</integer>"
        "<key>CTS-FlowControl</key><string>yes</string>"
        "<key>EthernetAddr</key><integer>5</integer>"
        "<key>CS3IconPathsNames</key><string>not a list</string>"
        "<key>Device</key><integer>9</integer>"
        "<key>EthernetPort</key><real>15732.0</real>"
        "<key>SomethingNew</key><dict><key>x</key><array/></dict>"));
    ASSERT_TRUE(read.whole);
    AppSettings s;
    PreferencesFile::applyTo(s, read.entries, nullptr);
    EXPECT_EQ(s.gComBaud, 17);
    EXPECT_EQ(s.gComBits, 3);
    EXPECT_FALSE(s.gComCTS);
    EXPECT_EQ(s.gEthernetAddr, QString());
    // The text given for the list must not become its first item: all ten names stay empty.
    EXPECT_EQ(s.gCS3IconPathsNames, QStringList(QVector<QString>(10)));
    EXPECT_EQ(s.gDevice, 9);
    EXPECT_EQ(s.gEthernetPort, 15732);
}

// The address gathers what a careless writer or reader would change: quotes, the sequence "]]>",
// characters outside Latin-1, a zero-width space and double blanks that must not be run together.
TEST(PreferencesFile, MarkupAndNonAsciiTextSurviveAndTheFileStaysAPlist)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sub/folder/TVRLPrefs.ini"));   // folders made on write
    AppSettings s;
    s.gEthernetAddr = QStringLiteral("a<b & c>d \"q\" 'x' ]]> Zürich 日本 \u200B  two  blanks");
    s.gCS3IconPathsNames[3] = QStringLiteral("<Lok&Icons>");
    // The hash 1 comes in as an argument and is not set in s, so finding it in t at the end shows
    // that write stores the argument.
    ASSERT_TRUE(PreferencesFile::write(path, s, 1, {QStringLiteral("/tmp/ä & <b>.cs2")}));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw text is examined as well, because a writer and a reader that share the same mistake
    // would still agree with each other.
    const QByteArray raw = f.readAll();
    EXPECT_TRUE(raw.contains("<plist version=\"1.0\">"));
    EXPECT_TRUE(raw.contains("<key>BroadcastCS2Hashcode</key>"));
    EXPECT_TRUE(raw.contains("&amp;"));

    AppSettings t;
    QStringList recent;
    ASSERT_EQ(PreferencesFile::read(path, t, &recent), PreferencesFile::Outcome::Whole);
    EXPECT_EQ(t.gEthernetAddr, s.gEthernetAddr);
    EXPECT_EQ(t.gCS3IconPathsNames[3], s.gCS3IconPathsNames[3]);
    EXPECT_EQ(recent, QStringList({QStringLiteral("/tmp/ä & <b>.cs2")}));
    EXPECT_EQ(t.gBroadcastCS2Hash, 1);
}

// The first two cases differ only in the order of the keys, so applyTo may not settle the matter
// while Version is still to come. A missing version counts as a different one.
TEST(PreferencesFile, NewsIsDueAgainWhenTheStoredVersionDiffers)
{
    struct Case {
        const char* body;
        bool newsRead;
    } cases[] = {
        {"<key>NewsRead</key><true/><key>Version</key><string>0.2.2</string>", true},
        {"<key>Version</key><string>0.2.2</string><key>NewsRead</key><true/>", true},
        {"<key>NewsRead</key><true/><key>Version</key><string>0.2.1</string>", false},
        {"<key>NewsRead</key><true/>", false},
    };
    // The cases take 0.2.2 as the version that matches the running program, so they depend on that
    // number and have to move with it.
    for (const Case& c : cases) {
        const auto read = PreferencesFile::parse(plist(c.body));
        ASSERT_TRUE(read.whole);
        AppSettings s;
        PreferencesFile::applyTo(s, read.entries, nullptr);
        // NewsRead is stored as true in each case, so a false result can only come from the
        // version.
        EXPECT_EQ(s.gNewsRead, c.newsRead) << c.body;
    }
}
