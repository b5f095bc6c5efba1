#include "settings/dialogs/channel_fields.h"

#include "app/util/ddx_error.h"
#include "core/server_tree/server_tree.h"

namespace {

constexpr int kNameField = 1101;
constexpr int kPasswordField = 1103;

// The name of the server's child called name, when there is one and it is not the edited record.
std::optional<QString> ExistingChild(const CServerTree& tree, ItemId server, const QString& name,
                                     const CChannelItem* edited)
{
    if (server == kNoItem || !tree.IsServerItem(server))
        return std::nullopt;
    const ItemId child = tree.FindChildItem(server, name);
    if (child == kNoItem)
        return std::nullopt;
    const CChannelItem* record = tree.Records().FindChannelItem(child);
    if (record == nullptr || record == edited)
        return std::nullopt;
    return record->name;
}

} // namespace

std::optional<CFieldFault> CheckChannelFields(const QString& name, const QString& password, const CServerTree& tree,
                                              ItemId server, const CChannelItem* edited)
{
    if (auto fault = CheckRequiredField(kNameField, name, IsChannelNameText))
        return fault;
    if (!IsChannelKeyText(password))
        return CFieldFault{kPasswordField, kDdxBadCharacters, {}};
    if (auto existing = ExistingChild(tree, server, name, edited))
        return CFieldFault{kNameField, kDdxNameInUse, *existing};
    return std::nullopt;
}

std::variant<QStringList, CImportFault> ParseImportedChannels(const QString& text, const CServerTree& tree,
                                                              ItemId server)
{
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList names;
    qsizetype start = 0;
    while (start <= plain.size()) {
        qsizetype end = plain.indexOf(u'\n', start);
        if (end < 0)
            end = plain.size();
        const QString line = plain.mid(start, end - start);
        if (!line.isEmpty()) {
            if (!IsChannelNameText(line))
                return CImportFault{start, line.size(), kDdxBadCharacters, {}};
            if (auto existing = ExistingChild(tree, server, line, nullptr))
                return CImportFault{start, line.size(), kDdxNameInUse, *existing};
            names << line;
        }
        start = end + 1;
    }
    if (names.isEmpty())
        names << QString();
    return names;
}
