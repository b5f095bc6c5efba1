#pragma once

#include <memory>

class ISoundService;

// The short warning sound of a search that found nothing.
class IBeeper
{
public:
    virtual ~IBeeper() = default;
    virtual void Beep() = 0;
};

// Plays the system's default beep through the sound service, which must outlive it.
std::unique_ptr<IBeeper> MakeSoundBeeper(ISoundService& sounds);
