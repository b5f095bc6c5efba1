#pragma once

#include <QString>

#include <cstddef>

class CPluginHost;

// The loaded plugins as the plugin page sees them: their lines, and the settings (0) and information
// (1) buttons that call a plugin's OnButton.
class IPluginButtons
{
public:
    virtual ~IPluginButtons() = default;
    virtual std::size_t PluginCount() const = 0;
    virtual QString DisplayText(std::size_t index) const = 0;
    // False when the plugin has no OnButton.
    virtual bool PressPluginButton(std::size_t index, void* window, int button) = 0;
};

// The program's plugins: those of the plugin host, which must outlive it.
class CHostPluginButtons : public IPluginButtons
{
public:
    explicit CHostPluginButtons(CPluginHost& host) : m_host(host) {}
    std::size_t PluginCount() const override;
    QString DisplayText(std::size_t index) const override;
    bool PressPluginButton(std::size_t index, void* window, int button) override;

private:
    CPluginHost& m_host;
};
