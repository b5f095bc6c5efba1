#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

using S = CChannelListSettings;
const QString kCaption = QStringLiteral("動作\\チャンネルリスト");

class CServerListPage : public CSectionPage<S>
{
public:
    CServerListPage(S& target, const CPageServices& services)
        : CSectionPage(249, kCaption, target,
                       {
                           ComboRow(1580, u"アイテムのソート方法(&S)", &S::sortType, 61440),
                           ComboRow(1581, u"オフラインのサーバー(&F) :", &S::actionOnOfflineServer, 61441),
                           ComboRow(1582, u"オンラインのサーバー(&O) :", &S::actionOnOnlineServer, 61442),
                           ComboRow(1583, u"未入室のチャンネル(&P) :", &S::actionOnOfflineChannel, 61443),
                           ComboRow(1584, u"入室済のチャンネル(&J) :", &S::actionOnOnlineChannel, 61444),
                       },
                       services, EFieldErrorStyle::Beep)
    {
        Layout()->insertWidget(1, new QLabel(QStringLiteral("アイテムをダブルクリックした時の動作")));
    }
};

} // namespace

CSheetPage ServerListSheetPage(CSettings& settings, const CPageServices& services)
{
    return {kCaption,
            [&settings, services] { return std::make_unique<CServerListPage>(settings.channelList, services); }};
}
