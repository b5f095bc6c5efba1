#include "core/settings/hot_key_settings.h"
#include "platform/sound_service.h"
#include "settings/pages/lists/command_texts.h"
#include "settings/pages/sound/sound_names.h"

#include "support/recording_sound_service.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(CommandTexts, EveryKeyedCommandHasANameOfItsOwn)
{
    QSet<QString> seen;
    for (const CCommandKeyRow& row : CommandKeyRows()) {
        const QString text = CommandText(row.commandId);
        EXPECT_FALSE(text.isEmpty()) << row.commandId;
        EXPECT_FALSE(seen.contains(text)) << text.toStdString();
        EXPECT_FALSE(text.contains(u'&') || text.endsWith(QStringLiteral("..."))) << text.toStdString();
        seen.insert(text);
    }
    const struct
    {
        unsigned id;
        const char* text;
    } cases[] = {
        {32772, "接続"},
        {32774, "メッセージを付けて切断"},
        {32846, "CTCP - PING"},
        {32853, "グループに追加 - グループ1"},
        {32953, "グループ1"},
        {33011, "移動 - 前のアイテム"},
        {1, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommandText(c.id), QString::fromUtf8(c.text)) << c.id;
}

TEST(SystemSoundNames, EveryPlatformSoundHasAnOwnLabelAndGoesBothWays)
{
    const CSystemSoundNames names = CSystemSoundNames::FromPlatform();
    const QStringList shown = names.ShownForms();
    ASSERT_EQ(shown.size(), static_cast<qsizetype>(SystemSounds().size()));
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
    for (const SystemSound& sound : SystemSounds()) {
        const QString stored = QLatin1Char('*') + QString::fromUtf16(sound.alias);
        EXPECT_NE(names.Shown(stored), stored) << stored.toStdString();
        EXPECT_EQ(names.Stored(names.Shown(stored)), stored);
    }

    using Names = std::vector<std::pair<QString, QString>>;
    const CSystemSoundNames small(Names{{"*SystemHand", "*エラー"}});
    const struct
    {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"*SystemHand", "*エラー"},
        {"a.wav", "a.wav"},
        {"", ""},
        {"*Unknown", "*Unknown"}, // no label: stored and shown as it stands
    };
    for (const auto& c : cases) {
        EXPECT_EQ(small.Shown(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown)) << c.stored;
        EXPECT_EQ(small.Stored(QString::fromUtf8(c.shown)), QString::fromUtf8(c.stored)) << c.shown;
    }
    EXPECT_EQ(small.AliasOf("*エラー"), "SystemHand");
    EXPECT_TRUE(small.AliasOf("*Unknown").isNull());
}

TEST(SoundChoices, WavesByNameThenSystemSoundsThenEmpty)
{
    TempFolder folder;
    QDir().mkpath(folder.Path("x.wav"));
    for (const char* name : {"z.wav", "B.Wav", "a.wav", "a.mp3"})
        folder.WriteBytes(name, "RIFF");
    using Names = std::vector<std::pair<QString, QString>>;
    const CSystemSoundNames names(Names{{"*SystemHand", "*エラー"}, {"*MailBeep", "*新着メール"}});
    EXPECT_EQ(SoundChoices(folder.Path(QString()), names),
              QStringList({"a.wav", "B.Wav", "z.wav", "*エラー", "*新着メール", ""}));
    EXPECT_EQ(SoundChoices(folder.Path("missing"), names), QStringList({"*エラー", "*新着メール", ""}));
}

} // namespace
