#include "view/log_view/url_opener.h"

#include <QDesktopServices>

namespace {

class CDesktopUrlOpener final : public IUrlOpener
{
public:
    bool OpenUrl(const QUrl& url, bool) override { return QDesktopServices::openUrl(url); }
};

} // namespace

std::optional<QUrl> OpenableUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme != u"http" && scheme != u"https" && scheme != u"ftp")
        return std::nullopt;
    return url;
}

std::unique_ptr<IUrlOpener> MakeDesktopUrlOpener()
{
    return std::make_unique<CDesktopUrlOpener>();
}
