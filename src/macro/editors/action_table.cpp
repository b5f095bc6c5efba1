#include "macro/editors/action_table.h"

namespace {

constexpr CEditorChoice kActions[] = {
    {u"Void", 0},       {u"Print", 3},     {u"Send", 3},    {u"Raw", 2},    {u"Join", 1},        {u"Part", 3},
    {u"Quit", 2},       {u"Invite", 3},    {u"Kick", 3},    {u"Mode", 3},   {u"Topic", 3},       {u"Nick", 2},
    {u"Away", 2},       {u"CTCPQuery", 3}, {u"DCCSend", 7}, {u"GiveOp", 3}, {u"AppendAlias", 3}, {u"RemoveAlias", 3},
    {u"ClearAlias", 1}, {u"Open", 7},      {u"Menu", 2},    {u"Sound", 6},  {u"SelectItem", 1},  {u"Window", 2},
    {u"Balloon", 3},    {u"DllCall", 3},
};

constexpr CEditorChoice kEvents[] = {
    {u"Privmsg", 3}, {u"Join", 1},      {u"Part", 3},      {u"Quit", 2},   {u"Mode", 3},
    {u"Topic", 3},   {u"Nick", 3},      {u"Kick", 3},      {u"Invite", 1}, {u"Keyword", 3},
    {u"Action", 3},  {u"CTCPQuery", 3}, {u"CTCPReply", 3},
};

constexpr int kUnknownActionBits = kActionTarget | kActionInformation;
constexpr int kUnknownEventBits = kEventChannel | kEventText;

} // namespace

std::span<const CEditorChoice> EditorActions()
{
    return kActions;
}

std::span<const CEditorChoice> EditorEvents()
{
    return kEvents;
}

int FindEditorAction(const QString& command)
{
    for (size_t i = 0; i < std::size(kActions); ++i)
        if (command.compare(QStringView(kActions[i].name), Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

int ActionFieldBits(const QString& command)
{
    const int found = FindEditorAction(command);
    return found < 0 ? kUnknownActionBits : kActions[found].bits;
}

int EventFieldBits(const QString& eventMask)
{
    for (const CEditorChoice& event : kEvents)
        if (eventMask == QStringView(event.name))
            return event.bits;
    return kUnknownEventBits;
}

QStringList InformationChoices(const QString& command)
{
    if (command.compare(u"CTCPQuery", Qt::CaseInsensitive) == 0)
        return {QStringLiteral("PING"), QStringLiteral("TIME"), QStringLiteral("USERINFO"),
                QStringLiteral("CLIENTINFO"), QStringLiteral("VERSION")};
    if (command.compare(u"Window", Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Maximize"), QStringLiteral("Minimize"), QStringLiteral("Restore"),
                QStringLiteral("Exit")};
    return {};
}
