#include "app/controls/tool_bar_resources.h"

#include <QDir>

#include <array>

namespace {

// The main tool bar: connecting, the channel, being away, the lists, the input helpers, the windows
// and the settings, in the order of the menus.
constexpr std::array<std::uint16_t, 18> kMainToolBar = {
    32772, // Server.Connect
    32773, // Server.Disconnect
    0,
    32810, // Channel.Join
    32811, // Channel.Part
    32813, // Channel.Topic
    0,
    32777, // Server.Away
    32779, // Server.PublicChannelList
    0,
    32895, // Edit.MultiLine
    57636, // Edit.Find
    32887, // Edit.EffectBar
    0,
    32983, // View.EventLog
    32984, // View.DccTask
    0,
    32950, // Option.General
};

// The transfer window's receive list: start, resume, stop; clear finished, delete; save path, file, folder.
constexpr std::array<std::uint16_t, 10> kDccRecvToolBar = {33040, 33041, 33042, 0,     33043,
                                                           33044, 0,     33045, 33046, 33047};
// Its send list: start, stop; clear finished, delete.
constexpr std::array<std::uint16_t, 5> kDccSendToolBar = {33070, 33071, 0, 33072, 33073};

constexpr CToolBarResource kToolBars[] = {
    {kMainToolBarResource, 16, 16, kMainToolBar},
    {kDccRecvToolBarResource, 16, 16, kDccRecvToolBar},
    {kDccSendToolBarResource, 16, 16, kDccSendToolBar},
};

} // namespace

const CToolBarResource* FindToolBarResource(unsigned id)
{
    for (const CToolBarResource& resource : kToolBars) {
        if (resource.id == id)
            return &resource;
    }
    return nullptr;
}

QString ToolBarBitmapPath(unsigned id)
{
    switch (id) {
    case kMainToolBarResource:
        return QStringLiteral(":/app/icons/main_toolbar.png");
    case kFindBarBitmap:
        return QStringLiteral(":/app/icons/find_bar.png");
    case kEffectBarBitmap:
        return QStringLiteral(":/app/icons/effect_bar.png");
    default:
        return {};
    }
}
