#include "view/log_view/beeper.h"

#include "platform/sound_service.h"

namespace {

class CSoundBeeper final : public IBeeper
{
public:
    explicit CSoundBeeper(ISoundService& sounds) : m_sounds(sounds) {}
    void Beep() override { m_sounds.PlayAlias(QStringLiteral(".Default")); }

private:
    ISoundService& m_sounds;
};

} // namespace

std::unique_ptr<IBeeper> MakeSoundBeeper(ISoundService& sounds)
{
    return std::make_unique<CSoundBeeper>(sounds);
}
