#include "settings/server_item/server_fields.h"

#include "app/util/ddx_error.h"
#include "core/records/server_item.h"
#include "core/regex.h"
#include "core/server_tree/server_tree.h"
#include "net/tls_fingerprint.h"
#include "res/string_table.h"

namespace {

constexpr unsigned kFirstCodePageText = 61530;
constexpr unsigned kCodePageTextLimit = 64; // a table without its closing 0 entry still ends

bool IsServerNameText(const QString& text)
{
    return !text.contains(u' ');
}

bool IsLoginIdText(const QString& text)
{
    static const CRegex rule(QStringLiteral("^[^\\r\\n@ ]+$"));
    return rule.MatchesWhole(text);
}

bool IsPrintableAscii(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    return true;
}

} // namespace

std::optional<CFieldFault> CheckServerPageFields(const CServerPageFields& fields, const CServerTree& tree,
                                                 const CServerItem* own)
{
    if (auto fault = CheckRequiredField(kServerName, fields.name, IsServerNameText))
        return fault;
    if (auto fault = CheckRequiredField(kServerHost, fields.host, IsHostText))
        return fault;
    if (auto fault = CheckRequiredField(kServerUserId, fields.userId, IsLoginIdText))
        return fault;
    if (auto fault = CheckRequiredField(kServerNickname, fields.nickname, IsNicknameText))
        return fault;
    if (!fields.fingerprint.trimmed().isEmpty() && ParseFingerprint(fields.fingerprint).isEmpty())
        return CFieldFault{kServerFingerprint, kDdxBadCharacters, {}};
    const ItemId existing = tree.FindChildItem(kTreeRoot, fields.name);
    if (const CServerItem* other = tree.Records().FindServerItem(existing); other && other != own)
        return CFieldFault{kServerName, kDdxNameInUse, other->name};
    return std::nullopt;
}

bool IsServerNameLocked(const CServerTree& tree, const QString& name)
{
    const ItemId item = tree.FindChildItem(kTreeRoot, name);
    return item != kNoItem && tree.GetItemKind(item) != kKindServerDisconnected;
}

std::optional<CFieldFault> CheckProxyPageFields(const CProxyPageFields& fields)
{
    if (!fields.useProxy)
        return std::nullopt;
    if (auto fault = CheckRequiredField(kProxyHost, fields.host, IsHostText))
        return fault;
    if (fields.proxyType == kItemProxySocks5) {
        if (!IsPrintableAscii(fields.userId))
            return CFieldFault{kProxyUserId, kDdxBadCharacters, {}};
        if (!IsPrintableAscii(fields.password))
            return CFieldFault{kProxyPassword, kDdxBadCharacters, {}};
    }
    return std::nullopt;
}

std::vector<CCodePageChoice> CodePageChoices()
{
    std::vector<CCodePageChoice> choices;
    for (unsigned id = kFirstCodePageText; id < kFirstCodePageText + kCodePageTextLimit; ++id) {
        const QString entry = LoadResourceString(id);
        if (entry.isNull())
            break;
        const qsizetype comma = entry.indexOf(u',');
        const int codePage = entry.left(comma).toInt();
        choices.push_back({codePage, comma < 0 ? QString() : entry.mid(comma + 1)});
        if (codePage == 0)
            break;
    }
    return choices;
}
