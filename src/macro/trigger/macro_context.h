#pragma once

#include "core/format.h"
#include "platform/item_id.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

class CIrcMessage;
struct CMacroEnvironment;
struct CServerItem;

// One event as the macros see it: its message, the one-letter keys of its values (%a the selected item's
// name, %c the channel or target, %d the date, %f the prefix, %h the host, %l the user name, %m the
// text, %n the nick, %p the server's name, %s the selected log text, %t the time, %u the own nick, %y the
// own address, %0 to %8 the parameters) and the texts that the last capturing text mask captured.
// Lives for one event, on its caller's stack.
class CMacroContext
{
public:
    // The message and the environment must outlive the context.
    CMacroContext(const CMacroEnvironment& environment, const CIrcMessage& message);

    const CMacroEnvironment& Environment() const { return m_environment; }
    const CIrcMessage& Message() const { return m_message; }
    ItemId ServerItem() const;
    // The message's server record, or null.
    const CServerItem* Server() const;
    // The own current nick on the message's server.
    QString OwnNick() const;
    // The channel item named by the message's channel under its server; 0 when there is none.
    ItemId ChannelItem() const;

    // The keys. They hold no pushed values: each expansion pushes on a copy of its own.
    const CFormat& Keys() const { return m_keys; }
    // A text with its keys expanded (a "%?" gives nothing), and where their values lie in the result.
    QString ExpandKeys(QStringView text, std::vector<CFormat::CValueSpan>& values) const
    {
        return m_keys.Format(text, values);
    }

    QStringList& Captures() { return m_captures; }
    const QStringList& Captures() const { return m_captures; }

    // How deep list files and drawn lines nest now; beyond kMaxNesting they give nothing, so a file that
    // names itself ends.
    static constexpr int kMaxNesting = 8;
    int Nesting() const { return m_nesting; }

    // Counts one level of nesting for its lifetime.
    class CNestingLevel
    {
    public:
        explicit CNestingLevel(CMacroContext& context) : m_context(context) { ++m_context.m_nesting; }
        ~CNestingLevel() { --m_context.m_nesting; }
        CNestingLevel(const CNestingLevel&) = delete;
        CNestingLevel& operator=(const CNestingLevel&) = delete;
        bool TooDeep() const { return m_context.m_nesting > kMaxNesting; }

    private:
        CMacroContext& m_context;
    };

    // A data file of the macro file folder named in a text being expanded or matched; empty when the
    // name is empty or not the author's (IsAuthorPath). In the text of a data file (its drawn line, its
    // reply, its masks) the name must also lead to a file of that folder: whoever wrote the file is not
    // the rule's author (APPENDALIAS writes event text into files).
    QString DataFilePath(const QString& name, const std::vector<CFormat::CValueSpan>& values) const;

    // Marks the text of a data file being expanded or matched, for its lifetime.
    class CFileText
    {
    public:
        explicit CFileText(CMacroContext& context) : m_context(context) { ++m_context.m_fileText; }
        ~CFileText() { --m_context.m_fileText; }
        CFileText(const CFileText&) = delete;
        CFileText& operator=(const CFileText&) = delete;

    private:
        CMacroContext& m_context;
    };

private:
    const CMacroEnvironment& m_environment;
    const CIrcMessage& m_message;
    const CServerItem* m_server = nullptr;
    mutable CFormat m_keys; // Format only reads it while nothing is pushed
    QStringList m_captures;
    int m_nesting = 0;
    int m_fileText = 0;
};

// The own address of a server for %y: [DccCtcp] MyAddress, else the address of its live status, else
// "127.0.0.1".
QString MacroOwnAddress(const CMacroEnvironment& environment, const CServerItem* server);
