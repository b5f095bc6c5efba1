#include "log/event_sound.h"

#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/notification_settings.h"
#include "platform/path_combine.h"
#include "platform/sound_service.h"

#include <QFileInfo>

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
        m_sounds.PlayAlias(entry.mid(1));
        return;
    }
    const QString path = CombinePath(m_paths.soundFolder, entry);
    if (QFileInfo(path).isFile())
        m_sounds.PlayFile(path);
}
