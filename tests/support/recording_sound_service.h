#pragma once

#include "platform/sound_service.h"

#include <QString>

#include <vector>

// A sound service that only records what it was asked to play.
class CRecordingSoundService : public ISoundService
{
public:
    struct Played
    {
        bool alias = false; // true: name is an alias; false: a file path
        QString name;

        bool operator==(const Played&) const = default;
    };

    void PlayAlias(const QString& alias) override { played.push_back({true, alias}); }
    void PlayFile(const QString& path) override { played.push_back({false, path}); }

    std::vector<Played> played;
};
