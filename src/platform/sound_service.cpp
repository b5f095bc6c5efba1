#include "platform/sound_service.h"

#include <QByteArray>
#include <QFile>

#include <canberra.h>

namespace {

const SystemSound kSystemSounds[] = {
    {u".Default", "bell"},
    {u"SystemDefault", "bell"},
    {u"SystemAsterisk", "dialog-information"},
    {u"SystemExclamation", "dialog-warning"},
    {u"SystemHand", "dialog-error"},
    {u"SystemQuestion", "dialog-question"},
    {u"SystemNotification", "message"},
    {u"SystemStart", "desktop-login"},
    {u"SystemExit", "desktop-logout"},
    {u"WindowsLogon", "service-login"},
    {u"WindowsLogoff", "service-logout"},
    {u"MailBeep", "message-new-email"},
    {u"DeviceConnect", "device-added"},
    {u"DeviceDisconnect", "device-removed"},
    {u"DeviceFail", "dialog-error"},
    {u"Notification.Default", "message"},
    {u"Notification.IM", "message-new-instant"},
    {u"Notification.Mail", "message-new-email"},
    {u"Notification.Reminder", "alarm-clock-elapsed"},
    {u"Notification.SMS", "message-new-instant"},
    {u"CriticalBatteryAlarm", "battery-caution"},
    {u"LowBatteryAlarm", "battery-low"},
    {u"PrintComplete", "complete"},
    {u"EmptyRecycleBin", "trash-empty"},
    {u"MessageNudge", "window-attention"},
};

// The desktop's sound service. The context is made on the first sound, so a run that plays none never
// connects to the sound server.
class CCanberraSoundService final : public ISoundService
{
public:
    CCanberraSoundService() = default;
    CCanberraSoundService(const CCanberraSoundService&) = delete;
    CCanberraSoundService& operator=(const CCanberraSoundService&) = delete;
    ~CCanberraSoundService() override
    {
        if (m_context)
            ca_context_destroy(m_context);
    }

    void PlayAlias(const QString& alias) override
    {
        const QString name = FreedesktopSoundName(alias);
        if (name.isEmpty())
            return;
        if (ca_context* context = Context())
            ca_context_play(context, 0, CA_PROP_EVENT_ID, name.toUtf8().constData(), nullptr);
    }

    void PlayFile(const QString& path) override
    {
        if (path.isEmpty())
            return;
        if (ca_context* context = Context())
            ca_context_play(context, 0, CA_PROP_MEDIA_FILENAME, QFile::encodeName(path).constData(), nullptr);
    }

private:
    ca_context* Context()
    {
        if (m_context || m_failed)
            return m_context;
        if (ca_context_create(&m_context) != CA_SUCCESS) {
            m_context = nullptr;
            m_failed = true;
            return nullptr;
        }
        ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Vesker", CA_PROP_APPLICATION_ID, "vesker",
                                nullptr);
        return m_context;
    }

    ca_context* m_context = nullptr;
    bool m_failed = false;
};

} // namespace

std::unique_ptr<ISoundService> MakeDesktopSoundService()
{
    return std::make_unique<CCanberraSoundService>();
}

std::span<const SystemSound> SystemSounds()
{
    return kSystemSounds;
}

QString FreedesktopSoundName(QStringView alias)
{
    for (const SystemSound& sound : kSystemSounds)
        if (alias.compare(QStringView(sound.alias), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(sound.themeName);
    return alias.toString();
}
