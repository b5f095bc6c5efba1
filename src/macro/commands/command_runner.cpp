#include "macro/commands/command_runner.h"

#include "core/macro_action.h"
#include "core/profile_paths.h"
#include "core/records/item_registry.h"
#include "core/server_tree/server_tree.h"
#include "irc/connection/connection_interfaces.h"
#include "irc/dispatch/dispatcher.h"
#include "irc/members/user_list.h"
#include "irc/output/notifications.h"
#include "irc/protocol/irc_message.h"
#include "macro/commands/alias_files.h"
#include "macro/commands/menu_path.h"
#include "macro/dll/macro_dll.h"
#include "macro/expand/function_expander.h"
#include "macro/files/macro_path.h"
#include "macro/macro_environment.h"
#include "macro/trigger/macro_context.h"
#include "platform/path_combine.h"
#include "platform/sound_service.h"
#include "platform/tick_clock.h"
#include "platform/wide_format.h"

#include <QDir>
#include <QProcess>

namespace {

enum class Word
{
    Print,
    Send,
    Raw,
    Join,
    Part,
    Quit,
    Invite,
    Kick,
    Mode,
    Topic,
    Nick,
    Away,
    CtcpQuery,
    DccSend,
    GiveOp,
    AppendAlias,
    RemoveAlias,
    ClearAlias,
    Open,
    Menu,
    Sound,
    SelectItem,
    Window,
    Balloon,
    DllCall,
    None,
};

struct WordName
{
    QLatin1StringView name;
    Word word;
};

constexpr WordName kWords[] = {
    {QLatin1StringView("PRINT"), Word::Print},
    {QLatin1StringView("SEND"), Word::Send},
    {QLatin1StringView("RAW"), Word::Raw},
    {QLatin1StringView("JOIN"), Word::Join},
    {QLatin1StringView("PART"), Word::Part},
    {QLatin1StringView("QUIT"), Word::Quit},
    {QLatin1StringView("INVITE"), Word::Invite},
    {QLatin1StringView("KICK"), Word::Kick},
    {QLatin1StringView("MODE"), Word::Mode},
    {QLatin1StringView("TOPIC"), Word::Topic},
    {QLatin1StringView("NICK"), Word::Nick},
    {QLatin1StringView("AWAY"), Word::Away},
    {QLatin1StringView("CTCPQUERY"), Word::CtcpQuery},
    {QLatin1StringView("DCCSEND"), Word::DccSend},
    {QLatin1StringView("GIVEOP"), Word::GiveOp},
    {QLatin1StringView("APPENDALIAS"), Word::AppendAlias},
    {QLatin1StringView("REMOVEALIAS"), Word::RemoveAlias},
    {QLatin1StringView("CLEARALIAS"), Word::ClearAlias},
    {QLatin1StringView("OPEN"), Word::Open},
    {QLatin1StringView("MENU"), Word::Menu},
    {QLatin1StringView("SOUND"), Word::Sound},
    {QLatin1StringView("SELECTITEM"), Word::SelectItem},
    {QLatin1StringView("WINDOW"), Word::Window},
    {QLatin1StringView("BALLOON"), Word::Balloon},
    {QLatin1StringView("DLLCALL"), Word::DllCall},
};

Word FindWord(const QString& command)
{
    for (const WordName& entry : kWords)
        if (command.compare(entry.name, Qt::CaseInsensitive) == 0)
            return entry.word;
    return Word::None;
}

bool Is(const QString& text, const char* word)
{
    return text.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
}

// One action being run: its context and its parameters as expanded.
class CCommandRun
{
public:
    CCommandRun(CMacroContext& context, const CMacroAction& action, CExpandedText param1, CExpandedText param2)
        : m_context(context), m_environment(context.Environment()), m_services(m_environment.services),
          m_server(context.ServerItem()), m_action(action), m_param1(std::move(param1)), m_param2(std::move(param2))
    {}

    void Run(Word word);

private:
    template <typename... Args> void Send(const char16_t* format, const Args&... args)
    {
        SendLine(FormatString(format, args...));
    }
    void SendLine(const QString& line);
    ItemId ChildItem(const QString& name) const;
    const QString& P1() const { return m_param1.text; }
    const QString& P2() const { return m_param2.text; }
    QString MacroFilePath(const CExpandedText& name) const
    {
        return MacroDataFilePath(m_environment.paths.macroFileFolder, name.text, name.values);
    }

    void Print();
    void CtcpQuery();
    void DccSend();
    void GiveOp();
    void Open();
    void Menu();
    void Window();

    CMacroContext& m_context;
    const CMacroEnvironment& m_environment;
    const CMacroServices& m_services;
    const ItemId m_server;
    const CMacroAction& m_action;
    const CExpandedText m_param1;
    const CExpandedText m_param2;
};

void CCommandRun::SendLine(const QString& line)
{
    if (m_services.send)
        m_services.send(m_server, line);
    else
        SendOnServerConnection(m_environment.tree, m_server, line);
}

ItemId CCommandRun::ChildItem(const QString& name) const
{
    if (name.isEmpty() || m_server == kNoItem)
        return kNoItem;
    return m_environment.tree.FindChildItem(m_server, name);
}

void CCommandRun::Print()
{
    if (m_services.output == nullptr)
        return;
    CIrcMessage message(m_server, QStringLiteral("PRINT"), m_environment.tree.Records().FindServerItem(m_server));
    message.channel = P1();
    message.trailing = P2();
    m_services.output->Print(message, true);
}

void CCommandRun::CtcpQuery()
{
    if (Is(P2(), "PING")) {
        const std::uint32_t tick = m_services.tickCount ? m_services.tickCount() : GetTickCount();
        Send(u"PRIVMSG %s :\x01%s %u\x01", P1(), P2(), tick);
    } else {
        Send(u"PRIVMSG %s :\x01%s\x01", P1(), P2());
    }
}

void CCommandRun::DccSend()
{
    // Only a full path that the rule's author wrote names the file.
    QString path = P2();
    path.replace(u'\\', u'/');
    if (m_services.dcc == nullptr || !QDir::isAbsolutePath(path) || !IsAuthorPath(P2(), m_param2.values))
        return;
    m_services.dcc->AddSendTask(m_server, P1(), CombinePath(QStringLiteral("/"), path));
}

void CCommandRun::GiveOp()
{
    const ItemId channel = ChildItem(P1());
    if (channel != kNoItem && m_environment.users != nullptr && !P2().isEmpty())
        m_environment.users->ScheduleAutoOp(channel, P2(), false);
}

void CCommandRun::Open()
{
    if (m_services.launcher == nullptr)
        return;
    int showState = kShowNormal;
    if (Is(P1(), "Maximize"))
        showState = kShowMaximized;
    else if (Is(P1(), "Minimize"))
        showState = kShowMinimized;
    else if (Is(P1(), "Hide"))
        showState = kShowHide;

    // The file is taken from the rule as its author wrote it; the values fill the parameters only.
    QString file;
    QString parameters;
    const bool hasParameters = SplitOpenTarget(m_action.param2, file, parameters);
    const bool isUrl = file.startsWith(QLatin1StringView("http://"), Qt::CaseInsensitive) ||
                       file.startsWith(QLatin1StringView("https://"), Qt::CaseInsensitive);
    if (isUrl) {
        // A web page: the values may fill the rest of its address.
        m_services.launcher->OpenUrl(ExpandFunctions(m_context, m_action.param2));
        return;
    }
    if (file.contains(u'%') || file.contains(u'$'))
        return;
    if (file.size() >= 2 && file.startsWith(u'"') && file.endsWith(u'"'))
        file = file.mid(1, file.size() - 2);
    file.replace(u'\\', u'/');
    if (file.isEmpty())
        return;
    QStringList arguments;
    if (hasParameters)
        arguments = QProcess::splitCommand(ExpandFunctions(m_context, parameters));
    m_services.launcher->StartProgram(file, arguments, showState);
}

void CCommandRun::Menu()
{
    if (m_services.frame == nullptr)
        return;
    const int id = FindMenuCommandId(m_services.frame->MenuBar(), P2());
    if (id != 0)
        m_services.frame->PostMenuCommand(id);
}

void CCommandRun::Window()
{
    IMacroFrame* frame = m_services.frame;
    if (frame == nullptr)
        return;
    if (Is(P2(), "MAXIMIZE"))
        frame->ShowMainWindow(kShowMaximized);
    else if (Is(P2(), "MINIMIZE"))
        frame->ShowMainWindow(kShowMinimized);
    else if (Is(P2(), "RESTORE"))
        frame->ShowMainWindow(kShowRestored);
    else if (Is(P2(), "EXIT"))
        frame->CloseMainWindow();
}

void CCommandRun::Run(Word word)
{
    switch (word) {
    case Word::Print:
        Print();
        break;
    case Word::Send:
        Send(u"NOTICE %s :%s", P1(), P2());
        break;
    case Word::Raw:
        for (const QString& line : P2().split(u'\n', Qt::SkipEmptyParts))
            Send(u"%s", line);
        break;
    case Word::Join:
        Send(u"JOIN %s", P1());
        break;
    case Word::Part:
        Send(u"PART %s :%s", P1(), P2());
        break;
    case Word::Quit:
        Send(u"QUIT :%s", P2());
        break;
    case Word::Invite:
        Send(u"INVITE %s %s", P1(), P2());
        break;
    case Word::Kick:
        Send(u"KICK %s %s", P1(), P2());
        break;
    case Word::Mode:
        Send(u"MODE %s %s", P1(), P2());
        break;
    case Word::Topic:
        Send(u"TOPIC %s :%s", P1(), P2());
        break;
    case Word::Nick:
        Send(u"NICK %s", P2());
        break;
    case Word::Away:
        if (P2().isEmpty())
            Send(u"AWAY");
        else
            Send(u"AWAY :%s", P2());
        break;
    case Word::CtcpQuery:
        CtcpQuery();
        break;
    case Word::DccSend:
        DccSend();
        break;
    case Word::GiveOp:
        GiveOp();
        break;
    case Word::AppendAlias:
        if (const QString path = MacroFilePath(m_param1); !path.isEmpty())
            AppendAliasLine(path, P2());
        break;
    case Word::RemoveAlias:
        if (const QString path = MacroFilePath(m_param1); !path.isEmpty())
            RemoveAliasLine(path, P2());
        break;
    case Word::ClearAlias:
        if (const QString path = MacroFilePath(m_param1); !path.isEmpty())
            ClearAliasFile(path);
        break;
    case Word::Open:
        Open();
        break;
    case Word::Menu:
        Menu();
        break;
    case Word::Sound:
        if (m_services.sound != nullptr) {
            const QString path = PathConfinedToFolder(m_environment.paths.soundFolder, P2(), m_param2.values);
            if (!path.isEmpty())
                m_services.sound->PlayFile(path);
        }
        break;
    case Word::SelectItem:
        if (const ItemId item = ChildItem(P1()); item != kNoItem)
            m_environment.tree.SelectItem(item);
        break;
    case Word::Window:
        Window();
        break;
    case Word::Balloon:
        if (m_services.notifications != nullptr)
            m_services.notifications->ShowBalloon(m_server, P1(), P2());
        break;
    case Word::DllCall:
        // The function, like the file, is the author's: no value may name it.
        if (const QString path = MacroFilePath(m_param1); !path.isEmpty() && m_param2.values.empty())
            CallMacroDllProcedure(path, P2());
        break;
    case Word::None:
        break;
    }
}

} // namespace

bool SplitOpenTarget(const QString& text, QString& file, QString& parameters)
{
    // A quoted file: the longest run from the opening quote to a quote that a blank follows.
    if (text.startsWith(u'"')) {
        for (qsizetype quote = text.size() - 2; quote >= 2; --quote) {
            if (text[quote] == u'"' && text[quote + 1] == u' ') {
                file = text.left(quote + 1);
                parameters = text.mid(quote + 2);
                return true;
            }
        }
    }
    const qsizetype blank = text.indexOf(u' ');
    if (blank > 0) {
        file = text.left(blank);
        parameters = text.mid(blank + 1);
        return true;
    }
    file = text;
    parameters.clear();
    return false;
}

void RunCommand(CMacroContext& context, const CMacroAction& action)
{
    const Word word = FindWord(action.command);
    CExpandedText param1 = ExpandFunctionsMarked(context, action.param1);
    CExpandedText param2;
    if (word != Word::Open)
        param2 = ExpandFunctionsMarked(context, action.param2);
    // OPEN expands its param2 itself, once the file has been taken from the rule as written.
    CCommandRun(context, action, std::move(param1), std::move(param2)).Run(word);
}
