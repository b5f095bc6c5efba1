#pragma once

#include "platform/item_id.h"

// Plays the sound of an event (SoundEvent of notification_settings.h) for a tree item, through the sound
// service: nothing while the item's server is away ("a" in its own user modes) and [Sound] MuteOnAway is
// on, nothing for an empty entry, a "*" entry as a system sound alias, any other entry as a wave file of
// the profile's sound folder (an absolute path as it stands); a file that is not there plays nothing.
void PlayEventSound(ItemId item, int sound);
