#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

// The scheme list a log view holds until the settings give it theirs.
QStringList DefaultViewUrlSchemes();

// Whether the character can continue a URL: the ASCII characters "!", "#" to ";", "=", "?" to "Z", "_",
// "a" to "z", "~" and the control codes.
bool IsUrlCharacter(char16_t c);

// A list of URL schemes made ready for marking the URLs of many lines.
class CUrlSchemes
{
public:
    CUrlSchemes() = default;
    explicit CUrlSchemes(const QStringList& schemes);

    const QStringList& List() const { return m_schemes; }

    // Brackets every URL of the line with a pair of link codes (0x0C). A URL starts at the earliest
    // occurrence of any scheme (exact, case-sensitive, literal text; empty schemes are skipped) and runs
    // on over the scheme and the URL characters after it. Returns the number of URLs marked; a line
    // without any scheme is left as it is.
    int MarkUrls(QString& line) const;

    // Position of the earliest scheme at or after `from`, or -1; `length` gets that scheme's length.
    qsizetype FindScheme(QStringView line, qsizetype from, qsizetype& length) const;

private:
    QStringList m_schemes;
    std::array<bool, 128> m_startsScheme{};
    std::array<std::vector<int>, 128> m_byFirstCharacter; // ASCII first character -> scheme indexes
    std::vector<int> m_otherFirstCharacter;               // schemes that begin with any other character
};

// The same with a list made on the spot; a view keeps a CUrlSchemes instead.
int MarkUrls(QString& line, const QStringList& schemes);
