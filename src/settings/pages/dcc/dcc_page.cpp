#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace {

using S = CDccCtcpSettings;
const QString kCaption = QStringLiteral("DCC/CTCP");

class CDccPage : public CSectionPage<S>
{
public:
    CDccPage(S& target, const CPageServices& services)
        : CSectionPage(252, kCaption, target,
                       {
                           TextRow(1641, u"自身のIPアドレスの指定(&A)", &S::myAddress, 1024),
                           IntegerRow(1642, u"使用するポート(&P)", &S::portBegin, 1024, 65535, u"-"),
                           IntegerRow(1644, nullptr, &S::portEnd, 1024, 65535),
                           CheckRow(1640, u"すべてのファイル送受信が完了したとき送受信ウィンドウを閉じる(&C)",
                                    &S::autoCloseOnTaskEmpty),
                           CheckRow(1646, u"CTCPに応答しない(&I)", &S::ignoreCtcp),
                           CheckRow(1647, u"一定時間内の連続したCTCPを無視する(&B)", &S::blockCtcp),
                           IntegerRow(1648, nullptr, &S::blockCtcpSpan, 0, 30, u"秒内"),
                       },
                       services, EFieldErrorStyle::Balloon)
    {
        // The note goes under the address field it is about.
        Layout()->insertWidget(1, new QLabel(QStringLiteral("※空欄にすると自動検出になります")));
    }

protected:
    // The port range is shown and stored low to high.
    void Normalize(S& copy) override
    {
        if (copy.portBegin > copy.portEnd)
            std::swap(copy.portBegin, copy.portEnd);
    }
};

} // namespace

CSheetPage DccSheetPage(CSettings& settings, const CPageServices& services)
{
    return {kCaption, [&settings, services] { return std::make_unique<CDccPage>(settings.dccCtcp, services); }};
}
