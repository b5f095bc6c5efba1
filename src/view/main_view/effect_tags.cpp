#include "view/main_view/effect_tags.h"

#include "view/control_codes.h"

#include <optional>

namespace {

bool IsScanSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

// Reads a decimal number as "%02d" would: blanks skipped, then at most two characters, of which an
// optional sign is one. Advances at past what was read.
std::optional<int> ReadTwoDigitNumber(QStringView text, qsizetype& at)
{
    qsizetype i = at;
    while (i < text.size() && IsScanSpace(text[i]))
        ++i;
    const qsizetype end = std::min(text.size(), i + 2);
    bool negative = false;
    if (i < end && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int value = 0;
    qsizetype digits = 0;
    for (; i < end && text[i] >= u'0' && text[i] <= u'9'; ++i, ++digits)
        value = value * 10 + (text[i].unicode() - u'0');
    if (digits == 0)
        return std::nullopt;
    at = i;
    return negative ? -value : value;
}

bool Expect(QStringView text, qsizetype& at, char16_t c)
{
    if (at >= text.size() || text[at] != c)
        return false;
    ++at;
    return true;
}

QString TwoDigits(int value)
{
    return QString::asprintf("%02d", value);
}

// The colour tag at text[0] ("<C" already matched): its code and the characters it takes, or nothing.
std::optional<std::pair<QString, qsizetype>> ColourTag(QStringView text)
{
    qsizetype at = 2;
    const std::optional<int> foreground = ReadTwoDigitNumber(text, at);
    if (!foreground)
        return std::nullopt;
    const qsizetype afterForeground = at;
    if (Expect(text, at, u',')) {
        if (const std::optional<int> background = ReadTwoDigitNumber(text, at); background && Expect(text, at, u'>')) {
            QString code = QString(QChar(ControlCode::Color));
            code += TwoDigits(*foreground % 16) + u',' + TwoDigits(*background % 16);
            return std::pair{code, at};
        }
    }
    at = afterForeground;
    if (!Expect(text, at, u'>'))
        return std::nullopt;
    return std::pair{QString(QChar(ControlCode::Color)) + TwoDigits(*foreground), at};
}

char16_t SimpleTagCode(QStringView tag)
{
    if (tag.size() < 3 || tag[0] != u'<' || tag[2] != u'>')
        return 0;
    switch (tag[1].unicode()) {
    case u'C':
        return ControlCode::Color;
    case u'B':
        return ControlCode::Bold;
    case u'R':
        return ControlCode::Reverse;
    case u'U':
        return ControlCode::Underline;
    case u'S':
        return ControlCode::Plain;
    default:
        return 0;
    }
}

} // namespace

QString ConvertEffectTags(QStringView text)
{
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    for (qsizetype at = text.indexOf(u'<'); at >= 0; at = text.indexOf(u'<', at)) {
        const QStringView rest = text.mid(at);
        QString code;
        qsizetype taken = 0;
        if (rest.startsWith(u"<C")) {
            if (auto tag = ColourTag(rest)) {
                code = tag->first;
                taken = tag->second;
            }
        }
        if (taken == 0) {
            if (const char16_t simple = SimpleTagCode(rest)) {
                code = QChar(simple);
                taken = 3;
            }
        }
        if (taken == 0) {
            ++at;
            continue;
        }
        result += text.mid(done, at - done);
        result += code;
        at += taken;
        done = at;
    }
    result += text.mid(done);
    return result;
}
