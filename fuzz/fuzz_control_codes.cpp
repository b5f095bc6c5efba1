// Reads any UTF-16 line with both control-code readers: the stretches of the stretch reader, joined,
// are the line that StripControlCodes gives, at the offsets it reports, and the reader's state follows
// every code as ApplyControlCode applies it. Then marks the URLs of the line: marking only adds link
// codes, two per URL, so taking the added codes out gives the line back.
//
// Input: one byte of options (column mode, which scheme list), then the line's UTF-16 units.
#include "fuzz_support.h"

#include "view/control_codes.h"
#include "view/url_marking.h"

#include <QStringList>

#include <cstdint>

namespace {

bool SameState(const TextState& a, const TextState& b)
{
    return a.marks == b.marks && a.foreground == b.foreground && a.background == b.background && a.style == b.style &&
           a.styleStack == b.styleStack;
}

// The stretch reader against StripControlCodes and a walk that applies each code where it stands.
void CheckReaders(const QString& line, bool columnMode)
{
    const QString stripped = StripControlCodes(line);
    Check(StripControlCodes(QStringView(line)) == stripped);
    Check(stripped.size() <= line.size());
    for (QChar c : stripped)
        Check(!IsControlCode(c.unicode()));

    // The reference: one unit at a time, parameters skipped as the code takes them.
    QString visible;
    TextState expected;
    std::vector<TextState> states; // the state before each visible unit
    for (qsizetype i = 0; i < line.size();) {
        const char16_t c = line[i].unicode();
        if (IsControlCode(c)) {
            ++i;
            const qsizetype taken = ApplyControlCode(expected, c, QStringView(line).sliced(i), columnMode);
            Check(taken == ControlCodeParameterLength(c, QStringView(line).sliced(i)));
            Check(taken >= 0 && taken <= 5 && i + taken <= line.size());
            i += taken;
        } else {
            visible += line[i++];
            states.push_back(expected);
        }
        Check(expected.style >= 0 && expected.style < kEventStyleCount);
    }
    Check(visible == stripped);

    CControlCodeReader reader(line, columnMode);
    CodedSegment segment;
    QString joined;
    bool ended = false;
    while (reader.Next(segment)) {
        Check(!ended);
        Check(segment.visibleOffset == joined.size());
        for (qsizetype k = 0; k < segment.text.size(); ++k) {
            Check(!IsControlCode(segment.text[k].unicode()));
            Check(SameState(reader.State(), states[static_cast<std::size_t>(joined.size() + k)]));
        }
        joined += segment.text;
        ended = segment.code == 0;
        Check(ended || IsControlCode(segment.code));
    }
    Check(ended);
    Check(joined == stripped);
    Check(SameState(reader.State(), expected));
}

QString WithoutLinkCodes(const QString& text)
{
    QString result = text;
    result.remove(QChar(ControlCode::Link));
    return result;
}

void CheckUrlMarking(const QString& line, const QStringList& schemes)
{
    QString marked = line;
    const int count = MarkUrls(marked, schemes);
    Check(count >= 0);
    if (count == 0) {
        Check(marked == line);
        return;
    }
    Check(marked.size() == line.size() + 2 * count);
    Check(WithoutLinkCodes(marked) == WithoutLinkCodes(line));
    // The added codes, taken out in order, leave the line: what marking adds is a subsequence.
    qsizetype from = 0;
    int added = 0;
    QString rest;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        if (from < line.size() && marked[i] == line[from]) {
            rest += marked[i];
            ++from;
        } else {
            Check(marked[i] == QChar(ControlCode::Link));
            ++added;
        }
    }
    Check(rest == line && added == 2 * count);
    // A line without link codes of its own: every URL lies between a pair, starting with a scheme.
    if (!line.contains(QChar(ControlCode::Link))) {
        const CUrlSchemes prepared(schemes);
        qsizetype open = -1;
        qsizetype schemeEnd = 0;
        int pairs = 0;
        for (qsizetype i = 0; i < marked.size(); ++i) {
            if (marked[i] != QChar(ControlCode::Link))
                continue;
            if (open < 0) {
                open = i;
                qsizetype length = 0;
                Check(prepared.FindScheme(marked, i + 1, length) == i + 1 && length > 0);
                schemeEnd = i + 1 + length;
                continue;
            }
            // The scheme, then URL characters up to a character that cannot go on, or the next URL.
            Check(i >= schemeEnd);
            for (qsizetype k = schemeEnd; k < i; ++k)
                Check(IsUrlCharacter(marked[k].unicode()));
            Check(i + 1 == marked.size() || !IsUrlCharacter(marked[i + 1].unicode()) ||
                  marked[i + 1] == QChar(ControlCode::Link));
            open = -1;
            ++pairs;
        }
        Check(open < 0 && pairs == count);
    }
    // Marked again, with the codes already there: a second pass may only add further pairs.
    QString twice = marked;
    const int again = MarkUrls(twice, schemes);
    Check(WithoutLinkCodes(twice) == WithoutLinkCodes(line));
    Check(twice.size() == marked.size() + 2 * again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::uint8_t options = input.Byte();
    const QString line = input.Units(input.Left() / 2);

    CheckReaders(line, (options & 1) != 0);

    QStringList schemes = DefaultViewUrlSchemes();
    if (options & 2) {
        // Schemes that share starts, an empty one and one that is not ASCII.
        schemes = {QStringLiteral("http://"), QStringLiteral("https://"), QString(),
                   QStringLiteral("h"),       QStringLiteral("ttp"),      QStringLiteral("\u00e9://"),
                   QStringLiteral("www.")};
    }
    CheckUrlMarking(line, schemes);
    return 0;
}
