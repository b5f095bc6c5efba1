#include "program/program.h"

#include "app/commands/frame_commands.h"
#include "app/frame/main_frame.h"
#include "app/local_command/local_command_server.h"
#include "app/local_command/server_raw_line_sender.h"
#include "app/startup/private_runtime_folder.h"
#include "app/startup/profile_location.h"
#include "app/tray/tray_icon.h"
#include "core/groups/user_groups.h"
#include "core/records/items_file.h"
#include "core/server_tree/item_kind.h"
#include "core/settings/list_settings.h"
#include "core/settings/misc_settings.h"
#include "dcc/chat/dcc_chats.h"
#include "irc/connection/irc_socket.h"
#include "log/event_sound.h"
#include "log/item_log_files.h"
#include "log/log_file.h"
#include "log/recent_lines_store.h"
#include "macro/macro_engine.h"
#include "macro/plugin_host.h"
#include "platform/sound_service.h"
#include "program/termination_signals.h"
#include "res/string_table.h"
#include "routing/engine.h"
#include "view/log_view/beeper.h"
#include "view/log_view/url_opener.h"
#include "view/main_view/connection_input_sender.h"
#include "view/main_view/event_view.h"
#include "view/main_view/main_view.h"

#include <QApplication>
#include <QDir>
#include <QSessionManager>

namespace {

constexpr unsigned kStringCaption = 128;
constexpr unsigned kStringAlreadyRunning = 61488;

// "host:port" from the wizard's server field: the host and, when the text ends with a port, the port.
void SplitHostAndPort(const QString& text, CServerItem& server)
{
    server.host = text;
    const qsizetype colon = text.lastIndexOf(u':');
    if (colon <= 0 || text.indexOf(u':') != colon)
        return;
    bool ok = false;
    const int port = text.mid(colon + 1).toInt(&ok);
    if (ok && port > 0 && port <= 65535) {
        server.host = text.left(colon);
        server.port = port;
    }
}

} // namespace

CProgram::CProgram(CProgramOptions options)
    : m_options(std::move(options)), m_dialogs(m_options.dialogs ? *m_options.dialogs : m_ownDialogs)
{}

CProgram::~CProgram()
{
    if (m_signals)
        m_signals.reset();
    if (m_started)
        SaveAfterLoop();
    // The dialogs go before the items and the frame they show.
    m_frameDialogs.Detach();
    m_dialogWindows.Detach();
    // The items go while every part they reach is still there (the frame's close has done it already).
    if (m_engine)
        m_engine->Tree().DeleteAllItems();
    m_views.SetFrame(nullptr);
    m_notifications.SetFrame(nullptr);
    m_macroFrame.SetFrame(nullptr);
    if (m_macros)
        m_macros->Services().frame = nullptr;
    m_frame.reset();
    TearDownDcc();
    m_lock.Release();
    if (m_engine) {
        m_engine->ConnectionServices().macros = nullptr;
        m_engine->ConnectionServices().lineFilter = nullptr;
        m_engine->ConnectionServices().receiveBurst = nullptr;
    }
    m_recentLines.reset();
    m_inputSender.reset();
    m_macros.reset();
    m_plugins.reset();
    m_notifications.SetSounds(nullptr);
    m_sounds.reset();
    m_views.SetLogFiles(nullptr);
    m_logFiles.reset();
    m_engine.reset();
}

bool CProgram::Start()
{
    // A termination signal from here on closes the program with its saves. Start runs no loop of its
    // own but the wizard's: a signal there ends the wizard, and the close follows once the loop runs.
    if (m_options.handleTerminationSignals)
        m_signals = std::make_unique<CTerminationSignals>([this] { OnTerminationSignal(); });
    m_starting = true;
    ChooseProfile();
    LoadSettings();
    BuildEngine();
    // The plugins, the lists of general.ini, the macros and the dialogs' layouts, in that order.
    m_plugins->LoadPlugins(m_paths.pluginFolder, m_views);
    LoadNickList(m_paths.generalFile, m_settings.nickList);
    LoadGroups(m_paths.generalFile, m_settings.userGroups);
    LoadPopupMenu(m_paths.generalFile, m_settings.popupMenu);
    m_macros->LoadMacroFiles();
    LoadWindowLayouts(m_paths.windowFile, m_settings);
    if (!TakeProfileLock())
        return false;
    m_started = true;
    BuildFrame();
    StartTrayAndLocalCommands();
    RestoreFrame();
    if (!m_terminating)
        FirstRunOrAutoConnect();
    m_starting = false;
    if (m_terminating)
        QMetaObject::invokeMethod(
            qApp, [this] { CloseWithoutAsking(); }, Qt::QueuedConnection);
    return true;
}

void CProgram::OnTerminationSignal()
{
    if (!m_starting) {
        CloseWithoutAsking();
        return;
    }
    m_terminating = true;
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

void CProgram::CloseWithoutAsking()
{
    if (m_frame)
        m_frame->CloseFrame(true);
    QCoreApplication::quit();
}

// The user name, the profile folder, its paths and folders.
void CProgram::ChooseProfile()
{
    const CCommandLine& line = m_options.commandLine;
    m_userName = line.hasUser ? line.user : (m_options.userName.isEmpty() ? LoginUserName() : m_options.userName);
    const QString folder =
        ChooseProfileFolder(line.hasProfilePath ? line.profilePath : QString(), m_options.programFolder,
                            IsWritableFolder(m_options.programFolder), m_userName, UserConfigurationFolder());
    m_paths = MakeProfilePaths(folder, m_options.programFolder);
    CreateProfileFolders(m_paths);
}

// general.ini's sections, then the theme sections that the views and the formats use.
void CProgram::LoadSettings()
{
    LoadGeneralSettings(m_paths.generalFile, m_settings, StandardDocumentsFolder());
    LoadTheme(m_paths.generalFile, m_theme);
}

// The services, the engine over them, then what hangs on its tree.
void CProgram::BuildEngine()
{
    if (m_options.soundService) {
        m_soundService = m_options.soundService;
    } else {
        m_ownSoundService = MakeDesktopSoundService();
        m_soundService = m_ownSoundService.get();
    }
    m_urlOpener = MakeDesktopUrlOpener();
    m_beeper = MakeSoundBeeper(*m_soundService);

    CDispatcherServices dispatch;
    dispatch.ui = &m_dialogWindows.DispatcherUi();
    dispatch.maskLists = &m_dialogWindows.MaskLists();
    dispatch.dcc = &m_dcc;
    m_engine =
        std::make_unique<CEngine>(m_settings, m_theme.format, m_views, m_notifications, dispatch, &m_attachments);
    m_attachments.SetEngine(m_engine.get());
    BuildDcc();
    CServerTree& tree = m_engine->Tree();

    m_logFiles = std::make_unique<CItemLogFiles>(tree, m_settings.logFile);
    m_views.SetLogFiles(m_logFiles.get());
    m_engine->ConnectionServices().receiveBurst = m_logFiles.get();
    m_sounds = std::make_unique<CEventSoundPlayer>(tree, m_settings.sound, m_paths, *m_soundService);
    m_notifications.SetSounds(m_sounds.get());
    m_plugins = std::make_unique<CPluginHost>(tree);
    m_macros = std::make_unique<CMacroEngine>(tree, &m_engine->Users(), m_settings, m_paths);
    m_engine->ConnectionServices().lineFilter = m_plugins.get();
    m_engine->ConnectionServices().macros = m_macros.get();
    m_inputSender = std::make_unique<CConnectionInputSender>(tree, m_dcc.Chats()->ChatLineSender());
    m_recentLines = std::make_unique<CRecentLinesFile>(m_paths.recentLinesStore);
}

// The transfer lists, their window's logic and the chat sockets over the engine's tree, before any item:
// the chat records get their sockets from them.
void CProgram::BuildDcc()
{
    m_dcc.Build(*m_engine, m_notifications);
    m_attachments.SetChats(m_dcc.Chats());
}

// After the frame and the items: nothing is left that reaches the DCC side.
void CProgram::TearDownDcc()
{
    m_attachments.SetChats(nullptr);
    m_dcc.TearDown();
}

// One process per user name; with OnceProfile off a second one runs beside the first.
bool CProgram::TakeProfileLock()
{
    const QString folder = m_options.runtimeFolder.isEmpty() ? PrivateRuntimeFolder() : m_options.runtimeFolder;
    if (m_lock.Acquire(folder, m_userName) != CProfileLock::EResult::TakenByOther || !m_settings.action.onceProfile)
        return true;
    m_dialogs.ShowRefusal(LoadResourceString(kStringCaption), LoadResourceString(kStringAlreadyRunning));
    return false;
}

void CProgram::BuildFrame()
{
    CFrameContext context{m_settings, m_paths, *m_engine, m_theme.format, *m_urlOpener, *m_beeper};
    context.inputSender = m_inputSender.get();
    context.logWriter = m_logFiles.get();
    context.recentLines = m_recentLines.get();
    context.sounds = m_sounds.get();
    context.questions = m_options.questions;
    context.modelessWindows = &m_dialogWindows.ModelessWindows();
    // The transfer window, made hidden with the frame and stopped by the frame's close.
    m_dcc.CreateTaskWindow(context.modelessWindows);
    context.dccSendTasks = &m_dcc;
    context.transferCounts = &m_dcc;
    context.dccWindow = &m_dcc;
    context.stopTransfers = [this] { m_dcc.DestroyAll(); };
    context.dccChats = &m_dcc;
    context.dialogs = &m_frameDialogs;
    m_frame = std::make_unique<CMainFrame>(context);
    m_dialogWindows.Attach(*m_engine, m_settings, &m_dcc, *m_frame);
    m_frameDialogs.Attach(CProgramFrameDialogServices{.engine = *m_engine,
                                                      .settings = m_settings,
                                                      .paths = m_paths,
                                                      .theme = m_theme,
                                                      .dialogs = m_dialogWindows,
                                                      .macros = *m_macros,
                                                      .sounds = *m_soundService,
                                                      .beeper = *m_beeper,
                                                      .urlOpener = *m_urlOpener,
                                                      .frame = *m_frame,
                                                      .plugins = m_plugins.get(),
                                                      .questions = m_options.questions,
                                                      .serverListFile = ServerListFile()});
    RegisterFrameCommands(*m_frame, FrameCommandExtras());
    m_macroFrame.SetFrame(m_frame.get());
    m_macros->Services().frame = &m_macroFrame;
    m_views.SetFrame(m_frame.get());
    m_notifications.SetFrame(m_frame.get());
    m_plugins->SetMainWindow(reinterpret_cast<void*>(m_frame->winId()));
    // The desktop asks whether its session may end: the saves of a close; the real end closes
    // without a question when the loop has ended.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, m_frame.get(),
                     [this](QSessionManager&) { m_frame->OnQueryEndSession(); });
}

// The tray icon the frame minimises to, and the socket through which the user's other programs hand
// raw lines to a server (only for the process that holds the profile lock: the socket is named after
// the user, as the lock is). The global hot key is the frame's own. Both live as long as the frame.
void CProgram::StartTrayAndLocalCommands()
{
    auto* tray = new CTrayIcon(m_engine->Tree(), m_settings.action, {}, m_frame.get());
    tray->SetOwner(m_frame.get());
    m_frame->SetTray(tray);
    if (!m_lock.IsHeld())
        return;
    m_rawLineSender = std::make_unique<CServerRawLineSender>(m_engine->Tree());
    auto* commands = new CLocalCommandServer(*m_rawLineSender, m_frame.get());
    const QString folder = m_options.runtimeFolder.isEmpty() ? PrivateRuntimeFolder() : m_options.runtimeFolder;
    commands->setObjectName(QStringLiteral("LocalCommandServer"));
    commands->Listen(folder, m_userName); // without the socket the program runs on
}

// What the frame's commands reach beyond the frame: the theme the settings sheet edits, the log files,
// the macros for the popup menu.
CFrameCommandExtras CProgram::FrameCommandExtras()
{
    CFrameCommandExtras extras;
    extras.theme = &m_theme;
    extras.logFilePath = [this](ItemId item) {
        const CLogFile* file = m_logFiles ? m_logFiles->FileOf(item) : nullptr;
        return file ? file->CurrentPath() : QString();
    };
    extras.runMenuAction = [this](const CIrcMessage& message, const CMacroAction& action) {
        if (m_macros)
            m_macros->RunAction(message, action);
    };
    return extras;
}

// Restored while hidden, then shown.
void CProgram::RestoreFrame()
{
    m_frame->LoadMainWindowState(m_paths.windowFile, kShowNormal, true);
    m_frame->LoadDockLayout(m_paths.windowFile);
    LoadMiscSettings(m_paths.generalFile, m_settings.misc);
    CEventView& events = *m_frame->EventView();
    if (const int shown = m_settings.misc.eventViewType; shown == kEventLogAll || shown == kEventLogUrl)
        events.SwitchLog(events.Mode(), ItemId(shown));
    LoadItems(m_engine->Tree(), m_paths.itemsFile);
    m_frame->ApplyTheme(m_theme);
    if (m_settings.action.restoreState)
        m_frame->MainView()->RestoreLogs(*m_recentLines);
    m_frame->ShowRestored();
}

void CProgram::FirstRunOrAutoConnect()
{
    CServerTree& tree = m_engine->Tree();
    if (tree.GetRootItems().empty()) {
        const CServerListFile hosts = ReadServerListFile(ServerListFile());
        if (const std::optional<CSetupAnswers> answers = m_dialogs.RunSetupWizard(hosts, m_frame.get()))
            CreateFirstItems(*answers);
    }
    const std::vector<ItemId> roots = tree.GetRootItems();
    if (roots.empty())
        return;
    if (tree.GetSelectedItem() == kNoItem)
        tree.SelectItem(roots.front());
    for (ItemId server : roots) {
        const CServerItem* record = tree.Records().FindServerItem(server);
        if (!record || !record->autoConnect)
            continue;
        if (CIrcSocket* socket = FindIrcSocket(tree, server))
            socket->Connect();
    }
}

// servers.txt beside the program: the hosts the wizard and the server sheet offer.
QString CProgram::ServerListFile() const
{
    return QDir(m_options.programFolder).filePath(QStringLiteral("servers.txt"));
}

// Server "Main" with the answers, to connect at once, and its channel to join; the items file written.
void CProgram::CreateFirstItems(const CSetupAnswers& answers)
{
    CServerTree& tree = m_engine->Tree();
    CServerItem server;
    server.name = QStringLiteral("Main");
    SplitHostAndPort(answers.host, server);
    server.nickname = answers.nickname;
    server.autoConnect = 1;
    const ItemId serverItem = tree.AddItem(kTreeRoot, server.name, kKindServerDisconnected, &server);
    CChannelItem channel;
    channel.name = answers.channel;
    channel.autoJoin = 1;
    const ItemId channelItem = tree.AddItem(serverItem, channel.name, kKindChannelJoinPending, &channel);
    tree.SelectItem(channelItem);
    SaveItems(tree, m_paths.itemsFile);
}

// What the run writes once the loop has ended (the frame's close wrote its own part).
void CProgram::SaveAfterLoop()
{
    if (m_frame)
        m_frame->CloseFrame(true);
    SaveNickList(m_paths.generalFile, m_settings.nickList);
    SaveGroups(m_paths.generalFile, m_settings.userGroups);
    SavePopupMenu(m_paths.generalFile, m_settings.popupMenu);
    SaveWindowLayouts(m_paths.windowFile, m_settings);
    if (m_plugins)
        m_plugins->UnloadPlugins();
}
