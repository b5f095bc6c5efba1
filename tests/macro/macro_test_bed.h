#pragma once

// A server tree with one registered server and one joined channel, its user list, a temporary profile
// with macro, macro file and sound folders, and a macro engine whose services record what they are
// given: the lines sent, the prints, balloons, sounds, menu commands, window changes, DCC sends and
// opened programs.

#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "core/settings/settings.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/members/user_list.h"
#include "irc/output/notifications.h"
#include "irc/protocol/irc_message.h"
#include "macro/macro_engine.h"
#include "macro/trigger/macro_context.h"
#include "platform/random.h"
#include "support/recording_sound_service.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <memory>

struct RecordingMacroOutput : IIrcEventOutput
{
    QStringList prints; // "COMMAND channel :trailing"
    void Print(CIrcMessage& message, bool) override
    {
        prints << message.command + u' ' + message.channel + QStringLiteral(" :") + message.trailing;
    }
    void EchoSent(CIrcMessage&) override {}
    void AddTrafficLog(ItemId, int, const QString&) override {}
};

struct RecordingMacroNotifications : CNullNotifications
{
    QStringList balloons; // "title|text"
    void ShowBalloon(ItemId, const QString& title, const QString& text) override { balloons << title + u'|' + text; }
};

struct RecordingMacroFrame : IMacroFrame
{
    QString selectedText;
    CMenuTreeItem menuBar;
    std::vector<int> posted;
    std::vector<int> shown;
    int closes = 0;
    QString SelectedLogText() const override { return selectedText; }
    CMenuTreeItem MenuBar() const override { return menuBar; }
    void PostMenuCommand(int id) override { posted.push_back(id); }
    void ShowMainWindow(int state) override { shown.push_back(state); }
    void CloseMainWindow() override { ++closes; }
};

struct RecordingMacroDcc : IMacroDccSend
{
    QStringList sends; // "nick|path"
    void AddSendTask(ItemId, const QString& nick, const QString& path) override { sends << nick + u'|' + path; }
};

struct RecordingMacroLauncher : IMacroLauncher
{
    QStringList started; // "program|arg|arg...|state"
    QStringList urls;
    void StartProgram(const QString& program, const QStringList& arguments, int state) override
    {
        started << (QStringList{program} + arguments + QStringList{QString::number(state)}).join(u'|');
    }
    void OpenUrl(const QString& url) override { urls << url; }
};

class MacroTestBed
{
public:
    MacroTestBed()
    {
        paths = MakeProfilePaths(profile.Path(QStringLiteral("profile")), profile.Path(QStringLiteral("program")));
        QDir().mkpath(paths.macroFileFolder);
        QDir().mkpath(paths.soundFolder);
        QDir().mkpath(paths.macroFolder);
        CServerItem record;
        record.name = QStringLiteral("net");
        record.macroSets = {QStringLiteral("main")};
        server = tree.AddItem(kTreeRoot, record.name, kKindServerRegistered, &record);
        Server().status.currentNick = QStringLiteral("me");
        Server().status.userName = QStringLiteral("mine");
        Server().status.host = QStringLiteral("my.host");
        channel = tree.AddItem(server, QStringLiteral("#c"), kKindChannelJoined);
        tree.Records().FindChannelItem(channel)->status.joinedName = QStringLiteral("#c");
        engine = std::make_unique<CMacroEngine>(tree, &users, settings, paths, Services());
        SeedRandom(1);
    }
    ~MacroTestBed() { engine.reset(); }

    CServerItem& Server() { return *tree.Records().FindServerItem(server); }

    // A received line on the server.
    CIrcMessage Message(const QString& line) { return CIrcMessage(server, line, &Server()); }

    // A data file of the macro file folder.
    void WriteDataFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(paths.macroFileFolder + name);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
    QByteArray ReadDataFile(const QString& name) const
    {
        QFile file(paths.macroFileFolder + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    bool DataFileExists(const QString& name) const { return QFile::exists(paths.macroFileFolder + name); }

    CMacroServices Services()
    {
        CMacroServices services;
        services.send = [this](ItemId, const QString& line) {
            sent << line;
            return true;
        };
        services.output = &output;
        services.notifications = &notifications;
        services.sound = &sound;
        services.frame = &frame;
        services.dcc = &dcc;
        services.launcher = &launcher;
        services.tickCount = [] { return 4242u; };
        return services;
    }

    TempFolder profile;
    CProfilePaths paths;
    CSettings settings;
    CServerTree tree{settings};
    CUserListModel users{tree, settings, [](ItemId, const QString&) { return true; }};
    RecordingMacroOutput output;
    RecordingMacroNotifications notifications;
    CRecordingSoundService sound;
    RecordingMacroFrame frame;
    RecordingMacroDcc dcc;
    RecordingMacroLauncher launcher;
    QStringList sent;
    ItemId server = kNoItem;
    ItemId channel = kNoItem;
    std::unique_ptr<CMacroEngine> engine;
};
