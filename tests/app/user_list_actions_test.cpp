#include "app/user_list/user_list_actions.h"

#include <gtest/gtest.h>

namespace {

TEST(UserDoubleClick, RunsTalkWhoisOrCopyIpOrNothing)
{
    const struct
    {
        int setting;
        unsigned command;
    } cases[] = {
        {-5, kCommandUserTalk}, {0, kCommandUserTalk}, {1, kCommandUserWhois}, {2, kCommandUserCopyIp}, {3, 0}, {9, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(UserDoubleClickCommand(c.setting), c.command) << c.setting;
}

TEST(UserListLayout, ColumnsOnlyAlongTheTopOrBottomWithoutAddressOrFixedStyle)
{
    CUserListSettings plain;
    CUserListSettings address;
    address.showAddress = 1;
    CUserListSettings fixed;
    fixed.noChangeStyle = 1;
    const struct
    {
        int side;
        const CUserListSettings& settings;
        UserListLayout layout;
    } cases[] = {
        {1, plain, UserListLayout::Report},  {4, plain, UserListLayout::Report},  {16, plain, UserListLayout::Report},
        {2, plain, UserListLayout::Columns}, {8, plain, UserListLayout::Columns}, {8, address, UserListLayout::Report},
        {2, fixed, UserListLayout::Report},  {8, fixed, UserListLayout::Report},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserListLayoutFor(c.side, c.settings), c.layout) << c.side;
}

} // namespace
