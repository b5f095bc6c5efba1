#include "core/regex.h"

#include <QChar>

namespace {

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The code of the "\uXXXX" at position i of the pattern, or -1.
int UnicodeEscapeAt(QStringView pattern, qsizetype i)
{
    if (i + 6 > pattern.size() || pattern[i] != u'\\' || pattern[i + 1] != u'u')
        return -1;
    int code = 0;
    for (qsizetype k = i + 2; k < i + 6; ++k) {
        const int digit = HexValue(pattern[k]);
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

// The pattern as PCRE2 reads it: "\uXXXX" (and a surrogate pair of them) becomes "\x{...}". sourceOffset
// gets, for every unit of the result and its end, the offset in the pattern it came from.
QString ToPcrePattern(QStringView pattern, std::vector<qsizetype>& sourceOffset)
{
    QString out;
    out.reserve(pattern.size());
    sourceOffset.clear();
    auto append = [&](QStringView piece, qsizetype from) {
        out += piece;
        sourceOffset.insert(sourceOffset.end(), piece.size(), from);
    };
    qsizetype i = 0;
    while (i < pattern.size()) {
        int code = UnicodeEscapeAt(pattern, i);
        if (code < 0) {
            // Any other escape is kept whole, so that "\\u" stays an escaped backslash and a "u".
            const qsizetype length = pattern[i] == u'\\' && i + 1 < pattern.size() ? 2 : 1;
            for (qsizetype k = 0; k < length; ++k)
                append(pattern.mid(i + k, 1), i + k);
            i += length;
            continue;
        }
        qsizetype length = 6;
        const int low = QChar::isHighSurrogate(code) ? UnicodeEscapeAt(pattern, i + 6) : -1;
        if (low >= 0 && QChar::isLowSurrogate(low)) {
            code = static_cast<int>(QChar::surrogateToUcs4(static_cast<char16_t>(code), static_cast<char16_t>(low)));
            length = 12;
        }
        append(QStringLiteral("\\x{%1}").arg(code, 0, 16), i);
        i += length;
    }
    sourceOffset.push_back(pattern.size());
    return out;
}

QRegularExpression::PatternOptions Options(bool caseInsensitive)
{
    return caseInsensitive ? QRegularExpression::CaseInsensitiveOption : QRegularExpression::NoPatternOption;
}

} // namespace

CRegex::CRegex(const QString& pattern, bool caseInsensitive) : m_pattern(pattern)
{
    std::vector<qsizetype> sourceOffset;
    m_expression.setPattern(ToPcrePattern(pattern, sourceOffset));
    m_expression.setPatternOptions(Options(caseInsensitive));
    m_valid = m_expression.isValid();
    if (!m_valid) {
        m_error = m_expression.errorString();
        const qsizetype offset = m_expression.patternErrorOffset();
        m_errorOffset =
            offset >= 0 && offset < static_cast<qsizetype>(sourceOffset.size()) ? sourceOffset[offset] : pattern.size();
        return;
    }
    m_expression.optimize();
}

CRegex CRegex::Literal(QStringView text, bool caseInsensitive)
{
    CRegex regex;
    regex.m_pattern = Escape(text);
    regex.m_expression.setPattern(regex.m_pattern);
    regex.m_expression.setPatternOptions(Options(caseInsensitive));
    regex.m_valid = regex.m_expression.isValid();
    if (regex.m_valid)
        regex.m_expression.optimize();
    return regex;
}

QString CRegex::Escape(QStringView text)
{
    return QRegularExpression::escape(text);
}

QString CRegex::ErrorText() const
{
    return m_error;
}

qsizetype CRegex::ErrorOffset() const
{
    return m_errorOffset;
}

bool CRegex::MatchesEmpty() const
{
    return m_valid && m_expression.match(QStringView()).hasMatch();
}

bool CRegex::Contains(QStringView text) const
{
    CTextSpan match;
    return Find(text, match);
}

bool CRegex::Find(QStringView text, CTextSpan& match, qsizetype from) const
{
    if (!m_valid || from < 0 || from > text.size())
        return false;
    const QRegularExpressionMatch found = m_expression.match(text, from);
    if (!found.hasMatch())
        return false;
    match = {found.capturedStart(), found.capturedEnd()};
    return true;
}

const QRegularExpression& CRegex::Whole() const
{
    // Anchored at both ends without changing what the pattern means inside; made on first use.
    if (m_whole.pattern().isEmpty()) {
        m_whole.setPattern(QRegularExpression::anchoredPattern(m_expression.pattern()));
        m_whole.setPatternOptions(m_expression.patternOptions());
    }
    return m_whole;
}

bool CRegex::MatchesWhole(QStringView text) const
{
    return m_valid && Whole().match(text).hasMatch();
}

bool CRegex::MatchesWhole(QStringView text, QStringList& captures) const
{
    if (!m_valid)
        return false;
    const QRegularExpressionMatch found = Whole().match(text);
    if (!found.hasMatch())
        return false;
    captures.clear();
    for (int group = 1; group <= Whole().captureCount(); ++group)
        captures << found.captured(group);
    return true;
}

std::vector<CTextSpan> CRegex::FindAll(QStringView text) const
{
    std::vector<CTextSpan> matches;
    if (!m_valid)
        return matches;
    QRegularExpressionMatchIterator it = m_expression.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch found = it.next();
        matches.push_back({found.capturedStart(), found.capturedEnd()});
    }
    return matches;
}
