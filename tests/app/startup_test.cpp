#include "app/startup/command_line.h"
#include "app/startup/private_runtime_folder.h"
#include "app/startup/profile_location.h"
#include "app/startup/profile_lock.h"
#include "core/profile_paths.h"

#include "support/temp_profile.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment
{
public:
    ScopedEnvironment(const char* name, const QString& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(m_name, value.toUtf8());
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

struct CommandLineCase
{
    QStringList arguments;
    bool hasUser;
    QString user;
    bool hasProfilePath;
    QString profilePath;
    bool refused;
};

TEST(CommandLine, TokensAndRefusals)
{
    const CommandLineCase cases[] = {
        {{}, false, {}, false, {}, false},
        {{"User=alice "}, true, "alice", false, {}, false},
        {{"user=bob"}, true, "bob", false, {}, false},
        {{"/USER=carol", "-profilepath=\"/tmp/my profile\""}, true, "carol", true, "/tmp/my profile",
         false},
        {{"User=a", "User=b"}, true, "b", false, {}, false},
        {{"ProfilePath=/x", "ProfilePath=/y"}, false, {}, true, "/y", false},
        {{"User="}, true, "", false, {}, false},
        {{"Username"}, false, {}, false, {}, true},
        {{"--verbose"}, false, {}, false, {}, true},
        {{"User=../x"}, true, "../x", false, {}, true},
        {{"User=.."}, true, "..", false, {}, true},
        {{"User=a\\b"}, true, "a\\b", false, {}, true},
        {{"User=" + QString(256, QLatin1Char('n'))}, true, QString(256, QLatin1Char('n')), false, {},
         true},
    };
    for (const CommandLineCase& c : cases) {
        const CCommandLine parsed = ParseCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(parsed.hasUser, c.hasUser);
        EXPECT_EQ(parsed.user, c.user);
        EXPECT_EQ(parsed.hasProfilePath, c.hasProfilePath);
        EXPECT_EQ(parsed.profilePath, c.profilePath);
        EXPECT_EQ(!parsed.error.isEmpty(), c.refused) << parsed.error.toStdString();
    }
}

TEST(CommandLine, RefusalNamesTheArgument)
{
    const CCommandLine parsed = ParseCommandLine({"User=a", "--frobnicate"});
    EXPECT_TRUE(parsed.error.contains("--frobnicate"));
}

TEST(ProfileLocation, BesideAWritableProgramElseInTheConfigurationFolder)
{
    EXPECT_EQ(ChooseProfileFolder({}, "/opt/vesker", true, "alice", "/home/a/.config"),
              "/opt/vesker/profile/alice/");
    EXPECT_EQ(ChooseProfileFolder({}, "/opt/vesker/", false, "alice", "/home/a/.config"),
              "/home/a/.config/Vesker/");
    EXPECT_EQ(ChooseProfileFolder({}, "/opt/vesker/", false, "bob", "/home/a/.config/"),
              "/home/a/.config/Vesker/");
    EXPECT_EQ(ChooseProfileFolder("/somewhere/else", "/opt/vesker", true, "alice", "/c"),
              "/somewhere/else/");
    EXPECT_EQ(ChooseProfileFolder("rel/p", "/opt/vesker", true, "alice", "/c"),
              QDir::current().absoluteFilePath("rel/p") + "/");

    TempFolder folder;
    EXPECT_TRUE(IsWritableFolder(folder.Path("")));
    EXPECT_FALSE(IsWritableFolder(folder.Path("missing")));
    {
        const ScopedEnvironment config("XDG_CONFIG_HOME", "/x/config");
        EXPECT_EQ(UserConfigurationFolder(), "/x/config/");
    }
    {
        const ScopedEnvironment config("XDG_CONFIG_HOME", "relative");
        EXPECT_EQ(UserConfigurationFolder(), QDir::homePath() + "/.config/");
    }
}

TEST(ProfileLocation, FoldersAreMadeAndPrivate)
{
    TempFolder root;
    const CProfilePaths paths = MakeProfilePaths(root.Path("profile/alice"), root.Path("program"));
    CreateProfileFolders(paths);
    for (const QString& folder : {paths.soundFolder, paths.themeImageFolder, paths.pluginFolder,
                                  paths.macroFileFolder})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_TRUE(IsPrivateFolder(paths.profileFolder));
}

TEST(ProfileLock, OnePerUserName)
{
    TempFolder runtime;
    const QString folder = runtime.Path("");
    CProfileLock first;
    CProfileLock second;
    CProfileLock other;
    EXPECT_EQ(first.Acquire(folder, "alice"), CProfileLock::EResult::Held);
    EXPECT_EQ(second.Acquire(folder, "alice"), CProfileLock::EResult::TakenByOther);
    EXPECT_EQ(other.Acquire(folder, "bob"), CProfileLock::EResult::Held);
    first.Release();
    EXPECT_EQ(second.Acquire(folder, "alice"), CProfileLock::EResult::Held);
    EXPECT_EQ(CProfileLock().Acquire({}, "alice"), CProfileLock::EResult::Unavailable);
}

TEST(PrivateRuntimeFolder, RefusesFoldersOthersMayEnterOrLinks)
{
    TempFolder root;
    const QString open = root.Path("open");
    ASSERT_TRUE(QDir().mkpath(open));
    ::chmod(QFile::encodeName(open).constData(), 0755);
    EXPECT_FALSE(IsPrivateFolder(open));
    ::chmod(QFile::encodeName(open).constData(), 0700);
    EXPECT_TRUE(IsPrivateFolder(open));
    ASSERT_TRUE(QFile::link(open, root.Path("link")));
    EXPECT_FALSE(IsPrivateFolder(root.Path("link")));

    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", open);
    EXPECT_EQ(PrivateRuntimeFolder(), open + "/");
    ::chmod(QFile::encodeName(open).constData(), 0755);
    const QString fallback = PrivateRuntimeFolder();
    EXPECT_NE(fallback, open + "/");
    EXPECT_TRUE(fallback.isEmpty() || IsPrivateFolder(fallback));
}

} // namespace
