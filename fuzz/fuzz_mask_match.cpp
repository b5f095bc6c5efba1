// Matches a text against a mask with the mask matcher and with a plain dynamic-programming matcher
// over the same rules: case-folded code points (a lone surrogate stands for itself), "*" any run, "?"
// one character, ";" between alternatives. Sizes are bounded so that the reference stays quick; they
// still reach segments of several 64-unit words.
//
// Input: a byte of options (a small alphabet, so that masks match often, or raw units), a byte that
// splits the rest into text and mask, then the units or alphabet bytes.
#include "fuzz_support.h"

#include "core/mask_match.h"

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr qsizetype kMaxUnits = 400;

std::u32string Folded(QStringView text)
{
    std::u32string folded;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        folded += c < 0x80 ? char32_t(c >= U'A' && c <= U'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
    }
    return folded;
}

// matches[j]: the first i characters of the text match the first j of the pattern.
bool ReferenceMatch(const std::u32string& text, const std::u32string& pattern)
{
    std::vector<char> row(pattern.size() + 1, 0);
    row[0] = 1;
    for (std::size_t j = 1; j <= pattern.size() && pattern[j - 1] == U'*'; ++j)
        row[j] = 1;
    for (char32_t c : text) {
        std::vector<char> next(pattern.size() + 1, 0);
        for (std::size_t j = 1; j <= pattern.size(); ++j) {
            const char32_t p = pattern[j - 1];
            if (p == U'*')
                next[j] = next[j - 1] || row[j];
            else
                next[j] = row[j - 1] && (p == U'?' || p == c);
        }
        row.swap(next);
    }
    return row[pattern.size()] != 0;
}

bool Reference(QStringView text, QStringView mask)
{
    const std::u32string foldedText = Folded(text);
    const std::u32string foldedMask = Folded(mask);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = foldedMask.find(U';', start);
        if (ReferenceMatch(foldedText, foldedMask.substr(start, end == std::u32string::npos ? end : end - start)))
            return true;
        if (end == std::u32string::npos)
            return false;
        start = end + 1;
    }
}

// Letters that fold onto each other (ASCII, Latin-1, Greek, Kelvin sign, a pair above U+FFFF), the
// wildcards, the separator and a lone surrogate.
const QString& Alphabet()
{
    static const QString alphabet = QStringLiteral("aAbB**??;\u00e9\u00c9\u03c3\u03a3\u03c2k\u212a") +
                                    QString::fromUcs4(U"\U00010428\U00010400") + QChar(0xD800) + QStringLiteral("!@.-");
    return alphabet;
}

QString FromAlphabet(const QByteArray& bytes)
{
    const QString& alphabet = Alphabet();
    QString text;
    for (char byte : bytes) {
        const qsizetype index = static_cast<unsigned char>(byte) % alphabet.size();
        text += alphabet[index];
        if (alphabet[index].isHighSurrogate() && index + 1 < alphabet.size() && alphabet[index + 1].isLowSurrogate())
            text += alphabet[index + 1];
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t options = input.Byte();
    const std::uint8_t split = input.Byte();
    QString text;
    QString mask;
    if (options & 1) {
        const QByteArray bytes = input.Bytes(2 * kMaxUnits);
        const qsizetype cut = bytes.size() * split / 256;
        text = FromAlphabet(bytes.left(cut));
        mask = FromAlphabet(bytes.mid(cut));
    } else {
        const QString units = input.Units(2 * kMaxUnits);
        const qsizetype cut = units.size() * split / 256;
        text = units.left(cut);
        mask = units.mid(cut);
    }

    const bool expected = Reference(text, mask);
    Check(MatchMask(text, mask) == expected);
    const CMaskSubject subject(text);
    Check(subject.Matches(mask) == expected);
    // The same alternatives as a list of masks.
    const QStringList alternatives = mask.split(u';');
    Check(subject.MatchesAny(alternatives) == expected);
    Check(!subject.MatchesAny({}));
    // A mask of its own text, and "*" around it, always match.
    QString literal = text;
    literal.replace(u'*', u'?').replace(u';', u'?');
    Check(subject.Matches(literal));
    Check(subject.Matches(u'*' + literal + u'*'));
    Check(subject.Matches(QStringLiteral("*")));
    return 0;
}
