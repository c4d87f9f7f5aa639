#pragma once
#include <QString>

// Reads a text held in memory line by line. The line end is the one the text uses first
// (CR LF, LF CR, CR or LF; CR LF for a text without any); line ends of another kind stay inside
// the lines.
class TextInputString {
public:
    void SetContents(const QString& text);
    // True once the read position is past the last character. (The usual name EOF is the C
    // library's macro.)
    bool AtEOF() const { return m_pos >= m_text.size(); }
    QString ReadLine();
    QString LineEnd() const { return m_lineEnd; }

private:
    QString m_text;
    qsizetype m_pos = 0;
    QString m_lineEnd = QStringLiteral("\r\n");
};
