#include "app/commands/frame_command_services.h"

#include "app/frame/frame_services.h"
#include "core/profile_paths.h"
#include "core/records/items_file.h"
#include "irc/dispatch/dispatcher.h"
#include "res/string_table.h"

bool SendCommandLine(const CFrameCommandServices& services, ItemId server, const QString& line)
{
    if (services.send)
        return services.send(server, line);
    return SendOnServerConnection(services.tree, server, line);
}

void SaveCommandItems(const CFrameCommandServices& services)
{
    SaveItems(services.tree, services.paths.itemsFile);
}

bool AskCommandQuestion(const CFrameCommandServices& services, IFrameCommandWindow& window, unsigned stringId)
{
    return services.questions.AskYesNo(window.Owner(), LoadResourceString(stringId));
}
