#pragma once

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

// Opens a link's address in the user's browser.
class IUrlOpener
{
public:
    virtual ~IUrlOpener() = default;
    // `newWindow` asks for a new browser window where the desktop can tell the browser so.
    virtual bool OpenUrl(const QUrl& url, bool newWindow) = 0;
};

// The address a link's text may be opened as: a well-formed http, https or ftp URL with a host. Text from
// the network is never handed on in any other form.
std::optional<QUrl> OpenableUrl(const QString& text);

// The desktop's opener (QDesktopServices, never a shell).
std::unique_ptr<IUrlOpener> MakeDesktopUrlOpener();
