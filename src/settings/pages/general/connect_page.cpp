#include "core/settings/settings.h"
#include "settings/pages/section_page.h"
#include "settings/pages/settings_pages.h"

CSheetPage ConnectSheetPage(CSettings& settings, const CPageServices& services)
{
    using S = CConnectSettings;
    return SectionSheetPage(
        240, QStringLiteral("接続"), settings.connect,
        {
            CheckRow(1340, u"ログインしたときサーバーアイテムを開く(&E)", &S::expandItemOnConnected),
            CheckRow(1341, u"強制的にPongを送信して接続を維持させる(&P)", &S::forcePong),
            IntegerRow(1342, nullptr, &S::pongInterval, 30, 300, u"秒毎"),
            CheckRow(1344, u"切断されたら再接続する(&R)      ※試行回数0回で無限", &S::autoReconnect),
            IntegerRow(1345, nullptr, &S::reconnectInterval, 1, 3600, u"秒間隔"),
            IntegerRow(1347, nullptr, &S::reconnectFrequency, 0, 1000, u"回まで"),
            CheckRow(1350, u"自動再接続するとき切断前に入室していたチャンネルに入る(&J)", &S::rejoinOnReconnect),
            CheckRow(1351, u"自動再接続するときニックネームと離席状態を復元する(&U)", &S::restoreOnReconnect),
        },
        services, EFieldErrorStyle::Balloon);
}
