#include "log/event_sound.h"

#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/notification_settings.h"
#include "platform/path_combine.h"
#include "platform/sound_service.h"

#include <QFileInfo>

CEventSoundPlayer::CEventSoundPlayer(const CServerTree& tree, const CSoundSettings& settings,
                                     const CProfilePaths& paths, ISoundService& sounds)
    : m_tree(tree), m_settings(settings), m_paths(paths), m_sounds(sounds)
{
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    QObject::connect(&m_turn, &QTimer::timeout, [this] { OnTurn(); });
}

bool CEventSoundPlayer::IsServerAway(ItemId item) const
{
    const CServerItem* server = m_tree.Records().FindServerItem(m_tree.GetServerItem(item));
    return server && server->status.userModes.contains(u'a');
}

void CEventSoundPlayer::Play(ItemId item, int sound) const
{
    if (sound < 0 || sound >= kSoundEventCount)
        return;
    if (m_settings.muteOnAway && IsServerAway(item))
        return;
    const QString& entry = m_settings.files[sound];
    if (entry.isEmpty())
        return;
    if (entry.startsWith(u'*')) {
        Start({true, entry.mid(1)});
        return;
    }
    QString path = CombinePath(m_paths.soundFolder, entry);
    if (QFileInfo(path).isFile())
        Start({false, std::move(path)});
}

void CEventSoundPlayer::Start(const Request& request) const
{
    if (m_turn.isActive()) {
        m_pending = request;
        return;
    }
    if (request.alias)
        m_sounds.PlayAlias(request.name);
    else
        m_sounds.PlayFile(request.name);
    m_turn.start();
}

// The loop has turned: the last sound asked for since the one started plays now (and counts as
// started in this turn).
void CEventSoundPlayer::OnTurn() const
{
    if (!m_pending)
        return;
    const Request request = std::move(*m_pending);
    m_pending.reset();
    Start(request);
}
