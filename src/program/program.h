#pragma once

#include "app/startup/command_line.h"
#include "app/startup/profile_lock.h"
#include "core/profile_paths.h"
#include "core/settings/settings.h"
#include "program/program_dcc.h"
#include "program/program_dialogs.h"
#include "program/program_frame_dialogs.h"
#include "program/program_macro_frame.h"
#include "program/program_services.h"
#include "program/program_sinks.h"
#include "view/theme.h"

#include <QString>

#include <memory>

class CEngine;
struct CFrameCommandExtras;
class CEventSoundPlayer;
class CConnectionInputSender;
class CItemLogFiles;
class CMacroEngine;
class CMainFrame;
class CPluginHost;
class CRecentLinesFile;
class CServerRawLineSender;
class CTerminationSignals;
class IBeeper;
class IFrameQuestions;
class ISoundService;
class IUrlOpener;

// What the program is started with; the null services are the program's own.
struct CProgramOptions
{
    QString programFolder; // the folder of the program file (servers.txt, the shipped themes)
    CCommandLine commandLine;
    QString userName;                      // empty: the login name
    QString runtimeFolder;                 // the lock's folder; empty: PrivateRuntimeFolder()
    IStartupDialogs* dialogs = nullptr;    // the refusal box and the wizard
    IFrameQuestions* questions = nullptr;  // the frame's Yes/No questions
    ISoundService* soundService = nullptr; // the desktop's sounds
    bool handleTerminationSignals = false; // SIGTERM and SIGINT close without asking
};

// The program: every long-lived object, built by Start in one order and taken down in the reverse
// by the destructor, which also writes what is saved after the message loop.
class CProgram
{
public:
    explicit CProgram(CProgramOptions options);
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // Everything up to the message loop: false when another process holds the profile (the refusal
    // has been shown; the program ends with 0).
    bool Start();
    // A close that asks nothing (session end, a termination signal), then the loop is asked to end.
    void CloseWithoutAsking();

    const CProfilePaths& Paths() const { return m_paths; }
    const QString& UserName() const { return m_userName; }
    CSettings& Settings() { return m_settings; }
    CEngine& Engine() { return *m_engine; }
    CProgramDcc& Dcc() { return m_dcc; }
    CProgramDialogs& Dialogs() { return m_dialogWindows; }
    CMainFrame* Frame() const { return m_frame.get(); }

private:
    void ChooseProfile();
    void LoadSettings();
    void BuildEngine();
    void BuildDcc();
    void TearDownDcc();
    bool TakeProfileLock();
    void BuildFrame();
    void StartTrayAndLocalCommands();
    CFrameCommandExtras FrameCommandExtras();
    void RestoreFrame();
    void FirstRunOrAutoConnect();
    QString ServerListFile() const;
    void CreateFirstItems(const CSetupAnswers& answers);
    void SaveAfterLoop();
    void OnTerminationSignal();

    CProgramOptions m_options;
    CStartupDialogs m_ownDialogs;
    IStartupDialogs& m_dialogs;

    QString m_userName;
    CProfilePaths m_paths;
    CSettings m_settings;
    CTheme m_theme = DefaultTheme();

    std::unique_ptr<ISoundService> m_ownSoundService;
    ISoundService* m_soundService = nullptr;
    std::unique_ptr<IUrlOpener> m_urlOpener;
    std::unique_ptr<IBeeper> m_beeper;

    CProgramViewsSink m_views;
    CProgramNotifications m_notifications;
    CProgramDialogs m_dialogWindows; // the dispatcher's dialogs, opened once the frame is there
    CProgramAttachmentMaker m_attachments{m_settings};
    CProgramDcc m_dcc{m_settings}; // before the engine, which is given it for the offers
    std::unique_ptr<CEngine> m_engine;
    std::unique_ptr<CItemLogFiles> m_logFiles;
    std::unique_ptr<CEventSoundPlayer> m_sounds;
    std::unique_ptr<CPluginHost> m_plugins;
    std::unique_ptr<CMacroEngine> m_macros;
    std::unique_ptr<CConnectionInputSender> m_inputSender;
    std::unique_ptr<CRecentLinesFile> m_recentLines;

    CProgramFrameDialogs m_frameDialogs; // the commands' dialogs, there once the frame is
    CProgramMacroFrame m_macroFrame;
    CProfileLock m_lock;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CServerRawLineSender> m_rawLineSender; // the local command socket's, which the frame owns
    std::unique_ptr<CTerminationSignals> m_signals;
    bool m_started = false;     // the lock was had: the after-loop saves run
    bool m_starting = false;    // inside Start
    bool m_terminating = false; // a termination signal came while starting
};
