#include "app/user_list/user_list_actions.h"

namespace {

constexpr int kSideTop = 2;
constexpr int kSideBottom = 8;

} // namespace

unsigned UserDoubleClickCommand(int actionOnDoubleClick)
{
    if (actionOnDoubleClick <= 0)
        return kCommandUserTalk;
    if (actionOnDoubleClick == 1)
        return kCommandUserWhois;
    if (actionOnDoubleClick == 2)
        return kCommandUserCopyIp;
    return 0;
}

UserListLayout UserListLayoutFor(int dockSide, const CUserListSettings& settings)
{
    if (settings.showAddress || settings.noChangeStyle)
        return UserListLayout::Report;
    return dockSide == kSideTop || dockSide == kSideBottom ? UserListLayout::Columns : UserListLayout::Report;
}
