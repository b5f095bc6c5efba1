#include "macro/trigger/mask_matcher.h"

#include "core/groups/user_groups.h"
#include "core/regex.h"
#include "core/settings/settings.h"
#include "core/util/decimal_text.h"
#include "macro/files/macro_text_file.h"
#include "macro/macro_environment.h"
#include "macro/trigger/macro_context.h"

namespace {

bool IsEscapedInWildcard(QChar c)
{
    switch (c.unicode()) {
    case u'^':
    case u'$':
    case u'[':
    case u']':
    case u'+':
    case u'|':
    case u'(':
    case u')':
    case u'.':
        return true;
    default:
        return false;
    }
}

// A term that is one whole "$List(...)" or "$Group(...)" call: its name (true for List) and argument.
bool ParseListOrGroupTerm(const QString& term, bool& isList, QString& argument)
{
    const auto startsWith = [&](QLatin1StringView name) {
        return term.size() >= name.size() + 2 && term.startsWith(name, Qt::CaseInsensitive) &&
               term[name.size()] == u'(';
    };
    qsizetype open = 0;
    if (startsWith(QLatin1StringView("$list"))) {
        isList = true;
        open = 5;
    } else if (startsWith(QLatin1StringView("$group"))) {
        isList = false;
        open = 6;
    } else {
        return false;
    }
    if (!term.endsWith(u')'))
        return false;
    argument = term.mid(open + 1, term.size() - open - 2);
    return !argument.contains(u'(') && !argument.contains(u')');
}

QString ExpandKeys(const CMacroContext& context, const QString& text, std::vector<CFormat::CValueSpan>& values)
{
    values.clear();
    if (!text.contains(u'%'))
        return text;
    return context.ExpandKeys(text, values);
}

// A wildcard term against the subject; the groups of a match in captures.
bool MatchWildcardTerm(const CMacroContext& context, const QString& subject, const QString& term, QStringList& captures)
{
    std::vector<CFormat::CValueSpan> values;
    const QString expanded = ExpandKeys(context, term, values);
    const std::shared_ptr<const CRegex> regex =
        context.Environment().patterns.Get(WildcardTermPattern(expanded, values), true);
    return regex->MatchesWhole(subject, captures);
}

bool MatchOwnPrefix(const CMacroContext& context, const QString& subject)
{
    const QString pattern = CRegex::Escape(context.OwnNick()) + QStringLiteral("!.*@.*");
    return context.Environment().patterns.Get(pattern, false)->MatchesWhole(subject);
}

} // namespace

QString WildcardTermPattern(const QString& expanded, const std::vector<CFormat::CValueSpan>& values)
{
    QString pattern;
    pattern.reserve(expanded.size() + 16);
    auto value = values.begin();
    QChar previous; // the pattern character before this one; none after a value
    qsizetype i = 0;
    while (i < expanded.size()) {
        if (value != values.end() && value->start == i) {
            pattern += CRegex::Escape(QStringView(expanded).sliced(i, value->end - i));
            i = value->end;
            ++value;
            previous = QChar();
            continue;
        }
        const QChar c = expanded[i++];
        if (IsEscapedInWildcard(c)) {
            pattern += u'\\';
            pattern += c;
        } else if (c == u'*' && previous != u'\\') {
            pattern += QStringLiteral("(.*)");
        } else if (c == u'?' && previous != u'\\') {
            pattern += QStringLiteral("(.)");
        } else {
            pattern += c;
        }
        previous = c;
    }
    return pattern;
}

bool MatchMask(CMacroContext& context, const QString& subject, const QString& mask, bool capture)
{
    if (mask.startsWith(u'/')) {
        QStringList groups;
        if (!context.Environment().patterns.Get(mask.mid(1), true)->MatchesWhole(subject, groups))
            return false;
        if (capture)
            context.Captures() = groups;
        return true;
    }
    const QStringList pieces = mask.split(u',', Qt::SkipEmptyParts);
    if (pieces.isEmpty()) {
        if (capture)
            context.Captures().clear();
        return true;
    }
    for (const QString& piece : pieces) {
        QString term = piece.trimmed();
        if (term.isEmpty())
            term = QStringLiteral("*");
        const bool negated = term.startsWith(u'-');
        if (negated || term.startsWith(u'+'))
            term.remove(0, 1);

        bool isList = false;
        QString argument;
        bool result = false;
        QStringList groups;
        bool captured = false;
        if (ParseListOrGroupTerm(term, isList, argument)) {
            if (isList) {
                // A list line that matched set the captures; they stay only when the mask matches here.
                const QStringList before = context.Captures();
                result = MatchListFile(context, subject, argument, capture) != negated;
                if (!result)
                    context.Captures() = before;
            } else {
                result = IsInGroup(context, subject, argument) != negated;
            }
        } else if (term == u"%me") {
            result = MatchOwnPrefix(context, subject) != negated;
        } else {
            captured = MatchWildcardTerm(context, subject, term, groups);
            result = captured != negated;
        }
        if (result) {
            if (capture && captured && !negated)
                context.Captures() = groups;
            return true;
        }
    }
    return false;
}

bool MatchListFile(CMacroContext& context, const QString& subject, const QString& fileName, bool capture)
{
    CMacroContext::CNestingLevel level(context);
    if (level.TooDeep())
        return false;
    std::vector<CFormat::CValueSpan> values;
    const QString name = ExpandKeys(context, fileName, values);
    const QString path = context.DataFilePath(name, values);
    QStringList lines;
    if (path.isEmpty() || !ReadMacroTextLines(path, lines))
        return false;
    CMacroContext::CFileText fileText(context);
    for (const QString& line : lines)
        if (!line.isEmpty() && MatchMask(context, subject, line, capture))
            return true;
    return false;
}

bool IsInGroup(const CMacroContext& context, const QString& subject, const QString& groupNumber)
{
    std::vector<CFormat::CValueSpan> values;
    const int group = WtoiValue(ExpandKeys(context, groupNumber, values));
    if (group < 1 || group > kUserGroupCount)
        return false;
    const CMacroEnvironment& environment = context.Environment();
    ItemId item = context.ChannelItem();
    if (item == kNoItem)
        item = context.ServerItem();
    return MatchGroupMasks(&environment.tree, environment.settings.userGroups, item, subject, group - 1);
}
