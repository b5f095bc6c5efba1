#include "log/event_sound.h"

#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "platform/sound_service.h"
#include "support/event_wait.h"
#include "support/recording_sound_service.h"
#include "support/temp_profile.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using Played = CRecordingSoundService::Played;

class EventSoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        paths = MakeProfilePaths(folder.Path(QStringLiteral("profile")), folder.Path(QStringLiteral("prog")));
        QDir().mkpath(paths.soundFolder);
        folder.WriteBytes(QStringLiteral("profile/sound/ding.wav"), "RIFF");
        folder.WriteBytes(QStringLiteral("elsewhere.wav"), "RIFF");
        server = tree.AddItem(kTreeRoot, QStringLiteral("net"), kKindServerRegistered);
        channel = tree.AddItem(server, QStringLiteral("#c"), kKindChannelJoined);
    }
    std::vector<Played> Play(ItemId item, int sound)
    {
        CRecordingSoundService recorder;
        CEventSoundPlayer(tree, settings.sound, paths, recorder).Play(item, sound);
        return recorder.played;
    }

    TempFolder folder;
    CSettings settings;
    CProfilePaths paths;
    CServerTree tree{settings};
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
};

TEST_F(EventSoundTest, EntryKinds)
{
    struct Case
    {
        const char* what;
        QString entry;
        std::vector<Played> expected;
    };
    const QString ding = QDir::cleanPath(folder.Path(QStringLiteral("profile/sound/ding.wav")));
    const QString elsewhere = QDir::cleanPath(folder.Path(QStringLiteral("elsewhere.wav")));
    const Case cases[] = {
        {"alias", QStringLiteral("*SystemAsterisk"), {{true, QStringLiteral("SystemAsterisk")}}},
        {"file of the sound folder", QStringLiteral("ding.wav"), {{false, ding}}},
        {"stored with a backslash", QStringLiteral(".\\ding.wav"), {{false, ding}}},
        {"absolute file", elsewhere, {{false, elsewhere}}},
        {"missing file plays nothing", QStringLiteral("missing.wav"), {}},
        {"a folder is no file", QStringLiteral("."), {}},
        {"empty entry", QString(), {}},
    };
    for (const Case& c : cases) {
        settings.sound.files[kSoundKeyword] = c.entry;
        EXPECT_EQ(Play(channel, kSoundKeyword), c.expected) << c.what;
    }
}

TEST_F(EventSoundTest, EachNumberPlaysItsOwnEntry)
{
    for (int sound = 0; sound < kSoundEventCount; ++sound)
        settings.sound.files[sound] = QStringLiteral("*alias%1").arg(sound);
    for (int sound = 0; sound < kSoundEventCount; ++sound)
        EXPECT_EQ(Play(server, sound), (std::vector<Played>{{true, QStringLiteral("alias%1").arg(sound)}}));
    EXPECT_TRUE(Play(server, -1).empty());
    EXPECT_TRUE(Play(server, kSoundEventCount).empty());
}

TEST_F(EventSoundTest, AwayServerIsSilentOnlyWithMuteOnAway)
{
    settings.sound.files[kSoundMessage] = QStringLiteral("*MailBeep");
    struct Case
    {
        const char* modes;
        int mute;
        bool plays;
    };
    const Case cases[] = {{"+ia", 1, false}, {"+a", 1, false}, {"+ia", 0, true}, {"+i", 1, true}, {"", 1, true}};
    for (const Case& c : cases) {
        tree.Records().FindServerItem(server)->status.userModes = QString::fromLatin1(c.modes);
        settings.sound.muteOnAway = c.mute;
        // Both the server item and its channels follow the server's state.
        EXPECT_EQ(Play(server, kSoundMessage).size(), c.plays ? 1u : 0u) << c.modes << " " << c.mute;
        EXPECT_EQ(Play(channel, kSoundMessage).size(), c.plays ? 1u : 0u) << c.modes << " " << c.mute;
    }
}

// A burst of sounds within one turn of the loop: the first starts at once, the last once the loop
// turns, and those between, which the last would have stopped at once, never.
TEST_F(EventSoundTest, BurstInOneTurnPlaysItsFirstAndLast)
{
    settings.sound.files[kSoundKeyword] = QStringLiteral("*DeviceConnect");
    settings.sound.files[kSoundTalk] = QStringLiteral("ding.wav");
    settings.sound.files[kSoundMessage] = QStringLiteral("*MailBeep");
    CRecordingSoundService recorder;
    const CEventSoundPlayer player(tree, settings.sound, paths, recorder);
    player.Play(channel, kSoundKeyword);
    for (int i = 0; i < 100; ++i)
        player.Play(channel, kSoundKeyword);
    player.Play(channel, kSoundTalk);
    player.Play(channel, kSoundMessage);
    EXPECT_EQ(recorder.played, (std::vector<Played>{{true, QStringLiteral("DeviceConnect")}}));
    ASSERT_TRUE(WaitUntil([&] { return recorder.played.size() == 2; }));
    EXPECT_EQ(recorder.played.back(), (Played{true, QStringLiteral("MailBeep")}));
    // Only asked for sounds play: the turns that follow add nothing by themselves.
    player.Play(channel, kSoundTalk);
    ASSERT_TRUE(WaitUntil([&] { return recorder.played.size() == 3; }));
    EXPECT_EQ(recorder.played.back().name, QDir::cleanPath(folder.Path(QStringLiteral("profile/sound/ding.wav"))));
}

TEST(FreedesktopSoundName, MapsSystemAliases)
{
    const std::pair<const char*, const char*> cases[] = {
        {"SystemAsterisk", "dialog-information"},
        {"systemasterisk", "dialog-information"},
        {"SystemExclamation", "dialog-warning"},
        {"SystemHand", "dialog-error"},
        {"SystemQuestion", "dialog-question"},
        {"SystemNotification", "message"},
        {"MailBeep", "message-new-email"},
        {"DeviceConnect", "device-added"},
        {".Default", "bell"},
        {"bell", "bell"},
        {"phone-incoming-call", "phone-incoming-call"},
    };
    for (const auto& [alias, name] : cases)
        EXPECT_EQ(FreedesktopSoundName(QString::fromLatin1(alias)), QString::fromLatin1(name)) << alias;
    // The defaults of the sound table all have a sound of their own.
    for (int sound = 0; sound < kSoundEventCount; ++sound) {
        const QString entry = DefaultSoundFile(sound);
        if (entry.startsWith(u'*')) {
            EXPECT_NE(FreedesktopSoundName(entry.mid(1)), entry.mid(1)) << entry.toStdString();
        }
    }
}

TEST(SoundService, TheDesktopServiceIsMadeForItsOwner)
{
    const std::unique_ptr<ISoundService> first = MakeDesktopSoundService();
    const std::unique_ptr<ISoundService> second = MakeDesktopSoundService();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first.get(), second.get());
}

} // namespace
