#include "irc/dispatch/channel_modes.h"

#include "core/records/item_registry.h"
#include "irc/members/user_list.h"
#include "irc/protocol/irc_message.h"

#include <QList>

#include <algorithm>

#include <cstdint>

namespace {

// The flags and the two parameters of a mode string while it is rebuilt.
struct ModeState
{
    QStringView letters;
    std::uint32_t flags = 0;
    QString limit; // "l"
    QString key;   // "k"
};

void ApplyPieces(QStringView text, bool channel, ModeState& state, IModeChangeHooks* hooks)
{
    const QList<QStringView> pieces = text.split(u' ', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return;
    qsizetype next = 1;
    auto takePiece = [&]() -> QStringView { return next < pieces.size() ? pieces[next++] : QStringView(); };
    bool add = true;
    for (QChar letter : pieces[0]) {
        if (letter == u'+' || letter == u'-') {
            add = letter == u'+';
            continue;
        }
        if (channel) {
            if (int list = MaskListOfLetter(letter); list >= 0) {
                QStringView mask = takePiece();
                if (hooks)
                    hooks->OnMaskListChange(list, add, mask.toString());
                continue;
            }
            if (int level = PrivilegeLevelOfLetter(letter); level > 0) {
                QStringView nick = takePiece();
                if (hooks && !nick.isEmpty())
                    hooks->OnPrivilegeChange(nick.toString(), level, add);
                continue;
            }
        }
        const qsizetype bit = state.letters.indexOf(letter);
        if (bit < 0)
            continue;
        if (add)
            state.flags |= 1u << bit;
        else
            state.flags &= ~(1u << bit);
        if (letter == u'k')
            state.key = takePiece().toString();
        else if (letter == u'l' && add)
            state.limit = takePiece().toString();
    }
}

class CChannelModeHooks : public IModeChangeHooks
{
public:
    CChannelModeHooks(ItemId channel, CUserListModel& users, IMaskListDialogs* dialogs)
        : m_channel(channel), m_users(users), m_dialogs(dialogs)
    {}

    void OnMaskListChange(int list, bool add, const QString& mask) override
    {
        if (m_dialogs)
            m_dialogs->ChangeMask(m_channel, list, add, mask);
    }

    void OnPrivilegeChange(const QString& nick, int letterLevel, bool add) override
    {
        const int current = m_users.GetUserLevel(m_channel, nick);
        int level = current;
        if (add)
            level = std::max(current, letterLevel);
        else if (current <= letterLevel)
            level = 0;
        m_users.SetUserLevel(m_channel, nick, level, true);
    }

private:
    ItemId m_channel;
    CUserListModel& m_users;
    IMaskListDialogs* m_dialogs;
};

} // namespace

int PrivilegeLevelOfLetter(QChar letter)
{
    switch (letter.unicode()) {
    case u'v':
        return 1;
    case u'h':
        return 2;
    case u'o':
        return 3;
    case u'a':
        return 4;
    case u'q':
        return 5;
    default:
        return 0;
    }
}

int MaskListOfLetter(QChar letter)
{
    switch (letter.unicode()) {
    case u'b':
        return 0;
    case u'e':
        return 1;
    case u'I':
        return 2;
    case u'R':
        return 3;
    default:
        return -1;
    }
}

QString ApplyModeString(QStringView current, QStringView change, bool channel, IModeChangeHooks* hooks)
{
    ModeState state;
    state.letters = channel ? kChannelModeLetters : kUserModeLetters;
    ApplyPieces(current, channel, state, hooks);
    ApplyPieces(change, channel, state, hooks);

    QString result(1, u'+');
    for (qsizetype i = 0; i < state.letters.size(); ++i)
        if (state.flags & (1u << i))
            result.append(state.letters[i]);
    auto appendParameter = [&](QChar letter, const QString& parameter) {
        const qsizetype bit = state.letters.indexOf(letter);
        if (bit >= 0 && (state.flags & (1u << bit))) {
            result.append(u' ');
            result.append(parameter);
        }
    };
    appendParameter(u'l', state.limit);
    appendParameter(u'k', state.key);
    return result;
}

QString ModeTextOfMessage(const CIrcMessage& message)
{
    QString text;
    for (int i = 1; i < CIrcMessage::kParameterCount; ++i) {
        const QString& parameter = message.parameters[i];
        if (parameter.isEmpty())
            continue;
        if (!text.isEmpty())
            text.append(u' ');
        text.append(parameter);
    }
    return text;
}

void ApplyModeChange(const CIrcMessage& message, ItemId channel, const QString& modeText, CItemRegistry& records,
                     CUserListModel& users, IMaskListDialogs* dialogs)
{
    if (channel != kNoItem) {
        CChannelItem* record = records.FindChannelItem(channel);
        if (!record)
            return;
        CChannelModeHooks hooks(channel, users, dialogs);
        record->status.modes = ApplyModeString(record->status.modes, modeText, true, &hooks);
        return;
    }
    CServerItem* server = message.server ? message.server : records.FindServerItem(message.serverItem);
    if (server)
        server->status.userModes = ApplyModeString(server->status.userModes, modeText, false);
}
