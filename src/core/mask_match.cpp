#include "core/mask_match.h"

#include <QChar>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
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

// The masks of bit-parallel shift-and for one segment with "?", one bit per segment position, kept
// linear in the segment: a letter that occurs at least once per word of the segment has a row of its
// own; a rarer one only a list of its positions, merged into the row of "?" as a step goes.
class CAnyOneMasks
{
public:
    explicit CAnyOneMasks(Text segment) : m_words((segment.size() + 63) / 64), m_anyOne(m_words, 0)
    {
        for (std::size_t i = 0; i < segment.size(); ++i) {
            if (segment[i] == kAnyOne)
                m_anyOne[i / 64] |= Bit(i);
            else
                m_places.emplace_back(segment[i], i);
        }
        std::sort(m_places.begin(), m_places.end());
        m_asciiLetter.fill(kNoLetter);
        for (std::size_t begin = 0; begin < m_places.size();) {
            std::size_t end = begin;
            while (end < m_places.size() && m_places[end].first == m_places[begin].first)
                ++end;
            AddLetter(begin, end);
            begin = end;
        }
        m_firstPlace.push_back(m_places.size());
    }

    std::size_t Words() const { return m_words; }

    // One step over the words of state up to reach: every bit moves on by one position, a new one enters
    // at position 0, and only those where c may stand stay. Returns the last word that holds a bit.
    std::size_t Step(std::uint64_t* state, std::size_t reach, char32_t c) const
    {
        const std::size_t letter = LetterOf(c);
        if (letter == kNoLetter)
            return Shift(state, reach, [this](std::size_t w) { return m_anyOne[w]; });
        if (m_rowOf[letter] != kNoRow) {
            const std::uint64_t* row = &m_rows[m_rowOf[letter]];
            return Shift(state, reach, [row](std::size_t w) { return row[w]; });
        }
        std::size_t place = m_firstPlace[letter];
        const std::size_t end = m_firstPlace[letter + 1];
        return Shift(state, reach, [&](std::size_t w) {
            std::uint64_t mask = m_anyOne[w];
            for (; place < end && m_places[place].second / 64 == w; ++place)
                mask |= Bit(m_places[place].second);
            return mask;
        });
    }

private:
    static constexpr std::size_t kNoLetter = std::size_t(-1);
    static constexpr std::size_t kNoRow = std::size_t(-1);

    static std::uint64_t Bit(std::size_t position) { return std::uint64_t(1) << (position % 64); }

    template <typename MaskOfWord>
    static std::size_t Shift(std::uint64_t* state, std::size_t reach, const MaskOfWord& maskOfWord)
    {
        std::uint64_t carry = 1;
        std::size_t highest = 0;
        for (std::size_t w = 0; w <= reach; ++w) {
            const std::uint64_t next = state[w] >> 63;
            state[w] = ((state[w] << 1) | carry) & maskOfWord(w);
            carry = next;
            highest = state[w] != 0 ? w : highest;
        }
        return highest;
    }

    // The letter of m_places[begin, end).
    void AddLetter(std::size_t begin, std::size_t end)
    {
        const char32_t letter = m_places[begin].first;
        if (letter < m_asciiLetter.size())
            m_asciiLetter[letter] = m_letters.size();
        m_letters.push_back(letter);
        m_firstPlace.push_back(begin);
        m_rowOf.push_back(kNoRow);
        if (end - begin < m_words)
            return;
        m_rowOf.back() = m_rows.size();
        m_rows.insert(m_rows.end(), m_anyOne.begin(), m_anyOne.end());
        for (std::size_t k = begin; k < end; ++k)
            m_rows[m_rowOf.back() + m_places[k].second / 64] |= Bit(m_places[k].second);
    }

    // Straight for ASCII, which addresses mostly are; by search for the rest.
    std::size_t LetterOf(char32_t c) const
    {
        if (c < m_asciiLetter.size())
            return m_asciiLetter[c];
        const auto it = std::lower_bound(m_letters.begin(), m_letters.end(), c);
        return it != m_letters.end() && *it == c ? std::size_t(it - m_letters.begin()) : kNoLetter;
    }

    std::size_t m_words;
    std::vector<std::uint64_t> m_anyOne;                    // the "?" positions
    std::vector<std::pair<char32_t, std::size_t>> m_places; // (letter, position), in that order
    std::vector<char32_t> m_letters;                        // the distinct letters, ordered
    std::vector<std::size_t> m_firstPlace;                  // per letter, and one past the last
    std::vector<std::size_t> m_rowOf;                       // per letter: its row in m_rows, or kNoRow
    std::vector<std::uint64_t> m_rows;                      // the "?" positions and the letter's own
    std::array<std::size_t, 128> m_asciiLetter;
};

// Leftmost occurrence of a segment with "?". Each text character costs one pass over the words of the
// state that can hold a bit.
std::size_t FindWithAnyOne(Text segment, Text text)
{
    const CAnyOneMasks masks(segment);
    const std::size_t words = masks.Words();
    const std::size_t lastWord = (segment.size() - 1) / 64;
    const std::uint64_t lastBit = std::uint64_t(1) << ((segment.size() - 1) % 64);
    std::vector<std::uint64_t> state(words, 0);
    std::size_t top = 0; // no word of the state past this one holds a bit
    for (std::size_t i = 0; i < text.size(); ++i) {
        top = masks.Step(state.data(), std::min(top + 1, words - 1), text[i]);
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
