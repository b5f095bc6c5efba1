#include "macro/plugin_host.h"

#include "support/event_wait.h"
#include "support/irc_connection_fakes.h"
#include "support/scripted_peer.h"
#include "support/temp_profile.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// A built test plugin, copied into the folder under the given name.
bool CopyPlugin(const TempFolder& folder, const char* kind, const QString& name)
{
    const QString source = QStringLiteral(VESKER_TEST_PLUGIN_DIR "/test_plugin_%1.so").arg(QLatin1String(kind));
    return QFile::copy(source, folder.Path(name));
}

bool IsLoaded(const QString& path)
{
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return false;
    ::dlclose(module);
    return true;
}

// The calls the recorder plugin at path has seen (it must be loaded).
QString RecorderLog(const QString& path, bool reset = false)
{
    void* module = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (module == nullptr)
        return QStringLiteral("(not loaded)");
    const auto log = reinterpret_cast<const char* (*)()>(::dlsym(module, "TestPluginLog"));
    QString text = QString::fromUtf8(log());
    if (reset)
        reinterpret_cast<void (*)()>(::dlsym(module, "TestPluginReset"))();
    ::dlclose(module);
    return text;
}

struct RecordingHostLog : IPluginHostLog
{
    QStringList lines;
    void AddEventLogLine(const QString& line) override { lines << line; }
};

class PluginHostTest : public ::testing::Test
{
protected:
    void Load() { host.LoadPlugins(folder.Path(QString()), log); }

    IrcConnectionTestBed bed; // the tree whose records name the servers
    CPluginHost host{bed.Tree()};
    TempFolder folder;
    RecordingHostLog log;
};

} // namespace

TEST_F(PluginHostTest, LoadsSharedObjectsInNameOrderWithoutRegardToCase)
{
    ASSERT_TRUE(CopyPlugin(folder, "beta", "Beta.so"));
    ASSERT_TRUE(CopyPlugin(folder, "alpha", "alpha.so"));
    ASSERT_TRUE(CopyPlugin(folder, "noname", "noname.so"));
    ASSERT_TRUE(CopyPlugin(folder, "alpha", "alpha.so.txt"));
    ASSERT_TRUE(QDir(folder.Path(QString())).mkdir("folder.so"));
    folder.WriteBytes("broken.so", "not a shared object");

    Load();
    ASSERT_EQ(host.PluginCount(), 2u);
    EXPECT_EQ(host.DisplayText(0), "Alpha plugin    [alpha.so]");
    EXPECT_EQ(host.DisplayText(1), "Beta plugin    [Beta.so]");
    // A library without GetPluginName is not kept; it, the broken file and the folder go unmentioned.
    EXPECT_FALSE(IsLoaded(folder.Path("noname.so")));
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'|').toStdString();
    EXPECT_TRUE(IsLoaded(folder.Path("alpha.so")));

    host.UnloadPlugins();
    EXPECT_EQ(host.PluginCount(), 0u);
    EXPECT_FALSE(IsLoaded(folder.Path("alpha.so")));
}

TEST_F(PluginHostTest, PluginsOfAnotherInterfaceVersionAreRefusedWithAnEventLogLine)
{
    ASSERT_TRUE(CopyPlugin(folder, "alpha", "alpha.so"));
    ASSERT_TRUE(CopyPlugin(folder, "noabi", "old.so"));
    ASSERT_TRUE(CopyPlugin(folder, "nextabi", "next.so"));
    Load();
    ASSERT_EQ(host.PluginCount(), 1u);
    EXPECT_EQ(host.DisplayText(0), "Alpha plugin    [alpha.so]");
    EXPECT_EQ(log.lines, (QStringList{"プラグイン next.so は対応していない ABI バージョンです",
                                      "プラグイン old.so は対応していない ABI バージョンです"}));
    EXPECT_FALSE(IsLoaded(folder.Path("next.so")));
    EXPECT_FALSE(IsLoaded(folder.Path("old.so")));
    // The refused ones would drop this line.
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, "PRIVMSG #c :drop", true), "PRIVMSG #c :drop+A");
}

TEST_F(PluginHostTest, EveryFileOfAPluginThatIncludesTheHeaderSharesOneVersionExport)
{
    ASSERT_TRUE(CopyPlugin(folder, "cxx", "cxx.so"));
    Load();
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(u'|').toStdString();
    ASSERT_EQ(host.PluginCount(), 1u);
    EXPECT_EQ(host.DisplayText(0), "C++ plugin    [cxx.so]");
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, "PRIVMSG #c :x", true), "PRIVMSG #c :x+C");
}

TEST_F(PluginHostTest, EachPluginSeesTheLineAsTheOneBeforeLeftIt)
{
    ASSERT_TRUE(CopyPlugin(folder, "alpha", "a.so"));
    ASSERT_TRUE(CopyPlugin(folder, "beta", "b.so"));
    Load();
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, "PRIVMSG #c :hi", true), "PRIVMSG #c :hi+A+B");
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, ":x PRIVMSG #c :hi", false), ":x PRIVMSG #c :hi-A-B");
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, "日本語", true), "日本語+A+B");
}

TEST_F(PluginHostTest, EmptiedLineIsDropped)
{
    ASSERT_TRUE(CopyPlugin(folder, "alpha", "a.so"));
    ASSERT_TRUE(CopyPlugin(folder, "dropper", "dropper.so"));
    Load();
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, "PRIVMSG #c :drop it", true), "");
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, ":x PRIVMSG #c :drop it", false), "");
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, "PRIVMSG #c :keep", true), "PRIVMSG #c :keep+A");
}

TEST_F(PluginHostTest, LineTravelsAsUtf8CutToTheBuffer)
{
    // Without plugins too: cut at a NUL, and to 4096 bytes before a character that would not fit.
    const QString kana = QStringLiteral("あ"); // 3 bytes
    const QString longLine = QString(4095, u'a') + kana;
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, longLine, true), QString(4095, u'a'));
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, QString(4093, u'a') + kana, true), QString(4093, u'a') + kana);
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, QStringView(u"a\0b", 3).toString(), false), "a");
    const QString plain = QString::number(42) + QStringLiteral(" PRIVMSG #c :plain");
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, plain, true).constData(), plain.constData()) << "not copied";

    ASSERT_TRUE(CopyPlugin(folder, "recorder", "recorder.so"));
    Load();
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, longLine, true), QString(4095, u'a'));
    EXPECT_TRUE(RecorderLog(folder.Path("recorder.so")).contains("[] " + QString(4095, u'a') + u'\n'));
}

TEST_F(PluginHostTest, TerminatingNulsAreForced)
{
    ASSERT_TRUE(CopyPlugin(folder, "overflow", "overflow.so"));
    Load();
    ASSERT_EQ(host.PluginCount(), 1u);
    EXPECT_EQ(host.DisplayText(0), QString(63, u'N') + "    [overflow.so]");
    EXPECT_EQ(host.FilterLineByPlugins(kNoItem, "PRIVMSG #c :x", true), QString(4096, u'z'));
}

TEST_F(PluginHostTest, PluginsAreToldTheServerNameAndNick)
{
    const ItemId server = bed.AddServer(6667, [](CServerItem& s) { s.name = QStringLiteral("サーバー"); });
    bed.Tree().Records().FindServerItem(server)->status.currentNick = QStringLiteral("me");
    ASSERT_TRUE(CopyPlugin(folder, "recorder", "recorder.so"));
    Load();
    ASSERT_EQ(host.PluginCount(), 1u);
    EXPECT_EQ(host.DisplayText(0), "Recorder 記録    [recorder.so]");
    int window = 0;
    host.SetMainWindow(&window);

    host.NotifyPluginsConnect(server, true);
    host.FilterLineByPlugins(server, "NICK me", true);
    host.FilterLineByPlugins(server, "PING :x", false);
    host.NotifyPluginsConnect(server, false);
    EXPECT_TRUE(host.PressPluginButton(0, &window, 1));
    EXPECT_FALSE(host.PressPluginButton(1, &window, 1));
    const QString id = QString::number(server);
    EXPECT_EQ(RecorderLog(folder.Path("recorder.so")),
              "connect " + id + " サーバー []\nsend " + id + " サーバー [me] NICK me\nrecv " + id +
                  " サーバー [me] PING :x\ndisconnect " + id + " サーバー []\nbutton 11\n");
}

TEST_F(PluginHostTest, ConnectionFiltersEveryLineThroughThePlugins)
{
    ASSERT_TRUE(CopyPlugin(folder, "recorder", "0recorder.so"));
    ASSERT_TRUE(CopyPlugin(folder, "alpha", "1alpha.so"));
    ASSERT_TRUE(CopyPlugin(folder, "dropper", "2dropper.so"));
    Load();
    ASSERT_EQ(host.PluginCount(), 3u);

    bed.lineFilter = &host;
    bed.Install();
    IrcTestPeer peer;
    const std::shared_ptr<IrcPeerLog> log = peer.log;
    const ItemId server = bed.AddServer(peer.Port());
    FindIrcSocket(bed.Tree(), server)->Connect();
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerRegistered; }));

    // The plugins hear of the connection before registration is sent.
    const QString id = QString::number(server);
    EXPECT_TRUE(RecorderLog(folder.Path("0recorder.so"))
                    .startsWith("connect " + id + " test1 []\nsend " + id + " test1 [] NICK n\nsend " + id +
                                " test1 [] USER u 0 * :r\n"));
    EXPECT_EQ(log->Texts(), (QList<QByteArray>{"NICK n+A", "USER u 0 * :r+A"}));
    EXPECT_EQ(bed.dispatcher.lines, QStringList{":irc.test 001 n :Welcome-A"});

    // An emptied received line is neither handled nor given to the macros.
    bed.macros.lines.clear();
    log->Send(":a PRIVMSG #c :drop this\r\n:a PRIVMSG #c :keep\r\n");
    ASSERT_TRUE(WaitUntil([&] { return bed.dispatcher.lines.size() == 2; }));
    RunEventsFor(50);
    EXPECT_EQ(bed.dispatcher.lines.last(), ":a PRIVMSG #c :keep-A");
    EXPECT_EQ(bed.macros.lines, QStringList{":a PRIVMSG #c :keep-A"});

    // An emptied outgoing line is reported sent, but neither sent nor shown.
    CIrcSocket* connection = FindIrcSocket(bed.Tree(), server);
    bed.output.echoes.clear();
    EXPECT_EQ(connection->Send(u"PRIVMSG #c :drop this"), 1);
    EXPECT_TRUE(bed.output.echoes.isEmpty());
    // Skipping the filter once leaves the next line to it again.
    connection->SetSkipFilter();
    EXPECT_EQ(connection->Send(u"PRIVMSG #c :raw drop"), 1);
    EXPECT_EQ(connection->Send(u"PRIVMSG #c :filtered"), 1);
    ASSERT_TRUE(WaitUntil([&] { return log->Count() >= 4; }));
    RunEventsFor(250);
    EXPECT_EQ(log->Texts().mid(2), (QList<QByteArray>{"PRIVMSG #c :raw drop", "PRIVMSG #c :filtered+A"}));
    EXPECT_EQ(bed.output.echoes, (QStringList{"PRIVMSG #c :raw drop", "PRIVMSG #c :filtered+A"}));

    log->closeNow = true;
    ASSERT_TRUE(WaitUntil([&] { return bed.Kind(server) == kKindServerDisconnected; }));
    EXPECT_TRUE(RecorderLog(folder.Path("0recorder.so")).endsWith("disconnect " + id + " test1 []\n"));
}
