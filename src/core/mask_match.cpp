#include "core/mask_match.h"

#include <QChar>
#include <QVarLengthArray>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

using Text = std::u32string_view;

constexpr char32_t kAnyRun = U'*';
constexpr char32_t kAnyOne = U'?';
constexpr char32_t kAlternative = U';';

// Case-folded code points into out (at least as long as text); a lone surrogate stands for itself.
// ASCII letters fold to small letters without the Unicode tables. Returns how many were written.
std::size_t FoldInto(QStringView text, char32_t* out)
{
    // Addresses and masks are mostly ASCII: then every unit folds on its own, in loops without branches.
    const char16_t* units = text.utf16();
    const auto size = static_cast<std::size_t>(text.size());
    char16_t any = 0;
    for (std::size_t i = 0; i < size; ++i)
        any |= units[i];
    if (any < 0x80) {
        for (std::size_t i = 0; i < size; ++i) {
            const char32_t c = units[i];
            out[i] = c + (c - U'A' < 26u ? U'a' - U'A' : 0);
        }
        return size;
    }
    std::size_t length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            out[length++] = c - U'A' < 26u ? c + (U'a' - U'A') : c;
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        out[length++] = QChar::toCaseFolded(c);
    }
    return length;
}

std::u32string Fold(QStringView text)
{
    std::u32string folded(static_cast<std::size_t>(text.size()), U'\0');
    folded.resize(FoldInto(text, folded.data()));
    return folded;
}

bool SegmentMatchesAt(Text segment, Text text, std::size_t pos)
{
    for (std::size_t i = 0; i < segment.size(); ++i)
        if (segment[i] != kAnyOne && segment[i] != text[pos + i])
            return false;
    return true;
}

// Leftmost occurrence of a segment without "?" (Knuth-Morris-Pratt).
std::size_t FindLiteral(Text segment, Text text)
{
    QVarLengthArray<std::size_t, 64> border(static_cast<qsizetype>(segment.size()), 0);
    for (std::size_t i = 1, k = 0; i < segment.size(); ++i) {
        while (k > 0 && segment[i] != segment[k])
            k = border[k - 1];
        if (segment[i] == segment[k])
            ++k;
        border[i] = k;
    }
    for (std::size_t i = 0, k = 0; i < text.size(); ++i) {
        while (k > 0 && text[i] != segment[k])
            k = border[k - 1];
        if (text[i] == segment[k])
            ++k;
        if (k == segment.size())
            return i + 1 - k;
    }
    return Text::npos;
}

std::size_t FindNaive(Text segment, Text text)
{
    for (std::size_t s = 0; s + segment.size() <= text.size(); ++s)
        if (SegmentMatchesAt(segment, text, s))
            return s;
    return Text::npos;
}

// Leftmost occurrence of a segment with "?" (bit-parallel shift-and, one bit per segment position).
std::size_t FindWithAnyOne(Text segment, Text text)
{
    constexpr std::size_t kMaxTableWords = std::size_t(1) << 20;
    const std::size_t words = (segment.size() + 63) / 64;

    std::vector<char32_t> letters;
    for (char32_t c : segment)
        if (c != kAnyOne)
            letters.push_back(c);
    std::sort(letters.begin(), letters.end());
    letters.erase(std::unique(letters.begin(), letters.end()), letters.end());
    if ((letters.size() + 1) * words > kMaxTableWords)
        return FindNaive(segment, text);

    // Row per letter, and a last row for characters the segment does not hold: "?" positions only.
    std::vector<std::uint64_t> table((letters.size() + 1) * words, 0);
    for (std::size_t i = 0; i < segment.size(); ++i) {
        const std::uint64_t bit = std::uint64_t(1) << (i % 64);
        if (segment[i] == kAnyOne) {
            for (std::size_t row = 0; row <= letters.size(); ++row)
                table[row * words + i / 64] |= bit;
        } else {
            auto row = std::size_t(std::lower_bound(letters.begin(), letters.end(), segment[i]) - letters.begin());
            table[row * words + i / 64] |= bit;
        }
    }

    const std::size_t lastWord = (segment.size() - 1) / 64;
    const std::uint64_t lastBit = std::uint64_t(1) << ((segment.size() - 1) % 64);
    std::vector<std::uint64_t> state(words, 0);
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto it = std::lower_bound(letters.begin(), letters.end(), text[i]);
        std::size_t row = (it != letters.end() && *it == text[i]) ? std::size_t(it - letters.begin()) : letters.size();
        const std::uint64_t* mask = &table[row * words];
        std::uint64_t carry = 1;
        for (std::size_t w = 0; w < words; ++w) {
            const std::uint64_t next = state[w] >> 63;
            state[w] = ((state[w] << 1) | carry) & mask[w];
            carry = next;
        }
        if (state[lastWord] & lastBit)
            return i + 1 - segment.size();
    }
    return Text::npos;
}

std::size_t FindSegment(Text segment, Text text)
{
    if (segment.size() > text.size())
        return Text::npos;
    if (segment.find(kAnyOne) == Text::npos)
        return FindLiteral(segment, text);
    return FindWithAnyOne(segment, text);
}

// One alternative: segments between the "*" are fixed-length, so the first must sit at the start,
// the last at the end, and each one between is best placed at its leftmost occurrence.
bool MatchPattern(Text text, Text pattern)
{
    const std::size_t firstStar = pattern.find(kAnyRun);
    if (firstStar == Text::npos)
        return pattern.size() == text.size() && SegmentMatchesAt(pattern, text, 0);

    const std::size_t lastStar = pattern.rfind(kAnyRun);
    const Text head = pattern.substr(0, firstStar);
    const Text tail = pattern.substr(lastStar + 1);
    if (head.size() + tail.size() > text.size())
        return false;
    if (!SegmentMatchesAt(head, text, 0) || !SegmentMatchesAt(tail, text, text.size() - tail.size()))
        return false;

    Text rest = text.substr(head.size(), text.size() - head.size() - tail.size());
    std::size_t start = firstStar + 1;
    while (start < lastStar) {
        std::size_t end = pattern.find(kAnyRun, start);
        const Text segment = pattern.substr(start, end - start);
        start = end + 1;
        if (segment.empty())
            continue;
        const std::size_t found = FindSegment(segment, rest);
        if (found == Text::npos)
            return false;
        rest.remove_prefix(found + segment.size());
    }
    return true;
}

bool MatchFolded(Text text, Text mask)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = mask.find(kAlternative, start);
        if (MatchPattern(text, mask.substr(start, end == Text::npos ? Text::npos : end - start)))
            return true;
        if (end == Text::npos)
            return false;
        start = end + 1;
    }
}

} // namespace

CMaskSubject::CMaskSubject(QStringView text) : m_text(Fold(text)) {}

bool CMaskSubject::Matches(QStringView mask) const
{
    // The folded mask lives only for this call; its buffer is kept, and only grows, for the next ones.
    thread_local std::vector<char32_t> buffer;
    const auto size = static_cast<std::size_t>(mask.size());
    if (buffer.size() < size)
        buffer.resize(size);
    return MatchFolded(m_text, Text(buffer.data(), FoldInto(mask, buffer.data())));
}

bool CMaskSubject::MatchesAny(const QStringList& masks) const
{
    return std::any_of(masks.begin(), masks.end(), [this](const QString& mask) { return Matches(mask); });
}

bool MatchMask(QStringView text, QStringView mask)
{
    return CMaskSubject(text).Matches(mask);
}
