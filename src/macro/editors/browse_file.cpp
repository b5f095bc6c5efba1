#include "macro/editors/browse_file.h"

#include <QRegularExpression>

namespace {

bool IsQuoted(const QString& text)
{
    return text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"');
}

} // namespace

CBrowseRequest MakeBrowseRequest(const QString& command, const QString& information)
{
    CBrowseRequest request;
    request.program = command.compare(u"Open", Qt::CaseInsensitive) == 0;
    request.filter = command.compare(u"Sound", Qt::CaseInsensitive) == 0 ? QStringLiteral("Wave files (*.wav)")
                                                                         : QStringLiteral("All files (*)");
    request.file = information;
    if (request.program) {
        static const QRegularExpression fileAndArguments(QStringLiteral("^(\".+\"|[^ ]+) (.*)$"));
        const QRegularExpressionMatch match = fileAndArguments.match(information);
        if (match.hasMatch()) {
            request.file = match.captured(1);
            request.arguments = match.captured(2);
        }
        if (IsQuoted(request.file))
            request.file = request.file.mid(1, request.file.size() - 2);
    }
    return request;
}

QString BrowsedInformation(const CBrowseRequest& request, const QString& chosen)
{
    if (!request.program)
        return chosen;
    QString text = chosen.contains(u' ') ? u'"' + chosen + u'"' : chosen;
    if (!request.arguments.isEmpty())
        text += u' ' + request.arguments;
    return text;
}
