#pragma once

#include "platform/item_id.h"

class CServerTree;
class ISoundService;
struct CProfilePaths;
struct CSoundSettings;

// Plays the sound of an event (SoundEvent of notification_settings.h) for a tree item, through the sound
// service: nothing while the item's server is away ("a" in its own user modes) and [Sound] MuteOnAway is
// on, nothing for an empty entry, a "*" entry as a system sound alias, any other entry as a wave file of
// the profile's sound folder (an absolute path as it stands); a file that is not there plays nothing.
// Everything it is given must outlive it; settings and paths are read when a sound plays.
class CEventSoundPlayer
{
public:
    CEventSoundPlayer(const CServerTree& tree, const CSoundSettings& settings, const CProfilePaths& paths,
                      ISoundService& sounds)
        : m_tree(tree), m_settings(settings), m_paths(paths), m_sounds(sounds)
    {}

    void Play(ItemId item, int sound) const;

private:
    bool IsServerAway(ItemId item) const;

    const CServerTree& m_tree;
    const CSoundSettings& m_settings;
    const CProfilePaths& m_paths;
    ISoundService& m_sounds;
};
