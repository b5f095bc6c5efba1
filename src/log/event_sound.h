#pragma once

#include "platform/item_id.h"

#include <QString>
#include <QTimer>

#include <optional>

class CServerTree;
class ISoundService;
struct CProfilePaths;
struct CSoundSettings;

// Plays the sound of an event (SoundEvent of notification_settings.h) for a tree item, through the sound
// service: nothing while the item's server is away ("a" in its own user modes) and [Sound] MuteOnAway is
// on, nothing for an empty entry, a "*" entry as a system sound alias, any other entry as a wave file of
// the profile's sound folder (an absolute path as it stands); a file that is not there plays nothing.
// Everything it is given must outlive it; settings and paths are read when a sound plays.
// A new sound stops the one playing, so of the sounds asked for within one turn of the event loop
// only the first and the last are heard: the first starts at once, the last when the loop turns.
// A flood of keyword lines thus starts a sound once a turn, not once a line.
class CEventSoundPlayer
{
public:
    CEventSoundPlayer(const CServerTree& tree, const CSoundSettings& settings, const CProfilePaths& paths,
                      ISoundService& sounds);

    void Play(ItemId item, int sound) const;

private:
    struct Request
    {
        bool alias = false;
        QString name; // the alias without its "*", or the file's path
    };

    bool IsServerAway(ItemId item) const;
    void Start(const Request& request) const;
    void OnTurn() const;

    const CServerTree& m_tree;
    const CSoundSettings& m_settings;
    const CProfilePaths& m_paths;
    ISoundService& m_sounds;
    // When a sound was started in this turn of the loop; what was asked for after it.
    mutable QTimer m_turn;
    mutable std::optional<Request> m_pending;
};
