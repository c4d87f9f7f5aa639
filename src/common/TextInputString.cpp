/*
 * Fixes the line end once, from the first CR or LF found, then cuts lines by searching for that
 * whole string from a moving position.
 */
#include "common/TextInputString.h"

void TextInputString::SetContents(const QString& text)
{
    m_text = text;
    m_pos = 0;
    m_lineEnd = QStringLiteral("\r\n");
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('\r')) {
            m_lineEnd = next == QLatin1Char('\n') ? QStringLiteral("\r\n") : QStringLiteral("\r");
            break;
        }
        if (c == QLatin1Char('\n')) {
            m_lineEnd = next == QLatin1Char('\r') ? QStringLiteral("\n\r") : QStringLiteral("\n");
            break;
        }
    }
}

QString TextInputString::ReadLine()
{
    if (AtEOF())
        return QString();
    // With CR LF after one character, the end is found at 1 and reading resumes at 3. A last line
    // without an end runs to the end of the text.
    const qsizetype end = m_text.indexOf(m_lineEnd, m_pos);
    if (end < 0) {
        const QString line = m_text.mid(m_pos);
        m_pos = m_text.size();
        return line;
    }
    const QString line = m_text.mid(m_pos, end - m_pos);
    m_pos = end + m_lineEnd.size();
    return line;
}
