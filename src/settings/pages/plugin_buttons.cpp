#include "settings/pages/plugin_buttons.h"

#include "macro/plugin_host.h"

std::size_t CHostPluginButtons::PluginCount() const
{
    return m_host.PluginCount();
}

QString CHostPluginButtons::DisplayText(std::size_t index) const
{
    return m_host.DisplayText(index);
}

bool CHostPluginButtons::PressPluginButton(std::size_t index, void* window, int button)
{
    return m_host.PressPluginButton(index, window, button);
}
