#include "log/event_sound.h"

#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/notification_settings.h"
#include "platform/path_combine.h"
#include "platform/sound_service.h"

#include <QFileInfo>

namespace {

bool IsServerAway(ItemId item)
{
    const CServerTree* tree = CServerTree::Instance();
    const CServerItem* server = FindServerItem(tree ? tree->GetServerItem(item) : item);
    return server && server->status.userModes.contains(u'a');
}

} // namespace

void PlayEventSound(ItemId item, int sound)
{
    if (sound < 0 || sound >= kSoundEventCount)
        return;
    if (g_soundSettings.muteOnAway && IsServerAway(item))
        return;
    const QString& entry = g_soundSettings.files[sound];
    if (entry.isEmpty())
        return;
    if (entry.startsWith(u'*')) {
        SoundService().PlayAlias(entry.mid(1));
        return;
    }
    const QString path = CombinePath(ProfilePaths().soundFolder, entry);
    if (QFileInfo(path).isFile())
        SoundService().PlayFile(path);
}
