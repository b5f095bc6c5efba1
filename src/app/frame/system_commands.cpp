#include "app/frame/system_commands.h"

#include "res/string_table.h"

QString SystemCommandText(int command)
{
    switch (command) {
    case kSysRestore:
        return LoadResourceString(62001);
    case kSysMinimize:
        return LoadResourceString(62002);
    case kSysMaximize:
        return LoadResourceString(62003);
    case kSysClose:
        return LoadResourceString(62004);
    default:
        return QString();
    }
}
