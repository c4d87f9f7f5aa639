#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>
#include <QVarLengthArray>

#include "can/CANText.h"
#include "stationformat/StationFileReader.h"
#include "stationformat/StationText.h"

// How the analysis and the loader of a station file read its lines: cut into views, keys compared
// ignoring case, a file's bytes decoded a piece at a time. Both read every line of a file through
// this, so it stays inline.
namespace stationreader::lines {

// A body line cut into views of the text: reading a file makes no copy of a line, a key or a
// value it does not keep.
struct LineView {
    LineClass cls = LineClass::Ignored;
    QStringView key;
    QStringView value;
};

inline LineView classify(QStringView line)
{
    // One pass up to the first "=": where the first "." and the first ".." stand before it is
    // all the class needs.
    LineView b;
    const QChar* c = line.data();
    const qsizetype n = line.size();
    qsizetype p = -1, d = -1, e = -1;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = c[i].unicode();
        if (u == u'=') {
            e = i;
            break;
        }
        if (u == u'.') {
            if (p < 0)
                p = i;
            if (d < 0 && i + 1 < n && c[i + 1].unicode() == u'.')
                d = i;
        }
    }
    // Views made from the pointers: every line of a file passes here, and the library's general
    // cut is not always inlined.
    if (e >= 0) {
        if (d >= 0) {
            b.cls = LineClass::SubValue;
            b.key = QStringView(c + d + 2, e - d - 2);
            b.value = QStringView(c + e + 1, n - e - 1);
        } else if (p >= 0) {
            b.cls = LineClass::Value;
            b.key = QStringView(c + p + 1, e - p - 1);
            b.value = QStringView(c + e + 1, n - e - 1);
        }
        return b;
    }
    if (d >= 0 || p < 0)
        return b;  // two dots and no "=": no sub-value to take
    b.cls = LineClass::Block;
    b.key = QStringView(c + p + 1, n - p - 1);
    return b;
}

// Keys and keywords are nearly always ASCII: they are compared here without a call into the
// library, which costs more than the comparison of a short key. Any other character takes the
// library's full rule.
inline char16_t lowerAscii(char16_t u)
{
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// `text` begins with `prefix`, ignoring case.
inline bool sameStart(QStringView text, QStringView prefix)
{
    const qsizetype n = prefix.size();
    if (n > text.size())
        return false;
    const char16_t* a = text.utf16();
    const char16_t* b = prefix.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        if ((a[i] | b[i]) >= 0x80)
            return text.startsWith(prefix, Qt::CaseInsensitive);
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// Texts of different lengths are never equal ignoring case: each character is folded on its own.
inline bool same(QStringView a, QStringView b)
{
    return a.size() == b.size() && sameStart(a, b);
}

// The lines of a text, split at the line end its first line uses (as TextInputString does),
// handed out as views. A file's bytes are decoded a piece at a time, each piece ending at a line
// end: decoding a whole file first would make a second copy of it twice its size, and new memory
// is what the first file a program opens pays for most. A view stays valid until the next line
// is read.
class LineReader {
public:
    explicit LineReader(const QString& text) : m_view(text) { findLineEnd(text); }
    explicit LineReader(const QByteArray& bytes)
    {
        static const QByteArray bom("\xEF\xBB\xBF");
        m_bytes = bytes.startsWith(bom) ? QByteArrayView(bytes).sliced(bom.size()) : QByteArrayView(bytes);
        findLineEnd(m_bytes);
        // Plain ASCII line ends: their bytes in the file are the same as their characters.
        for (QChar c : m_end)
            m_endBytes.append(char(c.unicode()));
    }
    bool AtEOF() const { return m_pos >= m_view.size() && m_bytes.isEmpty(); }
    // The bytes of the line ReadLine gave last, when its piece of the file was not valid UTF-8;
    // a null view for every other line, whose text is written back as the very same bytes.
    QByteArrayView LineBytes() const { return m_lineBytes; }
    QStringView ReadLine()
    {
        if (m_pos >= m_view.size() && !m_bytes.isEmpty())
            decodeNextPiece();
        m_lineBytes = QByteArrayView();
        if (m_pos >= m_view.size())
            return QStringView();
        // Lines are short: a plain loop finds their end faster than a general search.
        const char16_t* c = m_view.utf16();
        const qsizetype size = m_view.size();
        const char16_t first = m_end.front().unicode();
        qsizetype end = -1;
        if (m_end.size() == 1) {
            for (qsizetype i = m_pos; i < size; ++i)
                if (c[i] == first) {
                    end = i;
                    break;
                }
        } else {
            const char16_t second = m_end.at(1).unicode();
            for (qsizetype i = m_pos; i + 1 < size; ++i)
                if (c[i] == first && c[i + 1] == second) {
                    end = i;
                    break;
                }
        }
        if (end < 0)
            end = size;
        const QStringView line(c + m_pos, end - m_pos);
        m_pos = end < size ? end + m_end.size() : size;
        // Line ends are ASCII, and every other byte of a line decodes on its own: the n-th line
        // of the decoded piece is the n-th line of its bytes.
        if (!m_pieceBytes.isNull()) {
            qsizetype at = m_pieceBytes.indexOf(QByteArrayView(m_endBytes), m_bytePos);
            if (at < 0)
                at = m_pieceBytes.size();
            m_lineBytes = m_pieceBytes.sliced(m_bytePos, at - m_bytePos);
            m_bytePos = at < m_pieceBytes.size() ? at + m_endBytes.size() : m_pieceBytes.size();
        }
        return line;
    }

private:
    static char16_t unit(QChar c) { return c.unicode(); }
    static char16_t unit(char c) { return char16_t(uchar(c)); }
    template <typename Text>
    void findLineEnd(const Text& text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = unit(text.at(i));
            const char16_t next = i + 1 < text.size() ? unit(text.at(i + 1)) : 0;
            if (c == u'\r') {
                m_end = next == u'\n' ? QStringView(u"\r\n") : QStringView(u"\r");
                break;
            }
            if (c == u'\n') {
                m_end = next == u'\r' ? QStringView(u"\n\r") : QStringView(u"\n");
                break;
            }
        }
    }

    // Takes the bytes up to a line end near the piece size (or up to the end of a longer line)
    // and decodes them into the reused buffer. A line end is never inside a UTF-8 sequence, so
    // each piece decodes as it would within the whole file.
    void decodeNextPiece()
    {
        constexpr qsizetype kPiece = 64 * 1024;
        qsizetype cut = m_bytes.size();
        if (cut > kPiece) {
            const QByteArrayView window = m_bytes.first(kPiece);
            qsizetype at = window.lastIndexOf(QByteArrayView(m_endBytes));
            if (at < 0)
                at = m_bytes.indexOf(QByteArrayView(m_endBytes), kPiece - m_endBytes.size() + 1);
            if (at >= 0)
                cut = at + m_endBytes.size();
        }
        const QByteArrayView piece = m_bytes.first(cut);
        m_bytes = m_bytes.sliced(cut);
        // Station files are UTF-8, but older tools wrote Windows-1252: a piece that is not valid
        // UTF-8 takes each byte that does not fit as a Windows-1252 character.
        if (m_buffer.size() < piece.size())
            m_buffer.resize(piece.size());
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QChar* to = utf8.appendToBuffer(m_buffer.data(), piece);
        if (utf8.hasError()) {
            m_fallback = can::decodeStationText(piece.toByteArray());
            m_view = m_fallback;
            m_pieceBytes = piece;
        } else {
            m_view = QStringView(m_buffer.constData(), to - m_buffer.constData());
            m_pieceBytes = QByteArrayView();
        }
        m_pos = 0;
        m_bytePos = 0;
    }

    QStringView m_view;
    QStringView m_end = u"\r\n";
    qsizetype m_pos = 0;
    QByteArrayView m_bytes;  // not decoded yet
    QByteArray m_endBytes;
    // The bytes of a piece that was not valid UTF-8, cut into lines beside its text.
    QByteArrayView m_pieceBytes;
    qsizetype m_bytePos = 0;
    QByteArrayView m_lineBytes;
    QString m_buffer;
    QString m_fallback;
};

// Same rule as stationkinds::IsEntryLine, on a view. Every line of a file is put to it: the
// keywords' first characters are folded once, and a body line is mostly settled by its first
// one or two characters.
class EntryWords {
public:
    explicit EntryWords(const QStringList& keywords)
    {
        for (const QString& e : keywords)
            if (!e.isEmpty())
                words.append({e, fold(e.front())});
    }
    bool matches(QStringView line) const
    {
        const qsizetype i = stationtext::LeadingBlanks(line);
        if (i >= line.size())
            return false;
        const QStringView prepared = line.mid(i);
        const char16_t first = fold(prepared.front());
        for (const Word& w : words)
            if (w.first == first && sameStart(prepared, w.text))
                return true;
        return false;
    }

private:
    static char16_t fold(QChar c)
    {
        const char16_t u = c.unicode();
        return u < 0x80 ? lowerAscii(u) : c.toCaseFolded().unicode();
    }
    struct Word {
        QString text;
        char16_t first;
    };
    QVarLengthArray<Word, 4> words;
};
}
