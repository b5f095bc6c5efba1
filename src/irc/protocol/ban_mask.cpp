#include "irc/protocol/ban_mask.h"

#include "core/settings/behaviour_settings.h"

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString MaskNick(QStringView nick)
{
    qsizetype end = nick.size();
    while (end > 0 && (nick[end - 1] == u'_' || IsDigit(nick[end - 1])))
        --end;
    return nick.left(end).toString() + u'*';
}

QString MaskUser(QStringView user)
{
    static constexpr QStringView kLeading = u"+=-^~";
    qsizetype start = 0;
    while (start < user.size() && kLeading.contains(user[start]))
        ++start;
    return u'*' + user.mid(start).toString();
}

QString MaskHost(QStringView host)
{
    QString result = host.toString();
    // A final dot and digits.
    qsizetype end = result.size();
    qsizetype digits = end;
    while (digits > 0 && IsDigit(result[digits - 1]))
        --digits;
    if (digits < end && digits > 0 && result[digits - 1] == u'.')
        result.replace(digits, end - digits, QStringLiteral("*"));
    // A first label without digits or dots, followed by a dot.
    qsizetype label = 0;
    while (label < result.size() && result[label] != u'.' && !IsDigit(result[label]))
        ++label;
    if (label > 0 && label < result.size() && result[label] == u'.')
        result.replace(0, label + 1, QStringLiteral("*."));
    if (result.contains(u'*'))
        return result;
    // Every run of digits.
    QString masked;
    masked.reserve(result.size());
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (IsDigit(result[i])) {
            masked.append(u'*');
            while (i + 1 < result.size() && IsDigit(result[i + 1]))
                ++i;
        } else {
            masked.append(result[i]);
        }
    }
    return masked;
}

} // namespace

CBanMaskOptions BanMaskOptions(const CAuthoritySettings& settings)
{
    CBanMaskOptions options;
    options.autoMasking = settings.autoMasking != 0;
    options.maskNick = settings.maskNick != 0;
    options.maskLoginId = settings.maskLoginId != 0;
    options.maskHost = settings.maskHost != 0;
    return options;
}

QString MakeBanMask(QStringView address, const CBanMaskOptions& options)
{
    if (!options.autoMasking)
        return address.toString();
    // "nick!user@host": the nick runs to the first "!" or "@", the user from a "!" to the next "@", the
    // host from the first "@" after them.
    qsizetype nickEnd = 0;
    while (nickEnd < address.size() && address[nickEnd] != u'!' && address[nickEnd] != u'@')
        ++nickEnd;
    QStringView nick = address.left(nickEnd);
    QStringView rest = address.mid(nickEnd);
    QStringView user;
    if (rest.startsWith(u'!')) {
        qsizetype at = rest.indexOf(u'@');
        user = at < 0 ? rest.mid(1) : rest.mid(1, at - 1);
        rest = at < 0 ? QStringView() : rest.mid(at);
    }
    QStringView host = rest.startsWith(u'@') ? rest.mid(1) : QStringView();

    QString mask = options.maskNick ? QStringLiteral("*") : MaskNick(nick);
    mask.append(u'!');
    mask.append(options.maskLoginId ? QStringLiteral("*") : MaskUser(user));
    mask.append(u'@');
    mask.append(options.maskHost ? MaskHost(host) : host.toString());
    return mask;
}
