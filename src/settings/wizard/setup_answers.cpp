#include "settings/wizard/setup_answers.h"

#include "app/util/ddx_error.h"
#include "core/regex.h"
#include "platform/code_page.h"

#include <QFile>

namespace {

constexpr qsizetype kMaxServerLine = 255;

std::optional<CSetupFieldError> CheckField(const QString& value, const CRegex& rule, int controlId)
{
    if (value.isEmpty())
        return CSetupFieldError{controlId, kDdxRequired};
    if (!rule.MatchesWhole(value))
        return CSetupFieldError{controlId, kDdxBadCharacters};
    return std::nullopt;
}

} // namespace

std::optional<CSetupFieldError> ValidateSetupAnswers(const CSetupAnswers& answers)
{
    static const CRegex host(QStringLiteral("^[A-Za-z0-9-.:]+$"));
    static const CRegex nickname(QStringLiteral("^[A-}][A-}0-9-]*$"));
    static const CRegex channel(QStringLiteral("^[#+!&][^\\x07\\r\\n, ]+$"));
    if (auto error = CheckField(answers.host, host, kSetupHost))
        return error;
    if (auto error = CheckField(answers.nickname, nickname, kSetupNickname))
        return error;
    return CheckField(answers.channel, channel, kSetupChannel);
}

CServerListFile ReadServerListFile(const QString& path)
{
    CServerListFile list;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    const QString text = DecodeUserFileText(file.readAll());
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        line.truncate(kMaxServerLine);
        if (line.isEmpty())
            continue;
        if (list.initialHost.isEmpty() && !line.startsWith(QLatin1Char('-')))
            list.initialHost = line;
        list.hosts.append(line);
    }
    return list;
}
